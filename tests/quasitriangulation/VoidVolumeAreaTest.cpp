// Volume and area of a void: a closed shell of 32 balls around a cavity, with and without a small free
// ball (an ion) inside. The cavity's volume against exact chords; the ion takes its whole ball from the
// cavity and gives its whole sphere to the cavity's area and to its own; per-atom areas add up; the
// cavity shrinks with the probe radius at the rate of its area.
#include <cmath>
#include <list>
#include <vector>

#include <gtest/gtest.h>

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/volumearea/VoidVolumeArea.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/UnionOfBallsByChords.h"
#include "support/VoidOfCells.h"
#include "support/VolumeAreaOfBalls.h"
#include "voronoi/cores/BallGeneratorCore.h"

using namespace Q::CoreTier;
using namespace Q::GeometryTier;

namespace {

const double PI = 3.14159265358979323846;
const double SHELL_RADIUS = 5.0;
const double ION_RADIUS = 0.5;
const int SHELL_BALLS = 32;

// Balls of radius about 2.5 spread evenly around a sphere of radius about 5 (a Fibonacci lattice, radii and
// distances varied so that no five balls share a tangent sphere): neighbours overlap and close the shell;
// the cavity inside has a radius of about 2.3.
std::vector<Sphere> shell()
{
    std::vector<Sphere> balls;
    const double golden = PI * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < SHELL_BALLS; ++i) {
        const double z = 1.0 - (2.0 * i + 1.0) / SHELL_BALLS;
        const double r = std::sqrt(1.0 - z * z);
        const double distance = SHELL_RADIUS + 0.2 * std::cos(3.0 * i);
        balls.emplace_back(distance * r * std::cos(golden * i), distance * r * std::sin(golden * i), distance * z,
                           2.5 + 0.1 * std::sin(1.7 * i));
    }
    return balls;
}

std::vector<Sphere> shellWithIon()
{
    std::vector<Sphere> balls = shell();
    balls.emplace_back(0.1, -0.05, 0.07, ION_RADIUS);
    return balls;
}

struct VoidMeasures {
    int voidCount = 0;
    double volume = 0.0;
    double area = 0.0;
    double atomAreaSum = 0.0;
    double ionArea = -1.0;  // the ion's entry, -1 when it has none
};

VoidMeasures measureVoid(BallComplex& complex, double beta)
{
    VoidMeasures measures;
    const std::vector<SubVoronoiDiagram> voids = findVoidsOfCells(complex.getQuasiTriangulation(), beta);
    measures.voidCount = static_cast<int>(voids.size());
    if (voids.empty())
        return measures;
    BetaComplexView view(&complex.getQuasiTriangulation(), beta);
    VolumeAreaResult work;
    VolumeAreaResult* result = nullptr;
    computeVoidVolumeAndArea(work, result, &view, voids.front());
    if (result == nullptr) {
        ADD_FAILURE() << "the void's measures were refused";
        return measures;
    }
    measures.volume = result->getVolume();
    measures.area = result->getArea();
    for (const auto& entry : result->getVertexAreas()) {
        measures.atomAreaSum += entry.second;
        const auto* generator = dynamic_cast<const BallGeneratorCore*>(entry.first->getGenerator());
        if (generator != nullptr && generator->getBallId() == SHELL_BALLS)
            measures.ionArea = entry.second;
    }
    EXPECT_EQ(work.getVolume(), result->getVolume());
    result->release();
    return measures;
}

class ShellWithIon : public ::testing::Test {
protected:
    // Both built without moving the centres, so that both hold exactly the same shell.
    ShellWithIon() : guard(7u, 0.0), empty(shell()), withIon(shellWithIon()) {}

    PerturbationGuard guard;
    BallComplex empty;
    BallComplex withIon;
};

}  // namespace

TEST_F(ShellWithIon, FreeIonIsItsWholeBallAndSphereInTheModel)
{
    ASSERT_TRUE(empty.isBuilt());
    ASSERT_TRUE(withIon.isBuilt());
    for (double beta : {0.0, 0.3, 0.6}) {
        const double r = ION_RADIUS + beta;
        const MeasuredUnion without = empty.measure(beta);
        const MeasuredUnion with = withIon.measure(beta);
        EXPECT_NEAR(with.atomAreas[SHELL_BALLS], 4.0 * PI * r * r, 1e-12) << "beta " << beta;
        EXPECT_NEAR(with.volume - without.volume, 4.0 * PI * r * r * r / 3.0, 1e-9 * with.volume) << "beta " << beta;
        EXPECT_NEAR(with.area - without.area, 4.0 * PI * r * r, 1e-9 * with.area) << "beta " << beta;
    }
}

TEST_F(ShellWithIon, CavityExcludesTheIonsBallAndIncludesItsSphere)
{
    ASSERT_TRUE(empty.isBuilt());
    ASSERT_TRUE(withIon.isBuilt());
    for (double beta : {0.0, 0.3, 0.6}) {
        const double r = ION_RADIUS + beta;
        const VoidMeasures without = measureVoid(empty, beta);
        const VoidMeasures with = measureVoid(withIon, beta);
        ASSERT_EQ(without.voidCount, 1) << "beta " << beta;
        ASSERT_EQ(with.voidCount, 1) << "beta " << beta;
        const double cavity = gapVolumeByChords(grownBalls(empty.getBalls(), beta), 0.01, Sphere(zq_Point3D(), SHELL_RADIUS));
        EXPECT_NEAR(without.volume, cavity, 1e-3 * cavity) << "beta " << beta;
        EXPECT_NEAR(with.volume, without.volume - 4.0 * PI * r * r * r / 3.0, 1e-9 * without.volume) << "beta " << beta;
        EXPECT_NEAR(with.area, without.area + 4.0 * PI * r * r, 1e-9 * with.area) << "beta " << beta;
        EXPECT_NEAR(with.ionArea, 4.0 * PI * r * r, 1e-12) << "beta " << beta;
        EXPECT_NEAR(with.atomAreaSum, with.area, 1e-10 * with.area) << "beta " << beta;
        EXPECT_NEAR(without.atomAreaSum, without.area, 1e-10 * without.area) << "beta " << beta;
    }
}

TEST_F(ShellWithIon, CavityShrinksAtTheRateOfItsArea)
{
    ASSERT_TRUE(withIon.isBuilt());
    const double step = 1e-5;
    for (double beta : {0.0, 0.3, 0.6}) {
        const VoidMeasures at = measureVoid(withIon, beta);
        const double derivative =
            (measureVoid(withIon, beta + step).volume - measureVoid(withIon, beta - step).volume) / (2.0 * step);
        EXPECT_NEAR(derivative, -at.area, 1e-5 * at.area) << "beta " << beta;
    }
}
