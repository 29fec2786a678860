// Volume and area of small sets cut from lattices and sheets whose atoms were moved off their exact sites
// by 1e-5 to 1e-2 (data/degenerate/). Balls nearly in one plane give tangent spheres of thousands of
// angstroms; those counted flat are vertices at infinity, and the outside then reaches in between two hull
// faces over the same balls (one on each side of their plane, split along the two diagonals of a nearly
// square site). The edge of the far face runs out away from the plane, but the side of its face's
// orientation said it crossed the plane there, and the face entered the complex at its smallest sphere,
// which a ball of the site's other diagonal reaches into by the size of the moves (1.4e-3 to 5 angstroms):
// "a negative measure" with no result, or an area up to 3% low without a word, under 2 to 17 of 20
// perturbations. Every perturbation now measures as the chords and freesasa.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AtomBallsFromPdb.h"
#include "support/FreesasaAreas.h"
#include "support/LatticeBalls.h"
#include "support/ProteinBallComplexes.h"
#include "support/ReferenceTools.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/TurnedBalls.h"
#include "support/UnionOfBallsByChords.h"
#include "support/VolumeAreaOfBalls.h"

namespace {

const char* const fixtures[] = {
    "neg_hcp8_jitter1e-2.pdb",         "neg_sc6_pdb3dec.pdb",         "neg_fcc8_pdb3dec.pdb",
    "neg_graphene6_z1e-5.pdb",         "silent_area_square6_pdb3dec.pdb", "control_square6_exact.pdb",
    "silent_area_hcp54_1e-5.pdb",
};

const double PROBE = 1.4;
// The chords on this grid, over the balls turned off the lattice's rows, agree with the exact volume
// within about 1e-5; freesasa's slices with the area within about 1e-4.
const double CHORD_SPACING = 0.03;
const double VOLUME_RELATIVE_TOLERANCE = 3e-5;
const int SLICES = 2000;
const double AREA_RELATIVE_TOLERANCE = 2e-4;
const double ATOM_AREA_TOLERANCE = 0.05;

std::vector<Sphere> fixtureBalls(const std::string& file)
{
    std::vector<Sphere> balls;
    for (const AtomBall& atom : readAtomBallsFromPdb(testDataPath("degenerate/" + file)))
        balls.emplace_back(zq_Point3D(atom.x, atom.y, atom.z), atom.r);
    return balls;
}

// Turned about a skew axis, so that no chord or slice runs along a row or plane of the sites.
std::vector<Sphere> turned(const std::vector<Sphere>& balls)
{
    return turnedBalls(balls, zq_Point3D(1, 2, 2), 0.7);
}

// Every perturbation measures the set as the chords and freesasa.
void expectEveryPerturbationMeasuresAsTheReferences(const std::vector<Sphere>& balls, const std::string& name,
                                                    unsigned seeds)
{
    const double chords = unionVolumeByChords(turned(grownBalls(balls, PROBE)), CHORD_SPACING);
    const std::vector<double> atomAreas = freesasaLeeRichardsAreas(turned(balls), PROBE, SLICES);
    ASSERT_EQ(atomAreas.size(), balls.size()) << name;
    double area = 0.0;
    for (const double a : atomAreas)
        area += a;
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        const std::string label = name + " seed " + std::to_string(seed);
        const PerturbationGuard guard(seed, 1e-6);
        BallComplex complex(balls);
        ASSERT_TRUE(complex.isBuilt()) << label;
        const MeasuredUnion m = complex.measure(PROBE);
        EXPECT_TRUE(m.handedOut) << label;
        if (!m.handedOut)
            continue;
        EXPECT_NEAR(m.volume, chords, VOLUME_RELATIVE_TOLERANCE * chords) << label;
        EXPECT_NEAR(m.area, area, AREA_RELATIVE_TOLERANCE * area) << label;
        for (std::size_t i = 0; i < balls.size(); ++i)
            EXPECT_NEAR(m.atomAreas[i], atomAreas[i], ATOM_AREA_TOLERANCE) << label << " atom " << i;
    }
}

}  // namespace

