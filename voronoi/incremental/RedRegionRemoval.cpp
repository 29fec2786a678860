// The last steps of the topology update of an insertion: everything inside the red region marked
// deleted, the temporary bridges and split vertices removed again, every working mark cleared.
#include "voronoi/incremental/BallInsertion.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

#include "voronoi/incremental/IncrementalTopology.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

namespace {

// Flags the partial edges of the loop first and the loop itself last.
void markLoopDeleted(PLoop* loop)
{
    visitLoop(loop, [](PPartialEdge* x) { x->setDeleted(true); });
    loop->setDeleted(true);
}

// Reverses the direction of the loop: flags inverted, previous and next exchanged.
void reverseLoop(PLoop* loop)
{
    // The partial edges are collected before any is changed, because the walk follows the very
    // links that are exchanged here.
    std::vector<PPartialEdge*> partialEdges;
    partialEdgesOfLoop(loop, partialEdges);
    for (PPartialEdge* x : partialEdges) {
        PPartialEdge* previous = x->getPreviousInLoop();
        x->setPreviousInLoop(x->getNextInLoop());
        x->setNextInLoop(previous);
        x->setOrientation(!x->getOrientation());
    }
}

}  // namespace

// Works from the classifications and marks that the growth left behind, so it has to run before
// resetMarks clears them. Removed faces leave the lists of their cells, new edges and new vertices
// let go of what is removed, and then the removed entities are flagged deleted.
void BallInsertion::deleteRedEntities()
{
    // Each cell drops its removed faces in one walk over its list (the big world's cells have long ones):
    // the removed faces are paired with their cells and sorted by cell, and a cell's walk compares the
    // faces it passes with its own few by address (the walk reads the list alone, not the faces), a mask
    // of address bits first.
    std::vector<std::pair<Cell*, Face*>>& sides = m_lists.removedFaceSides;
    // A removed face is entered twice, once for the cell on either side. A side without a cell
    // sorts into a run of its own, which is skipped below.
    sides.clear();
    for (Face* f : m_classifiedFaces) {
        if (f->classification == TOI_VoronoiDiagram3D::INSIDE) {
            sides.emplace_back(asCell(f->getFirstCell()), f);
            sides.emplace_back(asCell(f->getSecondCell()), f);
        }
    }
    // std::less gives a total order over pointers, which the plain operator does not promise for
    // unrelated objects.
    const std::less<const Cell*> before;
    std::sort(sides.begin(), sides.end(), [&before](const std::pair<Cell*, Face*>& a, const std::pair<Cell*, Face*>& b) {
        return before(a.first, b.first);
    });
    const auto addressBit = [](const PFace* face) {
        const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(face);
        // Folds the address into a bit index from 0 to 63. For address 0x1230 the shifts give
        // 0x123 and 0x4, their exclusive or is 0x127, and its low six bits are 39.
        return std::uint64_t(1) << ((address >> 4 ^ address >> 10) & 63);
    };
    for (std::size_t first = 0; first < sides.size();) {
        Cell* cell = sides[first].first;
        std::size_t last = first;
        std::uint64_t mask = 0;
        // The run from first up to last holds the removed faces of one cell, and the mask gathers
        // their bits.
        while (last < sides.size() && sides[last].first == cell) {
            mask |= addressBit(sides[last].second);
            ++last;
        }
        const std::pair<Cell*, Face*>* begin = sides.data() + first;
        const std::pair<Cell*, Face*>* end = sides.data() + last;
        if (cell != nullptr) {
            cell->removeLastFacesIf(last - first, [begin, end, mask, &addressBit](PFace* face) {
                // A clear bit proves that the face is not in the run. A set bit may come from
                // another face with the same index, so the addresses still decide.
                return (mask & addressBit(face)) != 0 &&
                       std::find_if(begin, end, [face](const std::pair<Cell*, Face*>& side) {
                           return side.second == face;
                       }) != end;
            });
        }
        first = last;
    }
    std::vector<PPartialEdge*>& ring = m_lists.ring;
    for (Edge* e : m_newEdges) {
        partialEdgesAroundEdge(e, ring);
        for (PPartialEdge* x : ring) {
            if (asFace(x->getLoop()->getFace())->classification != TOI_VoronoiDiagram3D::INSIDE) {
                continue;
            }
            // The partial edge that lies in a removed face is taken out of the ring around the
            // surviving new edge. The edge must not keep it as its entry into the ring either,
            // hence the step to the next one.
            PPartialEdge* previous = previousAroundEdge(x);
            previous->setNextAroundEdge(x->getNextAroundEdge());
            if (e->getPartialEdge() == x) {
                e->setPartialEdge(x->getNextAroundEdge());
            }
            x->setDeleted(true);
            break;
        }
    }
    std::vector<PEdge*>& inside = m_lists.insideEdges;
    for (Vertex* v : m_newVertices) {
        // Collected first, since removeEdge changes the list that is being walked.
        inside.clear();
        for (PEdge* edge : v->getEdgeList()) {
            if (asEdge(edge)->classification == TOI_VoronoiDiagram3D::INSIDE) {
                inside.push_back(edge);
            }
        }
        for (PEdge* edge : inside) {
            v->removeEdge(edge);
        }
    }
    for (Face* f : m_classifiedFaces) {
        if (f->classification == TOI_VoronoiDiagram3D::INSIDE) {
            f->visitLoopsInQueryOrder(markLoopDeleted);
            f->setDeleted(true);
        }
    }
    for (Edge* e : m_classifiedEdges) {
        if (e->classification == TOI_VoronoiDiagram3D::INSIDE) {
            partialEdgesAroundEdge(e, ring);
            for (PPartialEdge* x : ring) {
                x->setDeleted(true);
            }
            e->setDeleted(true);
        }
    }
    // A red vertex gives back the nodes of its edge list now, while they are at hand: the new vertices
    // of this insertion take them up, and the purged vertex costs nothing to free or to make anew.
    for (Vertex* v : m_markedVertices) {
        if (v->mark == TOI_VoronoiDiagram3D::RED) {
            v->clearEdges();
            v->setDeleted(true);
        }
    }
}

