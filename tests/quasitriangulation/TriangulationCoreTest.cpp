// The triangulation cores: entity creation by prototype, counters, edge removal, clearing, generators
// sorted by ball, and the reference count.
#include <gtest/gtest.h>

#include <cmath>
#include <list>

#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "voronoi/cores/BallGeneratorCore.h"

using namespace Q::CoreTier;

TEST(TriangulationCore, NewCoreIsEmptyAndClearKeepsItSo)
{
    QuasiTriangulationCore qt;
    // A new core already counts one reference, that of its creator. This one lives on the stack
    // and is never released, so its destructor runs at the end of the scope.
    EXPECT_EQ(qt.getReferenceCount(), 1);
    qt.clear();
    const TriangulationEntityStore& store = qt.getEntityStore();
    EXPECT_TRUE(store.getCells().empty() && store.getFaces().empty() && store.getEdges().empty() &&
                store.getVertices().empty());
    EXPECT_EQ(store.getCellCount() + store.getFaceCount() + store.getEdgeCount() + store.getVertexCount(), 0);
    EXPECT_TRUE(qt.getGeneratorList().empty());
    EXPECT_TRUE(qt.getSortedGenerators().empty());
    EXPECT_TRUE(qt.getStepTimes().empty());
}

TEST(TriangulationCore, CreatedEntitiesCopyTheirPrototypes)
{
    QuasiTriangulationCore qt;
    QTFaceCore faceProto(7);
    QTFaceCore* f1 = qt.createFace(faceProto);
    // The prototype is a temporary that is gone after this statement, while f2 is still linked to
    // an edge further down, so the pointer has to lead to a face of the core's own.
    QTFaceCore* f2 = qt.createFace(QTFaceCore(8));
    EXPECT_EQ(f1->getId(), 7);
    for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
        EXPECT_TRUE(f1->getFlag(slot));
        EXPECT_EQ(f1->getEdge(slot), nullptr);
    }
    EXPECT_EQ(f1->getWorldNumber(), 0);
    EXPECT_FALSE(f1->isOnHull());
    EXPECT_TRUE(f1->getBetaSpan().isEmpty());

    QTEdgeCore edgeProto(3);
    edgeProto.addFurtherRingStartFace(f1);
    edgeProto.addFurtherRingStartFace(f2);
    edgeProto.setOnHull(true);
    QTEdgeCore* edge = qt.createEdge(edgeProto);
    // If the prototype itself came back, the comparisons below would compare it with itself and
    // prove nothing.
    ASSERT_NE(edge, &edgeProto);
    EXPECT_EQ(edge->getId(), 3);
    EXPECT_TRUE(edge->isOnHull());
    EXPECT_EQ(edge->getFurtherRingStartFaces(), (std::list<DFace*>{f1, f2}));
    // The edge gets a list of its own, but the list holds the same two face pointers: copying an
    // edge does not copy the faces it refers to.
    EXPECT_NE(&edge->getFurtherRingStartFaces(), &edgeProto.getFurtherRingStartFaces());
    // Only what a create call made is counted: the prototypes live outside the store, which leaves
    // one edge and two faces.
    EXPECT_EQ(qt.getEntityStore().getEdgeCount(), 1);
    EXPECT_EQ(qt.getEntityStore().getFaceCount(), 2);

    QTCellCore cellProto(5);
    cellProto.setTangentSphere(Sphere(1, 2, 3, 4));
    // The visited mark travels with the copy and is not reset on creation, so a marked prototype
    // yields a marked cell.
    cellProto.setVisited(true);
    QTCellCore* cell = qt.createCell(cellProto);
    EXPECT_EQ(cell->getTangentSphere().radius, 4.0);
    EXPECT_TRUE(cell->isVisited());
}

TEST(TriangulationCore, RemoveEdgeDeletesOneEdgeAndIgnoresNull)
{
    QuasiTriangulationCore qt;
    QTEdgeCore* a = qt.createEdge(QTEdgeCore(0));
    QTEdgeCore* b = qt.createEdge(QTEdgeCore(1));
    qt.getEntityStore().removeEdge(nullptr);
    EXPECT_EQ(qt.getEntityStore().getEdgeCount(), 2);
    qt.getEntityStore().removeEdge(a);
    EXPECT_EQ(qt.getEntityStore().getEdgeCount(), 1);
    // This edge was never in the store and lives on the stack: removeEdge has to leave it alone,
    // since deleting it would be undefined behaviour.
    QTEdgeCore stranger(7);
    qt.getEntityStore().removeEdge(&stranger);
    EXPECT_EQ(qt.getEntityStore().getEdgeCount(), 1);
    const EntityPointerList<DEdge>& edges = qt.getEntityStore().getEdges();
    // The count alone would not tell which edge went; comparing the pointers shows that b is the
    // one left.
    EXPECT_EQ(std::list<DEdge*>(edges.begin(), edges.end()), (std::list<DEdge*>{b}));
}

