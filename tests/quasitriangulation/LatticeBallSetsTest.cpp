// Crystal lattices of equal balls (and rock salt with two radii), exact and jittered by the precision
// of molecule files: their many balls on one sphere and on one plane must build in the first attempt
// and agree with the validator, the brute-force vertex tests, voronota and the CGAL union of balls.
#include "foundation/TangentPlaneOf3Spheres.h"
#include "quasitriangulation/model/AtomRecord.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "support/BallSetFixtures.h"
#include "support/DiagramAgainstReferences.h"
#include "support/EmptyTangentCircles.h"
#include "support/EmptyTangentSpheres.h"
#include "support/LatticeBalls.h"
#include "support/MoleculeBalls.h"
#include "support/ProteinBallComplexes.h"
#include "support/ScratchFiles.h"
#include "support/TracedVoronoiVertices.h"
#include "support/TracerPerturbationForTesting.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <list>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using Q::CoreTier::BallGeneratorCore;
using Q::CoreTier::BallSetVoronoiDiagramCore;
using Q::CoreTier::TopologyCheck;
using Q::CoreTier::VCellCore;
using Q::GeometryTier::AtomRecord;
using Q::GeometryTier::MoleculeModel;
namespace TracerState = Q::GeometryTier::TracerState;

namespace {

std::string caseName(const LatticeCase& c, int cells, double a, double jitter)
{
    std::ostringstream name;
    name << c.name << " " << cells << "^3 a=" << a << " jitter " << jitter;
    return name.str();
}

// Attempts the tracer needs under a fixed perturbation (the test stays repeatable); -1 when it fails.
int attemptsToBuild(const std::vector<Sphere>& balls, std::uint32_t perturbationSeed = 20261217u)
{
    PerturbationGuard guard(perturbationSeed, 1e-6);
    return tracingAttempts(balls);
}

const double jitters[] = {0.0, 1e-3, 1e-4};

// Exact lattices: every vertex of voronota is traced, but not the other way: four balls on one circle
// have a whole line of tangent spheres, and the perturbation of the centres places a vertex anywhere
// on it (the brute-force test shows it empty and tangent). Jittered by 1e-3: the same centres both
// ways. Jittered by 1e-4: not compared, as four balls within that of one circle may be traced with
// other quadruples than voronota's, whose centres lie apart by more than the comparison's precision.
void setVoronotaChecks(double jitter, ReferenceChecks& checks)
{
    checks.voronota = jitter == 0.0 || jitter >= 1e-3;
    checks.voronotaBothWays = jitter > 0.0;
}

// The rock-salt balls as a Monte Carlo configuration of sodium and chloride: box coordinates in a cubic
// box of the given edge, the large balls (sodium) as the first type.
std::string rockSaltConfiguration(const std::vector<Sphere>& balls, double edge)
{
    std::vector<zq_Point3D> sodium, chloride;
    for (const Sphere& ball : balls)
        (ball.radius == rockSaltRadii[0] ? sodium : chloride).push_back(ball.centre);
    std::ostringstream text;
    text << "Na1Cl1, S(Q)'s from MC-Simulation\n"
         << "   " << balls.size() << " atoms in the box\n"
         << " Defining vectors are:\n"
         << std::setprecision(17) << "   " << edge << " 0.0 0.0\n   0.0 " << edge << " 0.0\n   0.0 0.0 " << edge << "\n"
         << "   " << sodium.size() << " molecules of type 1\n"
         << "   " << chloride.size() << " molecules of type 2\n\n\n\n";
    for (const std::vector<zq_Point3D>* type : {&sodium, &chloride})
        for (const zq_Point3D& p : *type)
            text << p.x / edge << " " << p.y / edge << " " << p.z / edge << "\n";
    return text.str();
}

// Every lattice at both spacings, exact and jittered, `cells` a side: each builds in the first attempt,
// and those of up to `referenceLimit` balls agree with every reference.
void expectLatticesOfSideAgreeWithEveryReference(int cells, std::size_t referenceLimit)
{
    for (const LatticeCase& c : lattices)
        for (double a : {c.overlapping, c.apart})
            for (double jitter : jitters) {
                const std::vector<Sphere> balls = latticeBalls(c.lattice, cells, a, jitter);
                const std::string name = caseName(c, cells, a, jitter);
                EXPECT_EQ(1, attemptsToBuild(balls)) << name;
                if (balls.size() > referenceLimit)
                    continue;
                ReferenceChecks checks;
                setVoronotaChecks(jitter, checks);
                expectDiagramAgreesWithReferences(balls, name, checks);
            }
}

} // namespace

TEST(LatticeBallSets, ThreeCellsASideAgreeWithEveryReference)
{
    expectLatticesOfSideAgreeWithEveryReference(3, 1000);
}

// In the normal suite the references take the lattices of up to 256 balls (all but diamond and rock salt;
// 128 under the sanitizers), about 5 s in all (7 s under the sanitizers); with NORVAN_HEAVY_TESTS all of
// them.
TEST(LatticeBallSets, FourCellsASideAgreeWithEveryReference)
{
#ifdef __SANITIZE_ADDRESS__
    const std::size_t referenceLimit = 128;
#else
    const std::size_t referenceLimit = 256;
#endif
    expectLatticesOfSideAgreeWithEveryReference(4, heavyTestsEnabled() ? 512 : referenceLimit);
}

// Five to eight cells a side, up to 4096 balls (diamond, rock salt): about ten minutes; only with
// NORVAN_HEAVY_TESTS.
TEST(LatticeBallSets, FiveToEightCellsASideAgreeWithEveryReference)
{
    if (!heavyTestsEnabled())
        GTEST_SKIP() << "set NORVAN_HEAVY_TESTS to build the lattices of five to eight cells a side";
    for (int cells = 5; cells <= 8; ++cells)
        expectLatticesOfSideAgreeWithEveryReference(cells, 4096);
}

