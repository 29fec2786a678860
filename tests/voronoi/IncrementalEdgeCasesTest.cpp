// The small cases of incremental insertion: the rounding of the input, the ids and placement of the big
// world, the insertion order, the lens cell of a ball that meets a single face, a ball in conflict with
// a single vertex, faces cut by two new edges, the purge of deleted entities every 10,000 insertions,
// balls deferred until the others are in, and conflict regions that no insertion step builds.
#include "foundation/BoundingBox3D.h"
#include "support/BallSetFixtures.h"
#include "support/ClosedEdgeFaces.h"
#include "support/EmptyTangentSpheres.h"
#include "support/IncrementalDiagrams.h"
#include "support/TracedVoronoiVertices.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/incremental/TOI_VoronoiDiagram3D.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/PPartialEdge.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VVertexCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <iostream>
#include <set>
#include <utility>
#include <vector>

using namespace Q::CoreTier;
using Q::GeometryTier::TOI_VoronoiDiagram3D;

namespace {

InputBall inputBall(double x, double y, double z, double r, int id)
{
    InputBall ball;
    ball.x = x;
    ball.y = y;
    ball.z = z;
    ball.r = r;
    ball.id = id;
    return ball;
}

const BallGeneratorCore* generatorOf(const PCell* cell)
{
    return dynamic_cast<const BallGeneratorCore*>(dynamic_cast<const VCellCore*>(cell)->getGenerator());
}

BoundingBox3D boxOf(const std::list<InputBall>& balls)
{
    BoundingBox3D box;
    for (const InputBall& b : balls)
        box.extendBySphere(Sphere(b.x, b.y, b.z, b.r));
    return box;
}

zq_Point3D meanCentre(const std::list<BallGeneratorCore*>& generators)
{
    zq_Point3D mean;
    for (const BallGeneratorCore* g : generators)
        mean = mean + g->getBall().centre / static_cast<double>(generators.size());
    return mean;
}

// The number of partial edges in the loop (bounded: a broken loop counts as -1).
int loopLength(const PLoop* loop)
{
    const PPartialEdge* first = loop->getFirstPartialEdge();
    const PPartialEdge* p = first;
    for (int length = 1; length <= 1000; ++length) {
        p = p->getNextInLoop();
        if (p == first)
            return length;
    }
    return -1;
}

// Live faces that are not N's own but hold at least two edges of N in one loop: the faces that two new
// edges of the insertion of N cut.
int countFacesCutTwice(const VoronoiDiagramCore& core, const PCell* n)
{
    int count = 0;
    for (const PFace* face : core.getEntityStore().getFaces()) {
        if (face->isDeleted() || face->getFirstCell() == n || face->getSecondCell() == n)
            continue;
        for (const PLoop* loop : face->getLoopsInQueryOrder()) {
            std::list<PEdge*> edges;
            loop->getEdges(edges);
            int onN = 0;
            for (const PEdge* edge : edges) {
                std::list<PCell*> cells;
                edge->getIncidentCells(cells);
                onN += std::find(cells.begin(), cells.end(), n) != cells.end() ? 1 : 0;
            }
            count += onN >= 2 ? 1 : 0;
        }
    }
    return count;
}

std::vector<Sphere> ballsOfGenerators(const VoronoiDiagramCore& core)
{
    std::vector<Sphere> balls;
    for (const Generator* g : core.getGenerators())
        balls.push_back(dynamic_cast<const BallGeneratorCore*>(g)->getBall());
    return balls;
}

} // namespace

