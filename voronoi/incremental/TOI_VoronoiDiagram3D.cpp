// The incremental builder's entity slots, the rounding of its input and the insertion loop.
#include "voronoi/incremental/TOI_VoronoiDiagram3D.h"

#include <new>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

// The store is purged after this many insertions, so that the lists are not rewritten after every ball.
const int INSERTIONS_PER_PURGE = 10000;

double roundedToSingle(double value) { return static_cast<double>(static_cast<float>(value)); }

// A new entity with the given id, made in the memory of a purged one of the same class when there is
// one (every entity of the builder comes from its own create slots, so a purged one is of the class
// its slot makes), else in the store's blocks.
template <class Entity, class Purged>
Entity* makeEntity(VDEntityStore& store, Purged* purged, int id)
{
    if (purged == nullptr) {
        return new (store.allocateInSlab(sizeof(Entity))) Entity(id);
    }
    // The class is known: the destructor is called directly, without reading the purged entity.
    Entity* entity = static_cast<Entity*>(purged);
    entity->Entity::~Entity();
    return new (entity) Entity(id);
}

}  // namespace

VCellCore* TOI_VoronoiDiagram3D::createCell(const int& id)
{
    VDEntityStore& store = getMutableEntityStore();
    Cell* cell = makeEntity<Cell>(store, store.takeSetAsideCell(), nextEntityId(store.getCells(), id));
    adoptEntity(cell);
    return cell;
}

VFaceCore* TOI_VoronoiDiagram3D::createFace(const int& id)
{
    VDEntityStore& store = getMutableEntityStore();
    Face* face = makeEntity<Face>(store, store.takeSetAsideFace(), nextEntityId(store.getFaces(), id));
    adoptEntity(face);
    return face;
}

VLoopCore* TOI_VoronoiDiagram3D::createLoop(const int& id)
{
    VDEntityStore& store = getMutableEntityStore();
    VLoopCore* loop =
        makeEntity<VLoopCore>(store, store.takeSetAsideLoop(), nextEntityId(store.getLoops(), id));
    adoptEntity(loop);
    return loop;
}

VPartialEdgeCore* TOI_VoronoiDiagram3D::createPartialEdge(const int& id)
{
    VDEntityStore& store = getMutableEntityStore();
    VPartialEdgeCore* partialEdge = makeEntity<VPartialEdgeCore>(
        store, store.takeSetAsidePartialEdge(), nextEntityId(store.getPartialEdges(), id));
    adoptEntity(partialEdge);
    return partialEdge;
}

VEdgeCore* TOI_VoronoiDiagram3D::createEdge(const int& id)
{
    VDEntityStore& store = getMutableEntityStore();
    Edge* edge = makeEntity<Edge>(store, store.takeSetAsideEdge(), nextEntityId(store.getEdges(), id));
    adoptEntity(edge);
    return edge;
}

VVertexCore* TOI_VoronoiDiagram3D::createVertex(const int& id)
{
    VDEntityStore& store = getMutableEntityStore();
    Vertex* vertex =
        makeEntity<Vertex>(store, store.takeSetAsideVertex(), nextEntityId(store.getVertices(), id));
    adoptEntity(vertex);
    return vertex;
}

void TOI_VoronoiDiagram3D::InsertionLists::clear()
{
    splitVertices.clear();
    bridgeEdges.clear();
    markedVertices.clear();
    classifiedEdges.clear();
    classifiedFaces.clear();
    newVertices.clear();
    newEdges.clear();
    newFaces.clear();
    queue.clear();
}

bool TOI_VoronoiDiagram3D::constructByTOI(const std::list<InputBall>& balls)
{
    for (const InputBall& input : balls) {
        BallGeneratorCore* generator = static_cast<BallGeneratorCore*>(createGenerator());
        generator->setBall(Sphere(roundedToSingle(input.x), roundedToSingle(input.y), roundedToSingle(input.z),
                                  roundedToSingle(input.r)));
        generator->setUserData(input.userData);
        generator->setBallId(input.id);
    }
    sortGenerators();
    std::vector<zq_Point3D> centres;
    for (const BallGeneratorCore* generator : getSortedGenerators()) {
        centres.push_back(generator->getBall().centre);
    }
    m_insertedCells.cover(centres);
    std::list<BallGeneratorCore*> bigWorld;
    createBigWorld(balls, bigWorld);
    buildInitialTopology(bigWorld);
    const bool inserted = insertAllBalls();
    purgeDeleted();
    return inserted;
}

bool TOI_VoronoiDiagram3D::insertAllBalls()
{
    const std::vector<BallGeneratorCore*> order = getSortedGenerators();
    std::vector<BallGeneratorCore*> deferred;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const InsertionOutcome outcome = insertBallByTOI(order[i]);
        if (outcome == InsertionOutcome::Failed) {
            return false;
        }
        if (outcome == InsertionOutcome::Deferred) {
            deferred.push_back(order[i]);
        }
        if (i % INSERTIONS_PER_PURGE == INSERTIONS_PER_PURGE - 1) {
            // The next insertions make their entities of the purged ones' memory, and the lists fill
            // up again: nothing is freed to be allocated again.
            getMutableEntityStore().setDeletedAside();
        }
    }
    // Each round inserts at least one deferred ball or ends the construction: at most as many rounds
    // as deferred balls.
    while (!deferred.empty()) {
        std::vector<BallGeneratorCore*> again;
        for (BallGeneratorCore* generator : deferred) {
            const InsertionOutcome outcome = insertBallByTOI(generator);
            if (outcome == InsertionOutcome::Failed) {
                return false;
            }
            if (outcome == InsertionOutcome::Deferred) {
                again.push_back(generator);
            }
        }
        if (again.size() == deferred.size()) {
            m_failedInsertions += static_cast<int>(again.size());
            m_failure = "the ball reaches beyond the face of its lens cell without meeting a vertex or an edge";
            return false;
        }
        deferred.swap(again);
    }
    return true;
}

}  // namespace GeometryTier
}  // namespace Q