// Simple cubic lattices of five to eight cells a side (five under the sanitizers) in the normal suite: the
// first attempt builds them, and those of up to a few hundred balls agree with the references.
TEST(LatticeBallSets, LargerLatticesBuildInTheFirstAttempt)
{
#ifdef __SANITIZE_ADDRESS__
    const int largest = 5;
#else
    const int largest = 8;
#endif
    const LatticeCase& c = lattices[0];
    for (int cells = 5; cells <= largest; ++cells) {
        const double a = cells % 2 == 0 ? c.overlapping : c.apart;
        const double jitter = jitters[cells % 3];
        const std::vector<Sphere> balls = latticeBalls(c.lattice, cells, a, jitter);
        const std::string name = caseName(c, cells, a, jitter);
        EXPECT_EQ(1, attemptsToBuild(balls)) << name;
        if (balls.size() <= 300) {
            ReferenceChecks checks;
            setVoronotaChecks(jitter, checks);
            expectDiagramAgreesWithReferences(balls, name, checks);
        }
    }
}

// The sides of a jittered lattice are balls nearly on one plane: four of them far apart on one side have
// a nearly flat tangent sphere (radius 1e7, bent by the jitter), which carries rounding of about 1e-8.
// Under these perturbations a ball met along such an edge just before the best sphere reaches into that
// sphere by only 2e-9: taken only when it reached in by more than 1e-12, it went unseen, the edge ran on
// to a vertex already closed, and the first attempt gave up.
TEST(LatticeBallSets, NearlyFlatSpheresOverJitteredSidesBuildInTheFirstAttempt)
{
    struct FlatSideCase {
        const LatticeCase& lattice;
        int cells;
        double spacing;
        std::uint32_t perturbationSeed;
    };
    const double jitter = 1e-4;
    const FlatSideCase cases[] = {{lattices[4], 8, 6.0, 10u}, {lattices[5], 7, 6.0, 9u}, {lattices[5], 8, 5.0, 1u}};
    for (const FlatSideCase& c : cases) {
        const std::vector<Sphere> balls = latticeBalls(c.lattice.lattice, c.cells, c.spacing, jitter);
        EXPECT_EQ(1, attemptsToBuild(balls, c.perturbationSeed))
            << caseName(c.lattice, c.cells, c.spacing, jitter) << ", perturbation seed " << c.perturbationSeed;
    }
}

// A crystal read from a configuration file: rock salt, three cells a side, exact and jittered, loaded
// through the molecule model, whose radii come from the elements (sodium 2.27, chloride 1.75).
TEST(LatticeBallSets, RockSaltReadFromAConfigurationFileAgreesWithEveryReference)
{
    const double a = 5.64;
    for (double jitter : {0.0, 1e-3}) {
        const std::vector<Sphere> lattice = latticeBalls(Lattice::rockSalt, 3, a, jitter);
        const std::string name = "rock salt cfg jitter " + std::to_string(jitter);
        const std::string path = writeScratchFile("rocksalt.cfg", rockSaltConfiguration(lattice, 3 * a));

        MoleculeModel* model = new MoleculeModel();
        ASSERT_TRUE(model->loadMolecule(path)) << name;
        std::vector<Sphere> balls;
        for (const AtomRecord& atom : model->getAtoms())
            balls.push_back(atom.ball);
        model->release();

        ASSERT_EQ(lattice.size(), balls.size()) << name;
        for (const Sphere& ball : balls) {
            EXPECT_TRUE(ball.radius == 2.27 || ball.radius == 1.75) << name << ": radius " << ball.radius;
            const auto same = std::find_if(lattice.begin(), lattice.end(), [&](const Sphere& site) {
                return site.centre.distance(ball.centre) < 1e-9 && (site.radius == rockSaltRadii[0]) == (ball.radius == 2.27);
            });
            EXPECT_TRUE(same != lattice.end()) << name << ": an atom off the lattice";
        }
        EXPECT_EQ(1, attemptsToBuild(balls)) << name;
        ReferenceChecks checks;
        setVoronotaChecks(jitter, checks);
        expectDiagramAgreesWithReferences(balls, name, checks);
    }
}

// Hexagonal sheets of equal balls with every centre on one plane (balls overlapping and apart): the
// diagram has no finite vertex, every edge runs from infinity to infinity. The diagram of the perturbed
// balls is checked both ways by brute force and against the CGAL counts.
TEST(LatticeBallSets, PlanarSheetsAgreeWithBruteForceAndTheUnionOfBalls)
{
    for (const double spacing : {1.5, 2.2})
        for (const int side : {3, 5, 7}) {
            std::vector<Sphere> balls;
            for (int i = 0; i < side; ++i)
                for (int j = 0; j < side; ++j)
                    balls.push_back(Sphere(spacing * (i + 0.5 * j), spacing * std::sqrt(0.75) * j, 0.0, 1.0));
            std::ostringstream name;
            name << "hexagonal sheet " << side << "x" << side << " spacing " << spacing;
            EXPECT_EQ(1, attemptsToBuild(balls)) << name.str();
            expectDiagramAgreesWithReferences(balls, name.str(), completeByBruteForce());
        }
}

// A slab of the simple cubic lattice two balls thick and twelve long, every coordinate moved by up to 1e-4
// (20 placements): its four rows are four lines of balls nearly on one line, whose tangent spheres with
// three or four balls of one row have radii up to 1e7 and more. The first attempt builds every placement;
// the first two agree with every reference.
TEST(LatticeBallSets, RowsOfBallsNearlyOnOneLineBuildInTheFirstAttempt)
{
    const double spacing = 6.0;
    const double jitter = 1e-4;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 engine(seed);
        std::uniform_real_distribution<double> offset(-jitter, jitter);
        std::vector<Sphere> balls;
        for (int row = 0; row < 4; ++row)
            for (int i = 0; i < 12; ++i) {
                const double y = (row % 2) * spacing + offset(engine);
                const double z = (row / 2) * spacing + offset(engine);
                balls.push_back(Sphere(i * spacing + offset(engine), y, z, latticeRadius));
            }
        const std::string name = "rows, placement " + std::to_string(seed);
        EXPECT_EQ(1, attemptsToBuild(balls)) << name;
        if (seed <= 2) {
            ReferenceChecks checks;
            setVoronotaChecks(jitter, checks);
            expectDiagramAgreesWithReferences(balls, name, checks);
        }
    }
}