TEST(IncrementalInput, ReachesTheDiagramRoundedToSinglePrecisionWhileTheBigWorldUsesItUnrounded)
{
    const std::list<InputBall> input = {inputBall(0.1, 0.2, 0.3, 1.1, 0), inputBall(3.3, 0.7, -1.9, 1.3, 1),
                                        inputBall(-2.7, 2.9, 0.6, 0.9, 2)};
    TOI_VoronoiDiagram3D builder;
    ASSERT_TRUE(builder.constructByTOI(input));
    ASSERT_EQ(input.size() + 4, builder.getGenerators().size());
    auto generator = builder.getGenerators().begin();
    for (const InputBall& b : input) {
        const Sphere& ball = static_cast<const BallGeneratorCore*>(*generator++)->getBall();
        EXPECT_EQ(static_cast<double>(static_cast<float>(b.x)), ball.centre.x);
        EXPECT_EQ(static_cast<double>(static_cast<float>(b.y)), ball.centre.y);
        EXPECT_EQ(static_cast<double>(static_cast<float>(b.z)), ball.centre.z);
        EXPECT_EQ(static_cast<double>(static_cast<float>(b.r)), ball.radius);
    }
    EXPECT_NE(0.1, static_cast<const BallGeneratorCore*>(builder.getGenerators().front())->getBall().centre.x);
    EXPECT_NEAR(0.10000000149, static_cast<const BallGeneratorCore*>(builder.getGenerators().front())->getBall().centre.x,
                1e-11);

    // The big world is centred on the box of the unrounded balls, which the rounding moves by ~1e-8.
    std::list<BallGeneratorCore*> bigWorld;
    for (Generator* g : builder.getGenerators())
        if (static_cast<BallGeneratorCore*>(g)->getBallId() < 0)
            bigWorld.push_back(static_cast<BallGeneratorCore*>(g));
    ASSERT_EQ(4u, bigWorld.size());
    std::list<InputBall> rounded;
    for (const InputBall& b : input)
        rounded.push_back(inputBall(static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.z),
                                    static_cast<float>(b.r), b.id));
    const zq_Point3D mean = meanCentre(bigWorld);
    EXPECT_LT(mean.distance(boxOf(input).getCenter()), 1e-12);
    EXPECT_GT(mean.distance(boxOf(rounded).getCenter()), 1e-10);
}

TEST(IncrementalBigWorld, TakesItsIdsBelowTheInputsAndSurroundsTheBoxAsARegularTetrahedron)
{
    const std::list<InputBall> input = {inputBall(0, 0, 0, 1.0, 5), inputBall(4, 1, 0, 1.5, 7),
                                        inputBall(1, 3, 2, 0.5, 9)};
    TOI_VoronoiDiagram3D builder;
    std::list<BallGeneratorCore*> bigWorld;
    builder.createBigWorld(input, bigWorld);
    ASSERT_EQ(4u, bigWorld.size());
    const BoundingBox3D box = boxOf(input);
    const zq_Point3D centre = box.getCenter();
    const double expectedDistance = 2.5 * box.getDiagonalLength() + 1.5;
    int id = 1;
    std::vector<zq_Point3D> directions;
    for (const BallGeneratorCore* g : bigWorld) {
        EXPECT_EQ(id++, g->getBallId());
        EXPECT_EQ(1.5, g->getBall().radius);
        EXPECT_NEAR(expectedDistance, g->getBall().centre.distance(centre), 1e-12 * expectedDistance);
        EXPECT_EQ(nullptr, g->getUserData());
        directions.push_back((g->getBall().centre - centre) / expectedDistance);
    }
    EXPECT_LT(meanCentre(bigWorld).distance(centre), 1e-12 * expectedDistance);
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j)
            EXPECT_NEAR(-1.0 / 3.0, dotProduct(directions[i], directions[j]), 1e-12);
    EXPECT_NEAR(1.0, directions[0].z, 1e-15);

    builder.buildInitialTopology(bigWorld);
    std::vector<int> cellIds;
    for (const PCell* cell : builder.getEntityStore().getCells())
        cellIds.push_back(cell->getId());
    EXPECT_EQ(std::vector<int>({-4, -3, -2, -1, 0}), cellIds);
    EXPECT_EQ(nullptr, dynamic_cast<const VCellCore*>(builder.getEntityStore().getCells().front())->getGenerator());
}