// Ten perturbations of each set (0.3 s); forty with NORVAN_HEAVY_TESTS.
TEST(VolumeAreaOfNearDegenerateSets, EveryPerturbationMeasuresAsTheChordsAndFreesasa)
{
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Freesasa);
    const unsigned seeds = heavyTestsEnabled() ? 40 : 10;
    for (const char* file : fixtures) {
        const std::vector<Sphere> balls = fixtureBalls(file);
        ASSERT_FALSE(balls.empty()) << file;
        expectEveryPerturbationMeasuresAsTheReferences(balls, file, seeds);
    }
}

// A graphene sheet of 5 x 5 cells moved by 1e-5: besides the face of three atoms of a ring whose edge
// crosses the sheet, another face over the same atoms lies between two virtual cells, its edge the part of
// their line beyond a flat vertex far above the sheet. Taken to hold the smallest sphere as well, it
// counted that part of the ring twice and gave "a negative measure" under the second perturbation.
TEST(VolumeAreaOfNearDegenerateSets, FaceBetweenVirtualCellsOverTheBallsOfAnotherFace)
{
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Freesasa);
    expectEveryPerturbationMeasuresAsTheReferences(jitteredBalls(grapheneSheet(5), 1e-5, 39596u),
                                                   "graphene 5 x 5 cells", heavyTestsEnabled() ? 40 : 10);
}

namespace {

// A cluster of 5 to 14 atoms cut from a lattice (either spacing) of three cells a side or a carbon sheet
// of four, those nearest to one of its atoms, moved by one of the jitters; the n-th of a fixed sequence.
std::vector<Sphere> randomCluster(unsigned n)
{
    const double jitters[] = {0.0, 1e-5, 1e-4, 1e-3, 1e-2};
    std::mt19937 engine(700021u + n);
    const int kind = std::uniform_int_distribution<int>(0, 7)(engine);
    std::vector<Sphere> all;
    if (kind < 6) {
        const LatticeCase& c = lattices[kind];
        all = latticeBalls(c.lattice, 3, std::uniform_int_distribution<int>(0, 1)(engine) ? c.overlapping : c.apart, 0.0);
    } else {
        all = kind == 6 ? squareCarbonSheet(4) : grapheneSheet(4);
    }
    const std::size_t size = std::min<std::size_t>(std::uniform_int_distribution<std::size_t>(5, 14)(engine), all.size());
    const zq_Point3D centre = all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(engine)].centre;
    std::stable_sort(all.begin(), all.end(), [&centre](const Sphere& a, const Sphere& b) {
        return a.centre.distance(centre) < b.centre.distance(centre);
    });
    all.resize(size);
    const double jitter = jitters[std::uniform_int_distribution<int>(0, 4)(engine)];
    return jitteredBalls(all, jitter, static_cast<unsigned>(engine()));
}

// The chords of such small sets come within about 3e-5 of the volume.
const double CLUSTER_VOLUME_RELATIVE_TOLERANCE = 5e-5;

}  // namespace

// 300 clusters under eight perturbations each (3 s); 3000 with NORVAN_HEAVY_TESTS. Of the 3000, 11 had
// perturbations that gave no measure (55 runs of 10 clusters) or a volume off the chords by up to 1.6%
// without a word (6 runs of one); two of them are among the first 300. Clusters the tracer gives up on
// are refused there with the reason, and passed over here.
TEST(VolumeAreaOfNearDegenerateSets, RandomClustersCutFromLatticesAndSheetsMeasureAsTheChords)
{
    const unsigned clusters = heavyTestsEnabled() ? 3000 : 300;
    for (unsigned n = 0; n < clusters; ++n) {
        const std::vector<Sphere> balls = randomCluster(n);
        const double chords = unionVolumeByChords(turned(grownBalls(balls, PROBE)), CHORD_SPACING);
        for (unsigned seed = 1; seed <= 8; ++seed) {
            const std::string label = "cluster " + std::to_string(n) + " seed " + std::to_string(seed);
            const PerturbationGuard guard(seed, 1e-6);
            BallComplex complex(balls);
            if (!complex.isBuilt())
                continue;
            const MeasuredUnion m = complex.measure(PROBE);
            EXPECT_TRUE(m.handedOut) << label;
            if (m.handedOut) {
                EXPECT_NEAR(m.volume, chords, CLUSTER_VOLUME_RELATIVE_TOLERANCE * chords) << label;
            }
        }
    }
}
