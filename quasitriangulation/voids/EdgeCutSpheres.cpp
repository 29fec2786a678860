// Cut spheres of a Voronoi edge at a probe radius, ordered along the edge by their angle about the edge
// plane's reference point.
#include "quasitriangulation/voids/EdgeCutSpheres.h"

#include <utility>

#include "foundation/Plane3D.h"
#include "foundation/SpheresOfRadiusTangentTo3Spheres.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/VoronoiEdgePlane.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

namespace {

// True when b comes before a along the edge from the start vertex.
bool comesFirstAlongEdge(const CoreTier::VEdgeCore& edge, const zq_Point3D& start, const Sphere& a, const Sphere& b)
{
    Plane3D plane;
    zq_Point3D reference;
    if (computeVoronoiEdgePlane(edge, plane, reference)) {
        return plane.angleAroundNormal(start, reference, b.centre) <
               plane.angleAroundNormal(start, reference, a.centre);
    }
    return start.distance(b.centre) < start.distance(a.centre);
}

}  // namespace

std::vector<Sphere> computeEdgeCutSpheres(const CoreTier::VEdgeCore& edge, double beta)
{
    std::vector<Sphere> spheres;
    const std::vector<CoreTier::BallGeneratorCore*> generators = CoreTier::getBallGeneratorsOfEdge(&edge);
    if (generators.size() != 3)
        return spheres;
    const Sphere balls[3] = {generators[0]->getBall(), generators[1]->getBall(), generators[2]->getBall()};
    Sphere solutions[2];
    const int count = computeSpheresOfRadiusTangentTo3Spheres(beta, balls, solutions);
    spheres.assign(solutions, solutions + count);
    const auto* start = dynamic_cast<const CoreTier::VVertexCore*>(edge.getStartVertex());
    if (spheres.size() == 2 && start != nullptr &&
        comesFirstAlongEdge(edge, start->getTangentSphere().centre, spheres[0], spheres[1]))
        std::swap(spheres[0], spheres[1]);
    return spheres;
}

}  // namespace GeometryTier
}  // namespace Q
