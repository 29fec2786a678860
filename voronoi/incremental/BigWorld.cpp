// The big world of the incremental builder: four balls on the corners of a regular tetrahedron around
// the input, and the start topology, their Voronoi diagram closed up by the unbounded cell.
#include "voronoi/incremental/TOI_VoronoiDiagram3D.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "foundation/BoundingBox3D.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

// The big-world balls lie this many half box diagonals beyond the box centre (plus the largest radius).
const double HALF_DIAGONALS_TO_BIG_WORLD = 5.0;
// A box whose diagonal is below this holds coincident points (no balls, or balls of radius 0 at one
// point); it gets the substitute diagonal, so that the big world has a size.
const double COINCIDENT_POINTS_DIAGONAL = 1e-6;
// It also replaces a diagonal that is infinite or not a number. With a largest radius of 0 it puts
// the four balls at 5.0 * 0.5 = 2.5 from the centre.
const double SUBSTITUTE_DIAGONAL = 1.0;
// The far vertices of the start topology lie this many times farther from the big world's centre than
// the centroids of their three big-world balls.
const double FAR_VERTEX_FACTOR = 10.0;

// The members are indices: start and end into the start vertices, partialEdge into
// PARTIAL_EDGE_TABLE. Vertex 0 is the central one, 1 to 4 are the far ones. Edge i owns the
// partial edges 3i to 3i + 2, so its entry here is 3i.
struct EdgeRow {
    int start, end, partialEdge;
};
const EdgeRow EDGE_TABLE[10] = {{0, 1, 0},  {0, 2, 3},  {0, 3, 6},  {0, 4, 9},  {3, 1, 12},
                                {1, 2, 15}, {2, 3, 18}, {1, 4, 21}, {2, 4, 24}, {3, 4, 27}};

// Inverse of EDGE_TABLE: row i lists the four edges that name vertex i as start or end. The two
// tables have to change together.
const int VERTEX_EDGES[5][4] = {{0, 1, 2, 3}, {0, 4, 5, 7}, {1, 5, 6, 8}, {2, 4, 6, 9}, {3, 7, 8, 9}};

// Big-world balls (0..3 in list order) whose centroid gives the direction of far vertex 1..4.
const int FAR_VERTEX_BALLS[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 1, 3}, {1, 2, 3}};

// Cells are numbered as in the cells vector: 0 is the unbounded cell without a ball, and i + 1
// belongs to big-world ball i. Face i owns loop i, so firstPartialEdge must name a row of
// PARTIAL_EDGE_TABLE whose loop is i.
struct FaceRow {
    int firstCell, secondCell, firstPartialEdge;
};
const FaceRow FACE_TABLE[10] = {{1, 2, 1}, {1, 3, 0}, {1, 4, 5}, {2, 3, 2},  {3, 4, 4},
                                {2, 4, 7}, {1, 0, 12}, {2, 0, 13}, {3, 0, 16}, {4, 0, 20}};

const int CELL_FACES[5][4] = {{6, 7, 8, 9}, {0, 1, 2, 6}, {0, 3, 5, 7}, {1, 3, 4, 8}, {2, 4, 5, 9}};

