// Filtered entity queries and the lookups by balls and cells, on the hand-built five-cell diagram and
// on traced random balls (every vertex and edge must be found again from its balls).
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <vector>

#include "channels/collectors/BallLookups.h"
#include "channels/collectors/SubDiagramCollectors.h"
#include "channels/collectors/VoronoiEntityCollectors.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "support/BallSetFixtures.h"
#include "support/QuasiTriangulationOfBalls.h"
#include "support/VoronoiFixtures.h"
#include "voronoi/cores/BallGeneratorCore.h"

using namespace Q::CoreTier;
using namespace Q::GeometryTier;
using namespace VoronoiFixtures;

namespace {

// Compares pointers, so the list must hold the very same entity, not an equal one.
template <class T>
bool contains(const std::list<T*>& list, const T* entity)
{
    return std::find(list.begin(), list.end(), entity) != list.end();
}

}  // namespace

// In this diagram vertex i is the one that cell i does not touch, edge {a, b} borders the three
// cells other than a and b, and face {i, j} parts cells i and j. Cell 4 is the one at infinity,
// and the expected counts follow from leaving it out.
TEST(ChannelCollectors, FiltersLeaveOutTheUnboundedRegion)
{
    BallSetVoronoiDiagramCore core;
    const FiveCellDiagram d = buildFiveCellDiagram(core);
    core.sortGenerators();

    // Vertex 0 lies where cells 1..4 meet: its edges to vertices 1..3 border the cell at infinity.
    std::list<VEdgeCore*> edges;
    EXPECT_EQ(collectBoundedEdgesOfVertex(d.vertex[0], edges), 1);
    EXPECT_EQ(edges.front(), d.edge[0][4]);
    std::list<VCellCore*> cells;
    // Cells 1, 2, 3 and 4 meet at vertex 0; without cell 4 three remain.
    EXPECT_EQ(collectGeneratedCellsOfVertex(d.vertex[0], cells), 3);
    EXPECT_FALSE(contains(cells, static_cast<const VCellCore*>(d.cell[FiveCellDiagram::INFINITY_CELL])));
    cells.clear();
    // Edge {0, 1} borders cells 2, 3 and 4, of which 2 and 3 have balls.
    EXPECT_EQ(collectGeneratedCellsOfEdge(d.edge[0][1], cells), 2);
    std::list<VFaceCore*> faces;
    // Of the faces {2, 3}, {2, 4} and {3, 4} at this edge, only the first does not touch cell 4.
    EXPECT_EQ(collectBoundedFacesOfEdge(d.edge[0][1], faces), 1);
    EXPECT_EQ(faces.front(), d.face[2][3]);
    edges.clear();
    // Face {0, 1} is bounded by the edges among vertices 2, 3 and 4; edge {2, 3} borders infinity.
    EXPECT_EQ(collectBoundedEdgesOfFace(d.face[0][1], edges), 2);
    EXPECT_TRUE(contains(edges, static_cast<const VEdgeCore*>(d.edge[2][4])));
    EXPECT_TRUE(contains(edges, static_cast<const VEdgeCore*>(d.edge[3][4])));

    std::list<BallGeneratorCore*> generators;
    EXPECT_EQ(getBallGenerators(core, generators), 4);

    // Faces without a dual are never on the boundary: the open faces are those between two balls.
    std::list<VEdgeCore*> all;
    core.getEdges(all);
    SubVoronoiDiagram part;
    // Built from all edges of the diagram, so the counts below are those of the whole diagram.
    part.buildPart(1.0, all);
    std::list<VFaceCore*> open;
    // Four balls make six pairs: ten faces in all, less the four against the cell at infinity.
    EXPECT_EQ(collectOpenFaces(part, open), 6);
    std::list<VEdgeCore*> openEdges;
    // The four edges that end at vertex 4 are those whose three cells all have balls.
    EXPECT_EQ(collectOpenEdges(part, openEdges), 4);
    std::list<VVertexCore*> branches;
    EXPECT_EQ(collectBranchVertices(part, branches), 5);
}

