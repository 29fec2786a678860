// The count of a diagram whose faces reach infinity along several chains, as if their chains were
// joined along their circles at infinity. A face between two balls reaches infinity only in the
// directions in which both reach equally far: one circle of directions about the line of their centres.
// Leaving for infinity, a chain of the face comes back along that circle at the next end met turning
// the way its loop turns. The diagram closes each chain at infinity by itself (one face per chain, an
// edge at infinity from its own exit to its own entry); joined, the chains of each part of the face are
// one face, and the faces at infinity of its two cells run along the edges at infinity as they lie.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "voronoi/edgetracing/EndPlane.h"
#include "voronoi/edgetracing/UnitVector.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

namespace Q {
namespace GeometryTier {

namespace {

// Ends of chains whose directions at infinity lie within this angle of each other about the face's axis
// cannot be told apart there: they leave along end planes that balls touch within the flat width, which
// tilt against each other by about that much over a few angstroms (on a side of rock salt moved by 1e-4,
// an entry and an exit 2e-7 apart), and their order along the circle is the perturbation's.
const double endDirectionTieAngle = 1e-5;
const double twoPi = 6.283185307179586;

// One end of a chain on the face's circle at infinity: the angle of its direction about the axis.
struct EndOnCircle {
    double angle;
    std::size_t chain;
    bool leaves;
};

// Angles of directions about a unit axis, increasing with a positive turn about it.
struct AxisFrame {
    zq_Point3D across;
    zq_Point3D across2;

    explicit AxisFrame(const zq_Point3D& axis)
    {
        zq_Point3D pick(1.0, 0.0, 0.0);
        if (std::fabs(axis.y) <= std::fabs(axis.x) && std::fabs(axis.y) <= std::fabs(axis.z))
            pick = zq_Point3D(0.0, 1.0, 0.0);
        else if (std::fabs(axis.z) <= std::fabs(axis.x))
            pick = zq_Point3D(0.0, 0.0, 1.0);
        across = pick - dotProduct(pick, axis) * axis;
        makeUnit(across);
        across2 = crossProduct(axis, across);
    }

    double angleOf(const zq_Point3D& direction) const
    {
        return std::atan2(dotProduct(direction, across2), dotProduct(direction, across));
    }
};

// Components of vertices joined by edges (a union-find over the vertices met).
class VertexComponents {
public:
    void join(const VDVertex* a, const VDVertex* b)
    {
        const VDVertex* ra = root(a);
        const VDVertex* rb = root(b);
        if (ra != rb) {
            parent[ra] = rb;
            --components;
        }
    }
    long long count() const { return components; }

private:
    const VDVertex* root(const VDVertex* v)
    {
        auto found = parent.find(v);
        if (found == parent.end()) {
            parent.emplace(v, v);
            ++components;
            return v;
        }
        // Bounded by the number of vertices met: every step moves to a vertex joined later.
        while (found->second != found->first) {
            const VDVertex* up = found->second;
            found = parent.find(up);
        }
        return found->first;
    }