TEST(IncrementalConstructByTOI, InsertsTheLargestBallFirstAndOfEqualRadiiTheOneWithTheLargerX)
{
    const std::list<InputBall> input = {inputBall(0, 0, 0, 1.0, 0), inputBall(3, 0, 0, 2.0, 1),
                                        inputBall(6, 0, 1, 2.0, 2), inputBall(1, 5, 0, 1.5, 3),
                                        inputBall(6, 2, 5, 2.0, 4), inputBall(-4, 1, 1, 1.5, 5)};
    TOI_VoronoiDiagram3D builder;
    ASSERT_TRUE(builder.constructByTOI(input));
    // The cells are made in insertion order after the five start cells.
    std::vector<int> order;
    int position = 0;
    for (const PCell* cell : builder.getEntityStore().getCells())
        if (position++ >= 5)
            order.push_back(generatorOf(cell)->getBallId());
    EXPECT_EQ(std::vector<int>({4, 2, 1, 3, 5, 0}), order);
    EXPECT_EQ(input.size() + 4, builder.getGenerators().size());
    EXPECT_EQ(static_cast<int>(input.size()) + 5, builder.getEntityStore().countCells());
    EXPECT_EQ(0, countDeletedEntities(builder));
}

// Two large balls and, on the face between them, a small ball that reaches into no vertex sphere and
// cuts no edge: it becomes a lens cell, whose id is its ball's (0, while the next free cell id is 3).
// A fourth ball then cuts the lens's closed edge twice.
TEST(IncrementalLensCell, ABallOnOneFaceGetsTwoFacesAroundAClosedEdgeAndItsOwnId)
{
    const std::vector<Sphere> balls = {Sphere(0, 0, 0, 0.3), Sphere(-5, 0, 0, 4), Sphere(5, 0, 0, 4),
                                       Sphere(0, 1.4, 0, 0.1)};
    CheckedBuild build(balls, 2);
    ASSERT_EQ(0, build.failures) << build.firstFault;
    const LiveCounts before = liveCounts(build.builder);
    ASSERT_TRUE(build.insertNext()) << build.firstFault;
    const LiveCounts after = liveCounts(build.builder);
    EXPECT_EQ(before.cells + 1, after.cells);
    EXPECT_EQ(before.faces + 2, after.faces);
    EXPECT_EQ(before.edges + 1, after.edges);
    EXPECT_EQ(before.partialEdges + 3, after.partialEdges);
    EXPECT_EQ(before.loops + 3, after.loops);
    EXPECT_EQ(before.vertices, after.vertices);

    const PCell* lens = build.builder.getEntityStore().getCells().back();
    EXPECT_EQ(0, lens->getId());
    EXPECT_EQ(0, generatorOf(lens)->getBallId());
    ASSERT_EQ(2u, lens->getFaceList().size());
    for (const PFace* face : lens->getFaceList()) {
        ASSERT_NE(nullptr, face->getOuterLoop());
        EXPECT_EQ(1, loopLength(face->getOuterLoop()));
        EXPECT_TRUE(face->getOuterLoop()->getFirstPartialEdge()->getEdge()->isClosed());
        const PCell* other = face->getFirstCell() == lens ? face->getSecondCell() : face->getFirstCell();
        EXPECT_GE(generatorOf(other)->getBallId(), 1);
        EXPECT_LE(generatorOf(other)->getBallId(), 2);
    }

    ASSERT_TRUE(build.insertNext()) << build.firstFault;
    build.builder.purgeDeleted();
    const std::vector<Sphere> all = ballsOfGenerators(build.builder);
    EXPECT_EQ("", checkEveryVertexSphere(build.builder, all));
    const std::vector<Sphere> bigWorld = bigWorldBalls(build.builder);
    std::set<BallQuadruple> expected;
    for (const auto& entry : findEmptyTangentSpheres(balls))
        if (!reachesIntoSphere(entry.second, bigWorld))
            expected.insert(entry.first);
    std::set<BallQuadruple> built;
    for (const PVertex* p : build.builder.getEntityStore().getVertices()) {
        std::list<VCellCore*> cells;
        dynamic_cast<const VVertexCore*>(p)->getIncidentCells(cells);
        std::vector<int> ids;
        for (const VCellCore* cell : cells)
            if (generatorOf(cell) != nullptr && generatorOf(cell)->getBallId() >= 0)
                ids.push_back(generatorOf(cell)->getBallId());
        if (ids.size() == 4)
            built.insert(sortedQuadruple(ids[0], ids[1], ids[2], ids[3]));
    }
    EXPECT_EQ(expected, built);
    EXPECT_FALSE(built.empty());
}