// Square sheets of equal balls on one plane, exact and jittered: four balls lie on (or near) one circle
// at every square. On the exact sheets a whole line of spheres touches those four, and the perturbation
// of the centres places the square's vertex anywhere on it: voronota's centres are only required among
// the traced ones there; on the jittered sheets the centres agree both ways. The brute force checks
// both ways on the balls as traced.
TEST(LatticeBallSets, SquareSheetsAgreeWithBruteForceAndTheUnionOfBalls)
{
    for (const double spacing : {1.5, 2.2})
        for (const int side : {3, 4, 5, 6})
            for (double jitter : jitters) {
                std::vector<Sphere> balls;
                for (int i = 0; i < side; ++i)
                    for (int j = 0; j < side; ++j)
                        balls.push_back(Sphere(spacing * i, spacing * j, 0.0, 1.0));
                std::mt19937 engine(side);
                std::uniform_real_distribution<double> offset(-jitter, jitter);
                for (Sphere& ball : balls)
                    ball.centre = ball.centre + zq_Point3D(offset(engine), offset(engine), offset(engine));
                std::ostringstream name;
                name << "square sheet " << side << "x" << side << " spacing " << spacing << " jitter " << jitter;
                EXPECT_EQ(1, attemptsToBuild(balls)) << name.str();
                ReferenceChecks checks;
                checks.bruteForceComplete = true;
                checks.voronota = true;
                checks.voronotaBothWays = jitter > 0.0;
                expectDiagramAgreesWithReferences(balls, name.str(), checks);
            }
}

// Larger exact square sheets: every square of four balls gives one vertex, however far from the first
// vertex traced, with every other square between them closed only through infinity.
TEST(LatticeBallSets, LargerSquareSheetsHaveOneVertexPerSquare)
{
    for (const int side : {8, 12}) {
        std::vector<Sphere> balls;
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j)
                balls.push_back(Sphere(1.5 * i, 1.5 * j, 0.0, 1.0));
        const std::string name = "square sheet " + std::to_string(side) + "x" + std::to_string(side);
        EXPECT_EQ(1, attemptsToBuild(balls)) << name;
        BallSetVoronoiDiagramCore core;
        {
            PerturbationGuard guard(20261217u, 1e-6);
            ASSERT_EQ(TracerState::ok, constructDiagram(balls, core)) << name;
        }
        EXPECT_EQ(static_cast<std::size_t>((side - 1) * (side - 1)), finiteVertices(core).size()) << name;
        ReferenceChecks checks;
        checks.voronota = false;
        expectDiagramAgreesWithReferences(balls, name, checks);
    }
}

namespace {

// Every circle of spheres tangent to three of the balls that no further ball reaches into (by brute
// force on the balls as given) is a closed edge of the diagram, and every closed edge is such a circle.
// Circles that a further ball touches within the tolerance may be split either way, and circles of
// radius above comparedVertexRadius are nearly flat and may lie at infinity: those are not required.
void expectClosedEdgesAreTheEmptyTangentCircles(const std::vector<Sphere>& balls, const std::string& tag)
{
    const double tolerance = 1e-6;
    BallSetVoronoiDiagramCore core;
    {
        PerturbationGuard guard(20261217u, 1e-6);
        ASSERT_EQ(TracerState::ok, constructDiagram(balls, core)) << tag;
    }
    for (const std::string& fault : closedEdgeFaults(balls, core, tolerance, comparedVertexRadius))
        ADD_FAILURE() << tag << ": " << fault;
}

} // namespace

// Balls on one line: every cell is a solid of revolution about it, without finite vertices; the cells
// of neighbours meet in faces bounded by circles. Chains of 2 to 12 balls on an axis and on a
// diagonal, and the atoms of a molecule projected onto a line.
TEST(LatticeBallSets, CollinearChainsAgreeWithBruteForceAndTheUnionOfBalls)
{
    const zq_Point3D directions[] = {zq_Point3D(1, 0, 0), zq_Point3D(0, 0, 1), zq_Point3D(1, 1, 1) / std::sqrt(3.0)};
    const zq_Point3D origin(0.5, -1.25, 2.0);
    const ReferenceChecks checks = completeByBruteForce(true);
    for (const ChainCase& chain : chainCases())
        for (const zq_Point3D& direction : directions)
            for (int count : {2, 3, 4, 5, 7, 12}) {
                const std::vector<Sphere> balls = chainBalls(chain, count, origin, direction);
                std::ostringstream name;
                name << "chain " << chain.name << " of " << count << " along (" << direction.x << " " << direction.y
                     << " " << direction.z << ")";
                EXPECT_EQ(1, attemptsToBuild(balls)) << name.str();
                expectDiagramAgreesWithReferences(balls, name.str(), checks);
                expectClosedEdgesAreTheEmptyTangentCircles(balls, name.str());
            }
    std::vector<Sphere> caffeine = moleculeBalls("obabel/caffeine.mol2");
    ASSERT_FALSE(caffeine.empty());
    const zq_Point3D direction = zq_Point3D(2, -1, 1) / std::sqrt(6.0);
    for (Sphere& ball : caffeine)
        ball.centre = dotProduct(ball.centre, direction) * direction;
    EXPECT_EQ(1, attemptsToBuild(caffeine)) << "caffeine on a line";
    expectDiagramAgreesWithReferences(caffeine, "caffeine on a line", checks);
    expectClosedEdgesAreTheEmptyTangentCircles(caffeine, "caffeine on a line");
}

namespace {

// A row of equal balls (radius 1.7, centres 2.5 apart) along a skew line, every centre moved off the line
// by the jitter in a direction of its own.
std::vector<Sphere> jitteredRow(int count, double jitter, unsigned placement)
{
    std::mt19937 engine(placement);
    std::normal_distribution<double> gauss(0.0, 1.0);
    const zq_Point3D origin(0.3, -1.1, 2.7);
    const zq_Point3D direction = zq_Point3D(1, 2, 3) / std::sqrt(14.0);
    std::vector<Sphere> balls;
    for (int i = 0; i < count; ++i) {
        zq_Point3D away(gauss(engine), gauss(engine), gauss(engine));
        away = away / away.magnitude();
        balls.push_back(Sphere(origin + (2.5 * i) * direction + jitter * away, latticeRadius));
    }
    return balls;
}

} // namespace

