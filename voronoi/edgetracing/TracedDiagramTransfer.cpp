// The transfer of a traced diagram into the Voronoi core. The records' links are first read into
// arrays of positions and the records freed, so the traced diagram and the core never both exist
// in full; then the entities are made in record-list order with the records' ids (set directly,
// so no two cells share an id) and linked through the arrays, list by list.
#include "voronoi/edgetracing/TracedDiagramTransfer.h"

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace Q {
namespace GeometryTier {

using namespace Q::CoreTier;

namespace {

// The position of a null link, or of a record that is not in the list.
const int noPosition = -1;

// From a record to its position in its list. A record's id is its position unless its list holds
// negative ids (cells: virtual balls and the cell at infinity) or was reordered. Checked positions
// walk the list first and look the records whose ids differ up in a hash; trusted positions take
// the ids as they are, and the reading of the list confirms them (idsArePositions).
template <class Record>
class RecordPositions {
public:
    RecordPositions(const zq_dList<Record>& records, bool trusted) : count(records.size)
    {
        if (trusted)
            return;
        const zq_dListNode<Record>* node = records.first;
        for (int i = 0; i < records.size && idsArePositions; ++i, node = node->next)
            idsArePositions = node->entity.id == i;
        if (idsArePositions)
            return;
        node = records.first;
        for (int i = 0; i < records.size; ++i, node = node->next)
            displaced.emplace(&node->entity, i);
    }

    int operator()(const Record* record) const
    {
        if (record == nullptr)
            return noPosition;
        if (idsArePositions)
            return record->id >= 0 && record->id < count ? record->id : noPosition;
        auto found = displaced.find(record);
        return found == displaced.end() ? noPosition : found->second;
    }

    // The ids of the records in list order when they are not their positions; empty otherwise.
    std::vector<int> idsOf(const zq_dList<Record>& records) const
    {
        std::vector<int> ids;
        if (idsArePositions)
            return ids;
        ids.reserve(records.size);
        const zq_dListNode<Record>* node = records.first;
        for (int i = 0; i < records.size; ++i, node = node->next)
            ids.push_back(node->entity.id);
        return ids;
    }

private:
    int count;
    bool idsArePositions = true;
    std::unordered_map<const Record*, int> displaced;
};

template <class T>
void release(std::vector<T>& values)
{
    std::vector<T>().swap(values);
}

// The traced diagram as positions in the record lists: every link of every record, the vertex
// spheres, and the ids of the lists whose ids are not their positions.
struct TracedTopology {
    struct Face {
        int firstCell;
        int secondCell;
        int outerLoop;
    };
    struct Loop {
        int face;
        int firstPartialEdge;
    };
    struct PartialEdge {
        int edge;
        int loop;
        int radialNext;
        int loopPrev;
        int loopNext;
        bool orientation;
    };
    struct Edge {
        int partialEdge;
        int start;
        int end;
    };
    struct Vertex {
        int edges[VDVertex::edgeSlotCount];
        Sphere sphere;
    };

    // The faces of cell c are cellFaces[cellFaceStarts[c] ... cellFaceStarts[c + 1]).
    std::vector<int> cellFaceStarts;
    std::vector<int> cellFaces;
    std::vector<Face> faces;
    // (face, loop) for every loop of a face but its outer one, in face order, then loop order.
    std::vector<std::pair<int, int>> innerLoops;
    std::vector<Loop> loops;
    std::vector<PartialEdge> partialEdges;
    std::vector<Edge> edges;
    std::vector<Vertex> vertices;
    std::vector<int> cellIds, faceIds, loopIds, partialEdgeIds, edgeIds, vertexIds;
    // The cell position of every ball of the ball list, then of every ball set aside.
    std::vector<int> ballCells;
    std::vector<int> hiddenBallCells;
};

// Reads the traced diagram into t. With trustIds the ids of faces, loops, partial edges, edges and
// vertices are taken as their positions, which the tracer gives them, and each list is checked as it
// is read: false (t incomplete) when some record's id is not its position.
bool readTopology(const ET_VoronoiDiagram3D& tracer, bool trustIds, TracedTopology& t)
{
    const RecordPositions<VDCell> cellAt(tracer.cells, false);
    const RecordPositions<VDFace> faceAt(tracer.faces, trustIds);
    const RecordPositions<VDLoop> loopAt(tracer.loops, trustIds);
    const RecordPositions<VDPartialEdge> partialEdgeAt(tracer.partialEdges, trustIds);
    const RecordPositions<VDEdge> edgeAt(tracer.edges, trustIds);
    const RecordPositions<VDVertex> vertexAt(tracer.vertices, trustIds);
    bool idsArePositions = true;

    t.cellIds = cellAt.idsOf(tracer.cells);
    t.faceIds = faceAt.idsOf(tracer.faces);
    t.loopIds = loopAt.idsOf(tracer.loops);
    t.partialEdgeIds = partialEdgeAt.idsOf(tracer.partialEdges);
    t.edgeIds = edgeAt.idsOf(tracer.edges);
    t.vertexIds = vertexAt.idsOf(tracer.vertices);

    t.cellFaceStarts.reserve(tracer.cells.size + 1);
    const zq_dListNode<VDCell>* cellNode = tracer.cells.first;
    for (int i = 0; i < tracer.cells.size; ++i, cellNode = cellNode->next) {
        t.cellFaceStarts.push_back(static_cast<int>(t.cellFaces.size()));
        const zq_dListNode<VDFace*>* f = cellNode->entity.faces.first;
        for (int j = 0; j < cellNode->entity.faces.size; ++j, f = f->next)
            t.cellFaces.push_back(faceAt(f->entity));
    }
    t.cellFaceStarts.push_back(static_cast<int>(t.cellFaces.size()));

    t.faces.reserve(tracer.faces.size);
    const zq_dListNode<VDFace>* faceNode = tracer.faces.first;
    for (int i = 0; i < tracer.faces.size; ++i, faceNode = faceNode->next) {
        const VDFace& record = faceNode->entity;
        idsArePositions = idsArePositions && record.id == i;
        const VDLoop* outer = record.getOuterLoop();
        t.faces.push_back({cellAt(record.firstCell), cellAt(record.secondCell), loopAt(outer)});
        const zq_dListNode<VDLoop*>* l = record.loops.first;
        for (int j = 0; j < record.loops.size; ++j, l = l->next)
            if (l->entity != outer)
                t.innerLoops.emplace_back(i, loopAt(l->entity));
    }

    t.loops.reserve(tracer.loops.size);
    const zq_dListNode<VDLoop>* loopNode = tracer.loops.first;
    for (int i = 0; i < tracer.loops.size; ++i, loopNode = loopNode->next) {
        idsArePositions = idsArePositions && loopNode->entity.id == i;
        t.loops.push_back({faceAt(loopNode->entity.face), partialEdgeAt(loopNode->entity.firstPartialEdge)});
    }

    t.partialEdges.reserve(tracer.partialEdges.size);
    const zq_dListNode<VDPartialEdge>* partialNode = tracer.partialEdges.first;
    for (int i = 0; i < tracer.partialEdges.size; ++i, partialNode = partialNode->next) {
        const VDPartialEdge& record = partialNode->entity;
        idsArePositions = idsArePositions && record.id == i;
        t.partialEdges.push_back({edgeAt(record.edge), loopAt(record.loop), partialEdgeAt(record.radialNext),
                                  partialEdgeAt(record.loopPrev), partialEdgeAt(record.loopNext),
                                  record.orientation == 1});
    }

    t.edges.reserve(tracer.edges.size);
    const zq_dListNode<VDEdge>* edgeNode = tracer.edges.first;
    for (int i = 0; i < tracer.edges.size; ++i, edgeNode = edgeNode->next) {
        const VDEdge& record = edgeNode->entity;
        idsArePositions = idsArePositions && record.id == i;
        t.edges.push_back({partialEdgeAt(record.partialEdge), vertexAt(record.start), vertexAt(record.end)});
    }

    t.vertices.reserve(tracer.vertices.size);
    const zq_dListNode<VDVertex>* vertexNode = tracer.vertices.first;
    for (int i = 0; i < tracer.vertices.size; ++i, vertexNode = vertexNode->next) {
        idsArePositions = idsArePositions && vertexNode->entity.id == i;
        TracedTopology::Vertex vertex;
        for (int slot = 0; slot < VDVertex::edgeSlotCount; ++slot)
            vertex.edges[slot] = edgeAt(vertexNode->entity.edges[slot]);
        vertex.sphere = vertexNode->entity.sphere;
        t.vertices.push_back(vertex);
    }

    const zq_dListNode<BallGenerator>* ballNode = tracer.balls.first;
    for (int i = 0; i < tracer.balls.size; ++i, ballNode = ballNode->next)
        t.ballCells.push_back(cellAt(ballNode->entity.cell));
    ballNode = tracer.hiddenBalls.first;
    for (int i = 0; i < tracer.hiddenBalls.size; ++i, ballNode = ballNode->next)
        t.hiddenBallCells.push_back(cellAt(ballNode->entity.cell));
    return !trustIds || idsArePositions;
}

// The entities made for one record list: entity p of the list stands for record p.
template <class Entity, class Base>
class MadeEntities {
public:
    MadeEntities(const EntityPointerList<Base>& store, std::size_t firstPosition)
        : store(store), firstPosition(firstPosition)
    {
    }
    Entity* operator[](int position) const
    {
        return position == noPosition ? nullptr : static_cast<Entity*>(store[firstPosition + position]);
    }

private:
    const EntityPointerList<Base>& store;
    std::size_t firstPosition;
};

// Makes count entities through create, with the given ids or, when ids is empty, their positions.
template <class Entity, class Base, class Create>
MadeEntities<Entity, Base> makeEntities(const EntityPointerList<Base>& store, std::size_t count,
                                        std::vector<int>& ids, Create create)
{
    const std::size_t first = store.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int id = ids.empty() ? static_cast<int>(i) : ids[i];
        Entity* entity = create(id);
        // The core's numbering rule would turn a 0 after negative ids into the next id: set it as is.
        entity->setId(id);
    }
    release(ids);
    return MadeEntities<Entity, Base>(store, first);
}

void addGenerator(BallSetVoronoiDiagramCore& core, const BallGenerator& ball, VCellCore* cell)
{
    BallGeneratorCore* generator = static_cast<BallGeneratorCore*>(core.createGenerator());
    generator->setBall(ball.ball);
    generator->setUserData(ball.user);
    generator->setBallId(ball.id);
    generator->setCell(cell);
    if (cell != nullptr)
        cell->setGenerator(generator);
}

} // namespace

void transferToCore(ET_VoronoiDiagram3D& tracer, BallSetVoronoiDiagramCore& core)
{
    TracedTopology t;
    if (!readTopology(tracer, true, t)) {
        t = TracedTopology();
        readTopology(tracer, false, t);
    }
    tracer.releaseTracedDiagram();

    const VDEntityStore& store = core.getEntityStore();
    core.reserveEntities(store.countCells() + tracer.cells.size, store.countFaces() + int(t.faces.size()),
                         store.countLoops() + int(t.loops.size()), store.countPartialEdges() + int(t.partialEdges.size()),
                         store.countEdges() + int(t.edges.size()), store.countVertices() + int(t.vertices.size()));
    const auto cells = makeEntities<VCellCore>(store.getCells(), tracer.cells.size, t.cellIds,
                                               [&](int id) { return core.createCell(id); });
    const auto faces = makeEntities<VFaceCore>(store.getFaces(), t.faces.size(), t.faceIds,
                                               [&](int id) { return core.createFace(id); });
    const auto loops = makeEntities<VLoopCore>(store.getLoops(), t.loops.size(), t.loopIds,
                                               [&](int id) { return core.createLoop(id); });
    const auto partialEdges = makeEntities<VPartialEdgeCore>(store.getPartialEdges(), t.partialEdges.size(),
                                                             t.partialEdgeIds,
                                                             [&](int id) { return core.createPartialEdge(id); });
    const auto edges = makeEntities<VEdgeCore>(store.getEdges(), t.edges.size(), t.edgeIds,
                                               [&](int id) { return core.createEdge(id); });
    const auto vertices = makeEntities<VVertexCore>(store.getVertices(), t.vertices.size(), t.vertexIds,
                                                    [&](int id) { return core.createVertex(id); });

    for (int c = 0; c + 1 < static_cast<int>(t.cellFaceStarts.size()); ++c)
        for (int j = t.cellFaceStarts[c]; j < t.cellFaceStarts[c + 1]; ++j)
            cells[c]->addFace(faces[t.cellFaces[j]]);
    release(t.cellFaceStarts);
    release(t.cellFaces);

    // The core's first cell is the record's second one (the orientation flags refer to it).
    for (std::size_t f = 0; f < t.faces.size(); ++f) {
        VFaceCore* face = faces[static_cast<int>(f)];
        face->setFirstCell(cells[t.faces[f].secondCell]);
        face->setSecondCell(cells[t.faces[f].firstCell]);
        face->setOuterLoop(loops[t.faces[f].outerLoop]);
    }
    for (const std::pair<int, int>& inner : t.innerLoops)
        faces[inner.first]->addInnerLoop(loops[inner.second]);
    release(t.faces);
    release(t.innerLoops);

    for (std::size_t l = 0; l < t.loops.size(); ++l) {
        VLoopCore* loop = loops[static_cast<int>(l)];
        loop->setFace(faces[t.loops[l].face]);
        loop->setFirstPartialEdge(partialEdges[t.loops[l].firstPartialEdge]);
    }
    release(t.loops);

    for (std::size_t p = 0; p < t.partialEdges.size(); ++p) {
        const TracedTopology::PartialEdge& links = t.partialEdges[p];
        VPartialEdgeCore* partialEdge = partialEdges[static_cast<int>(p)];
        partialEdge->setEdge(edges[links.edge]);
        partialEdge->setLoop(loops[links.loop]);
        partialEdge->setOrientation(links.orientation);
        partialEdge->setNextAroundEdge(partialEdges[links.radialNext]);
        partialEdge->setPreviousInLoop(partialEdges[links.loopPrev]);
        partialEdge->setNextInLoop(partialEdges[links.loopNext]);
    }
    release(t.partialEdges);

    for (std::size_t e = 0; e < t.edges.size(); ++e) {
        VEdgeCore* edge = edges[static_cast<int>(e)];
        edge->setPartialEdge(partialEdges[t.edges[e].partialEdge]);
        edge->setStartVertex(vertices[t.edges[e].start]);
        edge->setEndVertex(vertices[t.edges[e].end]);
    }
    release(t.edges);

    for (std::size_t v = 0; v < t.vertices.size(); ++v) {
        VVertexCore* vertex = vertices[static_cast<int>(v)];
        for (int slot : t.vertices[v].edges)
            if (slot != noPosition)
                vertex->addEdge(edges[slot]);
        vertex->setTangentSphere(t.vertices[v].sphere);
    }
    release(t.vertices);

    // Generators in ball order: the traced balls and the balls set aside, merged by their numbers
    // (virtual balls, with negative numbers, stay where the ball list has them).
    const zq_dListNode<BallGenerator>* ballNode = tracer.balls.first;
    const zq_dListNode<BallGenerator>* hiddenNode = tracer.hiddenBalls.first;
    int ball = 0;
    int hidden = 0;
    while (ball < tracer.balls.size || hidden < tracer.hiddenBalls.size) {
        const bool takeHidden =
            hidden < tracer.hiddenBalls.size &&
            (ball == tracer.balls.size || (ballNode->entity.index >= 0 && hiddenNode->entity.index < ballNode->entity.index));
        if (takeHidden) {
            addGenerator(core, hiddenNode->entity, cells[t.hiddenBallCells[hidden++]]);
            hiddenNode = hiddenNode->next;
        } else {
            addGenerator(core, ballNode->entity, cells[t.ballCells[ball++]]);
            ballNode = ballNode->next;
        }
    }
}

} // namespace GeometryTier
} // namespace Q
