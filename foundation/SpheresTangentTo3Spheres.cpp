// Tangent spheres in the centres' plane through the frame of Plane3D: the plane is turned onto z = 0,
// the three balls are solved there as circles and the circles are turned back into spheres.
#include "foundation/SpheresTangentTo3Spheres.h"

#include "foundation/CirclesTangentTo3Circles.h"
#include "foundation/Plane3D.h"
#include "foundation/TransformMatrix3D.h"

#include <cmath>
#include <utility>

namespace {
// A normal within this of -Z (in its z coordinate) is turned onto +Z by a half turn about Y.
const double DIRECTION_TOLERANCE = 1e-6;
}

std::vector<Sphere> computeSpheresTangentTo3Spheres(const Sphere& s0, const Sphere& s1, const Sphere& s2)
{
    Plane3D plane;
    plane.setFromThreePoints(s0.centre, s1.centre, s2.centre);
    const zq_Point3D n = plane.getNormal();
    const zq_Point3D zAxis(0, 0, 1);
    const double pi = 4.0 * std::atan(1.0);
    TransformMatrix3D toPlane, back;
    toPlane.translate(-1.0 * s0.centre);
    if (std::fabs(dotProduct(n, zAxis) + 1.0) <= DIRECTION_TOLERANCE) {
        toPlane.rotateY(pi);
        back.rotateY(-pi);
    } else {
        toPlane.rotateVectorOntoVector(n, zAxis);
        back.rotateVectorOntoVector(zAxis, n);
    }
    back.translate(s0.centre);

    const Sphere* balls[3] = {&s0, &s1, &s2};
    zq_Point3D circles[3];
    for (int i = 0; i < 3; ++i) {
        const zq_Point3D inPlane = toPlane.transformPoint(balls[i]->centre);
        circles[i] = zq_Point3D(inPlane.x, inPlane.y, balls[i]->radius);
    }
    zq_Point3D found[2];
    const int count = computeCirclesTangentTo3Circles(circles[0], circles[1], circles[2], found);
    std::vector<Sphere> spheres;
    for (int i = 0; i < count; ++i)
        spheres.push_back(Sphere(back.transformPoint(zq_Point3D(found[i].x, found[i].y, 0.0)), found[i].z));
    if (count == 2 && !(spheres[0].radius < spheres[1].radius))
        std::swap(spheres[0], spheres[1]);
    return spheres;
}