// Each row is in two rings, one around its edge and one along its loop. Loop 0 runs 1, 14, 8 and
// back to 1: edge 0 forwards from vertex 0 to 1, edge 4 backwards from 1 to 3, edge 2 backwards
// from 3 to 0. Around edge 0 the ring is 0, 1, 2. A changed link needs its counterpart changed
// too, or the rings no longer close.
struct PartialEdgeRow {
    int edge, loop;
    bool runsFromStartToEnd;
    int nextAroundEdge, previousInLoop, nextInLoop;
};
const PartialEdgeRow PARTIAL_EDGE_TABLE[30] = {
    {0, 1, false, 1, 17, 3},  {0, 0, true, 2, 8, 14},   {0, 3, true, 0, 9, 23},   {1, 1, true, 4, 0, 17},
    {1, 4, true, 5, 11, 25},  {1, 2, false, 3, 18, 6},  {2, 2, true, 7, 5, 18},   {2, 5, false, 8, 29, 10},
    {2, 0, false, 6, 14, 1},  {3, 3, false, 10, 23, 2}, {3, 5, true, 11, 7, 29},  {3, 4, false, 9, 25, 4},
    {4, 6, true, 13, 19, 15}, {4, 7, false, 14, 22, 27}, {4, 0, false, 12, 1, 8}, {5, 6, true, 16, 12, 19},
    {5, 8, false, 17, 24, 21}, {5, 1, false, 15, 3, 0}, {6, 2, false, 19, 6, 5},  {6, 6, true, 20, 15, 12},
    {6, 9, false, 18, 28, 26}, {7, 8, true, 22, 16, 24}, {7, 7, false, 23, 27, 13}, {7, 3, true, 21, 2, 9},
    {8, 8, false, 25, 21, 16}, {8, 4, true, 26, 4, 11}, {8, 9, true, 24, 20, 28},  {9, 7, true, 28, 13, 22},
    {9, 9, false, 29, 26, 20}, {9, 5, false, 27, 10, 7}};

const int START_CELL_IDS[5] = {-4, -3, -2, -1, 0};

}  // namespace

// Appends four balls of the largest input radius, so none is smaller than an input ball. Their
// order in the list matters: buildInitialTopology gives ball i to cell i + 1 and picks the far
// vertices' balls by position.
void TOI_VoronoiDiagram3D::createBigWorld(const std::list<InputBall>& balls, std::list<BallGeneratorCore*>& bigWorld)
{
    BoundingBox3D box;
    int smallestId = INT_MAX;
    double largestRadius = 0.0;
    for (const InputBall& ball : balls) {
        box.extendBySphere(Sphere(ball.x, ball.y, ball.z, ball.r));
        if (ball.id < smallestId) {
            smallestId = ball.id;
        }
        if (ball.r > largestRadius) {
            largestRadius = ball.r;
        }
    }
    const zq_Point3D centre = balls.empty() ? zq_Point3D() : box.getCenter();
    double diagonal = box.getDiagonalLength();
    // The negated comparison is also true for a diagonal that is not a number, which a plain "less
    // or equal" would let through.
    if (!(diagonal > COINCIDENT_POINTS_DIAGONAL) || !std::isfinite(diagonal)) {
        diagonal = SUBSTITUTE_DIAGONAL;
    }
    const double rootTwo = std::sqrt(2.0);
    const double rootSix = std::sqrt(6.0);
    // Each vector has length 3 and the four add up to zero, so the box centre is also the mean of
    // the ball centres.
    const zq_Point3D directions[4] = {zq_Point3D(0.0, 0.0, 3.0), zq_Point3D(rootTwo, -rootSix, -1.0),
                                      zq_Point3D(rootTwo, rootSix, -1.0), zq_Point3D(-2.0 * rootTwo, 0.0, -1.0)};
    // For a smallest input id of 1 the four ids are -3 to 0, just below the input. The lower bound
    // keeps the subtraction from overflowing.
    const int firstId = smallestId >= INT_MIN + 4 ? smallestId - 4 : INT_MIN;
    for (int i = 0; i < 4; ++i) {
        const zq_Point3D u = directions[i].getUnitVector();
        BallGeneratorCore* generator = static_cast<BallGeneratorCore*>(createGenerator());
        // With a diagonal of 2 and a largest radius of 0.5, the ball centres lie 5 * 1 + 0.5 = 5.5
        // from the box centre, and the nearest points of the balls lie 5 from it.
        generator->setBall(Sphere(centre + (HALF_DIAGONALS_TO_BIG_WORLD * (diagonal * 0.5)) * u + largestRadius * u,
                                  largestRadius));
        generator->setUserData(nullptr);
        generator->setBallId(firstId + i);
        bigWorld.push_back(generator);
    }
}

