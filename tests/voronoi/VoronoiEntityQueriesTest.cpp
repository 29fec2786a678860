// Topology queries of the Voronoi entities on hand-built diagrams with known answers: the diagram of
// four balls with the cell at infinity, a lens with a closed edge, and a face with a hole.
#include <algorithm>
#include <list>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "support/VoronoiFixtures.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

using namespace Q::CoreTier;
using namespace VoronoiFixtures;

namespace {

// Cells and vertices share the indices 0 to N - 1, and vertex v is the one that cell v does not
// touch. Edge {i, j} therefore joins vertices i and j and borders the three other cells, while
// face {a, b} parts cells a and b and has the three other vertices. The expectations of the
// five-cell tests follow from these index pairs.
const int N = FiveCellDiagram::SIZE;
const int INF = FiveCellDiagram::INFINITY_CELL;

// Entries: a core's entity list or a query's std::list.
template <class Entries>
std::vector<int> idsOf(const Entries& entities)
{
    // A null entry becomes -100 instead of being skipped, so that it keeps its place and two lists
    // can still be compared position by position.
    std::vector<int> ids;
    for (const auto* e : entities) {
        ids.push_back(e != nullptr ? e->getId() : -100);
    }
    return ids;
}

// The set drops order and duplicates. A query that returned the same entity twice would pass a set
// comparison alone, which is why the tests also check the returned count.
template <class Entries>
std::set<typename Entries::value_type> asSet(const Entries& entities)
{
    return std::set<typename Entries::value_type>(entities.begin(), entities.end());
}

// The cells other than the given ones.
std::set<VCellCore*> cellsExcept(const FiveCellDiagram& d, std::initializer_list<int> excluded)
{
    // For {1, 3} the result is cells 0, 2 and 4, the cells around edge {1, 3}.
    std::set<VCellCore*> cells;
    for (int c = 0; c < N; ++c) {
        if (std::find(excluded.begin(), excluded.end(), c) == excluded.end()) {
            cells.insert(d.cell[c]);
        }
    }
    return cells;
}

// gtest makes a new fixture object for each test, so every test starts from its own core and
// diagram. The diagram holds plain pointers to entities that belong to that core.
class FiveCellQueries : public ::testing::Test {
protected:
    void SetUp() override { d = buildFiveCellDiagram(core); }
    BallSetVoronoiDiagramCore core;
    FiveCellDiagram d;
};

}  // namespace

TEST_F(FiveCellQueries, IsACompleteDiagramWithTheCountsOfTheFourSimplexDual)
{
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
    const VDEntityStore& store = core.getEntityStore();
    // The counts come from choosing among five: 10 faces are the pairs of 5 cells, 10 edges the
    // pairs of 5 vertices. Each face has one loop of three partial edges, which gives 30, and that
    // is also 10 edges with 3 partial edges each.
    EXPECT_EQ(store.countCells(), 5);
    EXPECT_EQ(store.countFaces(), 10);
    EXPECT_EQ(store.countLoops(), 10);
    EXPECT_EQ(store.countPartialEdges(), 30);
    EXPECT_EQ(store.countEdges(), 10);
    EXPECT_EQ(store.countVertices(), 5);
    // Euler relation of a cell decomposition of the 3-sphere.
    EXPECT_EQ(store.countVertices() - store.countEdges() + store.countFaces() - store.countCells(), 0);
}

