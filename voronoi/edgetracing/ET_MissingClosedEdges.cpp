// Closed edges that no step of the tracing makes: the circle of three balls that all have faces from
// other parts of the diagram (such as two parts traced from vertices of their own, or a ball at a tip of
// a row next to the vertices of its neighbours) is cut into the faces only for a ball without faces. In a
// small set every empty circle of tangent spheres of three balls that is no edge of the diagram and holds
// no vertex becomes a closed edge.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "foundation/TangentSpheresInCenterPlane.h"
#include "voronoi/edgetracing/EmptyTangentSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace Q {
namespace GeometryTier {

namespace {

// Only circles that the perturbation of the centres cannot make or unmake are made here: their spheres
// depart from a plane by at least this over the span of their balls (flatter ones the tracing takes at
// infinity), every other ball clears them by at least the clearance, and no sphere tangent to them and a
// fourth ball comes within the clearance of being empty (a site of balls nearly on one sphere, whose
// vertices the tracing splits as it meets them).
const double clearSagitta = 1e-3;
const double clearance = 1e-5;

// True when the circle of the three balls (judged by its spheres in the plane of their centres) is
// clearly finite and clearly empty.
bool isClearlyEmptyCircle(const std::vector<BallGenerator*>& real, const std::array<int, 3>& triple)
{
    const Sphere& a = real[triple[0]]->ball;
    const Sphere& b = real[triple[1]]->ball;
    const Sphere& c = real[triple[2]]->ball;
    const double span =
        std::max(a.centre.distance(b.centre), std::max(a.centre.distance(c.centre), b.centre.distance(c.centre)));
    Sphere spheres[2];
    const int count = computeTangentSpheresInCenterPlane(a, b, c, spheres);
    for (int s = 0; s < count; ++s) {
        if (!(span * span >= 2.0 * std::fabs(spheres[s].radius) * clearSagitta))
            return false;
        for (std::size_t k = 0; k < real.size(); ++k) {
            if (std::find(triple.begin(), triple.end(), static_cast<int>(k)) != triple.end())
                continue;
            const Sphere& ball = real[k]->ball;
            if (!(ball.centre.distance(spheres[s].centre) - ball.radius - spheres[s].radius > clearance))
                return false;
        }
    }
    return count > 0;
}

} // namespace

void ET_VoronoiDiagram3D::insertMissingClosedEdges()
{
    const std::vector<BallGenerator*> real = realBalls();
    if (real.size() > smallSetBallLimit)
        return;
    const std::vector<int> position = positionsByIndex(real);
    // The balls of every edge, from the cells of the faces around it.
    std::set<std::array<int, 3>> edgeTriples;
    const zq_dListNode<VDEdge>* edgeNode = edges.first;
    for (int i = 0; i < edges.size; ++i, edgeNode = edgeNode->next) {
        std::set<int> around;
        const VDPartialEdge* partialEdge = edgeNode->entity.partialEdge;
        for (int k = 0; k < 3 && partialEdge != nullptr; ++k, partialEdge = partialEdge->radialNext) {
            if (partialEdge->loop == nullptr || partialEdge->loop->face == nullptr)
                continue;
            for (const VDCell* cell : {partialEdge->loop->face->firstCell, partialEdge->loop->face->secondCell})
                if (cell != nullptr && cell->ball != nullptr && cell->ball->index >= 0 &&
                    static_cast<std::size_t>(cell->ball->index) < position.size())
                    around.insert(position[cell->ball->index]);
        }
        if (around.size() == 3)
            edgeTriples.insert({*around.begin(), *std::next(around.begin()), *around.rbegin()});
    }
    for (const std::array<int, 3>& triple : triplesWithEmptyTangentCircle(real)) {
        if (edgeTriples.count(triple) != 0 || !isClearlyEmptyCircle(real, triple) ||
            hasNearlyEmptyTangentSphereWithThree(real, triple, clearance))
            continue;
        VDCell* const three[3] = {real[triple[0]]->cell, real[triple[1]]->cell, real[triple[2]]->cell};
        appendClosedEdge(three, false);
    }
}

} // namespace GeometryTier
} // namespace Q