TEST(TriangulationCore, ClearEmptiesEntitiesGeneratorsAndBetaSortedArrays)
{
    QuasiTriangulationCore qt;
    QTCellCore* cell = qt.createCell(QTCellCore(0));
    QTFaceCore* face = qt.createFace(QTFaceCore(0));
    QTEdgeCore* edge = qt.createEdge(QTEdgeCore(0));
    QTVertexCore* vertex = qt.createVertex(QTVertexCore(0));
    qt.createGenerator();
    // The arrays are filled by hand, so no beta-complex has to be built. They hold plain pointers,
    // and one left behind by clear() would refer to an entity the core no longer has.
    qt.getBetaSortedCells().push_back(cell);
    qt.getBetaSortedFaces().push_back(face);
    qt.getBetaSortedEdges().push_back(edge);
    qt.getBetaSortedVertices().push_back(vertex);
    qt.sortGenerators();
    qt.getStepTimes().assign(QuasiTriangulationCore::STEP_COUNT, 1.0);
    qt.clear();
    EXPECT_TRUE(qt.getBetaSortedCells().empty());
    EXPECT_TRUE(qt.getBetaSortedFaces().empty());
    EXPECT_TRUE(qt.getBetaSortedEdges().empty());
    EXPECT_TRUE(qt.getBetaSortedVertices().empty());
    EXPECT_TRUE(qt.getGeneratorList().empty());
    EXPECT_TRUE(qt.getSortedGenerators().empty());
    EXPECT_TRUE(qt.getStepTimes().empty());
    EXPECT_EQ(qt.getEntityStore().getCellCount(), 0);
    EXPECT_TRUE(qt.getEntityStore().getVertices().empty());
}

TEST(TriangulationCore, NewGeneratorsAreBlankBallGenerators)
{
    QuasiTriangulationCore qt;
    BallGeneratorCore* g = dynamic_cast<BallGeneratorCore*>(qt.createGenerator());
    ASSERT_NE(g, nullptr);
    // The id of a blank generator is -1 because 0 is already a real ball id.
    EXPECT_EQ(g->getBallId(), -1);
    EXPECT_EQ(g->getUserData(), nullptr);
    EXPECT_EQ(g->getBall().radius, 0.0);
    EXPECT_EQ(g->getCell(), nullptr);
    EXPECT_EQ(g->getQTVertex(), nullptr);
    std::list<Generator*> generators;
    EXPECT_EQ(qt.getGenerators(generators), 1);
}

TEST(TriangulationCore, GeneratorsSortLargerRadiusFirstThenLargerCoordinates)
{
    QuasiTriangulationCore qt;
    // Expected order: radius 1.8 first, then the 1.5 balls at (2, 1, 0), (2, 1e-9, 0), (2, 0, 0)
    // and (0, 0, 0), then the NaN. NaN compares false with every number, so an order built on >
    // alone would take it as equal to both 1.8 and 1.5 and would be no strict weak ordering.
    const Sphere balls[] = {Sphere(0, 0, 0, 1.5), Sphere(1, 0, 0, 1.8), Sphere(2, 0, 0, 1.5),
                            Sphere(2, 1, 0, 1.5), Sphere(2, 1e-9, 0, 1.5), Sphere(-1, 0, 0, NAN)};
    for (const Sphere& ball : balls) {
        dynamic_cast<BallGeneratorCore*>(qt.createGenerator())->setBall(ball);
    }
    qt.sortGenerators();
    std::vector<double> radii;
    std::vector<zq_Point3D> centres;
    for (const BallGeneratorCore* g : qt.getSortedGenerators()) {
        radii.push_back(g->getBall().radius);
        centres.push_back(g->getBall().centre);
    }
    // Stops here on a wrong count, since the lines below index up to 5.
    ASSERT_EQ(radii.size(), 6u);
    EXPECT_EQ(radii[0], 1.8);
    // Equal radii by x, then y compared exactly (1e-9 apart still counts), the NaN radius last.
    EXPECT_EQ(centres[1].y, 1.0);
    EXPECT_EQ(centres[2].y, 1e-9);
    EXPECT_EQ(centres[3].x, 2.0);
    EXPECT_EQ(centres[3].y, 0.0);
    EXPECT_EQ(centres[4].x, 0.0);
    // NaN is unequal even to itself, so EXPECT_EQ could not check this one.
    EXPECT_TRUE(std::isnan(radii[5]));
}

TEST(TriangulationCore, ReleaseAtZeroDeletesTheCore)
{
    // The core has to come from new, because the last release() deletes it. The count goes 1, 2, 1
    // and then 0, and qt must not be used after that.
    QuasiTriangulationCore* qt = new QuasiTriangulationCore();
    qt->createVertex(QTVertexCore(0));
    qt->addReference();
    qt->release();
    EXPECT_EQ(qt->getReferenceCount(), 1);
    qt->release();  // deleted here; the sanitizer build would flag a leak otherwise
}