// Undoes the helpers of the growth. Bridges go before split vertices: a split vertex may still
// carry a bridge, and its first and last edges are the two halves to merge only once that is gone.
// Classifications and marks are read here, so resetMarks comes later.
bool BallInsertion::removeBridges()
{
    for (Edge* bridge : m_bridgeEdges) {
        // A bridge inside the red region has already gone with it.
        if (bridge->classification == TOI_VoronoiDiagram3D::INSIDE || bridge->isDeleted()) {
            continue;
        }
        std::vector<Face*> faces;
        facesAroundEdge(bridge, faces);
        if (faces.size() != 2 || !mergeFacesAtBridge(faces.front(), faces.back(), bridge)) {
            return fail("a bridge could not be removed");
        }
    }
    for (Vertex* v : m_splitVertices) {
        if (v->mark == TOI_VoronoiDiagram3D::RED || v->isDeleted()) {
            continue;
        }
        if (v->getEdgeList().empty()) {
            v->setDeleted(true);
            continue;
        }
        VEdgeCore* merged = nullptr;
        if (!TOI_VoronoiDiagram3D::mergeEdges(asEdge(v->getEdgeList().front()), asEdge(v->getEdgeList().back()), v,
                                              merged)) {
            return fail("a split vertex could not be merged away");
        }
    }
    return true;
}

