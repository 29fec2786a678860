// Where along the edge of a frame's three balls the empty tangent sphere has a given radius.
#include "voronoi/edgegeometry/EdgeFrame.h"

#include "foundation/SpheresOfRadiusTangentTo3Spheres.h"

namespace Q {
namespace GeometryTier {

void EdgeFrame::pointsAtRadius(std::vector<Sphere>& out, const double& radius) const
{
    out.clear();
    Sphere solutions[2];
    const int count = computeSpheresOfRadiusTangentTo3Spheres(radius, balls, solutions);
    if (count == 1)
        out.push_back(solutions[0]);
    if (count != 2)
        return;
    const zq_Point3D normal = centrePlane.getNormal();
    const double first = dotProduct(normal, solutions[0].centre) - centrePlane.d;
    const double second = dotProduct(normal, solutions[1].centre) - centrePlane.d;
    if (first < second) {
        out.push_back(solutions[0]);
        out.push_back(solutions[1]);
    } else {
        out.push_back(solutions[1]);
        out.push_back(solutions[0]);
    }
}

} // namespace GeometryTier
} // namespace Q
