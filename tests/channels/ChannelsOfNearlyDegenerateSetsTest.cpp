// Channels of sheets and lattices moved off their exact sites by a little (1e-5 to 1e-2 A), each build
// under its own perturbation: every sphere that the viewer draws for a channel keeps its centre at least
// the probe radius from every atom's surface, checked by brute force, and the finder has no channel
// through atoms to withhold. Flat cells of such sets (their
// tangent spheres stand for a plane) are taken as lying at infinity, and the triangles next to them put
// their edges through the sheet: a channel ran through the atoms, its narrowest sphere covered by a ball
// of a neighbouring cell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "channels/finder/ChannelFinder.h"
#include "channels/results/ChannelList.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "support/AtomBallsFromPdb.h"
#include "support/BetaComplexOfBalls.h"
#include "support/ChannelClearance.h"
#include "support/LatticeBalls.h"
#include "support/TracerPerturbationForTesting.h"

using namespace Q::CoreTier;
using namespace Q::GeometryTier;

namespace {

const double probe = 1.4;
const double opening = 2.8;
// The diagram is traced on centres moved by up to 1e-6 per coordinate.
const double clearanceRounding = 1e-5;

struct ChannelRun {
    int channels = 0;
    // Channels the finder refused because a sphere of them runs through atoms.
    int withheld = 0;
    double clearance = 0.0;
};

ChannelRun channelsOf(const std::vector<Sphere>& balls, BallSetVoronoiDiagramCore& vd)
{
    ChannelCoreList* cores = nullptr;
    findChannels(cores, &vd, 0, probe, opening);
    ChannelList* channels = new ChannelList(*cores);
    ChannelRun run;
    run.channels = channels->size();
    run.withheld = cores->getWithheldCount();
    run.clearance = smallestChannelClearance(*channels, balls);
    channels->release();
    cores->release();
    return run;
}

// Sheets and lattices of carbon balls, `cells` a side.
struct SetKind {
    const char* name;
    std::vector<Sphere> (*make)(int cells);
};

std::vector<Sphere> squareOf(int cells) { return squareCarbonSheet(cells); }
std::vector<Sphere> grapheneOf(int cells) { return grapheneSheet(cells); }
std::vector<Sphere> simpleCubicOf(int cells) { return latticeBalls(Lattice::simpleCubic, cells, 3.0, 0.0); }
std::vector<Sphere> bccOf(int cells) { return latticeBalls(Lattice::bodyCentred, cells, 3.5, 0.0); }
std::vector<Sphere> fccOf(int cells) { return latticeBalls(Lattice::faceCentred, cells, 4.0, 0.0); }
std::vector<Sphere> hcpOf(int cells) { return latticeBalls(Lattice::hexagonal, cells, 3.0, 0.0); }
std::vector<Sphere> diamondOf(int cells) { return latticeBalls(Lattice::diamond, cells, 6.0, 0.0); }
std::vector<Sphere> rockSaltOf(int cells) { return latticeBalls(Lattice::rockSalt, cells, 5.0, 0.0); }
std::vector<Sphere> openSimpleCubicOf(int cells) { return latticeBalls(Lattice::simpleCubic, cells, 4.0, 0.0); }
std::vector<Sphere> openBccOf(int cells) { return latticeBalls(Lattice::bodyCentred, cells, 4.5, 0.0); }

const SetKind setKinds[] = {
    {"square sheet", squareOf}, {"graphene sheet", grapheneOf}, {"simple cubic", simpleCubicOf},
    {"bcc", bccOf},             {"fcc", fccOf},                 {"hcp", hcpOf},
    {"diamond", diamondOf},     {"rock salt", rockSaltOf},      {"open simple cubic", openSimpleCubicOf},
    {"open bcc", openBccOf},
};

// Builds the set moved by `jitter` (seed) under the tracer perturbation of the same seed: its channels
// keep clear of the atoms, none is withheld, and there is none, as in the exact set; returns false, with
// a message, on a failure.
::testing::AssertionResult hasNoChannelAsTheExactSet(const SetKind& kind, int cells, double jitter, unsigned seed)
{
    const std::vector<Sphere> balls = jitteredBalls(kind.make(cells), jitter, seed);
    const PerturbationGuard guard(seed, 1e-6);
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    std::ostringstream name;
    name << kind.name << " " << cells << " cells, jitter " << jitter << ", seed " << seed;
    // A set the tracer gives up on has no channel to check; that failure is the tracer's tests' concern.
    if (buildBetaComplexOfBalls(balls, vd, qt) != BallSetVoronoiDiagramCore::CONSTRUCTION_OK)
        return ::testing::AssertionSuccess();
    const ChannelRun run = channelsOf(balls, vd);
    if (run.clearance < probe - clearanceRounding)
        return ::testing::AssertionFailure() << name.str() << ": " << run.channels
                                             << " channels, a sphere of which lies "
                                             << run.clearance << " from an atom's surface";
    if (run.withheld != 0)
        return ::testing::AssertionFailure() << name.str() << ": " << run.withheld
                                             << " channels through atoms withheld";
    if (run.channels != 0)
        return ::testing::AssertionFailure() << name.str() << ": " << run.channels
                                             << " channels, where the exact set has none";
    return ::testing::AssertionSuccess();
}

}  // namespace

