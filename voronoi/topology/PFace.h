// Topology of a Voronoi face: the two cells it separates, its outer loop (null when the face has only
// further loops), its further loops in creation order and its dual quasi-triangulation edge.
#pragma once

#include <list>

#include "voronoi/topology/QuasiTriangulationDuals.h"
#include "voronoi/topology/TopologicalEntity.h"

namespace Q {
namespace CoreTier {

class PCell;
class PLoop;
class PEdge;
class PVertex;
class PPartialEdge;

class PFace : public TopologicalEntity {
public:
    explicit PFace(int id = 0)
        : TopologicalEntity(id), m_firstCell(nullptr), m_secondCell(nullptr), m_outerLoop(nullptr), m_dual(nullptr)
    {
    }
    PFace(const PFace&) = default;
    ~PFace() override = default;

    PCell* getFirstCell() const { return m_firstCell; }
    void setFirstCell(PCell* cell) { m_firstCell = cell; }
    PCell* getSecondCell() const { return m_secondCell; }
    void setSecondCell(PCell* cell) { m_secondCell = cell; }
    PLoop* getOuterLoop() const { return m_outerLoop; }
    void setOuterLoop(PLoop* loop) { m_outerLoop = loop; }
    const std::list<PLoop*>& getInnerLoopList() const { return m_innerLoops; }
    void addInnerLoop(PLoop* loop) { m_innerLoops.push_back(loop); }
    // Removes the loop's first occurrence from the further loops; false when it is not listed.
    bool removeInnerLoop(PLoop* loop);
    DEdge* getDual() const { return m_dual; }
    void setDual(DEdge* dual) { m_dual = dual; }

    // The further loops in list order, then the outer loop; null loops left out.
    std::list<PLoop*> getLoopsInQueryOrder() const;
    // Visits the loops in that order without building a list.
    template <class Visit>
    void visitLoopsInQueryOrder(Visit visit) const
    {
        for (PLoop* loop : m_innerLoops) {
            if (loop != nullptr) {
                visit(loop);
            }
        }
        if (m_outerLoop != nullptr) {
            visit(m_outerLoop);
        }
    }

    // The edges of every loop, further loops first, the outer loop last.
    int getBoundaryEdges(std::list<PEdge*>& out) const;
    // The end vertices of every loop's partial edges, in the same loop order.
    int getBoundaryVertices(std::list<PVertex*>& out) const;
    // The first two edges of v's edge list that have a partial edge on this face, ordered so that the partial
    // edge of `second` follows the one of `first` in the loop. Returns 0 when v is not on the face, else the
    // number of such edges found (2 on a consistent diagram; 1 leaves `second` null).
    int getEdgesAtVertex(PVertex* v, PEdge*& first, PEdge*& second) const;
    // The partial edge of `edge` whose loop lies on this face (the first in ring order), or null.
    PPartialEdge* findPartialEdgeOf(const PEdge* edge) const;
    // Moves every further loop to `other` when both faces separate the same two cells; when the cells come
    // in swapped order the moved loops are reversed (flags inverted, loop neighbours exchanged). Any other
    // pair of cells: false, nothing changes.
    bool moveInnerLoopsTo(PFace* other);

private:
    PCell* m_firstCell;
    PCell* m_secondCell;
    PLoop* m_outerLoop;
    std::list<PLoop*> m_innerLoops;
    DEdge* m_dual;
};

}  // namespace CoreTier
}  // namespace Q
