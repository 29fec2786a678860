// The incremental builder's entity slots, the rounding of its input and the insertion loop.
#include "voronoi/incremental/TOI_VoronoiDiagram3D.h"

#include "voronoi/cores/BallGeneratorCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

// The store is purged after this many insertions, so that the lists are not rewritten after every ball.
const int INSERTIONS_PER_PURGE = 10000;

double roundedToSingle(double value) { return static_cast<double>(static_cast<float>(value)); }

}  // namespace

VCellCore* TOI_VoronoiDiagram3D::createCell(const int& id)
{
    Cell* cell = new Cell(nextEntityId(getEntityStore().getCells(), id));
    adoptEntity(cell);
    return cell;
}

VFaceCore* TOI_VoronoiDiagram3D::createFace(const int& id)
{
    Face* face = new Face(nextEntityId(getEntityStore().getFaces(), id));
    adoptEntity(face);
    return face;
}

VEdgeCore* TOI_VoronoiDiagram3D::createEdge(const int& id)
{
    Edge* edge = new Edge(nextEntityId(getEntityStore().getEdges(), id));
    adoptEntity(edge);
    return edge;
}

VVertexCore* TOI_VoronoiDiagram3D::createVertex(const int& id)
{
    Vertex* vertex = new Vertex(nextEntityId(getEntityStore().getVertices(), id));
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
            // The lists fill up again with the next insertions: giving their room back and growing
            // them again would reuse none of the memory just freed.
            purgeDeleted(true);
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
            m_failedBallId = again.front()->getBallId();
            m_failure = "the ball reaches beyond the face of its lens cell without meeting a vertex or an edge";
            return false;
        }
        deferred.swap(again);
    }
    return true;
}

}  // namespace GeometryTier
}  // namespace Q
