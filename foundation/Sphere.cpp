// Orders, gaps, intersections, Girard areas, caps, three-sphere points and lens volumes of balls.
#include "foundation/Sphere.h"

#include <algorithm>
#include <cmath>

namespace {
const double PI = 3.141592653589793;
const double TWO_PI = 6.283185307179586;
const double FOUR_PI = 12.566370614359172;

// Keys of the descending order closer than this are equal (coordinates read from files).
const double DESCENDING_ORDER_TOLERANCE = 1e-6;
// Radical-plane normals whose squared sine of angle is below this are parallel: collinear centres.
const double PARALLEL_NORMALS_SINE_SQUARED = 1e-12;
// A discriminant this slightly negative (relative to its terms) is rounding of a touching
// configuration and counts as zero.
const double TOUCHING_DISCRIMINANT_RELATIVE = 1e-10;

double keyOf(const Sphere& s, int k)
{
    switch (k) {
    case 0:
        return s.radius;
    case 1:
        return s.centre.x;
    case 2:
        return s.centre.y;
    default:
        return s.centre.z;
    }
}

const int KEY_COUNT = 4;

// Tangent plane of a sphere at a point on it: projects points orthogonally onto that plane.
struct TangentPlane {
    zq_Point3D normal;
    double offset;

    TangentPlane(const zq_Point3D& centre, const zq_Point3D& p) : normal((centre - p).getUnitVector())
    {
        offset = dotProduct(normal, p);
    }
    zq_Point3D project(const zq_Point3D& q) const { return q - (dotProduct(normal, q) - offset) * normal; }
};

double angleAt(const zq_Point3D& centre, const zq_Point3D& apex, const zq_Point3D& a, const zq_Point3D& b)
{
    const TangentPlane plane(centre, apex);
    return (plane.project(a) - apex).angle(plane.project(b) - apex);
}
} // namespace

bool Sphere::operator>(const Sphere& b) const
{
    for (int k = 0; k < KEY_COUNT; ++k) {
        const double mine = keyOf(*this, k);
        const double other = keyOf(b, k);
        if (mine > other + DESCENDING_ORDER_TOLERANCE)
            return true;
        if (std::fabs(mine - other) > DESCENDING_ORDER_TOLERANCE)
            return false;
    }
    return false;
}

bool SphereExactDescendingOrder::operator()(const Sphere& a, const Sphere& b) const
{
    for (int k = 0; k < KEY_COUNT; ++k) {
        const double ka = keyOf(a, k);
        const double kb = keyOf(b, k);
        const bool aNaN = std::isnan(ka);
        const bool bNaN = std::isnan(kb);
        if (aNaN || bNaN) {
            if (aNaN != bNaN)
                return bNaN;
            continue;
        }
        if (ka != kb)
            return ka > kb;
    }
    return false;
}

double Sphere::distanceToSphere(const Sphere& b) const
{
    const double d = centre.distance(b.centre);
    if (d > radius + b.radius + contactTolerance)
        return d - radius - b.radius;
    return 0.0;
}

double Sphere::distanceToPoint(const zq_Point3D& p) const { return p.distance(centre) - radius; }

int Sphere::intersect(const Sphere& b, Circle3D& out) const
{
    const double r1 = radius;
    const double r2 = b.radius;
    const double d = centre.distance(b.centre);
    if (d > r1 + r2)
        return DISJOINT;
    if (r1 >= r2 + d)
        return CONTAINS_OTHER;
    if (r2 >= r1 + d)
        return CONTAINED_IN_OTHER;

    const zq_Point3D normal = (b.centre - centre) / d;
    zq_Point3D circleCentre;
    double radiusSquared;
    if (r1 != r2) {
        const double cosine = (d * d + r1 * r1 - r2 * r2) / (2.0 * r1 * d);
        const double offset = r1 * cosine;
        circleCentre = centre + offset * normal;
        radiusSquared = r1 * r1 - offset * offset;
    } else {
        circleCentre = 0.5 * (centre + b.centre);
        radiusSquared = r1 * r1 - 0.25 * d * d;
    }
    // Near tangency rounding can make the squared radius slightly negative: the circle is a point.
    out = Circle3D(circleCentre, std::sqrt(std::max(radiusSquared, 0.0)), normal);
    return CIRCLE;
}

double Sphere::sphericalTriangleArea(const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3) const
{
    const double angleSum = angleAt(centre, p1, p2, p3) + angleAt(centre, p2, p3, p1) + angleAt(centre, p3, p1, p2);
    return radius * (angleSum - PI) * radius;
}