// A tiny ball at the centre of a vertex's sphere, in conflict with that vertex alone: four new vertices
// (one on each edge of the vertex), and the new cell has four triangular faces, one with each cell of
// the vertex.
TEST(IncrementalSingleRedVertex, GivesANewCellOfFourTriangularFaces)
{
    const std::vector<Sphere> balls = randomBalls(3, 14, 6.0, 0.5, 2.0);
    // Balls at the centres of vertex spheres, small enough to reach into no other vertex's sphere, and
    // for which the brute force over all balls (big world included) finds exactly four empty spheres
    // tangent to the new ball: the ball is in conflict with that vertex alone.
    std::vector<Sphere> probes;
    {
        CheckedBuild build(balls);
        ASSERT_EQ(0, build.failures) << build.firstFault;
        std::vector<Sphere> all = balls;
        const std::vector<Sphere> bigWorld = bigWorldBalls(build.builder);
        all.insert(all.end(), bigWorld.begin(), bigWorld.end());
        for (const PVertex* p : build.builder.getEntityStore().getVertices()) {
            const VVertexCore* v = dynamic_cast<const VVertexCore*>(p);
            const Sphere& sphere = v->getTangentSphere();
            if (v->isDeleted() || sphere.radius >= DBL_MAX)
                continue;
            double clearance = sphere.radius;
            for (const PVertex* q : build.builder.getEntityStore().getVertices()) {
                const Sphere& other = dynamic_cast<const VVertexCore*>(q)->getTangentSphere();
                if (q != p && !q->isDeleted() && other.radius < DBL_MAX)
                    clearance = std::min(clearance, sphere.centre.distance(other.centre) - other.radius);
            }
            if (clearance <= 1e-6)
                continue;
            const Sphere probe(sphere.centre, std::min(1e-3, 0.5 * clearance));
            all.push_back(probe);
            const int probeIndex = static_cast<int>(all.size()) - 1;
            int touching = 0;
            for (const auto& entry : findEmptyTangentSpheres(all))
                touching += entry.first[3] == probeIndex ? 1 : 0;
            all.pop_back();
            if (touching == 4)
                probes.push_back(probe);
        }
    }
    ASSERT_GE(probes.size(), 3u);
    for (std::size_t k = 0; k < probes.size(); ++k) {
        SCOPED_TRACE("probe " + std::to_string(k));
        CheckedBuild build(balls);
        const VVertexCore* red = nullptr;
        for (const PVertex* p : build.builder.getEntityStore().getVertices())
            if (!p->isDeleted() && dynamic_cast<const VVertexCore*>(p)->getTangentSphere().centre == probes[k].centre)
                red = dynamic_cast<const VVertexCore*>(p);
        ASSERT_NE(nullptr, red);
        std::list<VCellCore*> cellsOfVertex;
        red->getIncidentCells(cellsOfVertex);
        const LiveCounts before = liveCounts(build.builder);
        const int id = static_cast<int>(balls.size());
        ASSERT_TRUE(build.insert(probes[k], id)) << build.firstFault;
        const LiveCounts after = liveCounts(build.builder);
        EXPECT_EQ(before.vertices + 3, after.vertices);
        EXPECT_EQ(before.edges + 6, after.edges);
        EXPECT_EQ(before.faces + 4, after.faces);
        EXPECT_EQ(before.cells + 1, after.cells);
        const PCell* n = build.builder.getEntityStore().getCells().back();
        EXPECT_EQ(id, n->getId());
        ASSERT_EQ(4u, n->getFaceList().size());
        std::set<const PCell*> neighbours;
        for (const PFace* face : n->getFaceList()) {
            EXPECT_EQ(n, face->getSecondCell());
            EXPECT_TRUE(face->getInnerLoopList().empty());
            EXPECT_EQ(3, loopLength(face->getOuterLoop()));
            neighbours.insert(face->getFirstCell());
        }
        EXPECT_EQ(std::set<const PCell*>(cellsOfVertex.begin(), cellsOfVertex.end()), neighbours);
        EXPECT_EQ("", checkEveryVertexSphere(build.builder, ballsOfGenerators(build.builder)));
    }
}

