// The voids among the waters of a membrane system (1tw7): a water hydrogen whose grown ball lies mostly in
// its oxygen's sits in a fold of nearly flat inverted cells, whose signed sectors wind zero times around
// its centre. Each void measures what a grid flood fill gives for its volume, and what sampling its atoms'
// grown spheres gives for the area of each atom that bounds it: the 32 atoms around one such void, as read
// and under small moves of the atoms (the fold stays for moves of up to 1e-3 A), and the 681 atoms around
// one water, whose two larger voids each hold such a hydrogen.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <ostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/voids/ComputeVoids.h"
#include "quasitriangulation/voids/VoidCore.h"
#include "quasitriangulation/voids/VoidCoreList.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"
#include "support/BetaComplexOfBalls.h"
#include "support/FreeSpaceGridFlood.h"
#include "support/MoleculeBalls.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/VoidGridPocket.h"
#include "voronoi/cores/BallGeneratorCore.h"

using namespace Q::CoreTier;
using Q::GeometryTier::VoidCore;
using Q::GeometryTier::VoidCoreList;

namespace {

const double BETA = 1.4;
const double GRID_SPACING = 0.05;
const int SPHERE_SAMPLES = 20000;
// Voids of at least this volume are compared with the grid and the sampling.
const double SMALLEST_COMPARED_VOLUME = 1.0;

// The free pocket of the void, seeded at the centre of its widest empty tangent sphere, in the box of its
// Voronoi vertices widened by 2 A.
FreeSpacePocket pocketOf(const VoidCore& cavity, const std::vector<Sphere>& balls)
{
    const VoidVertexBox box = voidVertexBoxOf(cavity);
    const zq_Point3D widen(2.0, 2.0, 2.0);
    return FreeSpacePocket(balls, BETA, box.hasSeed ? box.seed : box.low, box.low - widen, box.high + widen,
                           GRID_SPACING);
}

// The area of the grown sphere of balls[b] that no other grown ball covers and that faces the pocket
// (a free point of the pocket within two grid steps), by evenly spread samples.
double sampledAreaFacing(const std::vector<Sphere>& balls, std::size_t b, const FreeSpacePocket& pocket)
{
    const double R = balls[b].radius + BETA;
    std::vector<Sphere> near;
    for (std::size_t o = 0; o < balls.size(); ++o)
        if (o != b && balls[o].centre.distance(balls[b].centre) < R + balls[o].radius + BETA)
            near.push_back(Sphere(balls[o].centre.x, balls[o].centre.y, balls[o].centre.z, balls[o].radius + BETA));
    const double golden = M_PI * (3.0 - std::sqrt(5.0));
    int facing = 0;
    for (int s = 0; s < SPHERE_SAMPLES; ++s) {
        const double z = 1.0 - (2.0 * s + 1.0) / SPHERE_SAMPLES;
        const double ring = std::sqrt(1.0 - z * z);
        const zq_Point3D direction(ring * std::cos(golden * s), ring * std::sin(golden * s), z);
        const zq_Point3D q = balls[b].centre + R * direction;
        const bool covered = std::any_of(near.begin(), near.end(), [&q](const Sphere& other) {
            return q.distance(other.centre) < other.radius;
        });
        if (!covered && pocket.reachesNear(q, 2.0 * GRID_SPACING))
            ++facing;
    }
    return 4.0 * M_PI * R * R * facing / SPHERE_SAMPLES;
}

std::vector<Sphere> movedBalls(const std::vector<Sphere>& balls, unsigned seed, double size)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> offset(-size, size);
    std::vector<Sphere> moved;
    for (const Sphere& ball : balls)
        moved.push_back(Sphere(ball.centre.x + offset(random), ball.centre.y + offset(random),
                               ball.centre.z + offset(random), ball.radius));
    return moved;
}

}  // namespace