// Rows of equal balls nearly on one line, as in linear ligands (carbon dioxide, alkyne chains, nitriles)
// read from molecule files: the centres lie off the line by up to the jitter, from exactly on it through
// the perturbation of the centres, the band where three centres count as collinear or not (1e-5 off
// the line of two) and where the whole row is taken as lying on one line or not, to a bend of 1e-2.
// Three centres bent by more than 1e-5 span a plane of their own, with its tangent planes, edges and
// vertices (of radius up to 1e7), however flat the bend. Every placement builds in the first attempt;
// the first of each size agrees with the validator, the brute force and the union of balls.
TEST(LatticeBallSets, JitteredRowsOfEqualBallsBuildInTheFirstAttempt)
{
    const double jitters[] = {0.0, 1e-6, 3e-6, 7e-6, 1e-5, 1.5e-5, 2e-5, 3e-5, 5e-5, 1e-4, 1e-3, 1e-2};
    for (const double jitter : jitters)
        for (int count = 3; count <= 12; ++count)
            for (unsigned placement = 1; placement <= 20; ++placement) {
                const std::vector<Sphere> balls = jitteredRow(count, jitter, placement);
                std::ostringstream name;
                name << "row of " << count << " jitter " << jitter << " placement " << placement;
                EXPECT_EQ(1, attemptsToBuild(balls)) << name.str();
                if (placement > 1)
                    continue;
                const ReferenceChecks checks = completeByBruteForce(jitter <= 1e-3 || count == 3);
                expectDiagramAgreesWithReferences(balls, name.str(), checks);
            }
}

namespace {

// Diacetylene (H-C#C-C#C-H, carbons 1.7, hydrogens 1.2) along x with its atoms moved off the line in
// different directions by up to the bend.
std::vector<Sphere> bentDiacetylene(double bend)
{
    return {Sphere(-3.13, bend, 0, 1.2),       Sphere(-2.07, 0, 0, 1.7), Sphere(-0.69, 0.3 * bend, 0, 1.7),
            Sphere(0.69, 0, 0.3 * bend, 1.7), Sphere(2.07, 0, 0, 1.7),  Sphere(3.13, 0.5 * bend, 0.8 * bend, 1.2)};
}

} // namespace

// A bent chain whose balls at the tips stand out along its line: the balls reaching farthest along x
// reach infinity without an end there (their cells meet their neighbours' along circles at infinity),
// and the tracing starts from the ends at infinity of the next ball that has some.
TEST(LatticeBallSets, BentChainsStartFromTheEndsAtInfinityOfAnInnerBall)
{
    for (const double bend : {5e-5, 1e-4, 1e-3, 1e-2, 0.1, 0.3}) {
        const std::vector<Sphere> balls = bentDiacetylene(bend);
        std::ostringstream name;
        name << "diacetylene bent by " << bend;
        EXPECT_EQ(1, attemptsToBuild(balls)) << name.str();
        expectDiagramAgreesWithReferences(balls, name.str(), completeByBruteForce());
    }
}

// Bent a little off their line, these molecules have no vertex, no end at infinity (no plane touches
// three of their balls) and no closed edge to start tracing from: their cells meet along curves without
// vertices and at infinity. They build in the first attempt from the diagram of their centres projected
// onto their line, and agree with the validator, the brute force of tangent spheres and of tangent
// circles, and the union of balls (CGAL's for four balls and more; three centres span no tetrahedron, and
// their buried balls come from the brute force alone).
TEST(LatticeBallSets, NearlyStraightMoleculesWithoutVerticesBuildFromTheirLine)
{
    for (const StraightMolecule& molecule : straightMolecules())
        for (const double bend : {5e-5, 1e-4, 1e-3, 1e-2, 0.1, 0.3}) {
            const std::vector<Sphere> balls = bentMolecule(molecule, bend);
            std::ostringstream name;
            name << molecule.name << " bent by " << bend;
            EXPECT_EQ(1, attemptsToBuild(balls)) << name.str();
            ReferenceChecks checks = completeByBruteForce();
            checks.unionOfBalls = balls.size() >= 4;
            expectDiagramAgreesWithReferences(balls, name.str(), checks);
            expectClosedEdgesAreTheEmptyTangentCircles(balls, name.str());
        }
}

// Rows bent off their line with a vertex (an empty tangent sphere of four balls, by brute force) that the
// searches for a place to start tracing miss: the diagram of their line, which has no vertex, is refused,
// and whatever builds has its vertices.
TEST(LatticeBallSets, BentRowsWithAVertexNeverComeOutWithoutOne)
{
    const std::vector<std::vector<Sphere>> rows = {
        {Sphere(0.0, -0.01405, -0.01165, 1.75), Sphere(1.6166, 0.02174, -0.016, 1.2),
         Sphere(2.5857, -0.01622, 0.03421, 1.2), Sphere(3.9449, 0.01483, 0.027, 1.52)},
        {Sphere(0.0, 0.03086, -0.0358, 1.98), Sphere(1.7418, 0.10184, 0.06598, 1.7),
         Sphere(3.8205, 0.06669, 0.07549, 1.55), Sphere(6.3714, 0.04552, 0.03179, 1.75)},
        {Sphere(0.0, -0.01231, 0.0149, 1.55), Sphere(2.0823, 0.00413, 0.00585, 1.7),
         Sphere(3.6359, -0.01014, -0.00576, 1.98), Sphere(5.3539, 0.00334, -0.01424, 1.55),
         Sphere(7.2147, -0.01516, -0.00566, 1.52), Sphere(9.115, -0.00045, -0.00253, 1.98)},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string name = "row " + std::to_string(r);
        ASSERT_FALSE(findEmptyTangentSpheres(rows[r]).empty()) << name;
        BallSetVoronoiDiagramCore core;
        PerturbationGuard guard(20261217u, 1e-6);
        if (constructDiagram(rows[r], core) == TracerState::ok) {
            EXPECT_FALSE(finiteVertices(core).empty()) << name;
        }
    }
}

