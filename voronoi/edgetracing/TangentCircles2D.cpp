// The planar tangent-circle numerics of the edge tracer: inversion about the smallest circle turns
// the tangent circles into common tangent lines of two circles, which are inverted back.
#include "voronoi/edgetracing/TangentCircles2D.h"

#include "voronoi/edgetracing/PlanarFrame.h"

#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// A line constant this close to 0 means the line passes through the inversion centre: the circle
// it stands for is infinitely large, so the line gives no solution.
const double lineThroughCentreTolerance = 1e-15;
// Cross-product components within this of 0 mean the three centres lie on a line.
const double collinearTolerance = 1e-6;

// The circle that the line a x + b y + c = 0 of the inverted picture stands for.
zq_Point3D circleFromLine(const PlanarLine& line, const zq_Point3D& base)
{
    return zq_Point3D(base.x - line.a / (2 * line.c), base.y + line.b / (2 * line.c), 1 / (2 * line.c) - base.z);
}

} // namespace

bool invertAboutSmallestCircle(const zq_Point3D& c0, const zq_Point3D& c1, const zq_Point3D& c2, zq_Point3D& base,
                               zq_Point3D& inverted1, zq_Point3D& inverted2)
{
    const zq_Point3D* others[2];
    if (c0.z < c1.z && c0.z < c2.z) {
        base = c0;
        others[0] = &c1;
        others[1] = &c2;
    } else if (c1.z < c2.z) {
        base = c1;
        others[0] = &c0;
        others[1] = &c2;
    } else {
        base = c2;
        others[0] = &c0;
        others[1] = &c1;
    }
    zq_Point3D* results[2] = {&inverted1, &inverted2};
    for (int i = 0; i < 2; ++i) {
        double dx = others[i]->x - base.x;
        double dy = others[i]->y - base.y;
        double dr = others[i]->z - base.z;
        double d = dx * dx + dy * dy - dr * dr;
        if (d == 0.0 || !std::isfinite(d))
            return false;
        *results[i] = zq_Point3D(dx / d, -dy / d, dr / d);
    }
    return true;
}

bool computeCommonTangentLines(const zq_Point3D& circleA, const zq_Point3D& circleB, PlanarLine& line1,
                               PlanarLine& line2)
{
    const zq_Point3D& small = circleA.z < circleB.z ? circleA : circleB;
    const zq_Point3D& large = circleA.z < circleB.z ? circleB : circleA;
    double dx = large.x - small.x;
    double dy = large.y - small.y;
    double length = std::sqrt(dx * dx + dy * dy);
    double dr = large.z - small.z;
    if (!(length > 0.0) || std::fabs(dr) > length)
        return false;
    double theta = std::acos(dr / length);
    double ux = dx / length, uy = dy / length;
    double cosine = std::cos(theta), sine = std::sin(theta);
    // Clockwise, then counter-clockwise turn of the centre direction by theta.
    line1.a = ux * cosine + uy * sine;
    line1.b = -ux * sine + uy * cosine;
    line2.a = ux * cosine - uy * sine;
    line2.b = ux * sine + uy * cosine;
    line1.c = small.z - (line1.a * small.x + line1.b * small.y);
    line2.c = small.z - (line2.a * small.x + line2.b * small.y);
    return true;
}

int computeTangentCircles2D(const zq_Point3D& c0, const zq_Point3D& c1, const zq_Point3D& c2, zq_Point3D& out1,
                            zq_Point3D& out2)
{
    zq_Point3D base, inverted1, inverted2;
    if (!invertAboutSmallestCircle(c0, c1, c2, base, inverted1, inverted2))
        return 0;
    PlanarLine first, second;
    if (!computeCommonTangentLines(inverted1, inverted2, first, second))
        return 0;
    const PlanarLine* chosen[2];
    int count = 0;
    double f = first.c, g = second.c;
    if (f * g < 0) {
        chosen[count++] = f > 0 ? &first : &second;
    } else if (f > 0 && g > 0) {
        chosen[count++] = &first;
        chosen[count++] = &second;
    } else if (!(f < 0 && g < 0)) {
        if (std::fabs(f) <= lineThroughCentreTolerance && g > 0)
            chosen[count++] = &second;
        else if (f > 0 && std::fabs(g) <= lineThroughCentreTolerance)
            chosen[count++] = &first;
    }
    zq_Point3D* outs[2] = {&out1, &out2};
    int written = 0;
    for (int i = 0; i < count; ++i) {
        zq_Point3D circle = circleFromLine(*chosen[i], base);
        if (isFinite(circle))
            *outs[written++] = circle;
    }
    return written;
}

int computeTangentSphereOf3Balls(const Sphere& s0, const Sphere& s1, const Sphere& s2, Sphere& out1, Sphere& out2)
{
    const zq_Point3D& c0 = s0.centre;
    zq_Point3D normal = crossProduct(s1.centre - c0, s2.centre - c0);
    if (std::fabs(normal.x) <= collinearTolerance && std::fabs(normal.y) <= collinearTolerance &&
        std::fabs(normal.z) <= collinearTolerance) {
        // Centres on a line: any plane through the line holds tangent spheres; take one.
        zq_Point3D line = s1.centre - c0;
        if (line.magnitude() == 0.0)
            line = s2.centre - c0;
        if (line.magnitude() == 0.0)
            return 0;
        normal = perpendicularUnitVector(line.getUnitVector());
    } else {
        normal.normalize();
    }
    PlanarFrame frame(c0, normal);
    zq_Point3D circles[3];
    const Sphere* balls[3] = {&s0, &s1, &s2};
    for (int i = 0; i < 3; ++i) {
        zq_Point3D p = frame.toFrame(balls[i]->centre);
        circles[i] = zq_Point3D(p.x, p.y, balls[i]->radius);
    }
    zq_Point3D found[2];
    int count = computeTangentCircles2D(circles[0], circles[1], circles[2], found[0], found[1]);
    Sphere* outs[2] = {&out1, &out2};
    for (int i = 0; i < count; ++i)
        *outs[i] = Sphere(frame.fromFrame(zq_Point3D(found[i].x, found[i].y, 0.0)), found[i].z);
    return count;
}

} // namespace GeometryTier
} // namespace Q