// Dense random balls, inserted one at a time: some insertion cuts a face by two new edges (the second
// inside the half that survived the first), and the diagram stays valid with empty vertex spheres.
TEST(IncrementalFacesCutTwice, OccurAndLeaveAValidDiagram)
{
    int facesCutTwice = 0;
    for (unsigned seed = 1; seed <= 10 && facesCutTwice == 0; ++seed) {
        const std::vector<Sphere> balls = randomBalls(seed, 30, 6.0, 0.3, 2.0);
        CheckedBuild build(balls, 0);
        while (build.insertNext())
            facesCutTwice += countFacesCutTwice(build.builder, build.builder.getEntityStore().getCells().back());
        ASSERT_EQ(0, build.failures) << build.firstFault;
        EXPECT_EQ("", checkEveryVertexSphere(build.builder, ballsOfGenerators(build.builder)));
    }
    EXPECT_GT(facesCutTwice, 0);
    std::cout << facesCutTwice << " faces cut by two new edges" << std::endl;
}

// The store is purged after every 10,000th insertion: with 10,000 balls nothing deleted is left at the
// end of the insertions, with 10,001 the last insertion's deleted entities are. Most balls lie inside
// the first and are set aside, which keeps the test short.
TEST(IncrementalPurge, FollowsEveryTenThousandthInsertion)
{
    for (int count : {10000, 10001}) {
        SCOPED_TRACE(count);
        TOI_VoronoiDiagram3D builder;
        std::list<InputBall> input = {inputBall(0, 0, 0, 10, 0), inputBall(15, 0, 0, 0.375, 1)};
        if (count > 10000)
            input.push_back(inputBall(0, 15, 0, 0.25, 2));
        for (int i = static_cast<int>(input.size()); i < count; ++i)
            input.push_back(inputBall((i % 16) * 0.25, (i / 16 % 16) * 0.25, (i / 256) * 0.125, 0.5, i));
        for (const InputBall& b : input) {
            BallGeneratorCore* generator = static_cast<BallGeneratorCore*>(builder.createGenerator());
            generator->setBall(Sphere(b.x, b.y, b.z, b.r));
            generator->setBallId(b.id);
        }
        builder.sortGenerators();
        std::list<BallGeneratorCore*> bigWorld;
        builder.createBigWorld(input, bigWorld);
        builder.buildInitialTopology(bigWorld);
        ASSERT_TRUE(builder.insertAllBalls());
        EXPECT_EQ(9998, builder.countSetAsideBalls());
        if (count == 10000)
            EXPECT_EQ(0, countDeletedEntities(builder));
        else
            EXPECT_GT(countDeletedEntities(builder), 0);
    }
}

namespace {

// The vertices of four balls as (balls, centre and radius), sorted.
std::vector<std::pair<BallQuadruple, std::array<double, 4>>> sortedFiniteVertices(const BallSetVoronoiDiagramCore& core)
{
    std::vector<std::pair<BallQuadruple, std::array<double, 4>>> vertices;
    for (const TracedVertex& v : finiteVertices(core)) {
        const Sphere& s = v.sphere;
        vertices.push_back({v.balls, {s.centre.x, s.centre.y, s.centre.z, s.radius}});
    }
    std::sort(vertices.begin(), vertices.end());
    return vertices;
}

}  // namespace

