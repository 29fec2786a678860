// The transfer of a traced diagram into the Voronoi core: entities in record-list order with the
// records' ids (set directly, so no two cells share an id), then links, spheres and generators.
#include "voronoi/edgetracing/TracedDiagramTransfer.h"

#include "voronoi/BallGeneratorCore.h"
#include "voronoi/BallSetVoronoiDiagramCore.h"
#include "voronoi/VCellCore.h"
#include "voronoi/VEdgeCore.h"
#include "voronoi/VFaceCore.h"
#include "voronoi/VLoopCore.h"
#include "voronoi/VPartialEdgeCore.h"
#include "voronoi/VVertexCore.h"
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include <unordered_map>
#include <vector>

namespace Q {
namespace GeometryTier {

using namespace Q::CoreTier;

namespace {

// From the records of one list to the entities made for them; null maps to null. A record's id is
// its position in its list except for cells (virtual balls and the cell at infinity are negative):
// positions are looked up by id and checked, the others kept in a hash.
template <class Record, class Entity>
class RecordMap {
public:
    void reserve(int count)
    {
        records.reserve(count);
        entities.reserve(count);
    }
    void add(const Record* record, Entity* entity)
    {
        const int position = static_cast<int>(entities.size());
        if (record->id != position)
            displaced.emplace(record, position);
        records.push_back(record);
        entities.push_back(entity);
    }
    Entity* operator[](const Record* record) const
    {
        if (record == nullptr)
            return nullptr;
        const int id = record->id;
        if (id >= 0 && id < static_cast<int>(records.size()) && records[id] == record)
            return entities[id];
        auto found = displaced.find(record);
        return found == displaced.end() ? nullptr : entities[found->second];
    }
    Entity* at(int position) const { return entities[position]; }

private:
    std::vector<const Record*> records;
    std::vector<Entity*> entities;
    std::unordered_map<const Record*, int> displaced;
};

template <class Record, class Entity, class Create>
void createEntities(const zq_dList<Record>& records, RecordMap<Record, Entity>& map, Create create)
{
    map.reserve(records.size);
    const zq_dListNode<Record>* node = records.first;
    for (int i = 0; i < records.size; ++i, node = node->next) {
        Entity* entity = create(node->entity.id);
        // The core's numbering rule would turn a 0 after negative ids into the next id: set it as is.
        entity->setId(node->entity.id);
        map.add(&node->entity, entity);
    }
}

void addGenerator(BallSetVoronoiDiagramCore& core, const BallGenerator& ball,
                  const RecordMap<VDCell, VCellCore>& cellMap)
{
    BallGeneratorCore* generator = static_cast<BallGeneratorCore*>(core.createGenerator());
    generator->setBall(ball.ball);
    generator->setUserData(ball.user);
    generator->setBallId(ball.id);
    VCellCore* cell = cellMap[ball.cell];
    generator->setCell(cell);
    if (cell != nullptr)
        cell->setGenerator(generator);
}

} // namespace

void transferToCore(const ET_VoronoiDiagram3D& tracer, BallSetVoronoiDiagramCore& core)
{
    RecordMap<VDCell, VCellCore> cellMap;
    RecordMap<VDFace, VFaceCore> faceMap;
    RecordMap<VDLoop, VLoopCore> loopMap;
    RecordMap<VDPartialEdge, VPartialEdgeCore> partialEdgeMap;
    RecordMap<VDEdge, VEdgeCore> edgeMap;
    RecordMap<VDVertex, VVertexCore> vertexMap;

    createEntities(tracer.cells, cellMap, [&](int id) { return core.createCell(id); });
    createEntities(tracer.faces, faceMap, [&](int id) { return core.createFace(id); });
    createEntities(tracer.loops, loopMap, [&](int id) { return core.createLoop(id); });
    createEntities(tracer.partialEdges, partialEdgeMap, [&](int id) { return core.createPartialEdge(id); });
    createEntities(tracer.edges, edgeMap, [&](int id) { return core.createEdge(id); });
    createEntities(tracer.vertices, vertexMap, [&](int id) { return core.createVertex(id); });

    const zq_dListNode<VDCell>* cellNode = tracer.cells.first;
    for (int i = 0; i < tracer.cells.size; ++i, cellNode = cellNode->next) {
        VCellCore* cell = cellMap.at(i);
        const zq_dListNode<VDFace*>* f = cellNode->entity.faces.first;
        for (int j = 0; j < cellNode->entity.faces.size; ++j, f = f->next)
            cell->addFace(faceMap[f->entity]);
    }
    const zq_dListNode<VDFace>* faceNode = tracer.faces.first;
    for (int i = 0; i < tracer.faces.size; ++i, faceNode = faceNode->next) {
        const VDFace& record = faceNode->entity;
        VFaceCore* face = faceMap.at(i);
        face->setFirstCell(cellMap[record.secondCell]);
        face->setSecondCell(cellMap[record.firstCell]);
        const VDLoop* outer = record.getOuterLoop();
        face->setOuterLoop(loopMap[outer]);
        const zq_dListNode<VDLoop*>* l = record.loops.first;
        for (int j = 0; j < record.loops.size; ++j, l = l->next)
            if (l->entity != outer)
                face->addInnerLoop(loopMap[l->entity]);
    }
    const zq_dListNode<VDLoop>* loopNode = tracer.loops.first;
    for (int i = 0; i < tracer.loops.size; ++i, loopNode = loopNode->next) {
        VLoopCore* loop = loopMap.at(i);
        loop->setFace(faceMap[loopNode->entity.face]);
        loop->setFirstPartialEdge(partialEdgeMap[loopNode->entity.firstPartialEdge]);
    }
    const zq_dListNode<VDPartialEdge>* partialNode = tracer.partialEdges.first;
    for (int i = 0; i < tracer.partialEdges.size; ++i, partialNode = partialNode->next) {
        const VDPartialEdge& record = partialNode->entity;
        VPartialEdgeCore* partialEdge = partialEdgeMap.at(i);
        partialEdge->setEdge(edgeMap[record.edge]);
        partialEdge->setLoop(loopMap[record.loop]);
        partialEdge->setOrientation(record.orientation == 1);
        partialEdge->setNextAroundEdge(partialEdgeMap[record.radialNext]);
        partialEdge->setPreviousInLoop(partialEdgeMap[record.loopPrev]);
        partialEdge->setNextInLoop(partialEdgeMap[record.loopNext]);
    }
    const zq_dListNode<VDEdge>* edgeNode = tracer.edges.first;
    for (int i = 0; i < tracer.edges.size; ++i, edgeNode = edgeNode->next) {
        VEdgeCore* edge = edgeMap.at(i);
        edge->setPartialEdge(partialEdgeMap[edgeNode->entity.partialEdge]);
        edge->setStartVertex(vertexMap[edgeNode->entity.start]);
        edge->setEndVertex(vertexMap[edgeNode->entity.end]);
    }
    const zq_dListNode<VDVertex>* vertexNode = tracer.vertices.first;
    for (int i = 0; i < tracer.vertices.size; ++i, vertexNode = vertexNode->next) {
        VVertexCore* vertex = vertexMap.at(i);
        for (VDEdge* slot : vertexNode->entity.edges)
            if (slot != nullptr)
                vertex->addEdge(edgeMap[slot]);
        vertex->setTangentSphere(vertexNode->entity.sphere);
    }

    // Generators in ball order: the traced balls and the balls set aside, merged by their numbers
    // (virtual balls, with negative numbers, stay where the ball list has them).
    const zq_dListNode<BallGenerator>* ballNode = tracer.balls.first;
    const zq_dListNode<BallGenerator>* hiddenNode = tracer.hiddenBalls.first;
    int ballsLeft = tracer.balls.size;
    int hiddenLeft = tracer.hiddenBalls.size;
    while (ballsLeft > 0 || hiddenLeft > 0) {
        const bool takeHidden = hiddenLeft > 0 && (ballsLeft == 0 || (ballNode->entity.index >= 0 &&
                                                                      hiddenNode->entity.index < ballNode->entity.index));
        if (takeHidden) {
            addGenerator(core, hiddenNode->entity, cellMap);
            hiddenNode = hiddenNode->next;
            --hiddenLeft;
        } else {
            addGenerator(core, ballNode->entity, cellMap);
            ballNode = ballNode->next;
            --ballsLeft;
        }
    }
}

} // namespace GeometryTier
} // namespace Q
