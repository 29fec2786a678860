// Tangent spheres in the centres' plane: the plane is turned onto z = 0, the three balls are solved
// there as circles and the circles are turned back into spheres.
#include "foundation/SpheresTangentTo3Spheres.h"

#include "foundation/CirclesTangentTo3Circles.h"
#include "foundation/PlaneFrame.h"
#include "foundation/TransformMatrix3D.h"

#include <utility>

// Finds spheres touching three balls by solving for circles in a plane frame built from s0's
// centre and the plane's normal. The variant without a plane argument derives the plane from the
// three centres, delegates here, and then puts the smaller sphere first. Nothing is kept between
// calls.
std::vector<Sphere> computeSpheresTangentTo3SpheresInPlane(const Sphere& s0, const Sphere& s1, const Sphere& s2,
                                                           const Plane3D& plane)
{
    TransformMatrix3D toPlane, back;
    makePlaneFrame(s0.centre, plane.getNormal(), toPlane, back);
    const Sphere* balls[3] = {&s0, &s1, &s2};
    zq_Point3D circles[3];
    for (int i = 0; i < 3; ++i) {
        const zq_Point3D inPlane = toPlane.transformPoint(balls[i]->centre);
        // The third coordinate carries the radius, not a height; the solver's results use the same
        // layout. The height inPlane.z is dropped, so the plane must hold all three centres.
        circles[i] = zq_Point3D(inPlane.x, inPlane.y, balls[i]->radius);
    }
    zq_Point3D found[2];
    const int count = computeCirclesTangentTo3Circles(circles[0], circles[1], circles[2], found);
    std::vector<Sphere> spheres;
    for (int i = 0; i < count; ++i)
        spheres.push_back(Sphere(back.transformPoint(zq_Point3D(found[i].x, found[i].y, 0.0)), found[i].z));
    return spheres;
}

std::vector<Sphere> computeSpheresTangentTo3Spheres(const Sphere& s0, const Sphere& s1, const Sphere& s2)
{
    Plane3D plane;
    plane.setFromThreePoints(s0.centre, s1.centre, s2.centre);
    std::vector<Sphere> spheres = computeSpheresTangentTo3SpheresInPlane(s0, s1, s2, plane);
    // The negated comparison also swaps equal radii: 5 and 2 become 2 and 5, while 3 and 3 trade
    // places.
    if (spheres.size() == 2 && !(spheres[0].radius < spheres[1].radius))
        std::swap(spheres[0], spheres[1]);
    return spheres;
}
