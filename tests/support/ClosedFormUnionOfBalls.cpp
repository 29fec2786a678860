// Test helper: closed-form lens, cap and exposed areas.
#include "support/ClosedFormUnionOfBalls.h"

#include <algorithm>
#include <cmath>

namespace {

// Areas and volumes of at most three overlapping balls from radii and centre distances alone. A
// sphere's exposed area is its full area less the cap each other ball cuts from it, with the part
// two caps share put back once because it was taken off twice. Caps are handled as angles in
// radians, and -1 marks balls that do not meet, so callers test the sign first.
const double PI = 3.14159265358979323846;

// Angular radius, seen from a's centre, of the cap of a's sphere inside b; -1 when they do not meet.
double capAngle(const Sphere& a, const Sphere& b)
{
    const double d = a.centre.distance(b.centre);
    if (d >= a.radius + b.radius)
        return -1.0;
    // Distance from a's centre to the plane of the common circle: two unit balls 1 apart give 0.5,
    // an angle of 60 degrees. The centres must differ, as d divides.
    const double x = (d * d + a.radius * a.radius - b.radius * b.radius) / (2.0 * d);
    // The clamp keeps rounding near tangency from making acos return NaN.
    return std::acos(std::max(-1.0, std::min(1.0, x / a.radius)));
}

double capAreaOfAngle(double r, double angle) { return 2.0 * PI * r * r * (1.0 - std::cos(angle)); }

// Area common to two caps of angular radii a and b whose axes are g apart, on a sphere of radius r.
double capIntersectionArea(double r, double a, double b, double g)
{
    if (g >= a + b)
        return 0.0;
    // The smaller cap lies wholly in the larger. This also keeps g = 0, where sin(g) would divide
    // by zero, out of the formula below.
    if (g <= std::fabs(a - b))
        return capAreaOfAngle(r, std::min(a, b));
    const double ca = std::cos(a);
    const double cb = std::cos(b);
    const double cg = std::cos(g);
    return 2.0 * r * r *
           (PI - std::acos((cg - ca * cb) / (std::sin(a) * std::sin(b))) -
            ca * std::acos((cb - cg * ca) / (std::sin(g) * std::sin(a))) -
            cb * std::acos((ca - cg * cb) / (std::sin(g) * std::sin(b))));
}

}  // namespace

double closedFormLensVolume(const Sphere& a, const Sphere& b)
{
    const double d = a.centre.distance(b.centre);
    const double r1 = a.radius;
    const double r2 = b.radius;
    if (d >= r1 + r2)
        return 0.0;
    return PI * (r1 + r2 - d) * (r1 + r2 - d) * (d * d + 2.0 * d * (r1 + r2) - 3.0 * (r1 - r2) * (r1 - r2)) / (12.0 * d);
}

double closedFormCapArea(const Sphere& a, const Sphere& b)
{
    const double angle = capAngle(a, b);
    return angle < 0.0 ? 0.0 : capAreaOfAngle(a.radius, angle);
}

std::vector<double> closedFormExposedAreas(const std::vector<Sphere>& balls)
{
    std::vector<double> areas;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const Sphere& s = balls[i];
        double area = 4.0 * PI * s.radius * s.radius;
        std::vector<std::size_t> others;
        for (std::size_t j = 0; j < balls.size(); ++j) {
            if (j != i) {
                others.push_back(j);
                area -= closedFormCapArea(s, balls[j]);
            }
        }
        if (others.size() == 2) {
            const double a = capAngle(s, balls[others[0]]);
            const double b = capAngle(s, balls[others[1]]);
            // A -1 must not get through as an angle: with -1 and 2 at g = 0.5 the result would be
            // a cap's area, not zero.
            if (a > 0.0 && b > 0.0) {
                const zq_Point3D u = balls[others[0]].centre - s.centre;
                const zq_Point3D v = balls[others[1]].centre - s.centre;
                area += capIntersectionArea(s.radius, a, b, u.angle(v));
            }
        }
        areas.push_back(area);
    }
    return areas;
}
