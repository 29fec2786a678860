// The faces of the new cell: the new edges on each neighbouring cell fall into cycles, each cycle (or
// each group of cycles around one connected piece of the cell's removed faces) bounds one face of the
// new cell, whose partial edges are put into the rings of the new edges and linked into loops.
#include "voronoi/incremental/BallInsertion.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "voronoi/incremental/IncrementalTopology.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

// Builds the faces between the new cell and its neighbours, one neighbouring cell at a time.
// splitIntoCycles orders the new edges on a cell into closed cycles, groupRedFacesOfCell helps to
// tell which cycles share a face when there are several, and makeFaceFromCycles creates the face
// with its loops and partial edges. linkNewFaceLoops comes last, because it finds the partial
// edges of the new faces through the rings of the edges. The working lists in m_lists are refilled
// for each cell, so pointers to cycles hold until the next splitIntoCycles. A failure returns
// false at once, and nothing here undoes the faces already made.
bool BallInsertion::buildNewCellFaces()
{
    // The cells around the new edges in the order first met, and each new edge with the cells around it.
    std::vector<Cell*>& neighbours = m_lists.neighbourCells;
    neighbours.clear();
    std::vector<std::pair<Cell*, Edge*>>& onCells = m_lists.newEdgesOnCells;
    onCells.clear();
    std::vector<PPartialEdge*>& ring = m_lists.ring;
    // All the rings are read before a face is made, since makeFaceFromCycles puts new partial
    // edges into these same rings.
    for (Edge* e : m_newEdges) {
        partialEdgesAroundEdge(e, ring);
        for (PPartialEdge* x : ring) {
            Cell* cell = asCell(x->getCellOnSide());
            appendOnce(neighbours, cell);
            onCells.emplace_back(cell, e);
        }
    }
    std::vector<Edge*>& edgesOfCell = m_lists.newEdgesOfCell;
    std::vector<const std::vector<Edge*>*>& chosen = m_lists.chosenCycles;
    for (Cell* cell : neighbours) {
        edgesOfCell.clear();
        for (const std::pair<Cell*, Edge*>& entry : onCells) {
            if (entry.first == cell) {
                // An edge listed twice would put more than two ends at its vertices, and
                // splitIntoCycles would refuse the list.
                appendOnce(edgesOfCell, entry.second);
            }
        }
        std::size_t cycleCount = 0;
        if (!splitIntoCycles(edgesOfCell, cycleCount)) {
            return false;
        }
        const std::vector<std::vector<Edge*>>& cycles = m_lists.cycles;
        if (cycleCount == 1) {
            chosen.assign(1, &cycles[0]);
            if (!makeFaceFromCycles(cell, chosen)) {
                return false;
            }
            continue;
        }
        const std::vector<std::vector<Face*>> groups = groupRedFacesOfCell(cell);
        // Equal numbers are taken as one cycle to a group, so each cycle gets its own face. Two
        // cycles beside one group go on to the matching below and become one face with two loops.
        if (groups.size() == cycleCount) {
            for (std::size_t k = 0; k < cycleCount; ++k) {
                chosen.assign(1, &cycles[k]);
                if (!makeFaceFromCycles(cell, chosen)) {
                    return false;
                }
            }
            continue;
        }
        // Each cycle goes to the group of removed faces beside its first edge.
        std::map<std::size_t, std::vector<const std::vector<Edge*>*>> cyclesOfGroup;
        std::vector<Face*> around;
        for (std::size_t k = 0; k < cycleCount; ++k) {
            const std::vector<Edge*>& cycle = cycles[k];
            facesAroundEdge(cycle.front(), around);
            // The number of groups stands for "no group found", as it is one past the last valid
            // index.
            std::size_t group = groups.size();
            // The first removed face of this cell beside the edge decides; the break below ends
            // the search even if no group holds it.
            for (Face* face : around) {
                if (face->classification != TOI_VoronoiDiagram3D::INSIDE ||
                    (face->getFirstCell() != cell && face->getSecondCell() != cell)) {
                    continue;
                }
                for (std::size_t g = 0; g < groups.size() && group == groups.size(); ++g) {
                    if (std::find(groups[g].begin(), groups[g].end(), face) != groups[g].end()) {
                        group = g;
                    }
                }
                break;
            }
            if (group == groups.size()) {
                return fail("a cycle of new edges matches no group of removed faces");
            }
            cyclesOfGroup[group].push_back(&cycle);
        }
        for (const auto& entry : cyclesOfGroup) {
            if (!makeFaceFromCycles(cell, entry.second)) {
                return false;
            }
        }
    }
    return linkNewFaceLoops();
}