    std::unordered_map<const VDVertex*, const VDVertex*> parent;
    long long components = 0;
};

} // namespace

bool ET_VoronoiDiagram3D::directionAtInfinity(const VDVertex* vertex, zq_Point3D& direction) const
{
    for (const VDEdge* edge : vertex->edges) {
        if (edge == nullptr || edge->atInfinity != 0)
            continue;
        BallGenerator* three[3];
        if (!ringBallsOf(edge, three))
            return false;
        // The edge's end lies on the positive side of its balls' orientation, its start on the other.
        if (vertex != edge->end)
            std::swap(three[0], three[2]);
        double offset;
        return endPlane(three, direction, offset);
    }
    return false;
}

bool ET_VoronoiDiagram3D::correctionForJoinedChains(long long& correction) const
{
    // The edges at infinity of the faces with several chains, by the face's two cells; each runs from
    // its chain's exit to its chain's entry.
    std::map<std::pair<int, int>, std::vector<const VDEdge*>> byCells;
    std::map<std::pair<int, int>, const VDFace*> faceOf;
    for (const auto& seam : seamsOfFacesWithSeveralChains) {
        const std::pair<int, int> key(seam.first->firstCell->id, seam.first->secondCell->id);
        byCells[key].push_back(seam.second);
        faceOf.emplace(key, seam.first);
    }

    correction = 0;
    std::unordered_map<const VDEdge*, const VDVertex*> joinedEntry;
    std::vector<const VDCell*> cellsOfJoinedFaces;
    for (const auto& entry : byCells) {
        const std::vector<const VDEdge*>& seams = entry.second;
        const VDFace* face = faceOf[entry.first];
        if (seams.size() < 2 || face->firstCell->ball == nullptr || face->secondCell->ball == nullptr)
            continue;
        zq_Point3D axis = face->firstCell->ball->ball.centre - face->secondCell->ball->ball.centre;
        if (!makeUnit(axis))
            return false;
        const AxisFrame frame(axis);
        std::vector<EndOnCircle> ends;
        for (std::size_t c = 0; c < seams.size(); ++c) {
            zq_Point3D out, in;
            if (seams[c]->start == nullptr || seams[c]->end == nullptr ||
                !directionAtInfinity(seams[c]->start, out) || !directionAtInfinity(seams[c]->end, in))
                return false;
            ends.push_back({frame.angleOf(out), c, true});
            ends.push_back({frame.angleOf(in), c, false});
        }
        std::sort(ends.begin(), ends.end(), [](const EndOnCircle& a, const EndOnCircle& b) {
            return a.angle < b.angle || (a.angle == b.angle && a.chain < b.chain);
        });
        // The loops run about the axis from the second cell's ball to the first's as seen from the first
        // cell: leaving for infinity, a chain comes back at the next end in that turn.
        std::vector<std::size_t> next(seams.size(), seams.size());
        for (std::size_t i = 0; i < ends.size(); ++i) {
            if (!ends[i].leaves)
                continue;
            const EndOnCircle& following = ends[(i + 1) % ends.size()];
            const double apart = std::fabs(following.angle - ends[i].angle);
            if (following.leaves || !(std::min(apart, twoPi - apart) > endDirectionTieAngle))
                return false;
            next[ends[i].chain] = following.chain;
            joinedEntry[seams[ends[i].chain]] = seams[following.chain]->end;
        }
        // Joined, the face has one part for each cycle of chains, not one face per chain.
        std::vector<bool> seen(seams.size(), false);
        long long parts = 0;
        for (std::size_t start = 0; start < seams.size(); ++start) {
            if (seen[start])
                continue;
            ++parts;
            for (std::size_t c = start; c < seams.size() && !seen[c]; c = next[c])
                seen[c] = true;
        }
        correction += static_cast<long long>(seams.size()) - parts;
        cellsOfJoinedFaces.push_back(face->firstCell);
        cellsOfJoinedFaces.push_back(face->secondCell);
    }

    // Each cycle of edges at infinity around a cell is a face at infinity of its own: the cells of the
    // joined faces have as many more of them as their cycles part into more as they lie.
    std::sort(cellsOfJoinedFaces.begin(), cellsOfJoinedFaces.end(), std::less<>());
    cellsOfJoinedFaces.erase(std::unique(cellsOfJoinedFaces.begin(), cellsOfJoinedFaces.end()),
                             cellsOfJoinedFaces.end());
    for (const VDCell* cell : cellsOfJoinedFaces) {
        VertexComponents asMade, asJoined;
        const zq_dListNode<VDFace*>* faceNode = cell->faces.first;
        for (int i = 0; i < cell->faces.size; ++i, faceNode = faceNode->next) {
            const VDFace* face = faceNode->entity;
            if (!face->atInfinity)
                continue;
            const zq_dListNode<VDLoop*>* loopNode = face->loops.first;
            for (int j = 0; j < face->loops.size; ++j, loopNode = loopNode->next) {
                const VDPartialEdge* p = loopNode->entity->firstPartialEdge;
                for (int k = 0; k < loopNode->entity->count && p != nullptr; ++k, p = p->loopNext) {
                    const VDEdge* edge = p->edge;
                    if (edge->start == nullptr || edge->end == nullptr)
                        continue;
                    asMade.join(edge->start, edge->end);
                    auto joined = joinedEntry.find(edge);
                    asJoined.join(edge->start, joined == joinedEntry.end() ? edge->end : joined->second);
                }
            }
        }
        correction += asMade.count() - asJoined.count();
    }
    return true;
}

} // namespace GeometryTier
} // namespace Q
