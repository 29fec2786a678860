// The combinatorial checks of a Voronoi diagram core, entity kind by entity kind; the first fault found
// ends the check and is described with the ids of the entities involved.
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <algorithm>
#include <list>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "voronoi/cores/Generator.h"
#include "voronoi/cores/VoronoiDiagramCore.h"
#include "voronoi/topology/BoundedWalk.h"
#include "voronoi/topology/PCell.h"
#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PFace.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/PPartialEdge.h"
#include "voronoi/topology/PVertex.h"
#include "voronoi/topology/VCellCore.h"

namespace Q {
namespace CoreTier {

namespace {

// Checks that the links between the entities of a diagram core agree with each other and words the
// first disagreement as text. The stored entities are first registered by address, one set for
// each kind, and the link checks then look their targets up in these sets before reading them.
// Each kind is checked in turn, and later checks rely on links that earlier ones have already
// tested. Entities marked deleted are passed over as owners of links but are a fault as targets.
// The expected shape decides whether vertex degrees, ring sizes and open loops matter.
const char* kindName(const PCell*) { return "cell"; }
const char* kindName(const PFace*) { return "face"; }
const char* kindName(const PLoop*) { return "loop"; }
const char* kindName(const PPartialEdge*) { return "partial edge"; }
const char* kindName(const PEdge*) { return "edge"; }
const char* kindName(const PVertex*) { return "vertex"; }

// The static pointer type picks the kindName overload, giving text such as "face 12". The entity
// must not be null because its id is read.
template <class T>
std::string describe(const T* entity)
{
    std::ostringstream text;
    text << kindName(entity) << " " << entity->getId();
    return text.str();
}

// Both counts are demanded for DiagramShape::Complete only; a vertex of degree two or a ring of
// two passes in the other shapes.
const int COMPLETE_VERTEX_DEGREE = 4;
const int COMPLETE_RING_SIZE = 3;

// Good for one run: the sets fill up during the checks and are not emptied, so a second run would
// report the first stored entity as held twice. It refers to the core's own store, so the core
// must outlive it and stay unchanged meanwhile.
class TopologyValidator {
public:
    TopologyValidator(const VoronoiDiagramCore& core, DiagramShape shape)
        : m_store(core.getEntityStore()),
          m_generators(core.getGenerators()),
          m_generatorSet(m_generators.begin(), m_generators.end()),
          m_shape(shape)
    {
    }

    TopologyCheck run()
    {
        TopologyCheck check;
        // The order carries preconditions. All kinds are collected first because a link may lead
        // to any of them, and checkPartialEdges precedes checkLoops because the loop steps read
        // the edge of a partial edge without a null test. The && chain stops at the first false,
        // so m_fault keeps the text of that fault.
        const bool sound = collect(m_store.getCells(), m_cells) && collect(m_store.getFaces(), m_faces) &&
                           collect(m_store.getLoops(), m_loops) &&
                           collect(m_store.getPartialEdges(), m_partialEdges) &&
                           collect(m_store.getEdges(), m_edges) && collect(m_store.getVertices(), m_vertices) &&
                           checkCells() && checkFaces() && checkPartialEdges() && checkLoops() && checkEdges() &&
                           checkVertices() && checkGenerators();
        check.valid = sound;
        check.firstFault = m_fault;
        return check;
    }

private:
    // Returns false so that a check can record its text and fail in one statement. Each call
    // overwrites the text, so a check must not go on to a second fault after the first.
    bool fault(const std::string& text)
    {
        m_fault = text;
        return false;
    }

    // Deleted entities are registered too, which lets linkIsSound tell a target marked deleted
    // from one that does not belong to the core.
    template <class T>
    bool collect(const EntityPointerList<T>& entities, std::unordered_set<const T*>& members)
    {
        for (const T* entity : entities) {
            if (entity == nullptr) {
                // describe would read an id through the null pointer; kindName needs only the
                // pointer's type.
                return fault(std::string("the store holds a null ") + kindName(entity));
            }
            if (!members.insert(entity).second) {
                return fault("the store holds " + describe(entity) + " twice");
            }
        }
        return true;
    }

