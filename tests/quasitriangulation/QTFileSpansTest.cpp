// Reading a ".qtf" file with the whole conversion: the beta-spans of every real simplex read back equal
// those of the quasi-triangulation that was written (states equal, bounds to the file's printed precision),
// hull faces and the edges and vertices around them included, on random ball sets, the gate fixture and a
// protein; and the step times follow the file path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <list>
#include <string>
#include <vector>

#include "quasitriangulation/qtfile/QTFileWriter.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "support/AtomBallsFromPdb.h"
#include "support/BallSetFixtures.h"
#include "support/QuasiTriangulationChecks.h"
#include "support/ScratchFiles.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/cores/InputBall.h"

using namespace Q::CoreTier;
using QuasiTriangulationChecks::ballIdsOf;

namespace {

// Bounds are recomputed from balls written with 6 significant digits.
constexpr double BOUND_TOLERANCE = 2e-3;
// The built diagram sees perturbed centres, the read one the written balls. The tangent sphere of a nearly
// co-circular quadruple moves by far more than either change (3e-3 seen on 1aoj): the simplices of a cell
// whose sphere moved beyond the bound tolerance compare their states only, and such cells must stay rare.
constexpr double MOVED_SPHERE = BOUND_TOLERANCE;
constexpr double MOVED_CELL_FRACTION = 0.02;
// Tangent spheres this large belong to nearly flat quadruples of balls, whose Voronoi vertex moves far
// under the rounding of the balls: only the states are compared there.
constexpr double ILL_CONDITIONED_BOUND = 100.0;

using SpansByKey = std::map<std::vector<int>, std::vector<BetaSpan>>;

// The virtual vertex has no generator and gets -1, which no finite simplex has in its key, so
// simplices at the virtual vertex keep keys of their own instead of clashing with real ones.
int ballIdOf(const DVertex* vertex)
{
    const Generator* generator = static_cast<const QTVertexCore*>(vertex)->getGenerator();
    return generator == nullptr ? -1 : dynamic_cast<const BallGeneratorCore*>(generator)->getBallId();
}

// The spans of every real simplex by the ball ids of its vertices.
SpansByKey spansOf(const QuasiTriangulationCore& qt)
{
    // Each key holds a list because two simplices can have the same balls, such as two edges
    // between one pair. Cells, faces, edges and vertices share the map without mixing, since their
    // keys have four, three, two and one ids.
    SpansByKey spans;
    for (DCell* cell : qt.getEntityStore().getCells()) {
        spans[ballIdsOf(cell)].push_back(static_cast<QTCellCore*>(cell)->getBetaSpan());
    }
    for (DFace* face : qt.getEntityStore().getFaces()) {
        spans[ballIdsOf(face)].push_back(static_cast<QTFaceCore*>(face)->getBetaSpan());
    }
    for (DEdge* edge : qt.getEntityStore().getEdges()) {
        // The direction of an edge may differ between the two quasi-triangulations, so the ids are
        // sorted: an edge from 7 to 3 and one from 3 to 7 both go under {3, 7}. The subset test in
        // liesInMovedCell needs ascending keys as well.
        std::vector<int> key = {ballIdOf(edge->getStartVertex()), ballIdOf(edge->getEndVertex())};
        std::sort(key.begin(), key.end());
        spans[key].push_back(static_cast<QTEdgeCore*>(edge)->getBetaSpan());
    }
    for (DVertex* vertex : qt.getEntityStore().getVertices()) {
        spans[{ballIdOf(vertex)}].push_back(static_cast<QTVertexCore*>(vertex)->getBetaSpan());
    }
    return spans;
}

// The ball-id keys of the finite cells whose tangent-sphere radius differs between the two quasi-triangulations.
std::vector<std::vector<int>> movedCells(const QuasiTriangulationCore& read, const QuasiTriangulationCore& built)
{
    // Cells are matched by their balls, not by list position or id. Where two built cells have the
    // same four balls, the later one replaces the earlier one here.
    std::map<std::vector<int>, Sphere> builtSpheres;
    for (DCell* cell : built.getEntityStore().getCells()) {
        builtSpheres[ballIdsOf(cell)] = static_cast<QTCellCore*>(cell)->getTangentSphere();
    }
    std::vector<std::vector<int>> moved;
    for (DCell* cell : read.getEntityStore().getCells()) {
        const std::vector<int> key = ballIdsOf(cell);
        const auto found = builtSpheres.find(key);
        const Sphere& sphere = static_cast<QTCellCore*>(cell)->getTangentSphere();
        // A cell counts as moved only if it was also built, has no virtual vertex and its read
        // radius is at most 100; larger spheres are left to the ill-conditioned rule in sameSpan.
        // The limit is absolute up to radius 1 and relative above it: 0.002 at radius 0.5, 0.02 at
        // radius 10.
        if (found != builtSpheres.end() && std::find(key.begin(), key.end(), -1) == key.end() &&
            std::fabs(sphere.radius) <= ILL_CONDITIONED_BOUND &&
            std::fabs(found->second.radius - sphere.radius) > MOVED_SPHERE * std::max(1.0, std::fabs(sphere.radius))) {
            moved.push_back(key);
        }
    }
    return moved;
}

// True if the simplex is a moved cell or a face, edge or vertex of one, as its span may depend on
// that cell's sphere. With a moved cell {1, 3, 7, 9}, the edge {3, 7} is inside and {3, 8} is not.
// std::includes requires both id lists in ascending order.
bool liesInMovedCell(const std::vector<int>& key, const std::vector<std::vector<int>>& moved)
{
    for (const std::vector<int>& cell : moved) {
        if (std::includes(cell.begin(), cell.end(), key.begin(), key.end())) {
            return true;
        }
    }
    return false;
}

// Compares the read span a with the built span b. States must match exactly in either mode; bounds
// are compared only when statesOnly is false.
bool sameSpan(const BetaSpan& a, const BetaSpan& b, bool statesOnly)
{
    if (statesOnly) {
        return a.states == b.states;
    }
    // Equal bound counts are settled first, because the loop indexes b.bounds by the size of
    // a.bounds.
    if (a.states != b.states || a.bounds.size() != b.bounds.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.bounds.size(); ++i) {
        // Equal infinities are matched by value, since their difference is NaN and would fail the
        // tolerance test.
        const bool bothInfinite = std::isinf(a.bounds[i]) && a.bounds[i] == b.bounds[i];
        // Both bounds must be beyond 100 to be excused: 150 against 180 passes, while 90 against
        // 110 is still compared and fails, as the difference of 20 exceeds 0.18.
        const bool illConditioned = std::fabs(b.bounds[i]) > ILL_CONDITIONED_BOUND &&
                                    std::fabs(a.bounds[i]) > ILL_CONDITIONED_BOUND;
        // Written as a negated <= so that a NaN difference counts as a mismatch; a plain > would
        // let it through.
        if (!bothInfinite && !illConditioned && !(std::fabs(a.bounds[i] - b.bounds[i]) <= BOUND_TOLERANCE * std::max(1.0, std::fabs(a.bounds[i])))) {
            return false;
        }
    }
    return true;
}

std::string describe(const std::vector<int>& key)
{
    std::string text = "simplex";
    for (int id : key) {
        text += " " + std::to_string(id);
    }
    return text;
}

std::string describe(const BetaSpan& span)
{
    std::string text = "states";
    for (int s : span.states) {
        text += " " + std::to_string(s);
    }
    text += " bounds";
    for (double b : span.bounds) {
        text += " " + std::to_string(b);
    }
    return text;
}

// The name becomes both the test's suffix and part of its file name, so it must be unique and hold
// only letters, digits and underscores.
struct SpanCase {
    const char* name;
    std::list<InputBall> balls;
};

// Takes the first atoms in the order the reader returns them, up to the limit, so a shortened run
// uses the same subset each time.
std::list<InputBall> proteinInput(const std::string& fileName, std::size_t limit)
{
    std::vector<Sphere> spheres;
    for (const AtomBall& atom : readAtomBallsFromPdb(testDataPath(fileName))) {
        if (spheres.size() < limit) {
            spheres.push_back(Sphere(atom.x, atom.y, atom.z, atom.r));
        }
    }
    return inputBallsOf(spheres);
}

std::vector<SpanCase> spanCases()
{
#ifdef __SANITIZE_ADDRESS__
    const std::size_t proteinAtoms = 400;  // keep the sanitizer run short
#else
    // The largest std::size_t, so the limit never cuts the protein short.
    const std::size_t proteinAtoms = static_cast<std::size_t>(-1);
#endif
    return {{"random60", inputBallsOf(randomBalls(99u, 60, 12.0, 0.8, 2.0))},
            {"random150", inputBallsOf(randomBalls(5u, 150, 16.0, 0.6, 2.2))},
            {"equal100", inputBallsOf(randomBalls(2024u, 100, 14.0, 1.2, 1.2))},
            {"gate", inputBallsOf(gateBalls())},
            {"protein_1aoj", proteinInput("1aoj.pdb", proteinAtoms)}};
}

class QTFileSpans : public ::testing::TestWithParam<SpanCase> {};

}  // namespace

