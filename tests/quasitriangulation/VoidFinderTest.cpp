// The void finder: voids of hand-made cavities with a known answer, the voids of random ball sets and of
// proteins against the independent CGAL union-of-balls reference (same count, same balls around each
// void), the geometry of the cut vertices, the disjointness of the parts, a closed edge with a singular
// dual face, and the finder's own record (step times, reset).
#include <cmath>
#include <iostream>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quasitriangulation/triangulation/CoreCast.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/voids/VoidFinder.h"
#include "support/BallSetFixtures.h"
#include "support/ReferenceTools.h"
#include "support/UnionOfBallsVoidsReference.h"
#include "support/VoidsOfBalls.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

using namespace Q::CoreTier;
using Q::GeometryTier::SubVoronoiDiagram;
using Q::GeometryTier::VoidFinder;

namespace {

// The voids of the structures at beta, each as its set of ball ids.
std::multiset<std::set<int>> voidsAt(const BallSetVoronoiDiagramCore& vd, double beta)
{
    // The finder is held by reference count and given back with release(). The ids are copied out
    // before that, so the result does not depend on the finder or its parts.
    VoidFinder* finder = new VoidFinder();
    finder->run(vd, beta);
    // Two different voids can have the same balls around them; a plain set would merge them and
    // hide a wrong count.
    std::multiset<std::set<int>> voids;
    for (const SubVoronoiDiagram& part : finder->getVoids())
        voids.insert(ballIdsOfPart(part));
    finder->release();
    return voids;
}

std::multiset<std::set<int>> asMultiset(const ReferenceVoids& voids)
{
    // Gives the reference the same form as voidsAt(), so the two compare without regard to the
    // order in which voids were found, while repeated ball sets still count.
    return std::multiset<std::set<int>>(voids.begin(), voids.end());
}

// Compares the voids at every beta with the CGAL reference; prints the counts.
void expectVoidsOfReference(const std::vector<Sphere>& balls, const std::vector<double>& betas, const std::string& tag)
{
    // One call answers for all betas, and reference[i] belongs to betas[i]; the loop below relies
    // on this pairing.
    const std::vector<ReferenceVoids> reference = unionOfBallsReferenceVoids(balls, betas, tag);
    // A shorter list would make reference[i] run out of range. A failed ASSERT leaves only this
    // function, so a caller's loop goes on with its next ball set.
    ASSERT_EQ(reference.size(), betas.size()) << "the CGAL voids program did not run";
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    // The diagram is built once and serves every beta; each beta gets a new finder, and a run
    // leaves the diagram as it was.
    ASSERT_EQ(buildBetaComplexOfBalls(balls, vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    for (std::size_t i = 0; i < betas.size(); ++i) {
        const std::multiset<std::set<int>> found = voidsAt(vd, betas[i]);
        std::cout << tag << " beta " << betas[i] << ": " << found.size() << " voids, reference "
                  << reference[i].size() << "\n";
        EXPECT_EQ(found.size(), reference[i].size()) << tag << " at beta " << betas[i];
        EXPECT_EQ(found, asMultiset(reference[i])) << tag << " at beta " << betas[i];
    }
}

}  // namespace

TEST(VoidFinder, ShellHasOneCavityWhileItsGrownBallsCloseItAndLeaveItsInsideOpen)
{
    const std::vector<Sphere> balls = shellBalls();
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    ASSERT_EQ(buildBetaComplexOfBalls(balls, vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    // Ball ids are positions in the input vector, so the full shell is 0 to size - 1.
    std::set<int> all;
    for (int i = 0; i < static_cast<int>(balls.size()); ++i)
        all.insert(i);
    // At beta 3 the grown balls of some shell balls no longer reach the shrunken cavity.
    const struct {
        // The balls grow with beta. At 0 the shell still has gaps to the outside, at 1.4 and 3.0
        // it is shut with room left inside, and at 6.0 the room is filled, hence 0, 1, 1 and 0
        // voids.
        double beta;
        int voids;
        // True compares the void's balls with the whole shell; false leaves them unchecked, as
        // there is no void to look at or not every ball borders it.
        bool everyBallFacesTheCavity;
    } cases[] = {{0.0, 0, false}, {1.4, 1, true}, {3.0, 1, false}, {6.0, 0, false}};
    for (const auto& c : cases) {
        const std::multiset<std::set<int>> voids = voidsAt(vd, c.beta);
        // Has to be an ASSERT: the line below dereferences begin(), which is undefined on an empty
        // multiset.
        ASSERT_EQ(static_cast<int>(voids.size()), c.voids) << "beta " << c.beta;
        if (c.everyBallFacesTheCavity) {
            EXPECT_EQ(*voids.begin(), all) << "beta " << c.beta;
        }
    }
}

TEST(VoidFinder, AFreeBallInsideTheShellBelongsToTheVoidAroundIt)
{
    std::vector<Sphere> balls = shellBalls();
    // Read before push_back, the size is the index, and so the id, that the added ball gets.
    const int ion = static_cast<int>(balls.size());
    balls.push_back(Sphere(0.1, -0.05, 0.08, 0.5));
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    ASSERT_EQ(buildBetaComplexOfBalls(balls, vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    VoidFinder* finder = new VoidFinder();
    // At this probe the free ball of radius 0.5 grows to 1.9 and still touches none of the grown
    // shell, so the space around it stays one void.
    finder->run(vd, 1.4);
    ASSERT_EQ(finder->getVoids().size(), 1u);
    const SubVoronoiDiagram& cavity = finder->getVoids().front();
    const std::set<int> ids = ballIdsOfPart(cavity);
    EXPECT_EQ(ids.size(), balls.size()) << "the shell balls and the free ball";
    EXPECT_EQ(ids.count(ion), 1u);
    // The void's cells of the quasi-triangulation include every cell at the free ball.
    std::list<QTCellCore*> cells;
    cavity.collectLinkedQTCells(cells);
    int cellsAtIon = 0;
    for (const QTCellCore* cell : cells) {
        for (int k = 0; k < 4; ++k) {
            // A vertex may have no ball generator, as with the virtual vertex. dynamic_cast turns
            // a null pointer into null, so such a vertex is passed over.
            const auto* generator = dynamic_cast<const BallGeneratorCore*>(cell->getVertexCore(k)->getGenerator());
            if (generator != nullptr && generator->getBallId() == ion)
                ++cellsAtIon;
        }
    }
    // A vertex enclosed on all sides by tetrahedra has at least four of them: a point inside a
    // single tetrahedron splits it into exactly four.
    EXPECT_GE(cellsAtIon, 4);
    EXPECT_EQ(ballIdsOfPart(finder->getOutside()).count(ion), 0u) << "the outside never reaches the free ball";
    finder->release();
}

TEST(VoidFinder, VoidsOfRandomBallSetsEqualThoseOfTheUnionOfBalls)
{
    // Stands before the first comparison because expectVoidsOfReference treats a missing result as
    // a failure.
    REQUIRE_REFERENCE_TOOL(ReferenceTool::UnionOfBalls);
    // Six probes on each of four seeds give 24 comparisons, from the bare balls at 0 up to balls
    // grown by 1.6.
    const std::vector<double> betas = {0.0, 0.3, 0.6, 0.9, 1.2, 1.6};
    for (unsigned seed : {3u, 5u, 8u, 13u}) {
        SCOPED_TRACE(seed);
        expectVoidsOfReference(randomBalls(seed, 120, 16.0, 1.0, 2.0), betas, "random" + std::to_string(seed));
    }
    expectVoidsOfReference(shellBalls(), {0.0, 0.2, 1.4, 3.0, 4.5}, "shell");
}

namespace {

// The parameter is a protein file name, a string literal that outlives the tests. It also serves
// as the tag in the messages.
class VoidsOfProteins : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(VoidsOfProteins, EqualThoseOfTheUnionOfBallsAtTwoProbes)
{
    REQUIRE_REFERENCE_TOOL(ReferenceTool::UnionOfBalls);
    const std::vector<Sphere> balls = proteinBallsOf(GetParam());
    // Without balls there would be no voids on either side, and the comparison would pass without
    // testing anything.
    ASSERT_FALSE(balls.empty());
    // The betas need not ascend, since results are paired by index and each beta is run afresh.
    expectVoidsOfReference(balls, {1.4, 0.8}, GetParam());
}

#ifdef __SANITIZE_ADDRESS__
// GCC defines this macro under -fsanitize=address, where code runs several times slower; only the
// one protein is run there.
INSTANTIATE_TEST_SUITE_P(DataFolder, VoidsOfProteins, ::testing::Values("1ubq.pdb"));
#else
INSTANTIATE_TEST_SUITE_P(DataFolder, VoidsOfProteins,
                         ::testing::Values("1aoj.pdb", "1ubq.pdb"));
#endif

TEST(VoidFinder, PartsAreDisjointOpenAndCutOnTheirProbeSphere)
{
    const std::vector<Sphere> balls = randomBalls(21u, 150, 17.0, 1.0, 2.0);
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    ASSERT_EQ(buildBetaComplexOfBalls(balls, vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    for (double beta : {0.4, 1.0, 1.4}) {
        SCOPED_TRACE(beta);
        VoidFinder* finder = new VoidFinder();
        finder->run(vd, beta);
        // The outside joins the voids in one list because a vertex shared between it and a void
        // would be as wrong as one shared by two voids.
        std::list<SubVoronoiDiagram> parts(1, finder->getOutside());
        parts.insert(parts.end(), finder->getVoids().begin(), finder->getVoids().end());
        // Starts empty for each beta: the cells belong to the one quasi-triangulation, so the same
        // cells turn up again in the next run.
        std::set<const DCell*> seen;
        int cutVertices = 0;
        for (const SubVoronoiDiagram& part : parts) {
            EXPECT_EQ(part.getBeta(), beta);
            std::list<VVertexCore*> vertices;
            part.getDiagram()->getVertices(vertices);
            for (const VVertexCore* vertex : vertices) {
                // Vertices of a part are copies, but their duals are still the cells of qt, so the
                // cell tells which original vertex this is. A vertex made by cutting an edge has
                // no dual cell.
                const auto* cell = coreCast<const QTCellCore>(vertex->getDual());
                if (cell != nullptr) {
                    EXPECT_TRUE(seen.insert(cell).second) << "a Voronoi vertex in two parts";
                    EXPECT_NE(cell->getBetaSpan().stateAt(beta), BETA_INTERIOR) << "a covered vertex in a part";
                    continue;
                }
                // A cut vertex: the probe sphere touches the three balls of its edge.
                ++cutVertices;
                // Compared exactly, unlike the distances below: the radius has to be beta itself
                // and not a value recomputed from the position.
                EXPECT_EQ(vertex->getTangentSphere().radius, beta);
                std::list<VEdgeCore*> edges;
                vertex->getIncidentEdges(edges);
                ASSERT_EQ(edges.size(), 1u) << "a cut vertex ends one part of its edge";
                for (const BallGeneratorCore* generator : getBallGeneratorsOfEdge(edges.front())) {
                    const Sphere& ball = generator->getBall();
                    // Touching from outside means that the centres lie apart by the sum of the
                    // radii: a ball of radius 1.5 and a probe of 1.4 give 2.9.
                    EXPECT_NEAR(ball.centre.distance(vertex->getTangentSphere().centre), ball.radius + beta, 1e-6);
                }
            }
        }
        // Without this, a run that cut no edge would skip all the checks on cut vertices and still
        // pass.
        EXPECT_GT(cutVertices, 0);
        // Every Voronoi vertex outside the grown balls that has an open edge is in a part.
        std::list<VVertexCore*> original;
        // The loop above shows that nothing covered or repeated gets into a part; this one goes
        // through the original diagram to show that nothing open is missing.
        vd.getVertices(original);
        for (const VVertexCore* vertex : original) {
            const auto* cell = coreCast<const QTCellCore>(vertex->getDual());
            // The order of the tests matters: a vertex without a cell is dropped before its span
            // is read, and an empty span before its state is asked for.
            if (cell != nullptr && !cell->getBetaSpan().isEmpty() &&
                cell->getBetaSpan().stateAt(beta) == BETA_EXTERIOR) {
                EXPECT_EQ(seen.count(cell), 1u) << "an open vertex left out";
            }
        }
        finder->release();
    }
}

TEST(VoidFinder, ClosedEdgeWithASingularDualFaceIsNeitherCutNorAVoid)
{
    // The edge of the two large balls and the small one between them is a closed circle.
    const std::vector<Sphere> balls = gateBalls();
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    ASSERT_EQ(buildBetaComplexOfBalls(balls, vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    std::list<VEdgeCore*> edges;
    vd.getEdges(edges);
    // The betas are read from the spans of the built complex, so they follow the fixture if its
    // balls change.
    std::vector<double> singularBetas;
    for (const VEdgeCore* edge : edges) {
        const auto* face = coreCast<const QTFaceCore>(edge->getDual());
        if (!edge->isClosed() || face == nullptr)
            continue;
        const BetaSpan& span = face->getBetaSpan();
        // State j holds between bounds[j] and bounds[j + 1], so there is one bound more than there
        // are states and j + 1 stays in range.
        for (std::size_t j = 0; j < span.states.size(); ++j) {
            // An interval of no length is skipped, as its midpoint would fall on a bound.
            // Otherwise the midpoint is well inside: bounds 0.5 and 1.5 would give beta 1.0.
            if (span.states[j] == BETA_SINGULAR && span.bounds[j] < span.bounds[j + 1])
                singularBetas.push_back((span.bounds[j] + span.bounds[j + 1]) / 2);
        }
    }
    // With no such beta the loop below would run zero times and the test would pass empty.
    ASSERT_FALSE(singularBetas.empty()) << "the fixture has a closed edge with a singular dual face";
    for (double beta : singularBetas) {
        EXPECT_TRUE(voidsAt(vd, beta).empty()) << "beta " << beta;
    }
    // The checks above need only the finder, so they come before the reference program is asked
    // for.
    REQUIRE_REFERENCE_TOOL(ReferenceTool::UnionOfBalls);
    expectVoidsOfReference(balls, singularBetas, "gate");
}

TEST(VoidFinder, KeepsTwelveStepTimesAndResetsToAnEmptyRecord)
{
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    // The ball vector is a temporary that is gone after this line, so the runs below cannot depend
    // on it.
    ASSERT_EQ(buildBetaComplexOfBalls(shellBalls(), vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    VoidFinder* finder = new VoidFinder();
    EXPECT_EQ(finder->getBeta(), 0.0);
    EXPECT_TRUE(finder->getStepTimes().empty());
    finder->run(vd, 1.4);
    EXPECT_EQ(finder->getBeta(), 1.4);
    const std::vector<double>& times = finder->getStepTimes();
    // Must hold before the times are indexed by step.
    ASSERT_EQ(times.size(), 12u);
    for (double t : times)
        EXPECT_GE(t, 0.0);
    // The total is the sum of the four main steps; the other seven entries are only checked for
    // not being negative. EXPECT_DOUBLE_EQ allows for rounding when the sum is formed in another
    // order.
    EXPECT_DOUBLE_EQ(times[VoidFinder::STEP_TOTAL], times[VoidFinder::STEP_COPY] +
                                                        times[VoidFinder::STEP_CLASSIFY_AND_CUT] +
                                                        times[VoidFinder::STEP_OUTSIDE] + times[VoidFinder::STEP_VOIDS]);
    EXPECT_GT(finder->getOutside().getDiagram()->getEntityStore().countEdges(), 0);
    EXPECT_EQ(finder->getVoids().size(), 1u);

    // A handle taken before the reset keeps its part alive.
    const SubVoronoiDiagram kept = finder->getVoids().front();
    const int keptEdges = kept.getDiagram()->getEntityStore().countEdges();
    finder->reset();
    EXPECT_EQ(finder->getBeta(), 0.0);
    EXPECT_TRUE(finder->getVoids().empty());
    EXPECT_TRUE(finder->getStepTimes().empty());
    // After a reset the outside can still be asked for and has an empty diagram, not a null one.
    EXPECT_EQ(finder->getOutside().getDiagram()->getEntityStore().countAll(), 0);
    EXPECT_EQ(kept.getDiagram()->getEntityStore().countEdges(), keptEdges);
    // Keeps the comparison above from passing as 0 == 0.
    EXPECT_GT(keptEdges, 0);

    // The diagram it ran on is not changed.
    const int edgesBefore = vd.getEntityStore().countEdges();
    // This second run also shows that a finder can be used again after reset().
    finder->run(vd, 1.4);
    EXPECT_EQ(vd.getEntityStore().countEdges(), edgesBefore);
    // The kept handle is destroyed only at the end of the scope, so its part has to outlive the
    // finder too.
    finder->release();
}
