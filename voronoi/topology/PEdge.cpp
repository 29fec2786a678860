// Walks of the ring of partial edges around an edge: partial edges, faces and cells in ring order.
#include "voronoi/topology/PEdge.h"

#include "voronoi/topology/BoundedWalk.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/PPartialEdge.h"

namespace Q {
namespace CoreTier {

// Passes visitRing one small lambda per query, which picks what each partial edge contributes. The
// lists are appended to, neither cleared nor freed of duplicates. getOtherVertex instead compares
// the two end pointers and gives null for a vertex at neither end.
PVertex* PEdge::getOtherVertex(const PVertex* v) const
{
    if (m_startVertex == v) {
        return m_endVertex;
    }
    if (m_endVertex == v) {
        return m_startVertex;
    }
    return nullptr;
}

int PEdge::getPartialEdges(std::list<PPartialEdge*>& out) const
{
    visitRing([&out](PPartialEdge* x) { out.push_back(x); });
    // Entries already in out count too: 2 before plus 3 visited returns 5.
    return static_cast<int>(out.size());
}

int PEdge::getIncidentFaces(std::list<PFace*>& out) const
{
    // A partial edge without a loop adds null, keeping one entry per partial edge.
    visitRing([&out](PPartialEdge* x) { out.push_back(x->getLoop() != nullptr ? x->getLoop()->getFace() : nullptr); });
    return static_cast<int>(out.size());
}

int PEdge::getIncidentCells(std::list<PCell*>& out) const
{
    visitRing([&out](PPartialEdge* x) { out.push_back(x->getCellOnSide()); });
    return static_cast<int>(out.size());
}

int PEdge::countIncidentFaces() const
{
    int count = 0;
    visitRing([&count](PPartialEdge*) { ++count; });
    return count;
}

}  // namespace CoreTier
}  // namespace Q
