// Volume and area of the bundled proteins at probe radii 0, 0.7 and 1.4: the per-atom areas add up to
// the total, the volume grows with the probe radius at the rate of the area, and scaling every ball by 2
// multiplies the volume by 8 and the area by 4. The largest protein runs only when NORVAN_HEAVY_TESTS is
// set (it takes minutes).
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/ProteinBallComplexes.h"
#include "support/TracerPerturbationForTesting.h"

namespace {

const double PROBES[] = {0.0, 0.7, 1.4};

class VolumeAreaOfProteins : public ::testing::TestWithParam<std::string> {
};

std::vector<Sphere> scaled(const std::vector<Sphere>& balls, double factor)
{
    std::vector<Sphere> out;
    for (const Sphere& b : balls)
        out.emplace_back(factor * b.centre, factor * b.radius);
    return out;
}

bool isExactlyTwice(const Sphere& ball, const Sphere& doubled)
{
    return 2.0 * ball.centre.x == doubled.centre.x && 2.0 * ball.centre.y == doubled.centre.y &&
           2.0 * ball.centre.z == doubled.centre.z && 2.0 * ball.radius == doubled.radius;
}

}  // namespace

// One test per protein, so that each protein is built once (and once scaled).
TEST_P(VolumeAreaOfProteins, AtomAreasAddUpVolumeGrowsAtTheRateOfTheAreaAndScales)
{
    if (proteinBalls(GetParam()).size() > HEAVY_PROTEIN_BALLS && !heavyTestsEnabled())
        GTEST_SKIP() << "set NORVAN_HEAVY_TESTS to measure the largest proteins";
    BallComplex* complex = proteinComplex(GetParam());
    ASSERT_NE(complex, nullptr) << GetParam();
    const double step = 1e-4;
    for (double beta : PROBES) {
        const MeasuredUnion m = complex->measure(beta);
        EXPECT_GT(m.volume, 0.0);
        EXPECT_NEAR(m.atomAreaSum, m.area, 1e-10 * m.area) << GetParam() << " beta " << beta;
        const double derivative = (complex->measure(beta + step).volume - complex->measure(beta - step).volume) / (2.0 * step);
        std::cout << GetParam() << " beta " << beta << ": volume " << m.volume << " area " << m.area
                  << " atoms " << m.atomCount << "  dV/dbeta - area, relative: " << (derivative - m.area) / m.area
                  << '\n';
        EXPECT_NEAR(derivative, m.area, 1e-5 * m.area) << GetParam() << " beta " << beta;
    }

    // The same perturbation, twice as large, moves the doubled centres to exactly twice the moved centres.
    const PerturbationGuard guard(PROTEIN_PERTURBATION_SEED, 2.0 * PROTEIN_PERTURBATION_SIZE);
    BallComplex doubled(scaled(proteinBalls(GetParam()), 2.0));
    ASSERT_TRUE(doubled.isBuilt());
    // A tracing attempt that fails is retried under the next perturbation of the seed, so the measures
    // below compare like with like only when both builds kept the same perturbation.
    std::size_t notDoubled = 0;
    for (std::size_t i = 0; i < doubled.getBalls().size(); ++i)
        if (!isExactlyTwice(complex->getBalls()[i], doubled.getBalls()[i]))
            ++notDoubled;
    ASSERT_EQ(notDoubled, 0u) << GetParam() << ": the doubled balls were traced under another perturbation";
    for (double beta : PROBES) {
        const MeasuredUnion m = complex->measure(beta);
        const MeasuredUnion m2 = doubled.measure(2.0 * beta);
        EXPECT_NEAR(m2.volume, 8.0 * m.volume, 1e-9 * m2.volume) << GetParam() << " beta " << beta;
        EXPECT_NEAR(m2.area, 4.0 * m.area, 1e-9 * m2.area) << GetParam() << " beta " << beta;
    }
}

INSTANTIATE_TEST_SUITE_P(DataFolder, VolumeAreaOfProteins, ::testing::ValuesIn(bundledProteins()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             return name;
                         });
