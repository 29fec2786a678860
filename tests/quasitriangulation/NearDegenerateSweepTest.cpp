// The sweep of lattices and sheets moved off their exact sites, each under several perturbations of the
// tracer, against the references: the volume against exact chords, the area against freesasa, the number
// of voids against the CGAL union of balls and each void's volume against a grid flood fill. Only with
// NORVAN_HEAVY_TESTS: three perturbations of three and four cells a side (some minutes);
// NORVAN_SWEEP_RUNS, NORVAN_SWEEP_SMALLEST and NORVAN_SWEEP_LARGEST (the sides, in cells) widen it, and
// NORVAN_SWEEP_FIRST_RUN (the first perturbation) lets several processes share the runs. One
// line per set is printed. Runs the tracer gives up on ("the atoms stayed degenerate", a refusal of its
// own) are counted apart from the measures and not held against them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quasitriangulation/voids/ComputeVoids.h"
#include "quasitriangulation/voids/VoidCore.h"
#include "quasitriangulation/voids/VoidCoreList.h"
#include "support/FreesasaAreas.h"
#include "support/VoidGridPocket.h"
#include "support/LatticeBalls.h"
#include "support/ProteinBallComplexes.h"
#include "support/ReferenceTools.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/TurnedBalls.h"
#include "support/UnionOfBallsByChords.h"
#include "support/UnionOfBallsVoidsReference.h"
#include "support/VoidsOfBalls.h"
#include "support/VolumeAreaOfBalls.h"

using Q::GeometryTier::VoidCore;
using Q::GeometryTier::VoidCoreList;