// Chains of iodines on one line with a hydrogen between each two, held off the line by 0.3 in turns to
// either side: no vertex and no end at infinity. The iodines alone are balls on one line: their circles,
// tangent spheres and ties at infinity lie at infinity, however the perturbation of the centres sets them.
TEST(LatticeBallSets, IodineChainsWithHydrogensOffTheirLineBuildFromTheirLine)
{
    for (const int count : {5, 9, 17, 33}) {
        std::vector<Sphere> balls;
        for (int i = 0; i < count; ++i)
            balls.push_back(i % 2 == 0 ? Sphere(1.5 * i, 0.0, 0.0, 1.98)
                                       : Sphere(1.5 * i, i % 4 == 1 ? 0.3 : -0.3, 0.0, 1.2));
        const std::string name = "chain of " + std::to_string(count) + " iodines and hydrogens";
        EXPECT_EQ(1, attemptsToBuild(balls)) << name;
        expectDiagramAgreesWithReferences(balls, name, completeByBruteForce());
        expectClosedEdgesAreTheEmptyTangentCircles(balls, name);
    }
}

namespace {

// A row of count atoms along x (radii of hydrogen, carbon, nitrogen, oxygen, iodine and others, bonds 0.9
// to 2.9 apart), every atom moved off the line by up to a bend of 1e-4 to 1 in a direction of its own.
std::vector<Sphere> randomBentRow(std::mt19937& engine, int count)
{
    const double radii[] = {1.2, 1.7, 1.55, 1.52, 1.98, 1.8, 1.75};
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const double bend = std::pow(10.0, -4.0 + 4.0 * uniform(engine));
    std::vector<Sphere> balls;
    double x = 0.0;
    for (int i = 0; i < count; ++i) {
        const double y = bend * (uniform(engine) - 0.5);
        const double z = bend * (uniform(engine) - 0.5);
        balls.push_back(Sphere(x, y, z, radii[engine() % 7]));
        x += 0.9 + 2.0 * uniform(engine);
    }
    return balls;
}

// True when some plane touches three of the balls with no ball beyond it (an end of the diagram at
// infinity), by brute force.
bool hasEmptyTangentPlane(const std::vector<Sphere>& balls)
{
    for (std::size_t i = 0; i < balls.size(); ++i)
        for (std::size_t j = i + 1; j < balls.size(); ++j)
            for (std::size_t k = j + 1; k < balls.size(); ++k)
                for (const auto& order : {std::array<std::size_t, 3>{i, j, k}, std::array<std::size_t, 3>{k, j, i}}) {
                    Sphere three[3] = {balls[order[0]], balls[order[1]], balls[order[2]]};
                    double plane[4];
                    if (!computeTangentPlaneOf3Spheres(three, plane))
                        continue;
                    const zq_Point3D normal(plane[0], plane[1], plane[2]);
                    bool empty = true;
                    for (const Sphere& ball : balls) {
                        const double beyond = dotProduct(normal, ball.centre) + plane[3] + ball.radius;
                        empty = empty && beyond <= defaultEmptinessTolerance;
                    }
                    if (empty)
                        return true;
                }
    return false;
}

} // namespace

// Random rows of three to seven atoms bent off their line, among them those with no empty tangent sphere
// of four balls and no empty tangent plane of three (by brute force): nothing to start tracing from. Each
// of the first 150 such rows builds in the first attempt and agrees with every reference.
TEST(LatticeBallSets, BentRowsWithoutVerticesOrEndsBuildFromTheirLine)
{
    std::mt19937 engine(5u);
    int rows = 0;
    for (int trial = 0; trial < 5000 && rows < 150; ++trial) {
        const std::vector<Sphere> balls = randomBentRow(engine, 3 + trial % 5);
        if (!findEmptyTangentSpheres(balls).empty() || hasEmptyTangentPlane(balls))
            continue;
        ++rows;
        const std::string name = "bent row " + std::to_string(trial);
        EXPECT_EQ(1, attemptsToBuild(balls)) << name;
        ReferenceChecks checks = completeByBruteForce();
        checks.unionOfBalls = balls.size() >= 4;
        expectDiagramAgreesWithReferences(balls, name, checks);
        expectClosedEdgesAreTheEmptyTangentCircles(balls, name);
    }
    EXPECT_EQ(150, rows);
}