    // A link is sound when it is null or names a live entity of this core.
    template <class O, class T>
    bool linkIsSound(const O* owner, const char* link, const T* target, const std::unordered_set<const T*>& members)
    {
        if (target == nullptr) {
            return true;
        }
        // The lookup compares addresses only. It has to come before isDeleted, which reads the
        // target, and its message leaves out the target's id for the same reason.
        if (members.count(target) == 0) {
            return fault(describe(owner) + ": its " + link + " is not an entity of this diagram");
        }
        if (target->isDeleted()) {
            return fault(describe(owner) + ": its " + link + " " + describe(target) + " is marked deleted");
        }
        return true;
    }

    // For links that no accepted shape may leave null; the link name goes into the message, as in
    // "face 7: its first cell is null".
    template <class O, class T>
    bool requiredLink(const O* owner, const char* link, const T* target, const std::unordered_set<const T*>& members)
    {
        if (target == nullptr) {
            return fault(describe(owner) + ": its " + link + " is null");
        }
        return linkIsSound(owner, link, target, members);
    }

    static bool faceHasLoop(const PFace* face, const PLoop* loop)
    {
        const std::list<PLoop*>& inner = face->getInnerLoopList();
        return face->getOuterLoop() == loop || std::find(inner.begin(), inner.end(), loop) != inner.end();
    }

    // Tests the links from a cell to its faces and to its generator, together with the links back.
    // checkFaces and checkGenerators start from the other end, so that a one-sided link is found
    // from whichever side holds it.
    bool checkCells()
    {
        for (const PCell* cell : m_store.getCells()) {
            if (cell->isDeleted()) {
                continue;
            }
            std::unordered_set<const PFace*> listed;
            for (const PFace* face : cell->getFaceList()) {
                if (!requiredLink(cell, "face", face, m_faces)) {
                    return false;
                }
                if (!listed.insert(face).second) {
                    return fault(describe(cell) + ": " + describe(face) + " is listed twice");
                }
                // The cell may be on either side of the face, so one match is enough.
                if (face->getFirstCell() != cell && face->getSecondCell() != cell) {
                    return fault(describe(cell) + ": its " + describe(face) + " does not have the cell among its cells");
                }
            }
            const VCellCore* voronoiCell = dynamic_cast<const VCellCore*>(cell);
            // A cell without a generator is accepted, as the cell at infinity has none.
            if (voronoiCell != nullptr && voronoiCell->getGenerator() != nullptr) {
                const Generator* generator = voronoiCell->getGenerator();
                // Membership is tested before the generator is read for its cell.
                if (m_generatorSet.count(generator) == 0) {
                    return fault(describe(cell) + ": its generator is not one of this diagram's generators");
                }
                if (generator->getCell() != voronoiCell) {
                    return fault(describe(cell) + ": its generator does not point back to the cell");
                }
            }
        }
        return true;
    }

    bool faceListsHold(const PCell* cell, const PFace* face)
    {
        const std::list<PFace*>& faces = cell->getFaceList();
        return std::find(faces.begin(), faces.end(), face) != faces.end();
    }

    // Both cells are mandatory, while the outer loop may be null as long as the face has a further
    // loop.
    bool checkFaces()
    {
        for (const PFace* face : m_store.getFaces()) {
            if (face->isDeleted()) {
                continue;
            }
            if (!requiredLink(face, "first cell", face->getFirstCell(), m_cells) ||
                !requiredLink(face, "second cell", face->getSecondCell(), m_cells)) {
                return false;
            }
            // Completes the link tested in checkCells. A face with the same cell on both sides
            // needs just one listing, and a second one would already have failed there.
            if (!faceListsHold(face->getFirstCell(), face) || !faceListsHold(face->getSecondCell(), face)) {
                return fault(describe(face) + ": a cell of the face does not list the face");
            }
            const PLoop* outer = face->getOuterLoop();
            if (!linkIsSound(face, "outer loop", outer, m_loops)) {
                return false;
            }
            if (outer != nullptr && outer->getFace() != face) {
                return fault(describe(face) + ": its outer " + describe(outer) + " does not point back to the face");
            }
            std::unordered_set<const PLoop*> listed;
            for (const PLoop* loop : face->getInnerLoopList()) {
                if (!requiredLink(face, "further loop", loop, m_loops)) {
                    return false;
                }
                // Catches a loop that is both outer and further loop as well as one repeated in
                // the list. With a null outer loop the first comparison cannot match, since
                // requiredLink has ruled out a null loop.
                if (loop == outer || !listed.insert(loop).second) {
                    return fault(describe(face) + ": " + describe(loop) + " is held twice");
                }
                if (loop->getFace() != face) {
                    return fault(describe(face) + ": its further " + describe(loop) +
                                 " does not point back to the face");
                }
            }
            if (outer == nullptr && face->getInnerLoopList().empty()) {
                return fault(describe(face) + " has no loop");
            }
        }
        return true;
    }

