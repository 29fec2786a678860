// Volume and area of exact crystal lattices of balls. Every site of an exact lattice is degenerate (eight
// balls on one sphere in a simple cubic cell, four balls on one circle in each square, the minimum
// sphere of a square's diagonal touching the other two balls), so the perturbation of the centres alone
// decides how the diagram splits it, and each split must measure the same union. Minimum spheres of
// diagonals that touch the other balls of their square within the perturbation were taken as free, their
// edges left unattached whichever way the square was split: simple cubic, fcc and diamond lattices got
// no measure ("a negative measure") or one off by up to 25% in area at probe radii from 0.6 to 2.0 under
// every perturbation tried. Each exact lattice measures as its copy jittered by 1e-9 (split otherwise)
// under several perturbations, and as the chords and freesasa.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/FreesasaAreas.h"
#include "support/LatticeBalls.h"
#include "support/ProteinBallComplexes.h"
#include "support/ReferenceTools.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/TurnedBalls.h"
#include "support/UnionOfBallsByChords.h"
#include "support/VolumeAreaOfBalls.h"

namespace {

const double PI = 3.14159265358979323846;
// Measures of two splits of the same sites, and of a copy moved by 1e-9, agree to the size of the
// perturbation over the union (about 2e-7 relative); an atom's area to its circles' length times the
// perturbation, up to 2e-5 on a small ball of rock salt, here a fraction of its grown sphere.
const double SPLIT_RELATIVE_TOLERANCE = 1e-6;
const double ATOM_SPLIT_RELATIVE_TOLERANCE = 1e-5;
// The chords of the turned lattices on this grid agree with the exact volume within about 1e-5.
const double CHORD_SPACING = 0.03;
const double VOLUME_RELATIVE_TOLERANCE = 3e-5;
const int SLICES = 2000;
const double AREA_RELATIVE_TOLERANCE = 2e-4;
const double ATOM_AREA_TOLERANCE = 0.05;

std::string caseName(const LatticeCase& c, int cells, double a)
{
    return std::string(c.name) + " " + std::to_string(cells) + "^3 a=" + std::to_string(a);
}

void expectSameMeasure(const MeasuredUnion& m, const MeasuredUnion& reference, const std::vector<Sphere>& balls,
                       double beta, const std::string& label)
{
    ASSERT_TRUE(m.handedOut) << label;
    ASSERT_TRUE(reference.handedOut) << label << " (jittered copy)";
    EXPECT_NEAR(m.volume, reference.volume, SPLIT_RELATIVE_TOLERANCE * reference.volume) << label;
    EXPECT_NEAR(m.area, reference.area, SPLIT_RELATIVE_TOLERANCE * reference.area) << label;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const double grown = balls[i].radius + beta;
        EXPECT_NEAR(m.atomAreas[i], reference.atomAreas[i], ATOM_SPLIT_RELATIVE_TOLERANCE * 4.0 * PI * grown * grown)
            << label << " atom " << i;
    }
}

// The balls turned about a skew axis: the chords' lines and freesasa's slices then run along no row or
// plane of the lattice, whose equal spacing would bias their sums (by up to 4e-4 in area).
std::vector<Sphere> turned(const std::vector<Sphere>& balls)
{
    return turnedBalls(balls, zq_Point3D(1, 2, 2), 0.7);
}

}  // namespace

// 3^3 cells of each lattice at both spacings, three perturbations, five probes (1.5 s); with
// NORVAN_HEAVY_TESTS 3^3 and 4^3 cells, twenty perturbations, probes 0 to 2 by 0.2.
TEST(VolumeAreaOfLattices, ExactLatticesMeasureAsTheirJitteredCopiesUnderEveryPerturbation)
{
    const bool heavy = heavyTestsEnabled();
    const std::vector<int> cellCounts = heavy ? std::vector<int>{3, 4} : std::vector<int>{3};
    const unsigned seeds = heavy ? 20 : 3;
    std::vector<double> probes = {0.0, 0.6, 1.0, 1.4, 2.0};
    if (heavy) {
        probes.clear();
        for (int k = 0; k <= 10; ++k)
            probes.push_back(0.2 * k);
    }
    for (const int cells : cellCounts)
        for (const LatticeCase& c : lattices)
            for (const double a : {c.overlapping, c.apart}) {
                const std::string name = caseName(c, cells, a);
                BallComplex jittered(latticeBalls(c.lattice, cells, a, 1e-9));
                ASSERT_TRUE(jittered.isBuilt()) << name << " jittered";
                for (unsigned seed = 1; seed <= seeds; ++seed) {
                    const PerturbationGuard guard(seed, 1e-6);
                    BallComplex exact(latticeBalls(c.lattice, cells, a, 0.0));
                    ASSERT_TRUE(exact.isBuilt()) << name << " seed " << seed;
                    for (const double beta : probes)
                        expectSameMeasure(exact.measure(beta), jittered.measure(beta), exact.getBalls(), beta,
                                          name + " seed " + std::to_string(seed) + " beta " + std::to_string(beta));
                }
            }
}

TEST(VolumeAreaOfLattices, ExactLatticesAgreeWithChordsAndFreesasa)
{
    const double probes[] = {1.0, 2.0};
    for (const LatticeCase& c : lattices)
        for (const double a : {c.overlapping, c.apart}) {
            const std::string name = caseName(c, 3, a);
            const PerturbationGuard guard(1, 1e-6);
            BallComplex exact(latticeBalls(c.lattice, 3, a, 0.0));
            ASSERT_TRUE(exact.isBuilt()) << name;
            for (const double beta : probes) {
                const MeasuredUnion m = exact.measure(beta);
                ASSERT_TRUE(m.handedOut) << name << " beta " << beta;
                const double chords = unionVolumeByChords(turned(grownBalls(exact.getBalls(), beta)), CHORD_SPACING);
                EXPECT_NEAR(m.volume, chords, VOLUME_RELATIVE_TOLERANCE * chords) << name << " beta " << beta;
            }
        }
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Freesasa);
    for (const LatticeCase& c : lattices)
        for (const double a : {c.overlapping, c.apart}) {
            const std::string name = caseName(c, 3, a);
            const PerturbationGuard guard(1, 1e-6);
            BallComplex exact(latticeBalls(c.lattice, 3, a, 0.0));
            ASSERT_TRUE(exact.isBuilt()) << name;
            for (const double beta : {1.4}) {
                const MeasuredUnion m = exact.measure(beta);
                ASSERT_TRUE(m.handedOut) << name << " beta " << beta;
                const std::vector<double> reference = freesasaLeeRichardsAreas(turned(exact.getBalls()), beta, SLICES);
                ASSERT_EQ(reference.size(), exact.getBalls().size()) << name;
                double total = 0.0;
                for (std::size_t i = 0; i < reference.size(); ++i) {
                    total += reference[i];
                    EXPECT_NEAR(m.atomAreas[i], reference[i], ATOM_AREA_TOLERANCE) << name << " beta " << beta << " atom " << i;
                }
                EXPECT_NEAR(m.area, total, AREA_RELATIVE_TOLERANCE * total) << name << " beta " << beta;
            }
        }
}