namespace {

// Ids of the balls whose cells share a face with the cell at infinity.
std::set<int> ballsWithFaceAtInfinity(const BallSetVoronoiDiagramCore& core)
{
    std::set<int> ids;
    std::list<VCellCore*> cells;
    core.getCells(cells);
    for (const VCellCore* cell : cells) {
        const BallGeneratorCore* generator = dynamic_cast<const BallGeneratorCore*>(cell->getGenerator());
        if (generator == nullptr || generator->getBallId() < 0)
            continue;
        std::list<VCellCore*> neighbours;
        cell->getNeighbourCells(neighbours);
        for (const VCellCore* neighbour : neighbours)
            if (neighbour->getGenerator() == nullptr)
                ids.insert(generator->getBallId());
    }
    return ids;
}

// Ids of the balls reaching strictly farthest (c . d + r) in one of some thousands of directions d
// spread over the sphere, and along the row's axis both ways: their cells reach infinity there.
std::set<int> ballsReachingFarthest(const std::vector<Sphere>& balls)
{
    const int spread = 4000;
    std::vector<zq_Point3D> directions = {zq_Point3D(1.0, 0.0, 0.0), zq_Point3D(-1.0, 0.0, 0.0)};
    for (int i = 0; i < spread; ++i) {
        const double x = 1.0 - (2.0 * i + 1.0) / spread;
        const double across = std::sqrt(1.0 - x * x);
        const double turn = 2.399963229728653 * i;
        directions.push_back(zq_Point3D(x, across * std::cos(turn), across * std::sin(turn)));
    }
    std::set<int> ids;
    for (const zq_Point3D& d : directions) {
        std::vector<std::pair<double, int>> reach;
        for (std::size_t k = 0; k < balls.size(); ++k)
            reach.push_back({dotProduct(d, balls[k].centre) + balls[k].radius, static_cast<int>(k)});
        std::sort(reach.rbegin(), reach.rend());
        if (reach[0].first - reach[1].first > 1e-9)
            ids.insert(reach[0].second);
    }
    return ids;
}

// Every ball reaching farthest in some direction has a face with the cell at infinity.
void expectBallsReachingFarthestMeetInfinity(const BallSetVoronoiDiagramCore& core, const std::string& name)
{
    const std::set<int> atInfinity = ballsWithFaceAtInfinity(core);
    for (const int id : ballsReachingFarthest(generatorBalls(core)))
        EXPECT_EQ(1u, atInfinity.count(id)) << name << ": ball " << id << " reaches infinity";
}

// Two bent rows with a ball at a tip whose closed edge lies next to its circle at infinity, beside the
// closed edge of its neighbour and the ball beyond.
std::vector<std::vector<Sphere>> bentRowsWithClosedEdgeOfTip()
{
    return {
        {Sphere(0, 0.015828562724895363, -0.014741167256151775, 1.55),
         Sphere(1.1240716954199428, -0.029247355581674222, -0.036560865471065046, 1.52),
         Sphere(2.3022908131478337, -0.040593341008796531, -0.039399885751223919, 1.2),
         Sphere(3.4746496765397499, -0.02003746833346642, 0.026305825226819735, 1.2),
         Sphere(5.3258643682466165, 0.038949691852316316, 0.019594297304828562, 1.7),
         Sphere(6.9543114642630446, -0.015245069749893087, -0.0021379856030502398, 1.55)},
        {Sphere(0, 0.032597703225321413, 0.0045535108430543305, 1.98),
         Sphere(2.8330851124803775, 0.033265627120360124, 0.041263983583227373, 1.7),
         Sphere(4.609550172014897, 0.041359387544333596, 0.04234711325562146, 1.52),
         Sphere(6.9066668459743301, -0.012532366191568511, 0.0227617120648534, 1.52),
         Sphere(9.262623574833416, 0.03106632915073481, -0.010069984572809445, 1.8)},
    };
}

} // namespace

// Bent rows whose vertices the tracing finds, while a ball at a tip meets its neighbour only along a
// circle at infinity (beside ends at infinity elsewhere or none): the diagram passes the validator, every
// ball reaching farthest in some direction has a face with the cell at infinity, and the vertices and
// closed edges are the brute force's. The first row gave the tip's face at infinity an empty outer loop
// and the other tip no face at infinity at all.
TEST(LatticeBallSets, BentRowsWithVerticesMeetAtInfinityAlongCircles)
{
    const std::vector<std::vector<Sphere>> rows = {
        {Sphere(0, 0.0820934, 0.0713301, 1.2), Sphere(1.2686735, 0.0539172, -0.0909682, 1.98),
         Sphere(3.5225413, 0.0424241, -0.0414696, 1.52), Sphere(5.3158059, 0.0438360, 0.0702091, 1.75),
         Sphere(8.1880233, 0.0596810, -0.1010286, 1.55), Sphere(10.7252329, 0.0909299, 0.0721424, 1.75)},
        {Sphere(0, 0.0147608, 0.0006154, 1.75), Sphere(1.8745747, -0.0196751, 0.0116364, 1.55),
         Sphere(3.5817695, -0.0432082, 0.0419620, 1.55), Sphere(4.7740271, -0.0010218, -0.0145624, 1.75)},
        {Sphere(0, -0.0159839, -0.0125148, 1.75), Sphere(1.0509399, -0.0034698, 0.0148742, 1.2),
         Sphere(2.7674532, -0.0100259, 0.0042632, 1.75), Sphere(5.3139686, -0.0154742, -0.0025516, 1.2),
         Sphere(8.2894607, 0.0153403, 0.0229723, 1.8), Sphere(11.2079774, 0.0101704, -0.0191114, 1.8),
         Sphere(14.0948221, -0.0216794, -0.0177729, 1.98)},
        {Sphere(0, 0.1204564, 0.0907051, 1.7), Sphere(1.1851958, -0.0095936, -0.1242587, 1.52),
         Sphere(2.1895231, 0.0335038, -0.0388664, 1.55), Sphere(3.9957583, -0.0633891, 0.0298367, 1.98),
         Sphere(5.9355707, 0.0845704, -0.0892593, 1.7), Sphere(8.8750680, -0.1109854, 0.0057070, 1.52)},
        {Sphere(0, 0.0131019, -0.0261762, 1.52), Sphere(0.9375392, 0.0044096, 0.0126035, 1.55),
         Sphere(3.4472970, -0.0128877, -0.0187505, 1.2), Sphere(4.8429976, -0.0309648, 0.0126567, 1.7),
         Sphere(7.1834453, 0.0391273, 0.0292379, 1.52), Sphere(9.0226893, 0.0163903, 0.0304105, 1.55),
         Sphere(11.6345542, 0.0287956, 0.0450671, 1.75)},
    };
    PerturbationGuard guard(4242u, 1e-6);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string name = "bent row with vertices " + std::to_string(r);
        BallSetVoronoiDiagramCore core;
        ASSERT_EQ(TracerState::ok, constructDiagram(rows[r], core)) << name;
        const TopologyCheck check = validate(core);
        EXPECT_TRUE(check.valid) << name << ": " << check.firstFault;
        expectBallsReachingFarthestMeetInfinity(core, name);
        std::multimap<BallQuadruple, Sphere> empty = findEmptyTangentSpheres(generatorBalls(core));
        std::set<BallQuadruple> expected;
        for (const auto& sphere : empty)
            expected.insert(sphere.first);
        EXPECT_EQ(expected, quadruplesOf(finiteVertices(core))) << name;
        expectClosedEdgesAreTheEmptyTangentCircles(rows[r], name);
    }
}

