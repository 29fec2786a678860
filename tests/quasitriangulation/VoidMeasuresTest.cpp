// Measured voids: the volume of every void of at least 5 A^3 against a grid flood fill of the free space
// (spacing 0.05 A), a free ball inside a closed shell against the closed form (the cavity without the
// ball, less the grown ball's volume, plus its sphere), the atoms of each measured void against the CGAL
// union-of-balls reference, and the order of the list.
#include <cmath>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/voids/ComputeVoids.h"
#include "quasitriangulation/voids/VoidCore.h"
#include "quasitriangulation/voids/VoidCoreList.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"
#include "support/BallSetFixtures.h"
#include "support/UnionOfBallsVoidsReference.h"
#include "support/VoidGridPocket.h"
#include "support/VoidsOfBalls.h"
#include "voronoi/cores/BallGeneratorCore.h"

using namespace Q::CoreTier;
using Q::GeometryTier::VoidCore;
using Q::GeometryTier::VoidCoreList;

namespace {

const double GRID_SPACING = 0.05;
const double SMALLEST_COMPARED_VOLUME = 5.0;
// Relative, not absolute: a void of 50 A^3 on the grid may differ from it by up to 1 A^3.
const double VOLUME_TOLERANCE = 0.02;

// Holds the diagram, its triangulation and the voids found in them for one ball set. The
// destructor body runs before the members are destroyed, so the list is released while vd and qt
// still exist.
struct MeasuredVoids {
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    VoidCoreList* voids = nullptr;
    ~MeasuredVoids()
    {
        if (voids != nullptr)
            voids->release();
    }
};

// Fills the caller's struct in place and returns void, because the ASSERT macros leave a function
// with a plain return.
void measure(const std::vector<Sphere>& balls, double beta, MeasuredVoids& out)
{
    ASSERT_EQ(buildBetaComplexOfBalls(balls, out.vd, out.qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    Q::GeometryTier::computeVoids(out.voids, out.vd, out.qt, beta);
    ASSERT_NE(out.voids, nullptr);
}

// Collects the ball of each atom that has an area entry, whatever the size of that area. The cast
// gives null for a generator that is not a ball, and such an entry is left out.
std::set<int> ballIdsOfMeasures(const VoidCore& cavity)
{
    std::set<int> ids;
    for (const auto& entry : cavity.getMeasures().getVertexAreas()) {
        const auto* generator = dynamic_cast<const BallGeneratorCore*>(entry.first->getGenerator());
        if (generator != nullptr)
            ids.insert(generator->getBallId());
    }
    return ids;
}

}  // namespace

TEST(VoidMeasures, FreeBallInAShellLeavesTheCavityLessItsGrownBall)
{
    const double beta = 1.4;
    const std::vector<Sphere> shell = shellBalls();
    std::vector<Sphere> withIon = shell;
    // At beta 1.4 this ball grows to radius 1.9, so it should take about 28.73 A^3 from the cavity
    // and add about 45.36 A^2 to its area. Those closed forms hold only while the grown ball
    // touches no grown ball of the shell.
    const Sphere ion(0.1, -0.05, 0.08, 0.5);
    withIon.push_back(ion);
    MeasuredVoids empty;
    MeasuredVoids held;
    measure(shell, beta, empty);
    measure(withIon, beta, held);
    ASSERT_EQ(empty.voids->size(), 1);
    ASSERT_EQ(held.voids->size(), 1);
    const VoidCore& cavity = *empty.voids->getCores().front();
    const VoidCore& around = *held.voids->getCores().front();
    const double R = ion.radius + beta;
    EXPECT_NEAR(around.getVolume(), cavity.getVolume() - 4 * M_PI * R * R * R / 3, 1e-6 * cavity.getVolume());
    EXPECT_NEAR(around.getArea(), cavity.getArea() + 4 * M_PI * R * R, 1e-6 * cavity.getArea());
    const std::set<int> atoms = ballIdsOfMeasures(around);
    EXPECT_EQ(atoms.size(), withIon.size());
    // The ion was appended last, so its index, and the id looked up here, equals the size of the
    // shell.
    EXPECT_EQ(atoms.count(static_cast<int>(shell.size())), 1u) << "the free ball is an atom of the void";

    // The checks above compare two results of the same code, so an error common to both would
    // cancel out; the grid measures each cavity independently.
    const double gridCavity = gridVolumeOfVoid(cavity, shell, beta, GRID_SPACING);
    const double gridAround = gridVolumeOfVoid(around, withIon, beta, GRID_SPACING);
    std::cout << "shell cavity " << cavity.getVolume() << " (grid " << gridCavity << "), with the free ball "
              << around.getVolume() << " (grid " << gridAround << ")\n";
    EXPECT_NEAR(cavity.getVolume(), gridCavity, VOLUME_TOLERANCE * gridCavity);
    EXPECT_NEAR(around.getVolume(), gridAround, VOLUME_TOLERANCE * gridAround);
}

namespace {

class VoidMeasuresOfProteins : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(VoidMeasuresOfProteins, VolumesEqualAGridFloodAndAtomsEqualTheReference)
{
    const std::vector<Sphere> balls = proteinBallsOf(GetParam());
    ASSERT_FALSE(balls.empty());
    const std::vector<double> betas = {1.4, 0.8};
    // Entry b of the reference belongs to betas[b]. An empty result skips the atom comparison
    // below, while the volume and order checks still run.
    const std::vector<ReferenceVoids> reference = unionOfBallsReferenceVoids(balls, betas, GetParam());
    // Built once for both probe radii, since beta enters only in computeVoids.
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    ASSERT_EQ(buildBetaComplexOfBalls(balls, vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    for (std::size_t b = 0; b < betas.size(); ++b) {
        SCOPED_TRACE(betas[b]);
        VoidCoreList* voids = nullptr;
        Q::GeometryTier::computeVoids(voids, vd, qt, betas[b]);
        ASSERT_NE(voids, nullptr);
        // A multiset compares the voids without regard to their order, yet still counts two voids
        // that have the same atoms.
        std::multiset<std::set<int>> atomSets;
        // Starts at infinity so that the first void passes the order check; equal volumes may
        // follow each other.
        double previous = HUGE_VAL;
        int compared = 0;
        double worst = 0;
        for (const VoidCore* cavity : voids->getCores()) {
            // Recorded before the size test below, so voids too small for the grid still count in
            // the atom comparison.
            atomSets.insert(ballIdsOfMeasures(*cavity));
            EXPECT_LE(cavity->getVolume(), previous) << "larger voids first";
            previous = cavity->getVolume();
            if (cavity->getVolume() < SMALLEST_COMPARED_VOLUME)
                continue;
            const double grid = gridVolumeOfVoid(*cavity, balls, betas[b], GRID_SPACING);
            // Stops before the division by the grid volume below, and before a tolerance that
            // would shrink to zero with it.
            ASSERT_GT(grid, 0) << "the grid flood stays inside the void";
            EXPECT_NEAR(cavity->getVolume(), grid, VOLUME_TOLERANCE * grid);
            worst = std::max(worst, std::fabs(cavity->getVolume() - grid) / grid);
            ++compared;
        }
        std::cout << GetParam() << " beta " << betas[b] << ": " << voids->size() << " voids, " << compared
                  << " of at least 5 A^3, largest relative difference to the grid " << worst << "\n";
        if (!reference.empty()) {
            EXPECT_EQ(atomSets, std::multiset<std::set<int>>(reference[b].begin(), reference[b].end()));
        }
        voids->release();
    }
}

#ifdef __SANITIZE_ADDRESS__
// GCC defines this macro under AddressSanitizer, whose checks slow the run: one structure is
// measured there instead of four.
INSTANTIATE_TEST_SUITE_P(DataFolder, VoidMeasuresOfProteins, ::testing::Values("1ubq.pdb"));
#else
INSTANTIATE_TEST_SUITE_P(DataFolder, VoidMeasuresOfProteins,
                         ::testing::Values("1ejg_altlocs.pdb", "1d3z_nmr10models.pdb", "1a0q.pdb", "1tii.pdb"));
#endif