// Creates the objects first and links them afterwards, because the tables refer to one another by
// index in both directions. Expects the four balls of createBigWorld in their order; with fewer,
// the remaining cells get no generator.
void TOI_VoronoiDiagram3D::buildInitialTopology(const std::list<BallGeneratorCore*>& bigWorld)
{
    const std::vector<BallGeneratorCore*> balls(bigWorld.begin(), bigWorld.end());
    std::vector<Vertex*> vertices;
    std::vector<Edge*> edges;
    std::vector<VPartialEdgeCore*> partialEdges;
    std::vector<VLoopCore*> loops;
    std::vector<Face*> faces;
    std::vector<Cell*> cells;
    for (int i = 0; i < 5; ++i)
        vertices.push_back(static_cast<Vertex*>(createVertex(0)));
    for (int i = 0; i < 10; ++i)
        edges.push_back(static_cast<Edge*>(createEdge(0)));
    for (int i = 0; i < 30; ++i)
        partialEdges.push_back(createPartialEdge(0));
    for (int i = 0; i < 10; ++i)
        loops.push_back(createLoop(0));
    for (int i = 0; i < 10; ++i)
        faces.push_back(static_cast<Face*>(createFace(0)));
    for (int i = 0; i < 5; ++i) {
        cells.push_back(static_cast<Cell*>(createCell(0)));
        cells[i]->setId(START_CELL_IDS[i]);
    }
    // Cell 0 is passed over and keeps no generator, which is how later steps recognise the
    // unbounded cell.
    for (int i = 0; i < 4 && i < static_cast<int>(balls.size()); ++i) {
        cells[i + 1]->setGenerator(balls[i]);
        balls[i]->setCell(cells[i + 1]);
    }

    zq_Point3D centres[4];
    zq_Point3D mean;
    for (int i = 0; i < 4 && i < static_cast<int>(balls.size()); ++i) {
        centres[i] = balls[i]->getBall().centre;
        mean = mean + 0.25 * centres[i];
    }
    // One distance serves for all four balls, as they have equal radii and lie equally far from
    // their mean.
    vertices[0]->setTangentSphere(Sphere(mean, balls.empty() ? 0.0 : balls[0]->getBall().distanceToPoint(mean)));
    for (int k = 0; k < 4; ++k) {
        const int* trio = FAR_VERTEX_BALLS[k];
        const zq_Point3D centroid = (centres[trio[0]] + centres[trio[1]] + centres[trio[2]]) / 3.0;
        // In the example of 5.5 above, the centroid of three balls lies 5.5 / 3, about 1.83, from
        // the mean on the side away from the fourth ball, and the far vertex about 18.3. The
        // position only gives a direction; the radius is a placeholder as well.
        vertices[k + 1]->setTangentSphere(Sphere(mean + FAR_VERTEX_FACTOR * (centroid - mean), DBL_MAX));
    }
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 4; ++k)
            vertices[i]->addEdge(edges[VERTEX_EDGES[i][k]]);
    for (int i = 0; i < 10; ++i) {
        edges[i]->setStartVertex(vertices[EDGE_TABLE[i].start]);
        edges[i]->setEndVertex(vertices[EDGE_TABLE[i].end]);
        edges[i]->setPartialEdge(partialEdges[EDGE_TABLE[i].partialEdge]);
    }
    for (int i = 0; i < 10; ++i) {
        faces[i]->setFirstCell(cells[FACE_TABLE[i].firstCell]);
        faces[i]->setSecondCell(cells[FACE_TABLE[i].secondCell]);
        faces[i]->setOuterLoop(loops[i]);
        loops[i]->setFace(faces[i]);
        loops[i]->setFirstPartialEdge(partialEdges[FACE_TABLE[i].firstPartialEdge]);
    }
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 4; ++k)
            cells[i]->addFace(faces[CELL_FACES[i][k]]);
    for (int i = 0; i < 30; ++i) {
        const PartialEdgeRow& row = PARTIAL_EDGE_TABLE[i];
        VPartialEdgeCore* x = partialEdges[i];
        x->setEdge(edges[row.edge]);
        x->setLoop(loops[row.loop]);
        x->setOrientation(row.runsFromStartToEnd);
        x->setNextAroundEdge(partialEdges[row.nextAroundEdge]);
        x->setPreviousInLoop(partialEdges[row.previousInLoop]);
        x->setNextInLoop(partialEdges[row.nextInLoop]);
    }
}

}  // namespace GeometryTier
}  // namespace Q