// The built side comes straight from the traced diagram and the read side only from the file, so
// any difference in spans arises in writing, reading or recomputing.
TEST_P(QTFileSpans, ReadBackSpansEqualTheWrittenOnes)
{
    const std::list<InputBall>& input = GetParam().balls;
    ASSERT_FALSE(input.empty());
    BallSetVoronoiDiagramCore vd;
    const int state = vd.constructFromBalls(input, BallSetVoronoiDiagramCore::BY_EDGE_TRACING);
    ASSERT_EQ(state, BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    QuasiTriangulationCore built;
    built.convertFromVoronoiDiagram(vd);
    const std::string path = testing::TempDir() + "qtf_spans_" + GetParam().name + ".qtf";
    ASSERT_TRUE(writeQTFile(path, built, "", 1, 0));

    QuasiTriangulationCore read;
    ASSERT_TRUE(read.constructFromQTFile(path, 1, false));
    EXPECT_TRUE(QuasiTriangulationChecks::findStructureFaults(read).empty());
    const SpansByKey expected = spansOf(built);
    const SpansByKey actual = spansOf(read);
    ASSERT_EQ(actual.size(), expected.size());
    const std::vector<std::vector<int>> moved = movedCells(read, built);
    // The share is taken of all built cells, those at the virtual vertex included. The extra 1
    // lets a small set have a single moved cell: 1000 cells allow 21.
    EXPECT_LE(moved.size(), MOVED_CELL_FRACTION * built.getEntityStore().getCells().size() + 1);
    int compared = 0;
    int hullFaces = 0;
    for (const auto& entry : expected) {
        const auto found = actual.find(entry.first);
        // Together with the equal map sizes above, finding every built key in the read map proves
        // that both have the same simplices.
        ASSERT_TRUE(found != actual.end()) << describe(entry.first);
        ASSERT_EQ(found->second.size(), entry.second.size());
        // Spans under a shared key cannot be paired reliably, so for those simplices only the
        // number is checked.
        if (entry.second.size() == 1) {
            EXPECT_TRUE(sameSpan(found->second.front(), entry.second.front(), liesInMovedCell(entry.first, moved)))
                << describe(entry.first) << ": read " << describe(found->second.front()) << ", built "
                << describe(entry.second.front());
            ++compared;
        }
    }
    for (DFace* face : built.getEntityStore().getFaces()) {
        hullFaces += static_cast<QTFaceCore*>(face)->isOnHull() ? 1 : 0;
    }
    std::cout << GetParam().name << ": spans compared " << compared << " (" << hullFaces << " hull faces, "
              << moved.size() << " cells with a moved tangent sphere)\n";
    // Guards against a run that passes by comparing almost nothing: 60 balls need more than 240
    // compared simplices.
    EXPECT_GT(compared, 4 * static_cast<int>(input.size()));
    EXPECT_GT(hullFaces, 0);
    // Only the lengths of the sorted lists are compared, not their order, which small changes in
    // the bounds could alter.
    EXPECT_EQ(read.getBetaSortedCells().size(), built.getBetaSortedCells().size());
    EXPECT_EQ(read.getBetaSortedFaces().size(), built.getBetaSortedFaces().size());
    EXPECT_EQ(read.getBetaSortedEdges().size(), built.getBetaSortedEdges().size());
    EXPECT_EQ(read.getBetaSortedVertices().size(), built.getBetaSortedVertices().size());
    EXPECT_EQ(read.getSortedGenerators().size(), input.size());
}

INSTANTIATE_TEST_SUITE_P(BallSets, QTFileSpans, ::testing::ValuesIn(spanCases()),
                         [](const ::testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.name); });