    // Establishes what the loop and ring walks depend on: a live edge, loop and ring successor for
    // each live partial edge. Null neighbours in the loop pass here, because only checkLoopStep
    // weighs them against the shape.
    bool checkPartialEdges()
    {
        for (const PPartialEdge* x : m_store.getPartialEdges()) {
            if (x->isDeleted()) {
                continue;
            }
            if (!requiredLink(x, "edge", x->getEdge(), m_edges) || !requiredLink(x, "loop", x->getLoop(), m_loops) ||
                !requiredLink(x, "next partial edge around the edge", x->getNextAroundEdge(), m_partialEdges) ||
                !linkIsSound(x, "previous partial edge in the loop", x->getPreviousInLoop(), m_partialEdges) ||
                !linkIsSound(x, "next partial edge in the loop", x->getNextInLoop(), m_partialEdges)) {
                return false;
            }
        }
        return true;
    }

    // Checks one step x -> next(x) of a loop walk.
    bool checkLoopStep(const PLoop* loop, const PPartialEdge* x)
    {
        // Tested before the step is recorded, so m_loopOfPartialEdge holds just partial edges that
        // name the walked loop as their own.
        if (x->getLoop() != loop) {
            return fault(describe(loop) + ": its " + describe(x) + " belongs to another loop");
        }
        // Besides refusing a second visit, the entry marks the partial edge as reached for the
        // sweep at the end of checkLoops.
        if (!m_loopOfPartialEdge.emplace(x, loop).second) {
            return fault(describe(x) + " is reached from two loops");
        }
        const PPartialEdge* next = x->getNextInLoop();
        // An open end is legal in a SubDiagram only. There the step has no successor, so nothing
        // remains to compare.
        if (next == nullptr) {
            if (m_shape != DiagramShape::SubDiagram) {
                return fault(describe(loop) + " is open after " + describe(x));
            }
            return true;
        }
        if (next->getPreviousInLoop() != x) {
            return fault(describe(loop) + ": previous of next of " + describe(x) + " is not the partial edge");
        }
        // A closed edge has no vertices at which neighbours could meet. Its partial edge must
        // therefore form the loop alone and be its own successor.
        const bool onClosedEdge = x->getEdge()->isClosed() || next->getEdge()->isClosed();
        if (onClosedEdge) {
            if (next != x) {
                return fault(describe(loop) + ": " + describe(x) + " on a closed edge shares its loop");
            }
        } else if (x->getEndVertexInLoop() != next->getStartVertexInLoop()) {
            // Vertices are compared in loop direction, not as stored in the edge. With x running A
            // to B, a next edge stored as C to B still fits if its partial edge has flag false, as
            // it then runs from B to C.
            return fault(describe(loop) + ": " + describe(x) + " and the next " + describe(next) +
                         " do not meet at a vertex");
        }
        return true;
    }

