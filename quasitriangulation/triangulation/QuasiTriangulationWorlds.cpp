// World numbers of the faces of a quasi-triangulation: 0 for the big world around the virtual vertex, and
// behind a further ring one more than at the ring it is reached from. Besides the gate edges, the rings
// of several edges joining the same two vertices meet like the rings of one gate edge: they are pieces of
// the one face between two balls (an annulus around cells enclosed between the two balls, whose hole the
// diagram holds as a face of its own), and the enclosed cells form a small world behind it.
#include <cstddef>
#include <functional>
#include <iostream>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "quasitriangulation/triangulation/CoreCast.h"
#include "quasitriangulation/triangulation/DCell.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"

namespace Q {
namespace CoreTier {

namespace {

const int UNNUMBERED_WORLD = -1;
const int BIG_WORLD = 0;

// Rings of faces that meet at one pair of vertices, each named by its start face (null for a missing
// one). The rings of a gate edge, its start ring first; or the rings of the edges that join one pair.
struct Junction {
    std::vector<QTFaceCore*> rings;
    bool gate;
};

bool isNumbered(const QTFaceCore* face)
{
    return face != nullptr && face->getWorldNumber() != UNNUMBERED_WORLD;
}

// Gives `world` to every face still unnumbered that is reachable from the cells on the stack across faces.
void floodWorld(std::vector<DCell*>& stack, int world)
{
    while (!stack.empty()) {
        DCell* cell = stack.back();
        stack.pop_back();
        for (int slot = 0; slot < DCell::SLOTS; ++slot) {
            QTFaceCore* face = coreCast<QTFaceCore>(cell->getFace(slot));
            if (face == nullptr || face->getWorldNumber() != UNNUMBERED_WORLD) {
                continue;
            }
            face->setWorldNumber(world);
            if (DCell* across = face->getOtherCell(cell)) {
                stack.push_back(across);
            }
        }
    }
}

void pushCells(const DFace* face, std::vector<DCell*>& stack)
{
    if (face->getFirstCell() != nullptr) {
        stack.push_back(face->getFirstCell());
    }
    if (face->getSecondCell() != nullptr) {
        stack.push_back(face->getSecondCell());
    }
}

// The ring's start face gets `world`, and so does every unnumbered face reachable from its cells.
void numberRing(QTFaceCore* ringStart, int world, std::vector<DCell*>& stack)
{
    ringStart->setWorldNumber(world);
    pushCells(ringStart, stack);
    floodWorld(stack, world);
}

// A gate waits until one of its rings has a number: its start face's, else a further ring's (balls nearly
// on one line, where the start ring can lie in the small world behind a ring at infinity). The further
// rings then get the start face's number + 1; behind an unnumbered start ring, the start ring and the
// further rings without a number get that ring's number + 1.
bool numberBehindGate(const std::vector<QTFaceCore*>& rings, std::vector<DCell*>& stack)
{
    QTFaceCore* startFace = rings.front();
    const bool startNumbered = isNumbered(startFace);
    const QTFaceCore* numbered = startNumbered ? startFace : nullptr;
    for (std::size_t i = 1; i < rings.size() && numbered == nullptr; ++i) {
        numbered = isNumbered(rings[i]) ? rings[i] : nullptr;
    }
    if (numbered == nullptr) {
        return false;
    }
    const int world = numbered->getWorldNumber() + 1;
    if (!startNumbered && startFace != nullptr) {
        numberRing(startFace, world, stack);
    }
    for (std::size_t i = 1; i < rings.size(); ++i) {
        QTFaceCore* ringStart = rings[i];
        if (ringStart == nullptr || ringStart == numbered || (!startNumbered && isNumbered(ringStart))) {
            continue;
        }
        numberRing(ringStart, world, stack);
    }
    return true;
}

// The rings of edges joining one pair wait until one of them has a number; the rings without one get the
// lowest number among them + 1.
bool numberBehindPair(const std::vector<QTFaceCore*>& rings, std::vector<DCell*>& stack)
{
    const QTFaceCore* lowest = nullptr;
    for (const QTFaceCore* ringStart : rings) {
        if (isNumbered(ringStart) && (lowest == nullptr || ringStart->getWorldNumber() < lowest->getWorldNumber())) {
            lowest = ringStart;
        }
    }
    if (lowest == nullptr) {
        return false;
    }
    const int world = lowest->getWorldNumber() + 1;
    for (QTFaceCore* ringStart : rings) {
        if (ringStart != nullptr && !isNumbered(ringStart)) {
            numberRing(ringStart, world, stack);
        }
    }
    return true;
}

// Takes the junctions in queue order, putting back those still waiting; a whole pass over the waiting
// ones without progress ends it, leaving them in the queue.
void numberBehindJunctions(std::list<Junction>& queue, std::vector<DCell*>& stack)
{
    std::size_t waitingInARow = 0;
    while (!queue.empty() && waitingInARow < queue.size()) {
        Junction junction = std::move(queue.front());
        queue.pop_front();
        const bool numbered =
            junction.gate ? numberBehindGate(junction.rings, stack) : numberBehindPair(junction.rings, stack);
        if (numbered) {
            waitingInARow = 0;
        } else {
            queue.push_back(std::move(junction));
            ++waitingInARow;
        }
    }
}

void appendRingStarts(const DEdge& edge, std::vector<QTFaceCore*>& rings)
{
    rings.push_back(coreCast<QTFaceCore>(edge.getStartFace()));
    for (DFace* face : edge.getFurtherRingStartFaces()) {
        rings.push_back(coreCast<QTFaceCore>(face));
    }
}

struct VertexPairHash {
    std::size_t operator()(const std::pair<const DVertex*, const DVertex*>& ends) const
    {
        const std::hash<const DVertex*> hash;
        return hash(ends.first) ^ (hash(ends.second) * 31u);
    }
};

// One junction for each pair of vertices joined by more than one edge, in the order of the pair's first
// edge in the edge list; its rings are those of its edges, in edge-list order.
void appendSharedPairs(const EntityPointerList<DEdge>& edges, std::list<Junction>& queue)
{
    std::unordered_map<std::pair<const DVertex*, const DVertex*>, std::size_t, VertexPairHash> pairIndex;
    std::vector<std::vector<const DEdge*>> edgesOfPair;
    for (const DEdge* edge : edges) {
        const DVertex* a = edge->getStartVertex();
        const DVertex* b = edge->getEndVertex();
        const auto ends = std::less<const DVertex*>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
        const auto inserted = pairIndex.emplace(ends, edgesOfPair.size());
        if (inserted.second) {
            edgesOfPair.emplace_back();
        }
        edgesOfPair[inserted.first->second].push_back(edge);
    }
    for (const std::vector<const DEdge*>& pairEdges : edgesOfPair) {
        if (pairEdges.size() < 2) {
            continue;
        }
        Junction junction{{}, false};
        for (const DEdge* edge : pairEdges) {
            appendRingStarts(*edge, junction.rings);
        }
        queue.push_back(std::move(junction));
    }
}

bool someFaceUnnumbered(const EntityPointerList<DFace>& faces)
{
    for (const DFace* face : faces) {
        const QTFaceCore* core = coreCast<const QTFaceCore>(face);
        if (core != nullptr && !isNumbered(core)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void QuasiTriangulationCore::numberWorlds()
{
    const EntityPointerList<DFace>& faces = getEntityStore().getFaces();
    std::vector<DCell*> stack;
    for (DFace* face : faces) {
        if (QTFaceCore* core = coreCast<QTFaceCore>(face)) {
            core->setWorldNumber(UNNUMBERED_WORLD);
        }
    }
    if (const QTVertexCore* virtualVertex = findVirtualVertex()) {
        for (DFace* face : faces) {
            QTFaceCore* core = coreCast<QTFaceCore>(face);
            if (core != nullptr && core->hasVertex(virtualVertex)) {
                core->setWorldNumber(BIG_WORLD);
                pushCells(core, stack);
            }
        }
    }
    floodWorld(stack, BIG_WORLD);
    std::list<Junction> queue;
    for (DEdge* edge : getEntityStore().getEdges()) {
        if (edge->isGateEdge()) {
            queue.push_back(Junction{{}, true});
            appendRingStarts(*edge, queue.back().rings);
        }
    }
    numberBehindJunctions(queue, stack);
    if (!someFaceUnnumbered(faces)) {
        return;
    }
    appendSharedPairs(getEntityStore().getEdges(), queue);
    numberBehindJunctions(queue, stack);
    // Junctions left waiting join no numbered ring: the structure is broken there.
    if (!queue.empty()) {
        std::cerr << "Error: " << queue.size()
                  << " gate edges or shared pairs of vertices of the quasi-triangulation are not reachable from "
                     "the big world; the parts behind them are numbered as worlds of their own, from 0.\n";
    }
    // What nothing joins to the big world is a world of its own (0): so is the closed edge of balls
    // enclosed in the cell of one ball, whose triangle meets the rest only at that ball. The junctions
    // inside such a part then number the rings behind them one deeper, as in the big world. Each face
    // taken here was unnumbered, so the faces bound the rounds.
    for (DFace* face : faces) {
        QTFaceCore* core = coreCast<QTFaceCore>(face);
        if (core != nullptr && !isNumbered(core)) {
            numberRing(core, BIG_WORLD, stack);
            numberBehindJunctions(queue, stack);
        }
    }
}

}  // namespace CoreTier
}  // namespace Q