// Leaves the result in the first cycleCount entries of m_lists.cycles; entries after those may
// still hold cycles of an earlier cell and must not be read. Edges A-B, B-C, C-A and D-D give two
// cycles, the triangle and the single edge.
bool BallInsertion::splitIntoCycles(const std::vector<Edge*>& edges, std::size_t& cycleCount)
{
    // The ends of the edges with the places of their edges in the list, sorted by vertex and otherwise in
    // list order (the start of an edge before its end): the two edges at a vertex, in that order, stand
    // together.
    typedef std::pair<const PVertex*, std::size_t> EndOfEdge;
    std::vector<EndOfEdge>& ends = m_lists.endsOfNewEdges;
    ends.clear();
    for (std::size_t place = 0; place < edges.size(); ++place) {
        ends.emplace_back(edges[place]->getStartVertex(), place);
        ends.emplace_back(edges[place]->getEndVertex(), place);
    }
    const std::less<const PVertex*> before;
    std::stable_sort(ends.begin(), ends.end(),
                     [&before](const EndOfEdge& a, const EndOfEdge& b) { return before(a.first, b.first); });
    // Every vertex must have exactly two ends, or the walk below could not tell which edge comes
    // next. A vertex with one end fails the first comparison and one with three fails the last.
    for (std::size_t i = 0; i < ends.size(); i += 2) {
        const bool pairOfEnds = i + 1 < ends.size() && ends[i + 1].first == ends[i].first &&
                                (i + 2 == ends.size() || ends[i + 2].first != ends[i].first);
        if (!pairOfEnds) {
            return fail("the new edges on a neighbouring cell do not form cycles");
        }
    }
    const auto firstEndAt = [&ends, &before](const PVertex* v) {
        return std::lower_bound(ends.begin(), ends.end(), v,
                                [&before](const EndOfEdge& end, const PVertex* w) { return before(end.first, w); });
    };
    // The cycles are written into the builder's kept vectors, whose room serves the next cells.
    std::vector<std::vector<Edge*>>& cycles = m_lists.cycles;
    std::vector<char>& taken = m_lists.takenEdges;
    taken.assign(edges.size(), 0);
    cycleCount = 0;
    for (std::size_t first = 0; first < edges.size(); ++first) {
        if (taken[first]) {
            continue;
        }
        if (cycles.size() == cycleCount) {
            cycles.emplace_back();
        }
        std::vector<Edge*>& cycle = cycles[cycleCount++];
        cycle.clear();
        std::size_t place = first;
        const PVertex* at = edges[place]->getEndVertex();
        // The walk stops on coming back to a taken edge, which is the one it began with; the bound
        // on the steps is a second stop. For edges 0 = A-B, 1 = C-B, 2 = C-A it leaves 0 at B,
        // takes 1 to C, then 2 to A, where 0 is already taken.
        for (std::size_t step = 0; step <= edges.size() && !taken[place]; ++step) {
            const Edge* e = edges[place];
            taken[place] = 1;
            cycle.push_back(edges[place]);
            if (e->getStartVertex() == e->getEndVertex()) {
                break;
            }
            const std::vector<EndOfEdge>::const_iterator pair = firstEndAt(at);
            // Of the two ends standing together at this vertex, the one that belongs to another
            // edge leads on.
            place = pair->second == place ? (pair + 1)->second : pair->second;
            const Edge* next = edges[place];
            at = next->getStartVertex() == at ? next->getEndVertex() : next->getStartVertex();
        }
    }
    return true;
}