    // Walks each loop forward from its first partial edge, then backward if the chain is open, and
    // finally looks for partial edges that no walk reached.
    bool checkLoops()
    {
        for (const PLoop* loop : m_store.getLoops()) {
            if (loop->isDeleted()) {
                continue;
            }
            if (!requiredLink(loop, "face", loop->getFace(), m_faces)) {
                return false;
            }
            if (!faceHasLoop(loop->getFace(), loop)) {
                return fault(describe(loop) + ": its " + describe(loop->getFace()) + " does not hold the loop");
            }
            const PPartialEdge* first = loop->getFirstPartialEdge();
            if (!requiredLink(loop, "first partial edge", first, m_partialEdges)) {
                return false;
            }
            // The visitor cannot stop walkLinks. Once the flag is false, the short circuit skips
            // the remaining steps, so a later fault does not replace the recorded text.
            bool stepsSound = true;
            const WalkEnd forward = walkLinks(
                first, [](const PPartialEdge* x) { return x->getNextInLoop(); },
                [&](const PPartialEdge* x) { stepsSound = stepsSound && checkLoopStep(loop, x); });
            if (!stepsSound) {
                return false;
            }
            if (forward == WalkEnd::Broken) {
                return fault(describe(loop) + ": its partial edges never come back to the first one");
            }
            // The first partial edge may lie in the middle of an open chain. For a, b, c with b as
            // first, the forward walk covers b and c, and this one starts at a and checks the step
            // from a to b.
            if (forward == WalkEnd::Open && first->getPreviousInLoop() != nullptr) {
                const WalkEnd backward = walkLinks(
                    static_cast<const PPartialEdge*>(first->getPreviousInLoop()),
                    [first](const PPartialEdge* x) {
                        // Ends the walk before first, which the forward walk has already recorded;
                        // visiting it again would fail the emplace in checkLoopStep.
                        const PPartialEdge* previous = x->getPreviousInLoop();
                        return previous == first ? nullptr : previous;
                    },
                    [&](const PPartialEdge* x) { stepsSound = stepsSound && checkLoopStep(loop, x); });
                if (!stepsSound) {
                    return false;
                }
                if (backward != WalkEnd::Open) {
                    return fault(describe(loop) + ": its open chain runs into a cycle");
                }
            }
        }
        // Finds a partial edge that names a loop although the chain of that loop passes it by; the
        // walks alone would not notice it.
        for (const PPartialEdge* x : m_store.getPartialEdges()) {
            if (!x->isDeleted() && m_loopOfPartialEdge.count(x) == 0) {
                return fault(describe(x) + " is not reached from the first partial edge of its loop");
            }
        }
        return true;
    }

    bool edgeIsListed(const PVertex* vertex, const PEdge* edge)
    {
        const std::list<PEdge*>& edges = vertex->getEdgeList();
        return std::find(edges.begin(), edges.end(), edge) != edges.end();
    }

    // Walks the ring of each edge, then tests the end vertices, and last sweeps for partial edges
    // that are in no ring.
    bool checkEdges()
    {
        // Shared by the rings of all edges, so it serves both the test for repeated membership and
        // the final sweep.
        std::unordered_set<const PPartialEdge*> inRings;
        for (const PEdge* edge : m_store.getEdges()) {
            if (edge->isDeleted()) {
                continue;
            }
            const PPartialEdge* own = edge->getPartialEdge();
            if (!requiredLink(edge, "partial edge", own, m_partialEdges)) {
                return false;
            }
            int ringSize = 0;
            bool membersSound = true;
            const WalkEnd end = walkLinks(
                own, [](const PPartialEdge* x) { return x->getNextAroundEdge(); },
                [&](const PPartialEdge* x) {
                    ++ringSize;
                    // The flag plays the part of stepsSound in checkLoops: the walk runs on after
                    // a fault, but the first text stays.
                    if (membersSound && x->getEdge() != edge) {
                        membersSound = fault(describe(edge) + ": its ring holds " + describe(x) + " of another edge");
                    }
                    if (membersSound && !inRings.insert(x).second) {
                        membersSound = fault(describe(x) + " is in two rings");
                    }
                });
            if (!membersSound) {
                return false;
            }
            // A closed ring is required in every shape, even where loops may be open. It is
            // settled before the size is judged, as a count from an unclosed walk says nothing
            // about a ring.
            if (end != WalkEnd::Closed) {
                return fault(describe(edge) + ": the ring of partial edges around it is not closed");
            }
            // An edge added inside a face starts with a ring of two, so it fails here under
            // Complete and passes under Edited.
            if (m_shape == DiagramShape::Complete && ringSize != COMPLETE_RING_SIZE) {
                std::ostringstream text;
                text << describe(edge) << ": the ring around it has " << ringSize << " partial edges, not "
                     << COMPLETE_RING_SIZE;
                return fault(text.str());
            }
            const PVertex* start = edge->getStartVertex();
            const PVertex* finish = edge->getEndVertex();
            // Two null ends are legal and belong to a closed edge; a single null end is not.
            if ((start == nullptr) != (finish == nullptr)) {
                return fault(describe(edge) + " has only one end vertex");
            }
            if (!linkIsSound(edge, "start vertex", start, m_vertices) ||
                !linkIsSound(edge, "end vertex", finish, m_vertices)) {
                return false;
            }
            // Tests that the vertex lists the edge; checkVertices tests that a listed edge really
            // ends at the vertex.
            if ((start != nullptr && !edgeIsListed(start, edge)) || (finish != nullptr && !edgeIsListed(finish, edge))) {
                return fault(describe(edge) + ": an end vertex does not list the edge");
            }
        }
        for (const PPartialEdge* x : m_store.getPartialEdges()) {
            if (!x->isDeleted() && inRings.count(x) == 0) {
                return fault(describe(x) + " is not in the ring around its edge");
            }
        }
        return true;
    }