TEST_F(FiveCellQueries, EveryEdgeHasThreeFacesAndTheThreeCellsNotAtItsEnds)
{
    for (int i = 0; i < N; ++i) {
        // With i < j the edge starts at vertex i and ends at vertex j; the checks of the opposite
        // cells below depend on that direction.
        for (int j = i + 1; j < N; ++j) {
            VEdgeCore* e = d.edge[i][j];
            std::list<VCellCore*> cells;
            EXPECT_EQ(e->getIncidentCells(cells), 3);
            EXPECT_EQ(asSet(cells), cellsExcept(d, {i, j}));
            EXPECT_EQ(e->countIncidentFaces(), 3);
            std::list<VFaceCore*> faces;
            EXPECT_EQ(e->getIncidentFaces(faces), 3);
            std::list<VPartialEdgeCore*> ring;
            // The ring has to start at the partial edge that the edge itself refers to. This fixes
            // the starting point that the two lists walked beside it must share.
            ASSERT_EQ(e->getPartialEdges(ring), 3);
            EXPECT_EQ(ring.front(), e->getPartialEdge());
            auto face = faces.begin();
            auto cell = cells.begin();
            // The face list, the cell list and the ring must run in step: the k-th partial edge
            // lies in the k-th face and has the k-th cell on its side. Comparing sets would miss a
            // shifted or reversed list.
            for (VPartialEdgeCore* x : ring) {
                EXPECT_EQ(x->getEdge(), e);
                EXPECT_EQ(x->getLoop()->getFace(), *face++);
                EXPECT_EQ(x->getCellOnSide(), *cell++);
            }
            for (int c = 0; c < N; ++c) {
                EXPECT_EQ(e->isIncidentToCell(d.cell[c]), c != i && c != j);
            }
            EXPECT_FALSE(e->isIncidentToCell(nullptr));
            // The edge borders every cell except i and j, so it borders the cell at infinity just
            // when neither index is INF.
            EXPECT_EQ(e->isUnbounded(), i != INF && j != INF);
            EXPECT_TRUE(e->touchesUnbounded());  // every edge has an end at infinity
            // Vertex i touches every cell but i, and the edge touches every cell but i and j. The
            // one cell at the start vertex that the edge does not border is therefore cell j, and
            // in the same way cell i at the end.
            EXPECT_EQ(e->getOppositeCellAtStart(), d.cell[j]);
            EXPECT_EQ(e->getOppositeCellAtEnd(), d.cell[i]);
            const std::vector<BallGeneratorCore*> balls = getBallGeneratorsOfEdge(e);
            // The cell at infinity has no generator and must be passed over, while the other balls
            // keep the order of the cell list. An edge that borders it yields 2 balls, any other
            // edge 3.
            std::vector<BallGeneratorCore*> expected;
            for (VCellCore* c : cells) {
                if (c->getGenerator() != nullptr) {
                    expected.push_back(dynamic_cast<BallGeneratorCore*>(c->getGenerator()));
                }
            }
            EXPECT_EQ(balls, expected);
            EXPECT_EQ(balls.size(), (i == INF || j == INF) ? 3u : 2u);
        }
    }
}

TEST_F(FiveCellQueries, EveryVertexHasFourEdgesFourCellsAndSixFaces)
{
    for (int v = 0; v < N; ++v) {
        std::list<VEdgeCore*> edges;
        ASSERT_EQ(d.vertex[v]->getIncidentEdges(edges), 4);
        // Lists are compared here, so the order counts: vertex 2 must give its edges to vertices
        // 0, 1, 3 and 4 in that order. The edge table is read with v above x as well as below it,
        // so it has to be filled both ways round.
        std::list<VEdgeCore*> expectedEdges;
        for (int x = 0; x < N; ++x) {
            if (x != v) {
                expectedEdges.push_back(d.edge[v][x]);
            }
        }
        EXPECT_EQ(edges, expectedEdges);
        std::list<VCellCore*> cells;
        EXPECT_EQ(d.vertex[v]->getIncidentCells(cells), 4);
        EXPECT_EQ(asSet(cells), cellsExcept(d, {v}));
        std::list<VFaceCore*> faces;
        // Each pair of the four cells at the vertex shares one face there, and four cells make six
        // pairs.
        EXPECT_EQ(d.vertex[v]->getIncidentFaces(faces), 6);
        for (int a = 0; a < N; ++a) {
            for (int b = a + 1; b < N; ++b) {
                // Vertex 2, for example, lies on face {0, 1} but not on face {1, 2}, because it
                // does not touch cell 2.
                const bool onFace = a != v && b != v;
                EXPECT_EQ(asSet(faces).count(d.face[a][b]), onFace ? 1u : 0u);
                EXPECT_EQ(d.vertex[v]->isIncidentToFace(d.face[a][b]), onFace);
            }
        }
        EXPECT_EQ(d.vertex[v]->isUnbounded(), v != FiveCellDiagram::FINITE_VERTEX);
    }
    std::list<VVertexCore*> unbounded;
    EXPECT_EQ(core.getUnboundedVertices(unbounded), 4);
    // The order is part of the expectation, ascending by index.
    EXPECT_EQ(unbounded, (std::list<VVertexCore*>{d.vertex[0], d.vertex[1], d.vertex[2], d.vertex[3]}));
}