double Sphere::sphericalTriangleSectorVolume(const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3) const
{
    return sphericalTriangleArea(p1, p2, p3) * radius / 3.0;
}

double Sphere::capAreaInsideSphere(const Sphere& b) const
{
    Circle3D circle;
    const int code = intersect(b, circle);
    if (code == CONTAINED_IN_OTHER)
        return FOUR_PI * radius * radius;
    if (code != CIRCLE)
        return 0.0;
    const zq_Point3D n = circle.normal.getUnitVector();
    // Height of the cutting plane above the centre, towards b; rounding may push it just past the
    // poles, where the cap is empty (h = r) or the whole sphere (h = -r).
    const double h = std::min(std::max(dotProduct(n, circle.centre - centre), -radius), radius);
    return TWO_PI * radius * (radius - h);
}

int computeIntersectionPointsOf3Spheres(const Sphere& s0, const Sphere& s1, const Sphere& s2, zq_Point3D out[2])
{
    const zq_Point3D& c0 = s0.centre;
    const zq_Point3D& c1 = s1.centre;
    const zq_Point3D& c2 = s2.centre;
    const double c0Squared = dotProduct(c0, c0);

    // Radical planes N1.p = k1 (of s0, s1) and N2.p = k2 (of s0, s2).
    const zq_Point3D n1 = 2.0 * (c1 - c0);
    const zq_Point3D n2 = 2.0 * (c2 - c0);
    const double k1 = dotProduct(c1, c1) - c0Squared - s1.radius * s1.radius + s0.radius * s0.radius;
    const double k2 = dotProduct(c2, c2) - c0Squared - s2.radius * s2.radius + s0.radius * s0.radius;

    // Their common line P0 + lambda * L.
    const double g = dotProduct(n1, n2);
    const double i = dotProduct(n2, n2);
    const double j = dotProduct(n1, n1);
    const zq_Point3D direction = crossProduct(n2, n1);
    const double f = dotProduct(direction, direction);
    if (!(f > PARALLEL_NORMALS_SINE_SQUARED * i * j))
        return 0;
    const double kDenominator = g * g - j * i;
    const double alpha = (g * k2 - i * k1) / kDenominator;
    const double beta = (g * k1 - j * k2) / kDenominator;
    const zq_Point3D p0 = alpha * n1 + beta * n2;

    // The line meets s0 where f lambda^2 + b lambda + c = 0.
    const zq_Point3D fromCentre = p0 - c0;
    const double b = 2.0 * dotProduct(fromCentre, direction);
    const double c = dotProduct(fromCentre, fromCentre) - s0.radius * s0.radius;
    const double discriminant = b * b - 4.0 * f * c;
    const double discriminantScale = b * b + 4.0 * f * std::fabs(c);
    if (discriminant < -TOUCHING_DISCRIMINANT_RELATIVE * discriminantScale)
        return 0;
    const double root = discriminant > 0.0 ? std::sqrt(discriminant) : 0.0;

    // Cancellation-free roots; the larger parameter comes first.
    double larger = -b / (2.0 * f);
    double smaller = larger;
    if (root > 0.0) {
        const double q = -0.5 * (b + std::copysign(root, b));
        larger = std::max(q / f, c / q);
        smaller = std::min(q / f, c / q);
    }
    const zq_Point3D first = p0 + larger * direction;
    const zq_Point3D second = p0 + smaller * direction;
    if (!std::isfinite(dotProduct(first, first)) || !std::isfinite(dotProduct(second, second)))
        return 0;
    out[0] = first;
    out[1] = second;
    return 2;
}

double computeLensVolume(const Sphere& s1, const Sphere& s2)
{
    const double r1 = s1.radius;
    const double r2 = s2.radius;
    const double d = s1.centre.distance(s2.centre);
    if (d >= r1 + r2)
        return 0.0;
    if (d <= std::fabs(r1 - r2)) {
        const double r = std::min(r1, r2);
        return FOUR_PI / 3.0 * r * r * r;
    }
    const double h = r1 * r1 - r2 * r2;
    return PI * ((d * d * d / 8.0 + r1 * r1 * r1 + r2 * r2 * r2) * (2.0 / 3.0) - (2.0 * d * (r1 * r1 + r2 * r2) + h * h / d) / 4.0);
}

bool haveEqualRadii(const Sphere& a, const Sphere& b, const Sphere& c, double tolerance)
{
    return std::fabs(a.radius - b.radius) <= tolerance && std::fabs(a.radius - c.radius) <= tolerance &&
           std::fabs(b.radius - c.radius) <= tolerance;
}