    bool checkVertices()
    {
        for (const PVertex* vertex : m_store.getVertices()) {
            if (vertex->isDeleted()) {
                continue;
            }
            std::unordered_map<const PEdge*, int> occurrences;
            for (const PEdge* edge : vertex->getEdgeList()) {
                if (!requiredLink(vertex, "edge", edge, m_edges)) {
                    return false;
                }
                // Gives 1 for an ordinary edge and 2 for one that starts and ends at this vertex,
                // which is how often the edge may be listed.
                const int ends = (edge->getStartVertex() == vertex ? 1 : 0) + (edge->getEndVertex() == vertex ? 1 : 0);
                if (ends == 0) {
                    return fault(describe(vertex) + ": its " + describe(edge) + " does not end at the vertex");
                }
                // The counter starts at 0 for a new edge. An ordinary edge fails on its second
                // listing, as 2 > 1, while an edge from the vertex back to itself fails on the
                // third.
                if (++occurrences[edge] > ends) {
                    return fault(describe(vertex) + ": " + describe(edge) + " is listed twice");
                }
            }
            // Counts list entries, not distinct edges: an edge listed for both of its ends adds 2
            // to the degree.
            const int degree = static_cast<int>(vertex->getEdgeList().size());
            if (m_shape == DiagramShape::Complete && degree != COMPLETE_VERTEX_DEGREE) {
                std::ostringstream text;
                text << describe(vertex) << " has " << degree << " edges, not " << COMPLETE_VERTEX_DEGREE;
                return fault(text.str());
            }
        }
        return true;
    }

    // The reverse of the generator test in checkCells, but stricter: a cell may lack a generator,
    // whereas a generator must have a live cell of this core.
    bool checkGenerators()
    {
        for (const Generator* generator : m_generators) {
            if (generator == nullptr) {
                return fault("the generator list holds a null generator");
            }
            const VCellCore* cell = generator->getCell();
            if (cell == nullptr) {
                return fault("a generator has no cell");
            }
            // Membership comes first, so isDeleted is read only from a cell that the store holds.
            if (m_cells.count(cell) == 0 || cell->isDeleted()) {
                return fault("the cell of a generator is not a live cell of this diagram");
            }
            if (cell->getGenerator() != generator) {
                return fault(describe(static_cast<const PCell*>(cell)) + " does not point back to its generator");
            }
        }
        return true;
    }

    const VDEntityStore& m_store;
    const std::list<Generator*>& m_generators;
    // Declared after m_generators because members are initialised in declaration order and this
    // set is built from that list.
    std::unordered_set<const Generator*> m_generatorSet;
    DiagramShape m_shape;
    // This set and the five after it hold the addresses of the stored entities of one kind,
    // deleted ones included.
    std::unordered_set<const PCell*> m_cells;
    std::unordered_set<const PFace*> m_faces;
    std::unordered_set<const PLoop*> m_loops;
    std::unordered_set<const PPartialEdge*> m_partialEdges;
    std::unordered_set<const PEdge*> m_edges;
    std::unordered_set<const PVertex*> m_vertices;
    std::unordered_map<const PPartialEdge*, const PLoop*> m_loopOfPartialEdge;
    // Stays empty while no check fails; run copies it into the result either way.
    std::string m_fault;
};

}  // namespace

// Builds a fresh validator for each call, so its sets start empty.
TopologyCheck validate(const VoronoiDiagramCore& core, DiagramShape shape)
{
    return TopologyValidator(core, shape).run();
}

}  // namespace CoreTier
}  // namespace Q
