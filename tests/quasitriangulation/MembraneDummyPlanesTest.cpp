// Planes of dummy atoms, as entries of membrane proteins carry them: exact square grids of N and O atoms
// 30 A apart, one on each side of the protein. Three balls of one row lie on one line, and a row of
// each plane (or two rows of one plane) lie in one plane, so many quadruples of balls touch one plane
// and have tangent spheres only through the perturbation of the centres, of radius 1e6 to 1e8. Such a
// sphere stands for the plane: taken as a finite vertex, whether a further ball of the rows reaches into
// it was settled by rounding, one way from one end of an edge and the other way from the other, and the
// tracing failed in most attempts.
#include "support/AtomBallsFromPdb.h"
#include "support/DiagramAgainstReferences.h"
#include "support/FreesasaAreas.h"
#include "support/ReferenceTools.h"
#include "support/ScratchFiles.h"
#include "support/TracedVoronoiVertices.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/UnionOfBallsByChords.h"
#include "support/VolumeAreaOfBalls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const unsigned seeds = 20;
const double probes[] = {0.0, 1.4};
const double chordSpacing = 0.05;
const double volumeRelativeTolerance = 1e-3;
const int slices = 2000;
const double atomAreaTolerance = 0.05;

// Ten balls of two rows of one plane and a row of another 15 A away: balls 0 to 3 and 4 to 6 lie on two
// lines in the plane z = 0, 7 to 9 on a line parallel to them. Under the perturbation of seed 3 the
// first attempt traced the sphere of balls 0, 1, 2 and 9 (radius 1.5e7), which ball 8 reaches into by
// 3e-8, as a vertex, and went on to five balls on one sphere of radius 7.6 into which ball 1 reaches by
// 0.7.
std::vector<Sphere> rowsOfTwoPlanes()
{
    return {Sphere(8, 0, 0, 1.55),  Sphere(8, 2, 0, 1.55),   Sphere(8, 8, 0, 1.55),  Sphere(8, 10, 0, 1.55),
            Sphere(10, 4, 0, 1.55), Sphere(10, 8, 0, 1.55),  Sphere(10, 10, 0, 1.55), Sphere(0, 0, 15, 1.52),
            Sphere(0, 2, 15, 1.52), Sphere(0, 6, 15, 1.52)};
}

int attemptsUnder(const std::vector<Sphere>& balls, unsigned seed)
{
    PerturbationGuard guard(seed, 1e-6);
    return tracingAttempts(balls);
}

// The first residues of ubiquitin between two square grids of dummy atoms (side x side, spacing apart),
// N atoms 15 A above the residues' centre and O atoms 15 A below, as a PDB file.
std::string proteinBetweenDummyPlanes(int residues, int side, double spacing)
{
    std::ifstream in(testDataPath("1ubq.pdb"));
    std::ostringstream text;
    std::string line;
    double sum[3] = {0.0, 0.0, 0.0};
    int count = 0;
    while (std::getline(in, line))
        if (line.compare(0, 4, "ATOM") == 0 && std::stoi(line.substr(22, 4)) <= residues) {
            text << line << "\n";
            for (int c = 0; c < 3; ++c)
                sum[c] += std::stod(line.substr(30 + 8 * c, 8));
            ++count;
        }
    const double centre[3] = {sum[0] / count, sum[1] / count, sum[2] / count};
    const double corner = -spacing * (side - 1) / 2.0;
    int serial = 1000;
    for (const char* element : {"N", "O"})
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j) {
                const double z = centre[2] + (element[0] == 'N' ? 15.0 : -15.0);
                char record[128];
                std::snprintf(record, sizeof record, "HETATM%5d  %-3s DUM  %4d    %8.3f%8.3f%8.3f  1.00  0.00          %2s",
                              serial, element, serial, centre[0] + corner + spacing * i,
                              centre[1] + corner + spacing * j, z, element);
                text << record << "\n";
                ++serial;
            }
    text << "END\n";
    return text.str();
}