namespace {

struct WaterCase {
    const char* file;
    std::size_t atoms;
    // Draws of atom moves of this size (besides the file as read), each with its own tracer perturbation.
    double moveSize;
    unsigned draws;
    int comparedVoids;
};

void PrintTo(const WaterCase& water, std::ostream* out)
{
    *out << water.file << ", " << water.draws << " draws of moves of " << water.moveSize << " A";
}

class VoidMeasuresOfWater : public ::testing::TestWithParam<WaterCase> {};

}  // namespace

TEST_P(VoidMeasuresOfWater, EachVoidMeasuresItsGridFloodAndItsSampledSpheres)
{
    const WaterCase& water = GetParam();
    const std::vector<Sphere> fixture = moleculeBalls(water.file);
    ASSERT_EQ(fixture.size(), water.atoms);
    for (unsigned draw = 0; draw <= water.draws; ++draw) {
        SCOPED_TRACE(draw);
        const PerturbationGuard guard(draw, 1e-9);
        const std::vector<Sphere> balls = draw == 0 ? fixture : movedBalls(fixture, draw, water.moveSize);
        BallSetVoronoiDiagramCore vd;
        QuasiTriangulationCore qt;
        ASSERT_EQ(buildBetaComplexOfBalls(balls, vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
        VoidCoreList* voids = nullptr;
        Q::GeometryTier::computeVoids(voids, vd, qt, BETA);
        ASSERT_NE(voids, nullptr) << "no void is refused";
        int compared = 0;
        for (const VoidCore* cavity : voids->getCores()) {
            EXPECT_GE(cavity->getVolume(), 0.0);
            EXPECT_GE(cavity->getArea(), 0.0);
            for (const auto& atom : cavity->getMeasures().getVertexAreas())
                EXPECT_GE(atom.second, 0.0);
            if (cavity->getVolume() < SMALLEST_COMPARED_VOLUME)
                continue;
            ++compared;
            const FreeSpacePocket pocket = pocketOf(*cavity, balls);
            ASSERT_TRUE(pocket.isEnclosed());
            EXPECT_NEAR(cavity->getVolume(), pocket.volume(), 0.01 * pocket.volume());
            double sampledTotal = 0.0;
            double worstAtom = 0.0;
            for (const auto& atom : cavity->getMeasures().getVertexAreas()) {
                const auto* generator = dynamic_cast<const BallGeneratorCore*>(atom.first->getGenerator());
                ASSERT_NE(generator, nullptr);
                const auto ball = static_cast<std::size_t>(generator->getBallId());
                const double sampled = sampledAreaFacing(balls, ball, pocket);
                sampledTotal += sampled;
                // A sample on the sphere within two grid steps of a neighbour's may find no free grid point
                // of the pocket: the sampling runs a little low along the atom's circles.
                EXPECT_NEAR(atom.second, sampled, 0.05 * sampled + 0.15) << "ball " << generator->getBallId();
                worstAtom = std::max(worstAtom, std::fabs(atom.second - sampled));
            }
            EXPECT_NEAR(cavity->getArea(), sampledTotal, 0.02 * sampledTotal);
            std::cout << water.file << " draw " << draw << ": void of " << cavity->getVolume() << " A^3 (grid "
                      << pocket.volume() << "), " << cavity->getArea() << " A^2 (sampled " << sampledTotal
                      << ", atoms within " << worstAtom << ")\n";
        }
        EXPECT_EQ(compared, water.comparedVoids);
        voids->release();
    }
}

INSTANTIATE_TEST_SUITE_P(DataFolder, VoidMeasuresOfWater,
                         ::testing::Values(WaterCase{"1tw7_void_of_20885.pdb", 32, 1e-4, 3, 1},
                                           WaterCase{"1tw7_void_of_20885.pdb", 32, 1e-3, 3, 1},
                                           WaterCase{"1tw7_water_around_20870.pdb", 681, 0.0, 0, 2}));