// Floods from each removed face not yet reached to the removed faces next to it on the cell, so
// each group is one connected piece. The visited flags of those faces must be false on entry, or
// they would be left out.
std::vector<std::vector<BallInsertion::Face*>> BallInsertion::groupRedFacesOfCell(Cell* c) const
{
    std::vector<std::vector<Face*>> groups;
    std::vector<Face*> touched;
    for (PFace* listed : c->getFaceList()) {
        Face* start = asFace(listed);
        if (start->classification != TOI_VoronoiDiagram3D::INSIDE || start->visited) {
            continue;
        }
        groups.emplace_back();
        std::vector<Face*>& group = groups.back();
        std::list<Face*> queue(1, start);
        while (!queue.empty()) {
            Face* face = queue.front();
            queue.pop_front();
            // Several neighbours can queue the same face before its turn comes, so it is tested
            // again here to enter the group once.
            if (face->visited) {
                continue;
            }
            face->visited = true;
            touched.push_back(face);
            group.push_back(face);
            std::list<VFaceCore*> adjacent;
            c->getFacesAdjacentToFace(face, adjacent);
            for (VFaceCore* next : adjacent) {
                if (asFace(next)->classification == TOI_VoronoiDiagram3D::INSIDE && !asFace(next)->visited) {
                    queue.push_back(asFace(next));
                }
            }
        }
    }
    // The flags live on the faces, and a removed face can be met again from its other cell, so
    // they are put back before returning.
    for (Face* face : touched) {
        face->visited = false;
    }
    return groups;
}

// The face is entered in m_newFaces and in both cells before its partial edges are made, so a
// false return leaves it there unfinished.
bool BallInsertion::makeFaceFromCycles(Cell* c, const std::vector<const std::vector<Edge*>*>& cycles)
{
    Face* face = asFace(m_diagram.createFace(0));
    face->isNewFace = true;
    m_newFaces.push_back(face);
    face->setFirstCell(c);
    face->setSecondCell(m_newCell);
    c->addFace(face);
    m_newCell->addFace(face);
    for (std::size_t k = 0; k < cycles.size(); ++k) {
        VLoopCore* loop = m_diagram.createLoop(0);
        loop->setFace(face);
        // The outer loop is the first cycle in the list, chosen by order and not by geometry.
        if (k == 0) {
            face->setOuterLoop(loop);
        } else {
            face->addInnerLoop(loop);
        }
        for (Edge* e : *cycles[k]) {
            if (!insertPartialEdgeForNewFace(e, loop, c)) {
                return false;
            }
        }
    }
    return true;
}

// The new partial edge goes into the ring directly after the kept or the removed one. The two
// cells of the kept face get opposite answers, so once both are served the new partial edges
// separate the kept one from the removed one on either side.
bool BallInsertion::insertPartialEdgeForNewFace(Edge* e, VLoopCore* loop, Cell* c)
{
    PPartialEdge* kept = nullptr;
    PPartialEdge* removed = nullptr;
    visitRing(e, [&kept, &removed](PPartialEdge* x) {
        const Face* face = asFace(x->getLoop()->getFace());
        if (face->classification == TOI_VoronoiDiagram3D::KEPT && kept == nullptr) {
            kept = x;
        } else if (face->classification == TOI_VoronoiDiagram3D::INSIDE && removed == nullptr) {
            removed = x;
        }
    });
    if (kept == nullptr || removed == nullptr) {
        return fail("a new edge lacks its kept or its removed face");
    }
    VPartialEdgeCore* q = m_diagram.createPartialEdge(0);
    q->setEdge(e);
    q->setLoop(loop);
    // With the kept partial edge forward and c the second cell of its face, the new one follows
    // the kept one and runs forward; for the first cell it follows the removed one and runs
    // backward. A backward kept partial edge swaps the two cases.
    const bool keptForward = kept->getOrientation();
    const bool cIsSecondOfKept = kept->getLoop()->getFace()->getSecondCell() == c;
    PPartialEdge* before = keptForward == cIsSecondOfKept ? kept : removed;
    q->setOrientation(before == kept);
    // The new partial edge must take over the successor first; the other order would lose the rest
    // of the ring.
    q->setNextAroundEdge(before->getNextAroundEdge());
    before->setNextAroundEdge(q);
    // This is just the entry into the loop; the links from one partial edge to the next are made
    // by linkNewFaceLoops.
    if (loop->getFirstPartialEdge() == nullptr) {
        loop->setFirstPartialEdge(q);
    }
    return true;
}