// Six residues between planes of 7 x 7 dummy atoms, read from the file.
std::vector<Sphere> ballsBetweenDummyPlanes(double spacing)
{
    const std::string name = "dummy_planes_" + std::to_string(static_cast<int>(spacing * 10)) + ".pdb";
    std::vector<Sphere> balls;
    for (const AtomBall& b : readAtomBallsFromPdb(writeScratchFile(name, proteinBetweenDummyPlanes(6, 7, spacing))))
        balls.push_back(Sphere(b.x, b.y, b.z, b.r));
    return balls;
}

} // namespace

// Every perturbation builds in the first attempt, and the diagram under the seed that failed (and the
// usual one) holds every empty tangent sphere of four balls and no other.
TEST(MembraneDummyPlanes, RowsOfTwoPlanesBuildInTheFirstAttemptAndAgreeWithTheBruteForce)
{
    const std::vector<Sphere> balls = rowsOfTwoPlanes();
    for (unsigned seed = 1; seed <= seeds; ++seed)
        EXPECT_EQ(1, attemptsUnder(balls, seed)) << "seed " << seed;
    for (const std::uint32_t seed : {3u, 4242u}) {
        ReferenceChecks checks;
        checks.perturbationSeed = seed;
        checks.bruteForceComplete = true;
        checks.voronota = false;
        expectDiagramAgreesWithReferences(balls, "rows of two planes, seed " + std::to_string(seed), checks);
    }
}

// A small protein between planes of dummy atoms at the two spacings of such entries: every perturbation
// builds in the first attempt; every vertex is an empty tangent sphere, the boundary and buried balls are
// those of the union of balls, and the diagram measures the volume of the chords and the atom areas of
// freesasa. Voronota is not compared: the four atoms of each square lie on one circle, with a whole line
// of tangent spheres, and it takes the one in the plane, where the perturbation places the vertex
// anywhere on the line.
TEST(MembraneDummyPlanes, ProteinBetweenPlanesBuildsInTheFirstAttemptAndMeasuresRight)
{
    const double spacings[] = {1.0, 2.0};
    const unsigned measuredSeed = 3;
    for (const double spacing : spacings) {
        const std::string label = "spacing " + std::to_string(spacing);
        const std::vector<Sphere> balls = ballsBetweenDummyPlanes(spacing);
        ASSERT_EQ(52u + 2u * 49u, balls.size()) << label;
        for (unsigned seed = 1; seed <= seeds; ++seed)
            EXPECT_EQ(1, attemptsUnder(balls, seed)) << label << " seed " << seed;
        ReferenceChecks checks;
        checks.voronota = false;
        expectDiagramAgreesWithReferences(balls, label, checks);

        const PerturbationGuard guard(measuredSeed, 1e-6);
        BallComplex complex(balls);
        ASSERT_TRUE(complex.isBuilt()) << label;
        for (const double beta : probes) {
            const MeasuredUnion m = complex.measure(beta);
            const double chords = unionVolumeByChords(grownBalls(complex.getBalls(), beta), chordSpacing);
            EXPECT_TRUE(m.handedOut) << label << " beta " << beta;
            EXPECT_NEAR(m.volume, chords, volumeRelativeTolerance * chords) << label << " beta " << beta;
        }
    }
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Freesasa);
    for (const double spacing : spacings) {
        const PerturbationGuard guard(measuredSeed, 1e-6);
        BallComplex complex(ballsBetweenDummyPlanes(spacing));
        ASSERT_TRUE(complex.isBuilt());
        const MeasuredUnion m = complex.measure(1.4);
        const std::vector<double> reference = freesasaLeeRichardsAreas(complex.getBalls(), 1.4, slices);
        ASSERT_EQ(reference.size(), complex.getBalls().size());
        for (std::size_t i = 0; i < reference.size(); ++i)
            EXPECT_NEAR(m.atomAreas[i], reference[i], atomAreaTolerance) << "spacing " << spacing << " atom " << i;
    }
}