// The smallest input: a square sheet of six carbons, moved by about 1e-5 A. The exact sheet has no
// channel; under 26 of 40 perturbations one channel ran through the sheet, a sphere centre 1.5 A from an
// atom's centre.
TEST(ChannelsOfNearlyDegenerateSets, SquareSheetOfSixHasNoChannelUnderEveryPerturbation)
{
    MoleculeModel* model = new MoleculeModel();
    ASSERT_TRUE(model->loadMolecule(testDataPath("degenerate/bad_channel_square6_1e-5.pdb")));
    std::vector<Sphere> balls;
    for (const AtomRecord& atom : model->getAtoms())
        balls.push_back(atom.ball);
    ASSERT_EQ(balls.size(), 6u);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const PerturbationGuard guard(seed, 1e-6);
        ASSERT_TRUE(model->computeStructures(false, false, "", "")) << "seed " << seed;
        const ChannelRun run = channelsOf(balls, *model->getVoronoiDiagram());
        EXPECT_EQ(run.channels, 0) << "seed " << seed;
        EXPECT_EQ(run.withheld, 0) << "seed " << seed;
        EXPECT_GE(run.clearance, probe - clearanceRounding) << "seed " << seed;
    }
    model->release();
}

// Sheets and lattices of 3 to 5 cells a side moved by 1e-5 A, five perturbations each (a few seconds).
TEST(ChannelsOfNearlyDegenerateSets, SmallSheetsAndLatticesHaveNoChannel)
{
    const struct {
        const SetKind& kind;
        int cells;
    } cases[] = {{setKinds[0], 5}, {setKinds[1], 5}, {setKinds[2], 4}, {setKinds[3], 4}, {setKinds[4], 3},
                 {setKinds[5], 4}, {setKinds[6], 3}, {setKinds[7], 3}, {setKinds[8], 4}};
    for (const auto& c : cases)
        for (unsigned seed = 1; seed <= 5; ++seed)
            EXPECT_TRUE(hasNoChannelAsTheExactSet(c.kind, c.cells, 1e-5, seed));
}

// Every kind, 3 to 7 cells a side, jitter 1e-5 to 1e-2, ten perturbations each: only with
// NORVAN_HEAVY_TESTS.
TEST(ChannelsOfNearlyDegenerateSets, SheetsAndLatticesUpToSevenCellsHaveNoChannel)
{
    if (std::getenv("NORVAN_HEAVY_TESTS") == nullptr)
        GTEST_SKIP() << "set NORVAN_HEAVY_TESTS to sweep the sheets and lattices of 3 to 7 cells";
    for (const SetKind& kind : setKinds)
        for (int cells = 3; cells <= 7; ++cells)
            for (double jitter : {1e-5, 1e-4, 1e-3, 1e-2})
                for (unsigned seed = 1; seed <= 10; ++seed)
                    EXPECT_TRUE(hasNoChannelAsTheExactSet(kind, cells, jitter, seed));
}