TEST(ChannelCollectors, UnknownBallFindsNothing)
{
    BallSetVoronoiDiagramCore core;
    const FiveCellDiagram d = buildFiveCellDiagram(core);
    core.sortGenerators();
    // Starts with one edge in the list, to show that a failed lookup leaves the caller's list as
    // it was.
    std::list<VEdgeCore*> edges{d.edge[0][1]};
    // Two of the balls are in the diagram and the third is not: a partial match must fail too.
    const Sphere balls[3] = {fiveCellBall(0), fiveCellBall(1), Sphere(50, 50, 50, 1)};
    EXPECT_FALSE(findEdgesOfBalls(core, balls, edges));
    EXPECT_EQ(edges.size(), 1u);
    BallGeneratorCore* found = nullptr;
    EXPECT_FALSE(findGeneratorOfBall(core, Sphere(50, 50, 50, 1), found));
    for (int i = 0; i < 4; ++i) {
        Sphere nearly = fiveCellBall(i);
        // A shift this small must still find the ball, so the lookup cannot compare coordinates
        // exactly.
        nearly.centre.x += 5e-7;
        // Asserted rather than expected, since the next line dereferences found.
        ASSERT_TRUE(findGeneratorOfBall(core, nearly, found));
        EXPECT_EQ(found->getCell(), d.cell[i]);
    }
    // The same cell twice is no edge.
    EXPECT_FALSE(findEdgesOfCells(d.cell[0], d.cell[1], d.cell[1], edges));
}

// A round trip: the balls are read off each traced edge or vertex, looked up again, and the entity
// they came from must be among the finds. Membership is tested instead of a single match, because
// the same balls can share more than one edge or vertex.
TEST(ChannelCollectors, TracedVerticesAndEdgesAreFoundFromTheirBalls)
{
    const std::vector<Sphere> balls = randomBalls(7, 40, 12.0, 1.0, 2.0);
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    ASSERT_EQ(buildQuasiTriangulationOfBalls(balls, vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);

    int edgesChecked = 0;
    std::list<VEdgeCore*> edges;
    vd.getEdges(edges);
    for (VEdgeCore* edge : edges) {
        const std::vector<BallGeneratorCore*> generators = getBallGeneratorsOfEdge(edge);
        // Edges without exactly three balls are skipped, as the lookup takes three.
        if (generators.size() != 3)
            continue;
        const Sphere edgeBalls[3] = {generators[0]->getBall(), generators[1]->getBall(), generators[2]->getBall()};
        std::list<VEdgeCore*> found;
        ASSERT_TRUE(findEdgesOfBalls(vd, edgeBalls, found));
        EXPECT_TRUE(contains(found, edge));
        ++edgesChecked;
    }
    // Without this floor the test would pass even if the loop had skipped all edges.
    EXPECT_GT(edgesChecked, 100);

    int verticesChecked = 0;
    std::list<VVertexCore*> vertices;
    vd.getVertices(vertices);
    for (VVertexCore* vertex : vertices) {
        std::list<VCellCore*> cells;
        // Requiring exactly four cells also keeps k within vertexBalls and makes cells.back()
        // valid below.
        if (collectGeneratedCellsOfVertex(vertex, cells) != 4)
            continue;
        Sphere vertexBalls[4];
        int k = 0;
        for (const VCellCore* cell : cells)
            vertexBalls[k++] = getGeneratorBallOfCell(cell);
        std::list<VVertexCore*> found;
        ASSERT_TRUE(findVerticesOfBalls(vd, vertexBalls, found));
        EXPECT_TRUE(contains(found, vertex));
        EXPECT_TRUE(isVertexIncidentToCell(vertex, cells.back()));
        ++verticesChecked;
    }
    // Guards the vertex loop against passing with too few vertices checked, as the edge count does
    // above.
    EXPECT_GT(verticesChecked, 50);
}