// Takes out a bridge whose ring holds just the partial edges p and q. If they lie in different
// faces, b is absorbed into a; if they lie in the same face, their loop is shortened or divided.
// Returns false when the two faces do not separate the same two cells.
bool BallInsertion::mergeFacesAtBridge(Face* a, Face* b, Edge* e)
{
    PPartialEdge* p = e->getPartialEdge();
    PPartialEdge* q = p->getNextAroundEdge();
    if (a != b) {
        PPartialEdge* inA = p->getLoop()->getFace() == a ? p : q;
        PPartialEdge* inB = inA == p ? q : p;
        // The faces may look at their cells in opposite order. Then b is turned round, cells and
        // loops together, so that both loops run the same way and can be spliced.
        if (b->getFirstCell() != a->getFirstCell()) {
            PCell* first = b->getFirstCell();
            b->setFirstCell(b->getSecondCell());
            b->setSecondCell(first);
            b->visitLoopsInQueryOrder(reverseLoop);
        }
        if (b->getFirstCell() != a->getFirstCell() || b->getSecondCell() != a->getSecondCell()) {
            return false;
        }
        PLoop* kept = inA->getLoop();
        PLoop* absorbed = inB->getLoop();
        std::vector<PPartialEdge*> moving;
        partialEdgesOfLoop(absorbed, moving);
        for (PPartialEdge* x : moving) {
            x->setLoop(kept);
        }
        // With loops inA, a1, a2 and inB, b1, b2, the links become a2 to b1 and b2 to a1, which
        // leaves the single loop a1, a2, b1, b2.
        linkInLoop(inA->getPreviousInLoop(), inB->getNextInLoop());
        linkInLoop(inB->getPreviousInLoop(), inA->getNextInLoop());
        // The kept loop must not start at a partial edge that is about to be deleted.
        if (kept->getFirstPartialEdge() == inA) {
            kept->setFirstPartialEdge(inA->getNextInLoop());
        }
        // The remaining loops of b would be lost with it, so they pass to a as inner loops.
        b->visitLoopsInQueryOrder([a, absorbed](PLoop* loop) {
            if (loop != absorbed) {
                loop->setFace(a);
                a->addInnerLoop(loop);
            }
        });
        b->getFirstCell()->removeFace(b);
        b->getSecondCell()->removeFace(b);
        b->setDeleted(true);
        absorbed->setDeleted(true);
    } else {
        PLoop* loop = p->getLoop();
        // Neighbours in the loop mean that the bridge is a spur with nothing beyond its tip. In x,
        // p, q, y the link simply goes from x to y.
        if (p->getNextInLoop() == q || q->getNextInLoop() == p) {
            PPartialEdge* first = p->getNextInLoop() == q ? p : q;
            PPartialEdge* last = first == p ? q : p;
            linkInLoop(first->getPreviousInLoop(), last->getNextInLoop());
            if (loop->getFirstPartialEdge() == p || loop->getFirstPartialEdge() == q) {
                loop->setFirstPartialEdge(last->getNextInLoop());
            }
        } else {
            PPartialEdge* afterQ = q->getNextInLoop();
            // The exchange makes the part that begins with a new edge the one that is moved to the
            // further loop.
            if (asEdge(afterQ->getEdge())->isNewEdge) {
                std::swap(p, q);
            }
            // The part from after p up to before q becomes a further loop; the part from after q up to
            // before p stays.
            PPartialEdge* beforeP = p->getPreviousInLoop();
            PPartialEdge* afterP = p->getNextInLoop();
            PPartialEdge* beforeQ = q->getPreviousInLoop();
            // Read again, because q may have been exchanged with p.
            afterQ = q->getNextInLoop();
            VLoopCore* further = m_diagram.createLoop(0);
            further->setFace(a);
            a->addInnerLoop(further);
            // In the loop p, a, b, q, c, d the first link closes a, b and the second closes c, d.
            linkInLoop(beforeQ, afterP);
            linkInLoop(beforeP, afterQ);
            // The further loop needs its start before it can be walked to give its partial edges
            // their new owner.
            further->setFirstPartialEdge(afterP);
            std::vector<PPartialEdge*> moving;
            partialEdgesOfLoop(further, moving);
            for (PPartialEdge* x : moving) {
                x->setLoop(further);
            }
            // The old start may be p, q or a partial edge that moved away; beforeP certainly
            // belongs to the part that stays.
            loop->setFirstPartialEdge(beforeP);
        }
    }
    // Both ends drop the bridge from their edge lists, which removeBridges relies on when it
    // merges the edges at a split vertex.
    e->getStartVertex()->removeEdge(e);
    e->getEndVertex()->removeEdge(e);
    p->setDeleted(true);
    q->setDeleted(true);
    e->setDeleted(true);
    return true;
}

// Walks just the lists of this insertion, not the whole diagram. The lists also name deleted
// entities, so those must still exist when this runs.
void BallInsertion::resetMarks()
{
    for (Vertex* v : m_newVertices) {
        v->isCut = false;
    }
    for (Edge* e : m_newEdges) {
        e->isNewEdge = false;
    }
    for (Face* f : m_newFaces) {
        f->isNewFace = false;
    }
    for (Vertex* v : m_markedVertices) {
        // The next growth takes up a neighbour only if it is unvisited, so a mark left here would
        // hide the vertex from it.
        v->mark = TOI_VoronoiDiagram3D::UNVISITED;
    }
    for (Edge* e : m_classifiedEdges) {
        e->classification = TOI_VoronoiDiagram3D::UNCLASSIFIED;
    }
    for (Face* f : m_classifiedFaces) {
        // classifyFacesOfEdges passes over a face that already has a classification, so an old one
        // would be taken for the new result.
        f->classification = TOI_VoronoiDiagram3D::UNCLASSIFIED;
    }
}

}  // namespace GeometryTier
}  // namespace Q
