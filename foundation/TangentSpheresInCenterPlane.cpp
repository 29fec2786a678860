// Tangent spheres in the centres' plane through a frame in which the centres lie in z = 0.
// Collinear centres define no plane; they are laid on the x axis and any plane through it serves.
#include "foundation/TangentSpheresInCenterPlane.h"

#include "foundation/CirclesTangentTo3Circles.h"
#include "foundation/LineDirectionOfPoints.h"
#include "foundation/TransformMatrix3D.h"

#include <cmath>

namespace {
// Directions within this of the x axis (per coordinate of the unit vector) need no rotation onto it, or a
// half turn when they point the opposite way.
const double DIRECTION_TOLERANCE = 1e-6;

// Two orthonormal axes of the plane of three centres that are not collinear, the first along c1 - c0.
// Built from the centres alone, they put the centres into the plane exactly to rounding; a rotation of
// the plane's normal onto z, which skips turns below its direction tolerance, would leave them up to
// about 1e-6 off it (planes nearly along the coordinate planes, as in lattices and sheets), and the
// spheres found there off tangency to one ball by as much: enough to turn around which balls reach
// into a sphere at a site of nearly co-spherical balls.
struct PlaneAxes {
    zq_Point3D origin;
    zq_Point3D u;
    zq_Point3D v;

    PlaneAxes(const zq_Point3D& c0, const zq_Point3D& c1, const zq_Point3D& c2)
        : origin(c0), u((c1 - c0).getUnitVector())
    {
        const zq_Point3D normal = crossProduct(c1 - c0, c2 - c0).getUnitVector();
        v = crossProduct(normal, u).getUnitVector();
    }
    zq_Point3D toPlane(const zq_Point3D& p) const
    {
        const zq_Point3D offset = p - origin;
        return zq_Point3D(dotProduct(offset, u), dotProduct(offset, v), 0.0);
    }
    zq_Point3D back(double x, double y) const { return origin + x * u + y * v; }
};

// Builds toPlane (collinear centres onto the x axis, the first centre at the origin) and back (its
// inverse).
void buildLineFrame(const zq_Point3D& c0, const zq_Point3D& c1, const zq_Point3D& c2, TransformMatrix3D& toPlane,
                    TransformMatrix3D& back)
{
    toPlane.translate(-1.0 * c0);
    const zq_Point3D e = lineDirectionOfPoints(c0, c1, c2);
    const zq_Point3D xAxis(1, 0, 0);
    if (std::fabs(e.x - 1.0) > DIRECTION_TOLERANCE && std::fabs(e.x + 1.0) > DIRECTION_TOLERANCE) {
        toPlane.rotateVectorOntoVector(e, xAxis);
        back.rotateVectorOntoVector(xAxis, e);
    }
    back.translate(c0);
}

// The circles tangent to the three balls' sections in the centres' plane, in that plane's frame, and
// the spheres they stand for.
int solveInCentrePlane(const Sphere* const balls[3], Sphere spheres[2])
{
    const zq_Point3D& c0 = balls[0]->centre;
    const zq_Point3D& c1 = balls[1]->centre;
    const zq_Point3D& c2 = balls[2]->centre;
    zq_Point3D circles[3];
    zq_Point3D found[2];
    if (!arePointsCollinear(c0, c1, c2, CENTRE_COLLINEARITY_TOLERANCE)) {
        const PlaneAxes axes(c0, c1, c2);
        for (int i = 0; i < 3; ++i) {
            const zq_Point3D inPlane = axes.toPlane(balls[i]->centre);
            circles[i] = zq_Point3D(inPlane.x, inPlane.y, balls[i]->radius);
        }
        const int count = computeCirclesTangentTo3Circles2(circles[0], circles[1], circles[2], found);
        for (int i = 0; i < count; ++i)
            spheres[i] = Sphere(axes.back(found[i].x, found[i].y), found[i].z);
        return count;
    }
    // The two transforms are kept between calls, one pair per thread: making a transform allocates its
    // five arrays, which costs more than the whole solve.
    thread_local TransformMatrix3D toPlane, back;
    toPlane.makeIdentity();
    back.makeIdentity();
    buildLineFrame(c0, c1, c2, toPlane, back);
    for (int i = 0; i < 3; ++i) {
        const zq_Point3D inPlane = toPlane.transformPoint(balls[i]->centre);
        circles[i] = zq_Point3D(inPlane.x, inPlane.y, balls[i]->radius);
    }
    const int count = computeCirclesTangentTo3Circles2(circles[0], circles[1], circles[2], found);
    for (int i = 0; i < count; ++i)
        spheres[i] = Sphere(back.transformPoint(zq_Point3D(found[i].x, found[i].y, 0.0)), found[i].z);
    return count;
}
}

int computeTangentSpheresInCenterPlane(const Sphere& s0, const Sphere& s1, const Sphere& s2, Sphere out[2])
{
    const Sphere* balls[3] = {&s0, &s1, &s2};
    Sphere spheres[2];
    const int count = solveInCentrePlane(balls, spheres);
    if (count == 2 && !(spheres[0].radius < spheres[1].radius)) {
        out[0] = spheres[1];
        out[1] = spheres[0];
    } else {
        for (int i = 0; i < count; ++i)
            out[i] = spheres[i];
    }
    return count;
}