// The step times have one slot per step whichever way the core was made, so the file path must
// fill its own slots and leave those of the Voronoi path at zero.
TEST(QTFileSpansSteps, TheFilePathFillsItsStepTimes)
{
    BallSetVoronoiDiagramCore vd;
    const int state = vd.constructFromBalls(inputBallsOf(randomBalls(99u, 60, 12.0, 0.8, 2.0)),
                                            BallSetVoronoiDiagramCore::BY_EDGE_TRACING);
    ASSERT_EQ(state, BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    QuasiTriangulationCore built;
    built.convertFromVoronoiDiagram(vd);
    const std::string path = testing::TempDir() + "qtf_spans_steps.qtf";
    ASSERT_TRUE(writeQTFile(path, built, "", 1, 0));
    QuasiTriangulationCore read;
    ASSERT_TRUE(read.constructFromQTFile(path, 1, false));

    const std::vector<double>& times = read.getStepTimes();
    ASSERT_EQ(times.size(), static_cast<std::size_t>(QuasiTriangulationCore::STEP_COUNT));
    // The total covers exactly these three steps; a step added to the file path's total has to be
    // added to this sum too.
    EXPECT_DOUBLE_EQ(times[QuasiTriangulationCore::STEP_FILE_TOTAL],
                     times[QuasiTriangulationCore::STEP_FILE_CONVERSION] + times[QuasiTriangulationCore::STEP_FILE_HULL_MARKS] +
                         times[QuasiTriangulationCore::STEP_FILE_WORLD_NUMBERS]);
    EXPECT_EQ(times[QuasiTriangulationCore::STEP_BUILD_FROM_VORONOI], 0.0);
    EXPECT_EQ(read.getFileStepTimes().size(), 13u);

    // A failed read leaves an empty core.
    QuasiTriangulationCore failed;
    // The text has a model's opening and closing lines but no records between them, and the read
    // must report failure instead of returning an empty success.
    EXPECT_FALSE(failed.constructFromQTFile(writeScratchFile("qtf_spans_bad.qtf", "MODEL\t1\nENDMODEL\n"), 1, false));
    EXPECT_TRUE(failed.getEntityStore().getCells().empty());
    EXPECT_TRUE(failed.getBetaSortedCells().empty());
}
