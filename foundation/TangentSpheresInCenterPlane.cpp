// Tangent spheres in the centres' plane through a frame in which the centres lie in z = 0.
// Collinear centres define no plane; they are laid on the x axis and any plane through it serves.
#include "foundation/TangentSpheresInCenterPlane.h"

#include "foundation/CirclesTangentTo3Circles.h"
#include "foundation/LineDirectionOfPoints.h"
#include "foundation/PlaneFrame.h"
#include "foundation/TransformMatrix3D.h"

#include <cmath>

namespace {
// Directions within this of the x axis (per coordinate of the unit vector) need no rotation onto it, or a
// half turn when they point the opposite way.
const double DIRECTION_TOLERANCE = 1e-6;

// Builds toPlane (centres into z = 0, the first centre at the origin) and back (its inverse).
void buildFrame(const zq_Point3D& c0, const zq_Point3D& c1, const zq_Point3D& c2, TransformMatrix3D& toPlane,
                TransformMatrix3D& back)
{
    if (!arePointsCollinear(c0, c1, c2, CENTRE_COLLINEARITY_TOLERANCE)) {
        makePlaneFrame(c0, crossProduct(c1 - c0, c2 - c0).getUnitVector(), toPlane, back);
        return;
    }
    toPlane.translate(-1.0 * c0);
    const zq_Point3D e = lineDirectionOfPoints(c0, c1, c2);
    const zq_Point3D xAxis(1, 0, 0);
    if (std::fabs(e.x - 1.0) > DIRECTION_TOLERANCE && std::fabs(e.x + 1.0) > DIRECTION_TOLERANCE) {
        toPlane.rotateVectorOntoVector(e, xAxis);
        back.rotateVectorOntoVector(xAxis, e);
    }
    back.translate(c0);
}
}

int computeTangentSpheresInCenterPlane(const Sphere& s0, const Sphere& s1, const Sphere& s2, Sphere out[2])
{
    // The two transforms are kept between calls, one pair per thread: making a transform allocates its
    // five arrays, which costs more than the whole solve.
    thread_local TransformMatrix3D toPlane, back;
    toPlane.makeIdentity();
    back.makeIdentity();
    buildFrame(s0.centre, s1.centre, s2.centre, toPlane, back);
    const Sphere* balls[3] = {&s0, &s1, &s2};
    zq_Point3D circles[3];
    for (int i = 0; i < 3; ++i) {
        const zq_Point3D inPlane = toPlane.transformPoint(balls[i]->centre);
        circles[i] = zq_Point3D(inPlane.x, inPlane.y, balls[i]->radius);
    }
    zq_Point3D found[2];
    const int count = computeCirclesTangentTo3Circles2(circles[0], circles[1], circles[2], found);
    Sphere spheres[2];
    for (int i = 0; i < count; ++i)
        spheres[i] = Sphere(back.transformPoint(zq_Point3D(found[i].x, found[i].y, 0.0)), found[i].z);
    if (count == 2 && !(spheres[0].radius < spheres[1].radius)) {
        out[0] = spheres[1];
        out[1] = spheres[0];
    } else {
        for (int i = 0; i < count; ++i)
            out[i] = spheres[i];
    }
    return count;
}