// Bent rows beside whose traced part lie balls next to no face of it, their cells found over all balls:
// - a ball at a tip with a closed edge next to its circle at infinity (rows 0 and 1: the closed edge of the
//   tip, its neighbour and the ball beyond, on either side of the vertices);
// - a small ball held between two others, a lens in their face, which meets infinity (rows 2 and 3);
// - a nest of such lenses at the other tip, beyond two vertices of the first four balls (rows 4 and 5).
// Each builds in the first attempt and agrees with the validator, the brute force of tangent spheres and
// circles, and the union of balls, and every ball reaching farthest in some direction meets infinity.
// The tip needs its closed edges besides its circles at infinity (without them the count of the diagram
// fails), and the lenses their cells although no step gives their neighbours the faces they lie in.
TEST(LatticeBallSets, BentRowsWithBallsNextToNoTracedFaceBuildTheirCells)
{
    std::vector<std::vector<Sphere>> rows = bentRowsWithClosedEdgeOfTip();
    const std::vector<std::vector<Sphere>> lensRows = {
        bentRowWithLensAtATip(),
        {Sphere(0, 0.0218406520565631, -0.056087151716583301, 1.8),
         Sphere(2.4094745135540832, -0.031199372496850498, -0.041164704680063655, 1.55),
         Sphere(3.6084185943779827, -0.01373015614883682, -0.014887199971345804, 1.55),
         Sphere(5.5363567643925222, -0.0095999258065161061, -0.016464610130188097, 1.8),
         Sphere(6.5042088253518564, -0.017526460483802013, 0.057130331886014629, 1.75),
         Sphere(8.3778551676506492, -0.048588608931880301, 0.01343914223328431, 1.98),
         Sphere(9.4575399124569071, 0.039593558729900884, 0.020036550835676903, 1.2)},
        {Sphere(0, 0.034093870521351197, -0.0068770276087725948, 1.98),
         Sphere(1.8726868276741579, 0.053108220550877133, 0.045790363467390925, 1.8),
         Sphere(4.6833534851320051, 0.043549709887246546, -0.02011551446701031, 1.7),
         Sphere(6.58074799741836, 0.018705393357962327, -0.020623855506338402, 1.75),
         Sphere(8.7668074992698397, 0.0037484258655157438, -0.027136270062491048, 1.7),
         Sphere(9.9530965631426618, 0.024983693687307407, 0.029467445549883918, 1.55),
         Sphere(12.212821624669628, 0.014521836574946469, 0.00652623206239624, 1.8)},
        {Sphere(0, -0.028078604085757238, -0.018990847937421874, 1.98),
         Sphere(0.95237908172531593, 0.039162977578000323, -0.02550093716896808, 1.7),
         Sphere(2.0545075515807634, -0.003600113028408678, -0.013065841430348684, 1.55),
         Sphere(4.9155685265536695, 0.021372969463335126, -0.030949060965630226, 1.8),
         Sphere(6.7313296197826018, 0.015059667579346517, 0.015085797032902252, 1.52),
         Sphere(8.288715500838892, -0.038291956401748845, 0.032979906819693615, 1.55),
         Sphere(10.926564137844119, 0.017527784982585854, 0.015487394390408887, 1.8)},
    };
    rows.insert(rows.end(), lensRows.begin(), lensRows.end());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string name = "bent row next to no traced face " + std::to_string(r);
        EXPECT_EQ(1, attemptsToBuild(rows[r], 4242u)) << name;
        expectDiagramAgreesWithReferences(rows[r], name, completeByBruteForce());
        expectClosedEdgesAreTheEmptyTangentCircles(rows[r], name);
        BallSetVoronoiDiagramCore core;
        PerturbationGuard guard(4242u, 1e-6);
        ASSERT_EQ(TracerState::ok, constructDiagram(rows[r], core)) << name;
        expectBallsReachingFarthestMeetInfinity(core, name);
    }
}

// Bent rows whose faces are bounded by closed edges around parts traced from vertices: the face of two
// balls between a circle at infinity and the two vertices of the four balls beside it (row 0: a ball held
// between two circles at infinity next to them), or between the closed edge of a lens ball, a circle at
// infinity and such vertices (row 1), or between the closed edge of a ball at a tip and such vertices
// (rows 2 and 3). A closed edge around the face is its outer loop and what it encloses lies inside, so
// that the quasi-triangulation reaches every small world from the big one through these loops (in the
// order the loops are made, the gates of up to two small worlds are not reached, and their triangles stay
// without a world number).
TEST(LatticeBallSets, BentRowsReachEverySmallWorldThroughTheirClosedEdges)
{
    std::vector<std::vector<Sphere>> rows = {
        {Sphere(0, -0.0044095957606689745, -0.0026267722591146029, 1.55),
         Sphere(0.9926270294177082, -0.0043762993286795837, -0.017400367167849581, 1.7),
         Sphere(3.3334174141855328, 0.0085924359013850003, 0.009265947783883793, 1.75),
         Sphere(5.4326201683638313, 0.006983083248556364, 0.010720813848384239, 1.55),
         Sphere(6.8806745674672625, -0.017722902672836754, 0.0042887280232438299, 1.55),
         Sphere(9.3625672692521267, 0.010388848868761267, 0.013916279644506655, 1.75),
         Sphere(11.071775293294353, -0.0028288354983499291, -0.011889327437894941, 1.2)},
        {Sphere(0, 0.025712649449140586, -0.010625126246809587, 1.8),
         Sphere(1.9119018317530041, -0.089055757343220354, -0.028850014001710934, 1.55),
         Sphere(4.0343447015223184, -0.087595657862884937, 0.03590084606140722, 1.52),
         Sphere(6.7185548325195139, 0.071108739436142224, -0.06628346931401996, 1.8),
         Sphere(7.7033975936852874, 0.10239215102799148, -0.087526276880712031, 1.2),
         Sphere(9.1996667387515476, 0.0047867463278959852, 0.080414022227135937, 1.2)},
    };
    const std::vector<std::vector<Sphere>> tipRows = bentRowsWithClosedEdgeOfTip();
    rows.insert(rows.end(), tipRows.begin(), tipRows.end());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string name = "bent row with closed edges around its faces " + std::to_string(r);
        BallSetVoronoiDiagramCore core;
        PerturbationGuard guard(4242u, 1e-6);
        ASSERT_EQ(TracerState::ok, constructDiagram(rows[r], core)) << name;
        Q::CoreTier::QuasiTriangulationCore qt;
        qt.convertFromVoronoiDiagram(core);
        int unnumbered = 0;
        for (const auto* face : qt.getEntityStore().getFaces())
            unnumbered += dynamic_cast<const Q::CoreTier::QTFaceCore&>(*face).getWorldNumber() < 0 ? 1 : 0;
        EXPECT_EQ(0, unnumbered) << name;
    }
}

