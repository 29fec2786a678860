// The Voronoi diagram derived from a quasi-triangulation: entity counts and ids, vertex edges dual to the
// faces opposite the cell's vertices, one cell without generator, symmetric duals, a sound topology, the
// same diagram as the traced one it came from, and a clean failure on inconsistent quasi-triangulations.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "support/BallSetFixtures.h"
#include "support/QuasiTriangulationOfBalls.h"
#include "support/VoronoiDiagramFingerprint.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

using namespace Q::CoreTier;

namespace {

// One set of balls to run every parameterised test on. The name becomes part of the test name, so
// it must be unique and hold only letters, digits and underscores, as GoogleTest demands.
struct DualCase {
    const char* name;
    std::vector<Sphere> balls;
};

// The gate fixture with a ball hidden inside one of its large balls (a ball without a Voronoi cell).
std::vector<Sphere> gateBallsWithAHiddenBall()
{
    std::vector<Sphere> balls = gateBalls();
    // The ball is appended last so that the gate balls keep their places in the list; the check
    // for ball 7 in IsTheTracedDiagramAgain depends on this position.
    balls.push_back(Sphere(-6.0, 0.5, 0.0, 1.0));
    return balls;
}

// IsTheTracedDiagramAgain looks at the names: the prefix gate turns on the check for a second
// ring, and gate_with_hidden_ball the one for a cell without faces. Renaming a case can silently
// switch these checks off.
std::vector<DualCase> dualCases()
{
    return {{"gate", gateBalls()},
            {"gate_with_hidden_ball", gateBallsWithAHiddenBall()},
            {"random40", randomBalls(3u, 40, 10.0, 0.8, 2.0)},
            {"random90", randomBalls(77u, 90, 14.0, 0.5, 2.2)},
            {"equal70", randomBalls(4242u, 70, 13.0, 1.0, 1.0)}};
}

// A traced diagram of the case's balls and its quasi-triangulation, each generator of which carries the
// address of an entry of `userData` as user data.
class TracedCase {
public:
    // The vector gets its final size before the addresses of its entries are handed out, and it
    // must not be resized afterwards, or the user data of the generators would dangle.
    explicit TracedCase(const std::vector<Sphere>& balls) : userData(balls.size())
    {
        // A failed construction is only recorded in state, so whoever creates a TracedCase has to
        // check state before using the quasi-triangulation.
        state = buildQuasiTriangulationOfBalls(balls, traced, qt);
        int i = 0;
        for (Generator* generator : qt.getGeneratorList()) {
            // The cast to a reference throws std::bad_cast on a generator of another type instead
            // of yielding a null pointer. The modulo keeps the index in range should there be more
            // generators than balls.
            dynamic_cast<BallGeneratorCore&>(*generator).setUserData(&userData[i++ % userData.size()]);
        }
    }
    // Only the addresses of the entries matter, as marks that can be recognised in the copied
    // generators; the numbers themselves are not read.
    std::vector<int> userData;
    BallSetVoronoiDiagramCore traced;
    QuasiTriangulationCore qt;
    int state = BallSetVoronoiDiagramCore::CONSTRUCTION_NOT_BUILT;
};

// Builds the traced case anew for each test. This happens in SetUp and not in a constructor
// because ASSERT_EQ needs a function that returns void, and a fatal failure in SetUp keeps the
// test body from running on a broken case.
class VoronoiDualOfQuasiTriangulation : public ::testing::TestWithParam<DualCase> {
protected:
    void SetUp() override
    {
        traced.reset(new TracedCase(GetParam().balls));
        ASSERT_EQ(traced->state, BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    }
    std::unique_ptr<TracedCase> traced;
};

// Compares without tolerance, since the spheres checked with it are expected to be handed over
// unchanged, not computed again.
bool sameSphere(const Sphere& a, const Sphere& b)
{
    return a.centre.x == b.centre.x && a.centre.y == b.centre.y && a.centre.z == b.centre.z && a.radius == b.radius;
}

// Counts the rings of faces around all edges, which is the number of loops the dual must have. The
// first ring of an edge is implied and only further ones are listed, so an edge with one further
// start face counts as 2.
int countRings(const QuasiTriangulationCore& qt)
{
    int rings = 0;
    for (const DEdge* edge : qt.getEntityStore().getEdges()) {
        rings += 1 + static_cast<int>(edge->getFurtherRingStartFaces().size());
    }
    return rings;
}

}  // namespace

TEST_P(VoronoiDualOfQuasiTriangulation, HasOneEntityPerSimplexWithTheIdsOfTheSimplexes)
{
    const QuasiTriangulationCore& qt = traced->qt;
    BallSetVoronoiDiagramCore dual;
    ASSERT_TRUE(dual.convertFromQuasiTriangulation(qt));
    const TriangulationEntityStore& simplexes = qt.getEntityStore();
    const VDEntityStore& store = dual.getEntityStore();
    const int faceCount = simplexes.getFaceCount();

    EXPECT_EQ(store.countVertices(), simplexes.getCellCount());
    EXPECT_EQ(store.countEdges(), faceCount);
    // A triangle has three edges, and each of them gives one partial edge of the dual Voronoi
    // edge: 10 triangles make 30 partial edges.
    EXPECT_EQ(store.countPartialEdges(), 3 * faceCount);
    EXPECT_EQ(store.countFaces(), simplexes.getEdgeCount());
    EXPECT_EQ(store.countCells(), simplexes.getVertexCount());
    // Loops are counted per ring and not per edge, because an edge with two rings becomes one
    // Voronoi face with two loops.
    EXPECT_EQ(store.countLoops(), countRings(qt));
    int expectedId = 0;
    // Partial edges have no simplex of their own from which to take an id, so they are numbered
    // from 0 in list order.
    for (const PPartialEdge* partialEdge : store.getPartialEdges()) {
        EXPECT_EQ(partialEdge->getId(), expectedId++);
    }
    // Both lists are walked in step, so this checks the order of the entities as well as their
    // ids. The same holds for the faces and edges below.
    auto cell = simplexes.getCells().begin();
    for (const PVertex* vertex : store.getVertices()) {
        EXPECT_EQ(vertex->getId(), (*cell++)->getId());
    }
    auto face = simplexes.getFaces().begin();
    for (const PEdge* edge : store.getEdges()) {
        EXPECT_EQ(edge->getId(), (*face++)->getId());
    }

    const TopologyCheck check = validate(dual, DiagramShape::Complete);
    EXPECT_TRUE(check.valid) << check.firstFault;
}

TEST_P(VoronoiDualOfQuasiTriangulation, VertexEdgeIIsDualToTheFaceOppositeVertexI)
{
    BallSetVoronoiDiagramCore dual;
    ASSERT_TRUE(dual.convertFromQuasiTriangulation(traced->qt));
    for (const PVertex* vertex : dual.getEntityStore().getVertices()) {
        const DCell* cell = vertex->getDual();
        ASSERT_NE(cell, nullptr);
        // This has to be a fatal check: the loop below uses the position in the list as a face
        // slot of the cell, and a longer list would ask for a slot that a tetrahedron does not
        // have.
        ASSERT_EQ(vertex->getEdgeList().size(), 4u);
        int slot = 0;
        for (const PEdge* edge : vertex->getEdgeList()) {
            EXPECT_EQ(edge->getDual(), cell->getFace(slot)) << "vertex " << vertex->getId() << " edge " << slot;
            // The edge may run towards the vertex or away from it; only its slot is fixed, not its
            // direction.
            EXPECT_TRUE(edge->getStartVertex() == vertex || edge->getEndVertex() == vertex);
            ++slot;
        }
    }
    // Partial edge k of an edge lies on the face dual to edge k of the edge's triangle.
    for (const PEdge* edge : dual.getEntityStore().getEdges()) {
        // The walk begins at the partial edge stored in the edge, which must therefore be the one
        // for slot 0. Each step around the edge has to reach the next slot, and the step after the
        // last slot must lead back to the start.
        const PPartialEdge* partialEdge = edge->getPartialEdge();
        for (int k = 0; k < DFace::EDGE_SLOTS; ++k, partialEdge = partialEdge->getNextAroundEdge()) {
            EXPECT_EQ(partialEdge->getLoop()->getFace()->getDual(), edge->getDual()->getEdge(k));
            // The flag that tells how the triangle uses its edge k is carried over as the
            // orientation of partial edge k.
            EXPECT_EQ(partialEdge->getOrientation(), edge->getDual()->getFlag(k));
        }
        EXPECT_EQ(partialEdge, edge->getPartialEdge()) << "a ring of three partial edges";
    }
}

TEST_P(VoronoiDualOfQuasiTriangulation, OnlyTheCellOfTheVirtualVertexHasNoGenerator)
{
    BallSetVoronoiDiagramCore dual;
    ASSERT_TRUE(dual.convertFromQuasiTriangulation(traced->qt));
    int withoutGenerator = 0;
    for (const PCell* cell : dual.getEntityStore().getCells()) {
        const QTVertexCore* vertex = dynamic_cast<const QTVertexCore*>(cell->getDual());
        ASSERT_NE(vertex, nullptr);
        // A dynamic_cast of a null pointer gives null, so a cell without generator passes through
        // the cast and is handled by the branch below.
        const BallGeneratorCore* generator =
            dynamic_cast<const BallGeneratorCore*>(dynamic_cast<const VCellCore*>(cell)->getGenerator());
        const BallGeneratorCore* source = dynamic_cast<const BallGeneratorCore*>(vertex->getGenerator());
        if (generator == nullptr) {
            ++withoutGenerator;
            // A missing generator is accepted only if the vertex of the quasi-triangulation has
            // none either; otherwise the conversion has lost one.
            EXPECT_EQ(source, nullptr);
            continue;
        }
        ASSERT_NE(source, nullptr);
        EXPECT_NE(generator, source) << "the diagram owns generators of its own";
        EXPECT_TRUE(sameSphere(generator->getBall(), source->getBall()));
        // The user data pointer itself is shared with the source, although the generator that
        // holds it is a separate object.
        EXPECT_EQ(generator->getUserData(), source->getUserData());
        EXPECT_EQ(generator->getBallId(), source->getBallId());
        // The copy must point to the cell of the new diagram, not to the one its source belongs
        // to.
        EXPECT_EQ(generator->getCell(), cell);
    }
    EXPECT_EQ(withoutGenerator, 1);
    // Generators are compared in number too, since the loop above sees only those that a cell
    // refers to.
    EXPECT_EQ(dual.getGenerators().size(), traced->qt.getGeneratorList().size());
    EXPECT_EQ(dual.getSortedGenerators().size(), dual.getGenerators().size());
}

TEST_P(VoronoiDualOfQuasiTriangulation, DualLinksPointBothWays)
{
    const QuasiTriangulationCore& qt = traced->qt;
    BallSetVoronoiDiagramCore dual;
    // The conversion takes the quasi-triangulation as const and yet its simplexes refer to the new
    // diagram afterwards. Those links lead into dual, so they must not be followed once dual is
    // gone.
    ASSERT_TRUE(dual.convertFromQuasiTriangulation(qt));
    const VDEntityStore& store = dual.getEntityStore();
    for (const PCell* c : store.getCells()) {
        EXPECT_EQ(c->getDual()->getDual(), c);
    }
    for (const PFace* f : store.getFaces()) {
        EXPECT_EQ(f->getDual()->getDual(), f);
    }
    for (const PEdge* e : store.getEdges()) {
        EXPECT_EQ(e->getDual()->getDual(), e);
    }
    for (const PVertex* v : store.getVertices()) {
        EXPECT_EQ(v->getDual()->getDual(), v);
    }
    // The same round trip from the other side. The loops above start from Voronoi entities and
    // would not notice a simplex that was left without a partner.
    for (const DCell* c : qt.getEntityStore().getCells()) {
        EXPECT_EQ(c->getDual()->getDual(), c);
        EXPECT_TRUE(sameSphere(dynamic_cast<const VVertexCore*>(c->getDual())->getTangentSphere(),
                               dynamic_cast<const QTCellCore*>(c)->getTangentSphere()));
    }
    for (const DFace* f : qt.getEntityStore().getFaces()) {
        EXPECT_EQ(f->getDual()->getDual(), f);
    }
    for (const DEdge* e : qt.getEntityStore().getEdges()) {
        EXPECT_EQ(e->getDual()->getDual(), e);
    }
    for (const DVertex* v : qt.getEntityStore().getVertices()) {
        EXPECT_EQ(v->getDual()->getDual(), v);
    }
}

TEST_P(VoronoiDualOfQuasiTriangulation, IsTheTracedDiagramAgain)
{
    BallSetVoronoiDiagramCore dual;
    ASSERT_TRUE(dual.convertFromQuasiTriangulation(traced->qt));
    const VoronoiDiagramFingerprint::Fingerprint expected = VoronoiDiagramFingerprint::fingerprintOf(traced->traced);
    // Guards the comparison below: two diagrams without finite vertices could agree without
    // proving anything.
    EXPECT_GE(expected.finiteVertexSpheres.size(), 1u);
    const VoronoiDiagramFingerprint::Fingerprint actual = VoronoiDiagramFingerprint::fingerprintOf(dual);
    // The tolerance is 0.0 because the geometry went from the traced diagram into the
    // quasi-triangulation and back, and must come out with the same numbers.
    EXPECT_EQ(VoronoiDiagramFingerprint::differenceBetween(expected, actual, 0.0), "");
    // Comparing the first four characters matches both gate cases. There are more rings than edges
    // only if at least one edge has a further ring.
    if (std::string(GetParam().name).compare(0, 4, "gate") == 0) {
        EXPECT_GT(countRings(traced->qt), traced->qt.getEntityStore().getEdgeCount()) << "the gate edge has two rings";
    }
    if (std::string(GetParam().name) == "gate_with_hidden_ball") {
        EXPECT_EQ(expected.cells.count({7, 0}), 1u) << "ball 7 has a cell without faces";
    }
}

TEST_P(VoronoiDualOfQuasiTriangulation, StepTimesAreSecondsOfTheDualBuild)
{
    BallSetVoronoiDiagramCore dual;
    ASSERT_TRUE(dual.convertFromQuasiTriangulation(traced->qt));
    const std::vector<double>& steps = dual.getStepTimes();
    ASSERT_EQ(steps.size(), static_cast<std::size_t>(BallSetVoronoiDiagramCore::STEP_COUNT));
    using Core = BallSetVoronoiDiagramCore;
    // Exact equality of doubles is right here: the total has to be the sum of the two steps, and a
    // separately measured time would differ in the last digits.
    EXPECT_EQ(steps[Core::STEP_TOTAL], steps[Core::STEP_DUAL_OF_QT] + steps[Core::STEP_SORT_GENERATORS]);
    // Tracing and transfer do not take part in this conversion, so their entries must stay at
    // exactly zero.
    EXPECT_EQ(steps[BallSetVoronoiDiagramCore::STEP_EDGE_TRACING], 0.0);
    EXPECT_EQ(steps[BallSetVoronoiDiagramCore::STEP_TRANSFER], 0.0);
    const std::vector<double>& dualSteps = dual.getDualBuildStepTimes();
    ASSERT_EQ(dualSteps.size(), static_cast<std::size_t>(BallSetVoronoiDiagramCore::DUAL_STEP_COUNT));
    EXPECT_EQ(dualSteps[0], 0.0);
    EXPECT_EQ(dualSteps[1], 0.0);
    for (double seconds : dualSteps) {
        EXPECT_GE(seconds, 0.0);
        // The generous limit catches a wrong unit: a step of 100 ms must read 0.1, while a value
        // in milliseconds would read 100.
        EXPECT_LT(seconds, 60.0) << "seconds, not milliseconds";
    }
}

INSTANTIATE_TEST_SUITE_P(BallSets, VoronoiDualOfQuasiTriangulation, ::testing::ValuesIn(dualCases()),
                         [](const ::testing::TestParamInfo<DualCase>& info) { return std::string(info.param.name); });

namespace {

// One way of breaking a consistent quasi-triangulation.
struct Damage {
    // All damages run inside one test, so this name is what tells in a failure message which of
    // them was at work.
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything and have to
    // find their target through qt.
    void (*apply)(QuasiTriangulationCore& qt);
};

// Returns the first face with a cell on both sides, so that taking one away really changes
// something. The result is null if there is none, and the table entries use it unchecked, so the
// balls must give at least one such face.
DFace* someFaceWithCells(QuasiTriangulationCore& qt)
{
    for (DFace* face : qt.getEntityStore().getFaces()) {
        if (face->getFirstCell() != nullptr && face->getSecondCell() != nullptr) {
            return face;
        }
    }
    return nullptr;
}

DEdge* someEdge(QuasiTriangulationCore& qt) { return qt.getEntityStore().getEdges().front(); }

// Each entry makes a single change and leaves the links that point the other way alone. A face
// that loses its cell, for instance, is still listed by that cell, and this contradiction is what
// the conversion has to notice.
const Damage DAMAGES[] = {
    {"face loses one cell", [](QuasiTriangulationCore& qt) { someFaceWithCells(qt)->setSecondCell(nullptr); }},
    {"face slot holds a foreign edge",
     [](QuasiTriangulationCore& qt) {
         DFace* face = someFaceWithCells(qt);
         // If slot 0 already holds the first edge of the store, the last edge is used, so that
         // slot 1 does not get the same edge as slot 0.
         face->setEdge(1, face->getEdge(0) == someEdge(qt) ? qt.getEntityStore().getEdges().back() : someEdge(qt));
     }},
    {"face slot empty", [](QuasiTriangulationCore& qt) { someFaceWithCells(qt)->setEdge(2, nullptr); }},
    {"cell slot holds another cell's face",
     [](QuasiTriangulationCore& qt) {
         DCell* first = qt.getEntityStore().getCells().front();
         DCell* last = qt.getEntityStore().getCells().back();
         // The two cells might share the face in slot 0, and writing it again would change
         // nothing. In that case the face from slot 1 is taken.
         first->setFace(0, last->getFace(0) == first->getFace(0) ? last->getFace(1) : last->getFace(0));
     }},
    {"edge without end vertex", [](QuasiTriangulationCore& qt) { someEdge(qt)->setEndVertex(nullptr); }},
    {"edge from a vertex to itself",
     [](QuasiTriangulationCore& qt) { someEdge(qt)->setEndVertex(someEdge(qt)->getStartVertex()); }},
    {"edge without start face", [](QuasiTriangulationCore& qt) { someEdge(qt)->setStartFace(nullptr); }},
    {"ring listed twice",
     [](QuasiTriangulationCore& qt) { someEdge(qt)->addFurtherRingStartFace(someEdge(qt)->getStartFace()); }},
    {"flag flipped (the loop breaks at a vertex)",
     [](QuasiTriangulationCore& qt) {
         DFace* face = someFaceWithCells(qt);
         face->setFlag(0, !face->getFlag(0));
     }},
    {"cell vertex replaced (the ring walk misses the next face)",
     [](QuasiTriangulationCore& qt) {
         DCell* cell = qt.getEntityStore().getCells().front();
         // The cell now names one vertex twice and has lost its old vertex 0, while its faces
         // still refer to the old one.
         cell->setVertex(0, cell->getVertex(1));
     }},
    {"generator without vertex",
     [](QuasiTriangulationCore& qt) { qt.getGeneratorList().front()->setQTVertex(nullptr); }},
};

}  // namespace

TEST(VoronoiDualOfInconsistentQuasiTriangulation, FailsWithAnEmptyDiagramAndSaysWhy)
{
    for (const Damage& damage : DAMAGES) {
        SCOPED_TRACE(damage.name);
        // The damage is permanent, so every pass needs a freshly built quasi-triangulation. Its
        // state is checked first, so that a failure further down can be put down to the damage.
        TracedCase traced(randomBalls(3u, 40, 10.0, 0.8, 2.0));
        ASSERT_EQ(traced.state, BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
        damage.apply(traced.qt);
        BallSetVoronoiDiagramCore dual;
        // Only the conversion runs while stderr is captured. GoogleTest allows one capture at a
        // time, so it must be ended before the next pass begins one.
        testing::internal::CaptureStderr();
        const bool converted = dual.convertFromQuasiTriangulation(traced.qt);
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(converted);
        // A failed conversion must not leave a half-built diagram, even when the fault shows only
        // after many entities have been created.
        EXPECT_EQ(dual.getEntityStore().countAll(), 0);
        EXPECT_TRUE(dual.getGenerators().empty());
        // Only the common beginning of the message is required; what follows it may differ from
        // one damage to the next.
        EXPECT_NE(message.find("Error: the quasi-triangulation is inconsistent"), std::string::npos) << message;
    }
}

TEST(VoronoiDualOfQuasiTriangulationCore, AnEmptyQuasiTriangulationGivesAnEmptyDiagram)
{
    QuasiTriangulationCore qt;
    BallSetVoronoiDiagramCore dual;
    // Having nothing to convert counts as success, not as an inconsistency, and not even a cell
    // without generator is created.
    EXPECT_TRUE(dual.convertFromQuasiTriangulation(qt));
    EXPECT_EQ(dual.getEntityStore().countAll(), 0);
}