// Works vertex by vertex instead of along the cycles: in each loop the partial edge arriving at
// the vertex is joined to the one leaving it. It needs the partial edges of all the new faces in
// their rings.
bool BallInsertion::linkNewFaceLoops()
{
    // At each vertex of the new cell, the partial edges of its new edges in each loop of a new face, in
    // the order the loops are first met: two per loop (a few loops meet at a vertex).
    struct LoopAtVertex {
        PLoop* loop;
        PPartialEdge* partialEdges[2];
        int count;
    };
    std::vector<LoopAtVertex> atLoop;
    for (Vertex* v : m_newVertices) {
        if (!v->isCut) {
            continue;
        }
        atLoop.clear();
        for (PEdge* edge : v->getEdgeList()) {
            if (!asEdge(edge)->isNewEdge) {
                continue;
            }
            const bool selfLoop = edge->getStartVertex() == edge->getEndVertex();
            visitRing(edge, [&atLoop, selfLoop](PPartialEdge* x) {
                if (!asFace(x->getLoop()->getFace())->isNewFace) {
                    return;
                }
                // An edge from the vertex back to itself is a whole loop, so its partial edge
                // follows itself and stays out of the count of two below.
                if (selfLoop) {
                    linkInLoop(x, x);
                    return;
                }
                std::vector<LoopAtVertex>::iterator entry =
                    std::find_if(atLoop.begin(), atLoop.end(),
                                 [x](const LoopAtVertex& listed) { return listed.loop == x->getLoop(); });
                // A third partial edge of the same loop is not stored but still raises the count
                // to 3, which the test below refuses.
                if (entry == atLoop.end()) {
                    atLoop.push_back({x->getLoop(), {x, nullptr}, 1});
                } else if (entry->count++ < 2) {
                    entry->partialEdges[1] = x;
                }
            });
        }
        for (const LoopAtVertex& entry : atLoop) {
            if (entry.count != 2) {
                return fail("a face of the new cell does not pass once through a vertex of it");
            }
            PPartialEdge* const* pair = entry.partialEdges;
            // A partial edge arrives at v when it runs forward along an edge ending at v, or
            // backward along one starting there; both cases make the two sides equal. Forward
            // along an edge starting at v gives true against false, so it leaves.
            const bool firstArrives = pair[0]->getOrientation() == (pair[0]->getEdge()->getEndVertex() == v);
            const bool secondArrives = pair[1]->getOrientation() == (pair[1]->getEdge()->getEndVertex() == v);
            // One must arrive and the other leave, or no order of the two would carry the loop
            // through the vertex.
            if (firstArrives == secondArrives) {
                return fail("the two partial edges of a new face at a vertex run the same way");
            }
            if (firstArrives) {
                linkInLoop(pair[0], pair[1]);
            } else {
                linkInLoop(pair[1], pair[0]);
            }
        }
    }
    return true;
}

}  // namespace GeometryTier
}  // namespace Q