// Bent rows with parts of their diagram that no traced edge joins: the closed edge of three balls that all
// have faces from such parts (row 0: between the vertices of the first four balls and of the last four,
// without an end at infinity; row 1: between the vertices of the first four balls and the ends of the last
// three, of radius 343), and a ball whose vertex lies with balls that have faces, which the search of a
// ball without faces does not try (row 2: the vertices of balls 1 to 4 beside those of balls 0, 4, 5, 6 and
// the closed edge of 0, 1 and 4), and a lens (row 3: ball 4 in the face of balls 3 and 5, which only the
// closed edge of balls 0, 3 and 5, all with faces, makes). Each builds in the first attempt with every empty
// tangent sphere of four balls as a vertex and every empty circle of three (of radius up to 1000) as a
// closed edge.
TEST(LatticeBallSets, BentRowsWithPartsApartGetEveryVertexAndClosedEdge)
{
    const std::vector<std::vector<Sphere>> rows = {
        {Sphere(0, -0.038178822049876694, -0.079123402805950496, 1.98),
         Sphere(1.321713958438832, -0.034033648969544653, -0.086097794639022104, 1.55),
         Sphere(2.4239373465129228, 0.08330045176769349, 0.061424756491202402, 1.52),
         Sphere(5.2187765260911281, -0.0385316597185573, -0.01442035043716613, 1.7),
         Sphere(7.5773653827402372, 0.079909338020694984, -0.039179704547403917, 1.52),
         Sphere(9.8661181904666986, 0.056780206890647354, 0.0018031260542710258, 1.55),
         Sphere(11.819101060591397, 0.064698422986367687, -0.040100107737785308, 1.75)},
        {Sphere(0, -0.0017006095925150406, -0.022642985403765838, 1.75),
         Sphere(1.6978997619215703, -0.00087406478995254058, -0.038000776347555262, 1.7),
         Sphere(4.3144162367119989, 0.033878719950271662, 0.030481600617351751, 1.2),
         Sphere(6.1015371713908904, 0.032397317321648307, -0.0043891077953004702, 1.55),
         Sphere(8.1347500749151447, -0.025673491386259451, 0.01908950498339039, 1.52),
         Sphere(10.619797283743855, 0.038819888749805416, 0.0018932099589876643, 1.7),
         Sphere(12.535188871282312, 0.021417774858308272, 0.0088250466950820228, 1.7)},
        {Sphere(0, -0.031601826662559923, -0.027519603537091219, 1.98),
         Sphere(2.0356647409537247, -0.043302748437907657, -0.019746977939750786, 1.52),
         Sphere(2.9699264881586287, 0.029011988951691728, 0.030522231065342759, 1.2),
         Sphere(4.8124919270170601, 0.014063749743969052, -0.017891301321527785, 1.2),
         Sphere(6.1728942473534403, -0.024581771068554477, -0.014994670730696826, 1.55),
         Sphere(8.1655413385272269, -0.02709290871281311, -0.043075534688831553, 1.55),
         Sphere(9.1599297787607643, 0.040417576418643762, 0.022990690650474353, 1.52)},
        {Sphere(0, -0.019804722832004039, -0.00060670543172494347, 1.8),
         Sphere(2.3630283022086886, 0.0541621765999468, -0.040707665743712131, 1.52),
         Sphere(3.4542952337728448, -0.043248041078075027, -0.015537650371772906, 1.55),
         Sphere(4.4380363752078473, 0.048540467011769943, -0.032333214330565116, 1.7),
         Sphere(6.0964975967216413, 0.035621801998439541, -0.018858415338473652, 1.75),
         Sphere(7.5797532645612336, 0.0087236086819918977, -0.019032037091455321, 1.98),
         Sphere(8.5047346088843874, 0.0394535732453812, -0.049892012464896995, 1.98)},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string name = "bent row with parts apart " + std::to_string(r);
        EXPECT_EQ(1, attemptsToBuild(rows[r], 4242u)) << name;
        BallSetVoronoiDiagramCore core;
        PerturbationGuard guard(4242u, 1e-6);
        ASSERT_EQ(TracerState::ok, constructDiagram(rows[r], core)) << name;
        const TopologyCheck check = validate(core);
        EXPECT_TRUE(check.valid) << name << ": " << check.firstFault;
        const std::vector<Sphere> perturbed = generatorBalls(core);
        std::set<BallQuadruple> expected;
        for (const auto& sphere : findEmptyTangentSpheres(perturbed))
            expected.insert(sphere.first);
        EXPECT_EQ(expected, quadruplesOf(finiteVertices(core))) << name;
        for (const std::string& fault : closedEdgeFaults(perturbed, core, 1e-9, 1000.0))
            ADD_FAILURE() << name << ": " << fault;
    }
}

// One ball alone, and one ball holding the others: its cell is all of space, it is exposed at every probe
// and the balls inside it are buried.
TEST(LatticeBallSets, LoneBallAndBallHoldingTheOthersAreExposed)
{
    const ReferenceChecks onOneLine = completeByBruteForce(true);
    expectDiagramAgreesWithReferences({Sphere(1, 2, 3, 1.7)}, "lone ball", onOneLine);
    expectDiagramAgreesWithReferences({Sphere(1, 2, 3, 1.7), Sphere(1.1, 2, 3, 1.1)}, "ball holding one", onOneLine);
    expectDiagramAgreesWithReferences({Sphere(0, 0, 0, 0.5), Sphere(0.4, 0, 0, 2.0), Sphere(1.2, 0, 0, 0.6)},
                                      "ball holding two on its axis", onOneLine);
    const ReferenceChecks inSpace = completeByBruteForce();
    expectDiagramAgreesWithReferences({Sphere(0, 0, 0, 3.0), Sphere(1, 1, 1, 0.5), Sphere(1, -1, -1, 0.5),
                                       Sphere(-1, 1, -1, 0.5), Sphere(-1, -1, 1, 0.5)},
                                      "ball holding four", inSpace);
}