TEST_F(FiveCellQueries, EveryFaceIsATriangleWhoseVerticesFollowItsEdges)
{
    for (int a = 0; a < N; ++a) {
        for (int b = a + 1; b < N; ++b) {
            VFaceCore* f = d.face[a][b];
            std::list<VEdgeCore*> edges;
            // The counts are asserted rather than expected because the vectors built from these
            // lists are indexed from 0 to 2 below.
            ASSERT_EQ(f->getBoundaryEdges(edges), 3);
            std::list<VVertexCore*> vertices;
            ASSERT_EQ(f->getBoundaryVertices(vertices), 3);
            std::list<VLoopCore*> inner;
            EXPECT_EQ(f->getInnerLoops(inner), 0);
            // The k-th vertex ends the k-th edge and starts the next one.
            const std::vector<VEdgeCore*> e(edges.begin(), edges.end());
            const std::vector<VVertexCore*> v(vertices.begin(), vertices.end());
            // The index wraps, so for k = 2 the next edge is e[0] and the closing corner of the
            // triangle is checked too. Either end of an edge may match, since a loop can run along
            // an edge against its direction.
            for (int k = 0; k < 3; ++k) {
                const VEdgeCore* next = e[(k + 1) % 3];
                EXPECT_TRUE(e[k]->getStartVertex() == v[k] || e[k]->getEndVertex() == v[k]);
                EXPECT_TRUE(next->getStartVertex() == v[k] || next->getEndVertex() == v[k]);
                EXPECT_NE(v[k], d.vertex[a]);
                EXPECT_NE(v[k], d.vertex[b]);
            }
            for (int x = 0; x < N; ++x) {
                VEdgeCore* first = nullptr;
                VEdgeCore* second = nullptr;
                // Vertices a and b are the two that do not lie on this face. The query must then
                // report 0 edges, and no loop is found.
                if (x == a || x == b) {
                    EXPECT_EQ(f->getEdgesAtVertex(d.vertex[x], first, second), 0);
                    EXPECT_EQ(f->findLoopOfVertex(d.vertex[x]), nullptr);
                    continue;
                }
                ASSERT_EQ(f->getEdgesAtVertex(d.vertex[x], first, second), 2);
                // The two edges come back in loop order: the first one arrives at the vertex and
                // the second one leaves it. The test proves this through the partial edges, whose
                // direction is that of the loop and not of the edge.
                const PPartialEdge* firstUse = f->findPartialEdgeOf(first);
                EXPECT_EQ(firstUse->getNextInLoop(), f->findPartialEdgeOf(second));
                EXPECT_EQ(firstUse->getEndVertexInLoop(), d.vertex[x]);
                EXPECT_EQ(f->findLoopOfVertex(d.vertex[x]), d.loop[a][b]);
            }
            // With a single loop, the lists of the face and of its loop must be the same, order
            // included.
            std::list<VEdgeCore*> loopEdges;
            EXPECT_EQ(d.loop[a][b]->getEdges(loopEdges), 3);
            EXPECT_EQ(loopEdges, edges);
            std::list<VVertexCore*> loopVertices;
            EXPECT_EQ(d.loop[a][b]->getVertices(loopVertices), 3);
            EXPECT_EQ(loopVertices, vertices);
        }
    }
}

TEST_F(FiveCellQueries, EveryCellSeesFourNeighboursSixEdgesAndFourVertices)
{
    for (int c = 0; c < N; ++c) {
        VCellCore* cell = d.cell[c];
        std::list<VFaceCore*> faces;
        EXPECT_EQ(cell->getFaces(faces), 4);
        std::list<VCellCore*> neighbours;
        EXPECT_EQ(cell->getNeighbourCells(neighbours), 4);
        EXPECT_EQ(asSet(neighbours), cellsExcept(d, {c}));
        std::list<VEdgeCore*> edges;
        // Cell c borders the edges that have neither end at vertex c. These are the pairs among
        // the four other vertices, hence 6.
        EXPECT_EQ(cell->getBoundaryEdges(edges), 6);
        for (VEdgeCore* e : edges) {
            EXPECT_TRUE(e->isIncidentToCell(cell));
        }
        std::list<VVertexCore*> vertices;
        EXPECT_EQ(cell->getBoundaryVertices(vertices), 4);
        EXPECT_EQ(asSet(vertices).count(d.vertex[c]), 0u);
        // Only the cell at infinity is without a generator.
        EXPECT_EQ(cell->getGenerator() == nullptr, c == INF);
    }
}