namespace {

const double PROBE = 1.4;
const double jitters[] = {0.0, 1e-5, 1e-4, 1e-3, 1e-2};
// Measures within this of the chords and freesasa; void volumes within this of the grid.
const double MEASURE_RELATIVE_TOLERANCE = 5e-4;
const double VOID_RELATIVE_TOLERANCE = 0.03;
// Voids smaller than this are not compared with the grid; the grid's spacing is at most GRID_SPACING and
// at most a fortieth of the void's size (the cube root of its volume), some 64,000 grid points in a small
// void (those of an open simple cubic lattice at probe radius 1.4 hold 0.37 cubic angstroms).
const double SMALLEST_COMPARED_VOID = 0.1;
const double CHORD_SPACING = 0.03;
const double GRID_SPACING = 0.05;
const double GRID_STEPS_ACROSS_A_VOID = 40.0;
const int SLICES = 2000;

int environmentCount(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

struct SweepSet {
    std::string name;
    std::vector<Sphere> balls;
};

std::vector<SweepSet> setsOfSide(int cells, double jitter)
{
    std::vector<SweepSet> sets;
    const unsigned placement = static_cast<unsigned>(cells) * 7919u + 1u;
    for (const LatticeCase& c : lattices)
        for (const double a : {c.overlapping, c.apart})
            sets.push_back({std::string(c.name) + " a=" + std::to_string(a).substr(0, 3),
                            latticeBalls(c.lattice, cells, a, jitter, placement)});
    sets.push_back({"square sheet", jitteredBalls(squareCarbonSheet(cells), jitter, placement)});
    sets.push_back({"graphene sheet", jitteredBalls(grapheneSheet(cells), jitter, placement)});
    return sets;
}

// The grid volume of the void, on a grid fine enough for a small void.
double gridVolumeOf(const VoidCore& cavity, const std::vector<Sphere>& balls)
{
    const double spacing = std::min(GRID_SPACING, std::cbrt(cavity.getVolume()) / GRID_STEPS_ACROSS_A_VOID);
    return gridVolumeOfVoid(cavity, balls, PROBE, spacing);
}

// What the runs of one set came to.
struct SweepOutcome {
    int runs = 0;
    // Runs the tracer gave up on, and built runs without a measure (refused or without voids).
    int unbuilt = 0;
    int failures = 0;
    double worstVolume = 0.0;
    double worstArea = 0.0;
    int voidCountMismatches = 0;
    double worstVoid = 0.0;
    std::size_t referenceVoids = 0;
};

SweepOutcome sweepSet(const SweepSet& set, int firstRun, int runs)
{
    SweepOutcome outcome;
    const std::vector<Sphere> turned = turnedBalls(set.balls, zq_Point3D(1, 2, 2), 0.7);
    const double chords = unionVolumeByChords(grownBalls(turned, PROBE), CHORD_SPACING);
    double area = 0.0;
    for (const double a : freesasaLeeRichardsAreas(turned, PROBE, SLICES))
        area += a;
    const std::vector<ReferenceVoids> reference = unionOfBallsReferenceVoids(set.balls, {PROBE}, "sweep");
    outcome.referenceVoids = reference.empty() ? 0 : reference[0].size();
    for (int run = firstRun; run < firstRun + runs; ++run) {
        ++outcome.runs;
        const PerturbationGuard guard(static_cast<std::uint32_t>(run), 1e-6);
        BallComplex complex(set.balls);
        if (!complex.isBuilt()) {
            ++outcome.unbuilt;
            continue;
        }
        const MeasuredUnion m = complex.measure(PROBE);
        if (!m.handedOut) {
            ++outcome.failures;
            continue;
        }
        outcome.worstVolume = std::max(outcome.worstVolume, std::fabs(m.volume - chords) / chords);
        outcome.worstArea = std::max(outcome.worstArea, std::fabs(m.area - area) / area);
        VoidCoreList* voids = nullptr;
        Q::GeometryTier::computeVoids(voids, complex.getVoronoiDiagram(), complex.getQuasiTriangulation(), PROBE);
        if (voids == nullptr) {
            ++outcome.failures;
            continue;
        }
        if (!reference.empty() && static_cast<std::size_t>(voids->size()) != reference[0].size())
            ++outcome.voidCountMismatches;
        for (const VoidCore* cavity : voids->getCores()) {
            if (cavity->getVolume() < SMALLEST_COMPARED_VOID)
                continue;
            const double grid = gridVolumeOf(*cavity, complex.getBalls());
            outcome.worstVoid = std::max(outcome.worstVoid, grid > 0 ? std::fabs(cavity->getVolume() - grid) / grid : 1.0);
        }
        voids->release();
    }
    return outcome;
}

}  // namespace

TEST(NearDegenerateSweep, LatticesAndSheetsMeasureAsTheReferencesUnderEveryPerturbation)
{
    if (!heavyTestsEnabled())
        GTEST_SKIP() << "set NORVAN_HEAVY_TESTS to sweep lattices and sheets moved off their sites";
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Freesasa);
    REQUIRE_REFERENCE_TOOL(ReferenceTool::UnionOfBalls);
    const int runs = environmentCount("NORVAN_SWEEP_RUNS", 3);
    const int firstRun = environmentCount("NORVAN_SWEEP_FIRST_RUN", 1);
    const int smallestSide = environmentCount("NORVAN_SWEEP_SMALLEST", 3);
    const int largestSide = environmentCount("NORVAN_SWEEP_LARGEST", 4);
    std::printf("%-18s %5s %5s %7s %4s %7s %4s %10s %10s %6s %5s %8s\n", "set", "cells", "balls", "jitter", "runs",
                "unbuilt", "fail", "volume", "area", "voids", "count", "void");
    for (int cells = smallestSide; cells <= largestSide; ++cells)
        for (const double jitter : jitters)
            for (const SweepSet& set : setsOfSide(cells, jitter)) {
                const SweepOutcome o = sweepSet(set, firstRun, runs);
                std::printf("%-18s %5d %5zu %7.0e %4d %7d %4d %10.2e %10.2e %6zu %5d %8.2e\n", set.name.c_str(), cells,
                            set.balls.size(), jitter, o.runs, o.unbuilt, o.failures, o.worstVolume, o.worstArea,
                            o.referenceVoids, o.voidCountMismatches, o.worstVoid);
                std::fflush(stdout);
                const std::string label = set.name + " " + std::to_string(cells) + " cells, jitter " + std::to_string(jitter);
                EXPECT_EQ(o.failures, 0) << label;
                EXPECT_LE(o.worstVolume, MEASURE_RELATIVE_TOLERANCE) << label;
                EXPECT_LE(o.worstArea, MEASURE_RELATIVE_TOLERANCE) << label;
                EXPECT_EQ(o.voidCountMismatches, 0) << label;
                EXPECT_LE(o.worstVoid, VOID_RELATIVE_TOLERANCE) << label;
            }
}