// The entities purged after the 10,000th insertion give their memory to those of the insertions after
// it: the diagram is the same to the last bit as the one built without a purge. 150 balls go in before
// 9,849 balls that a large ball holds (set aside), 60 smaller ones after them and the purge.
TEST(IncrementalPurge, InsertionsAfterItMakeTheSameDiagramAsWithoutIt)
{
    std::vector<Sphere> balls = {Sphere(0, 0, 0, 10)};
    for (const auto& group : {randomBalls(16, 150, 10, 0.6, 1.0), randomBalls(17, 60, 10, 0.3, 0.45)}) {
        for (const Sphere& b : group)
            balls.push_back(Sphere(b.centre.x + 20, b.centre.y - 5, b.centre.z - 5, b.radius));
    }
    const std::size_t inserted = balls.size();
    for (int i = 0; balls.size() < 10060; ++i)
        balls.push_back(Sphere((i % 22) * 0.25 - 2.7, (i / 22 % 22) * 0.25 - 2.7, (i / 484) * 0.25 - 2.7, 0.5));

    BallSetVoronoiDiagramCore withPurge;
    ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK, constructIncrementally(balls, withPurge));
    const TopologyCheck check = validate(withPurge);
    EXPECT_TRUE(check.valid) << check.firstFault;

    BallSetVoronoiDiagramCore withoutPurge;
    ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK,
              constructIncrementally(std::vector<Sphere>(balls.begin(), balls.begin() + inserted), withoutPurge));
    EXPECT_EQ(static_cast<int>(balls.size() - inserted) + withoutPurge.getSetAsideBallCount(),
              withPurge.getSetAsideBallCount());
    const auto expected = sortedFiniteVertices(withoutPurge);
    EXPECT_GT(expected.size(), 500u);
    EXPECT_TRUE(expected == sortedFiniteVertices(withPurge));
}

namespace {

// Builds the balls through the core and expects a valid diagram whose vertices are the brute force's
// empty spheres, big-world balls included, and whose edges hold no ball.
void expectBuiltThroughTheCore(const std::vector<Sphere>& balls)
{
    BallSetVoronoiDiagramCore core;
    ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK, constructIncrementally(balls, core));
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
    std::vector<Sphere> all;
    std::vector<int> ids;
    for (const Generator* g : core.getGenerators()) {
        all.push_back(dynamic_cast<const BallGeneratorCore*>(g)->getBall());
        ids.push_back(dynamic_cast<const BallGeneratorCore*>(g)->getBallId());
    }
    EXPECT_EQ("", checkEveryVertexSphere(core, all));
    EXPECT_EQ("", checkEveryEdgeSample(core, all));
    EXPECT_EQ("", checkClosedEdgesLieInTheirFaces(core));
    std::multiset<BallQuadruple> expected;
    for (const auto& entry : findEmptyTangentSpheres(all))
        expected.insert(
            sortedQuadruple(ids[entry.first[0]], ids[entry.first[1]], ids[entry.first[2]], ids[entry.first[3]]));
    std::multiset<BallQuadruple> built;
    for (const PVertex* p : core.getEntityStore().getVertices()) {
        const VVertexCore* v = dynamic_cast<const VVertexCore*>(p);
        if (v->getTangentSphere().radius >= DBL_MAX)
            continue;
        std::list<VCellCore*> cells;
        v->getIncidentCells(cells);
        std::vector<int> q;
        for (const VCellCore* cell : cells)
            q.push_back(generatorOf(cell)->getBallId());
        built.insert(sortedQuadruple(q[0], q[1], q[2], q[3]));
    }
    EXPECT_EQ(expected, built);
}

} // namespace

namespace {

// Builds the balls through the core: either the brute force's diagram (expectBuiltThroughTheCore) or a
// clean failure of one insertion that leaves the core empty.
void expectBuiltOrFailedCleanly(const std::vector<Sphere>& balls)
{
    BallSetVoronoiDiagramCore core;
    const int state = constructIncrementally(balls, core);
    if (state == BallSetVoronoiDiagramCore::CONSTRUCTION_OK) {
        expectBuiltThroughTheCore(balls);
        return;
    }
    EXPECT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_INSERTION_FAILED, state);
    EXPECT_EQ(1, core.getFailedInsertionCount());
    EXPECT_TRUE(core.getGenerators().empty());
    EXPECT_EQ(0, core.getEntityStore().countCells());
}

} // namespace