TEST_F(FiveCellQueries, FacesAdjacentToAFaceShareAnEdgeAndTheCell)
{
    std::list<VFaceCore*> adjacent{d.face[0][1]};  // stale content is dropped
    // Face {1, 2} does not bound cell 0, so there is nothing to find. The list is emptied all the
    // same, and a caller cannot keep entries across this call.
    EXPECT_EQ(d.cell[0]->getFacesAdjacentToFace(d.face[1][2], adjacent), 0);
    EXPECT_TRUE(adjacent.empty());
    // Each pair of faces of a cell shares an edge in this diagram, so the three other faces of
    // cell 0 are all neighbours of face {0, 1}.
    EXPECT_EQ(d.cell[0]->getFacesAdjacentToFace(d.face[0][1], adjacent), 3);
    EXPECT_EQ(asSet(adjacent), (std::set<VFaceCore*>{d.face[0][2], d.face[0][3], d.face[0][4]}));
}

TEST_F(FiveCellQueries, DistinctQueriesPutTheirResultsAheadOfTheCallersEntries)
{
    // The plain queries insert ahead; their Voronoi-level forms append the cast results.
    std::list<PCell*> cells{d.cell[INF]};
    // The qualified name picks the plain query, which fills a list of PCell pointers, instead of
    // the Voronoi-level form of the same name.
    EXPECT_EQ(d.vertex[INF]->PVertex::getIncidentCells(cells), 5);
    EXPECT_EQ(cells.back(), d.cell[INF]);
    std::list<PEdge*> edges{d.edge[0][1]};
    // Edge {0, 1} ends at vertex 0 and so does not bound cell 0; the 6 edges of the cell and this
    // one give 7.
    EXPECT_EQ(d.cell[0]->PCell::getBoundaryEdges(edges), 7);
    EXPECT_EQ(edges.back(), d.edge[0][1]);
    std::list<VCellCore*> voronoiCells{d.cell[INF]};
    EXPECT_EQ(d.vertex[INF]->getIncidentCells(voronoiCells), 5);
    // Here the caller's entry stays in front, the reverse of the plain form above, so code that
    // relies on the position must know which form it calls.
    EXPECT_EQ(voronoiCells.front(), d.cell[INF]);
}

TEST(VoronoiQueryOrder, DoesNotDependOnWhereTheEntitiesLieInMemory)
{
    // Two builds of the same diagram, the second after other allocations, give the same ids in the same order.
    BallSetVoronoiDiagramCore first;
    const FiveCellDiagram a = buildFiveCellDiagram(first);
    // The blocks stay allocated until the test ends, so the second diagram cannot use their
    // memory. A query that sorted its results by address could then return another order.
    std::vector<std::vector<char>> clutter(50, std::vector<char>(40));
    BallSetVoronoiDiagramCore second;
    const FiveCellDiagram b = buildFiveCellDiagram(second);
    for (int v = 0; v < N; ++v) {
        std::list<VCellCore*> cellsA;
        std::list<VCellCore*> cellsB;
        a.vertex[v]->getIncidentCells(cellsA);
        b.vertex[v]->getIncidentCells(cellsB);
        // Pointers of two cores can never be equal, so the ids are compared. Both cores must also
        // have numbered their entities alike for this to hold.
        EXPECT_EQ(idsOf(cellsA), idsOf(cellsB));
        std::list<VFaceCore*> facesA;
        std::list<VFaceCore*> facesB;
        a.vertex[v]->getIncidentFaces(facesA);
        b.vertex[v]->getIncidentFaces(facesB);
        EXPECT_EQ(idsOf(facesA), idsOf(facesB));
        std::list<VEdgeCore*> edgesA;
        std::list<VEdgeCore*> edgesB;
        a.cell[v]->getBoundaryEdges(edgesA);
        b.cell[v]->getBoundaryEdges(edgesB);
        EXPECT_EQ(idsOf(edgesA), idsOf(edgesB));
    }
}

TEST(LensQueries, TheClosedEdgeHasThreeCellsAndNoVertices)
{
    BallSetVoronoiDiagramCore core;
    const LensDiagram d = buildLensDiagram(core);
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
    EXPECT_TRUE(d.circle->isClosed());
    std::list<VCellCore*> cells;
    EXPECT_EQ(d.circle->getIncidentCells(cells), 3);
    EXPECT_EQ(asSet(cells), (std::set<VCellCore*>{d.a, d.b, d.infinity}));
    // A closed edge has no end vertices, so no further cell meets it at an end and both answers
    // are null.
    EXPECT_EQ(d.circle->getOppositeCellAtStart(), nullptr);
    EXPECT_EQ(d.circle->getOppositeCellAtEnd(), nullptr);
    EXPECT_TRUE(d.circle->isUnbounded());
    EXPECT_TRUE(d.circle->touchesUnbounded());
    // Three cells surround the circle, but the one at infinity brings no ball, which leaves those
    // of a and b.
    EXPECT_EQ(getBallGeneratorsOfEdge(d.circle).size(), 2u);
    for (VFaceCore* f : {d.faceAB, d.faceAInfinity, d.faceBInfinity}) {
        // Each face has the circle as its whole boundary: one edge and no vertex. Walks that step
        // from vertex to vertex would find nothing to start from here.
        std::list<VVertexCore*> vertices;
        EXPECT_EQ(f->getBoundaryVertices(vertices), 0);
        std::list<VEdgeCore*> edges;
        EXPECT_EQ(f->getBoundaryEdges(edges), 1);
        EXPECT_EQ(edges.front(), d.circle);
    }
    std::list<VCellCore*> neighbours;
    EXPECT_EQ(d.a->getNeighbourCells(neighbours), 2);
    std::list<VVertexCore*> noVertices;
    EXPECT_EQ(d.a->getBoundaryVertices(noVertices), 0);
}

TEST(AnnulusQueries, TheFaceWithAHoleListsItsFurtherLoopFirst)
{
    BallSetVoronoiDiagramCore core;
    const AnnulusDiagram d = buildAnnulusDiagram(core);
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
    std::list<VEdgeCore*> edges;
    EXPECT_EQ(d.faceAB->getBoundaryEdges(edges), 2);
    // The list comparison fixes the order: the edge of the hole comes before the edge of the outer
    // loop.
    EXPECT_EQ(edges, (std::list<VEdgeCore*>{d.innerCircle, d.outerCircle}));
    std::list<VLoopCore*> inner;
    EXPECT_EQ(d.faceAB->getInnerLoops(inner), 1);
    std::list<VFaceCore*> faces;
    EXPECT_EQ(d.c->getFaces(faces), 2);
    EXPECT_FALSE(d.innerCircle->isUnbounded());
}

TEST(AnnulusQueries, AFaceWithoutOuterLoopIsStillQueried)
{
    BallSetVoronoiDiagramCore core;
    const AnnulusDiagram d = buildAnnulusDiagram(core);
    // The outer loop is kept in a variable, detached, and then added as a further loop, so that it
    // never has both roles at once. The face is left with two further loops and no outer one.
    PLoop* outer = d.faceAB->getOuterLoop();
    d.faceAB->setOuterLoop(nullptr);
    d.faceAB->addInnerLoop(outer);
    std::list<VEdgeCore*> edges;
    // Both circles must still be found, from the face and from cell a. A query that gave up on a
    // null outer loop would lose them.
    EXPECT_EQ(d.faceAB->getBoundaryEdges(edges), 2);
    std::list<VEdgeCore*> cellEdges;
    EXPECT_EQ(d.a->getBoundaryEdges(cellEdges), 2);
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
}

TEST(AnnulusQueries, MovingFurtherLoopsNeedsTheSameTwoCells)
{
    BallSetVoronoiDiagramCore core;
    const AnnulusDiagram d = buildAnnulusDiagram(core);
    PLoop* hole = d.faceAB->getInnerLoopList().front();
    PPartialEdge* use = hole->getFirstPartialEdge();
    const bool flag = use->getOrientation();

    // This face parts a from c while the hole bounds a face between a and b. The move is refused
    // and must leave the list and the loop's owner as they were.
    VFaceCore* otherCells = core.createFace(0);
    otherCells->setFirstCell(d.a);
    otherCells->setSecondCell(d.c);
    EXPECT_FALSE(d.faceAB->moveInnerLoopsTo(otherCells));
    EXPECT_EQ(d.faceAB->getInnerLoopList().size(), 1u);
    EXPECT_EQ(hole->getFace(), d.faceAB);

    // The same two cells in the opposite order are accepted. Orientation flags are relative to the
    // order of a face's cells, so each moved partial edge has to flip its flag; otherwise it would
    // report the wrong cell on its side.
    VFaceCore* swapped = core.createFace(0);
    swapped->setFirstCell(d.b);
    swapped->setSecondCell(d.a);
    EXPECT_TRUE(d.faceAB->moveInnerLoopsTo(swapped));
    EXPECT_TRUE(d.faceAB->getInnerLoopList().empty());
    ASSERT_EQ(swapped->getInnerLoopList().size(), 1u);
    EXPECT_EQ(hole->getFace(), swapped);
    EXPECT_EQ(use->getOrientation(), !flag);
    // The cell on the partial edge's side is unchanged: it is the same region of space.
    EXPECT_EQ(use->getCellOnSide(), d.a);

    // Now both faces name their cells in the same order, so the flag must not flip a second time.
    VFaceCore* same = core.createFace(0);
    same->setFirstCell(d.b);
    same->setSecondCell(d.a);
    EXPECT_TRUE(swapped->moveInnerLoopsTo(same));
    EXPECT_EQ(use->getOrientation(), !flag);
}