// Random sets where a ball crosses an edge between a vertex in conflict and a kept one only off the edge
// (its spheres tangent to the edge's three balls lie on the rest of their conic): a vertex of the new
// cell there is no vertex of the diagram, and the diagram was handed on with vertices whose spheres hold
// part of another ball. The construction builds the brute force's diagram or fails cleanly.
TEST(IncrementalCrossingsOffTheirEdge, BuildTheBruteForceDiagramOrFailCleanly)
{
    const std::vector<Sphere> sets[] = {randomBalls(12825, 14, 2.5, 0.5, 2.0), randomBalls(8486, 14, 2.5, 0.1, 3.0),
                                        randomBalls(14575, 14, 2.5, 0.1, 3.0)};
    for (const std::vector<Sphere>& balls : sets) {
        SCOPED_TRACE(&balls - sets);
        expectBuiltOrFailedCleanly(balls);
    }
}

// A dense set of mixed radii where two cells share two faces, each bounded by an edge of one conic
// between vertices of the same balls: a ball that meets no vertex cuts twice the edge that no face around
// its red region holds, and the diagram was handed on without the two vertices there; then the insertion
// failed cleanly. The two faces were one, split by an earlier ball that left the loop around the big
// world on the wrong part: the construction builds the brute force's diagram.
TEST(IncrementalEdgesCutTwiceOutOfReach, BuildTheBruteForceDiagram)
{
    expectBuiltThroughTheCore(randomBalls(28521, 14, 2.5, 0.1, 3.0));
}

// Random sets where one conic of the new ball and two others carries several edges of the new cell, and
// their vertices were joined the wrong way round: every vertex was right, but an edge ran along a part of
// the conic where another ball is nearer (in set 9859 not at the middle of its arc; in the dense set
// 12004 a lens then went with the wrong part of a face). The cut vertices of such a face are paired along
// the conic, and the construction (single precision) builds the brute force's diagram, edges sampled.
TEST(IncrementalEdgesOfOneConic, BuildTheBruteForceDiagram)
{
    const std::vector<Sphere> sets[] = {randomBalls(520, 14, 2.5, 0.1, 3.0), randomBalls(9859, 14, 2.5, 0.1, 3.0),
                                        randomBalls(12004, 14, 2.5, 0.5, 2.0), randomBalls(182, 30, 4.0, 0.05, 2.5),
                                        randomBalls(1969, 30, 6.0, 0.5, 2.0)};
    for (const std::vector<Sphere>& balls : sets) {
        SCOPED_TRACE(&balls - sets);
        expectBuiltThroughTheCore(balls);
    }
}

// Dense random balls where some ball meets no vertex and cuts no edge, and the cell that locates it
// shares two faces with the neighbour whose closed curve of spheres tangent to both balls and the new one
// is empty: the lens goes into the face that holds that curve (such balls were deferred as reaching
// beyond one face and made the construction fail). A ball that does reach beyond one face when its turn
// comes is inserted after the others. The diagram is the brute force's, big-world balls included.
TEST(IncrementalDeferredBalls, AreInsertedAfterTheOthersAndLensesGoIntoTheFaceThatHoldsThem)
{
    for (unsigned seed : {825u, 1137u, 2019u}) {
        SCOPED_TRACE(seed);
        expectBuiltThroughTheCore(randomBalls(seed, 14, 2.5, 0.5, 2.0));
    }
}