TEST(LoopWalks, AnOpenChainIsListedFromItsStartWhateverItsFirstPartialEdge)
{
    BallSetVoronoiDiagramCore core;
    // The loop is built by hand as three edges v0-v1-v2-v3. The last partial edge is never linked
    // to the first, which makes it an open chain.
    VLoopCore* loop = core.createLoop(0);
    VVertexCore* v[4];
    for (auto& vertex : v) {
        vertex = core.createVertex(0);
    }
    VPartialEdgeCore* chain[3];
    VEdgeCore* edges[3];
    for (int k = 0; k < 3; ++k) {
        edges[k] = core.createEdge(0);
        edges[k]->setStartVertex(v[k]);
        edges[k]->setEndVertex(v[k + 1]);
        chain[k] = core.createPartialEdge(0);
        chain[k]->setEdge(edges[k]);
        chain[k]->setLoop(loop);
    }
    linkInLoop(chain[0], chain[1]);
    linkInLoop(chain[1], chain[2]);
    // Starting at the middle partial edge shows the difference between the walks. The lists of
    // partial edges and edges first go back to chain[0] and give all three.
    loop->setFirstPartialEdge(chain[1]);
    std::list<PPartialEdge*> partialEdges;
    EXPECT_EQ(loop->getPartialEdges(partialEdges), 3);
    EXPECT_EQ(partialEdges, (std::list<PPartialEdge*>{chain[0], chain[1], chain[2]}));
    std::list<VEdgeCore*> loopEdges;
    EXPECT_EQ(loop->getEdges(loopEdges), 3);
    EXPECT_EQ(loopEdges, (std::list<VEdgeCore*>{edges[0], edges[1], edges[2]}));
    std::list<VVertexCore*> forwardVertices;
    EXPECT_EQ(loop->getVertices(forwardVertices), 2);  // forward only, from the first partial edge
    EXPECT_EQ(forwardVertices, (std::list<VVertexCore*>{v[2], v[3]}));
}

TEST(LoopWalks, ABrokenLoopStopsTheWalkAndFailsTheCheck)
{
    BallSetVoronoiDiagramCore core;
    const FiveCellDiagram d = buildFiveCellDiagram(core);
    // The first partial edge of a loop leads into a cycle that never comes back to it.
    PLoop* loop = d.loop[0][1];
    PPartialEdge* first = loop->getFirstPartialEdge();
    PPartialEdge* second = first->getNextInLoop();
    PPartialEdge* third = second->getNextInLoop();
    third->setNextInLoop(second);
    std::list<PPartialEdge*> partialEdges;
    const int count = loop->getPartialEdges(partialEdges);
    // Each of the three partial edges is reached at least once, and repeats are tolerated up to a
    // total of 8. The test fixes these bounds and not an exact count.
    EXPECT_GE(count, 3);
    EXPECT_LE(count, 8);
    const TopologyCheck check = validate(core);
    EXPECT_FALSE(check.valid);
    EXPECT_NE(check.firstFault.find("loop"), std::string::npos) << check.firstFault;
}

TEST(LoopWalks, ABrokenRingAroundAnEdgeStopsTheWalk)
{
    BallSetVoronoiDiagramCore core;
    const FiveCellDiagram d = buildFiveCellDiagram(core);
    // The ring of three is bent in the same way: the third partial edge now leads to the second,
    // so the edge's own one is never met again. The count must still return.
    PPartialEdge* own = d.edge[0][1]->getPartialEdge();
    PPartialEdge* next = own->getNextAroundEdge();
    next->getNextAroundEdge()->setNextAroundEdge(next);
    EXPECT_LE(d.edge[0][1]->countIncidentFaces(), 8);
    EXPECT_FALSE(validate(core).valid);
}