// A ball whose own cell is a lens and that reaches into the sphere of a vertex of a neighbouring cell
// would leave that vertex behind as a lens of its own: it is deferred, and once the others are in it
// meets a vertex of its cell (the few balls of dense random sets that showed it).
TEST(IncrementalDeferredBalls, ALensThatReachesAVertexOfANeighbourWaitsForTheOthers)
{
    const std::vector<std::vector<Sphere>> sets = {
        {Sphere(1.8363461764243092, 2.341484449210685, 2.0731546114184232, 1.0856822701124609),
         Sphere(1.1038932407003657, 1.1722529401007677, 0.98726642027851907, 1.9193087958767985),
         Sphere(2.3721461126590384, 1.8592565933748237, 0.068612682082628301, 1.2399938613017554),
         Sphere(1.538701390331652, 1.5517309498335692, 0.62018108688395568, 1.2772149843886438)},
        {Sphere(0.83747425096026462, 0.38804511148665455, 1.3091062440444601, 1.1711169333707259),
         Sphere(0.73874296264010897, 1.6507674314447374, 2.3636597860487467, 1.7577238398532151),
         Sphere(2.3804142916084077, 0.54102745000226804, 1.5238366916523014, 1.9623935485860646),
         Sphere(0.38411606032529438, 1.2935006327881091, 1.1886015372922927, 0.97820976660909709),
         Sphere(1.7554567582000515, 0.46831827520242375, 1.4436393698070957, 1.3490701969522578)},
        {Sphere(0.739290075203617, 2.254156890332339, 0.04789520542976592, 0.65895675316656854),
         Sphere(1.407218928040106, 0.30529363163771889, 0.12402889827629052, 1.0020609058452099),
         Sphere(1.2430200775968225, 0.50920254769468776, 0.049781230262636519, 0.92222992391162939),
         Sphere(0.12795610174646391, 0.39430119655967433, 1.2155097355101048, 1.260760811076971),
         Sphere(2.1504092893489228, 0.068770834153819071, 0.60769756773759931, 1.8758911230089461)},
    };
    for (std::size_t i = 0; i < sets.size(); ++i) {
        SCOPED_TRACE(i);
        expectBuiltThroughTheCore(sets[i]);
    }
}

// Conflict regions that looked unbuildable because a lens of an earlier ball had been put into the wrong
// one of two faces that its two cells share (the few balls of dense random sets that showed them): a ball
// that starts on the closed edge of the lens seemed to reach a vertex that neither an edge nor a face
// joins to the red region (its cell a tube through another cell), and a vertex in conflict seemed to
// close two faces at once. With each lens in the face that holds it, both build the brute force's diagram.
TEST(IncrementalConflictRegionsBesideALens, BuildTheBruteForceDiagram)
{
    struct Case {
        const char* name;
        std::vector<Sphere> balls;
    };
    const Case cases[] = {
        {"a ball starting on the closed edge of a lens",
         {Sphere(2.0038054193350732, 1.3931823591495609, 0.093057600579543653, 1.0569239508225954),
          Sphere(1.8703433642571698, 1.8916293017435541, 1.2494580628196217, 1.3092722503892136),
          Sphere(0.74869934728222876, 2.2900205751600131, 0.96295759940390924, 1.1139293863112902),
          Sphere(0.48364921296807417, 1.5355440310528201, 1.7932829658915339, 1.4823052393436185),
          Sphere(1.9130538440553653, 2.1199001731823408, 1.9249308345818013, 1.9299502641985948),
          Sphere(0.14877233631333722, 0.9643212739469762, 0.28745783937311226, 1.9534753235993376)}},
        {"a vertex in conflict beside a lens",
         {Sphere(1.343427427611805, 0.85035211959550783, 1.278086849325613, 1.7490914861920475),
          Sphere(0.15249115234587651, 0.88498922683823955, 1.8883555450776159, 1.6288667902601888),
          Sphere(1.5892533017506159, 1.2399547131467656, 0.93736006452423759, 1.537070033858922),
          Sphere(0.51871181222577456, 1.6651083492740839, 1.457562625646744, 1.2878635436899406),
          Sphere(0.24918967153879623, 1.8272182860308661, 1.2701056544768654, 1.6466805434989182),
          Sphere(0.44485767343002958, 1.4715823530340568, 0.9864415445594501, 1.2736741803903475),
          Sphere(0.55886838869685684, 0.66233937638563156, 0.17600255012019092, 0.92859957686447592)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectBuiltThroughTheCore(c.balls);
    }
}
