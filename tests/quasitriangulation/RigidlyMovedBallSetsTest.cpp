// Ball sets moved rigidly, as far from the origin as molecule files reach (PDB columns hold -999.999 to
// 9999.999), and turned: the diagram builds in the first attempt into a valid topology, the same one
// carried along with the balls, with the same volume and area, and it agrees with the independent tools
// where they stand.
#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/volumearea/ModelVolumeArea.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"
#include "support/AtomBallsFromPdb.h"
#include "support/BallSetFixtures.h"
#include "support/DiagramAgainstReferences.h"
#include "support/LatticeBalls.h"
#include "support/MoleculeBalls.h"
#include "support/NearDegenerateSites.h"
#include "support/ProteinBallComplexes.h"
#include "support/ReferenceTools.h"
#include "support/ScratchFiles.h"
#include "support/TracedVoronoiVertices.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/TurnedBalls.h"
#include "support/VolumeAreaOfBalls.h"
#include "support/VoronoiDiagramFingerprint.h"
#include "support/VoronotaVertices.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using Q::CoreTier::BetaComplexView;
using Q::CoreTier::TopologyCheck;
using Q::GeometryTier::MoleculeModel;
using Q::GeometryTier::VolumeAreaResult;
using Q::GeometryTier::computeVolumeAndArea;
namespace Fingerprints = VoronoiDiagramFingerprint;

namespace {

struct RigidMotion {
    const char* name;
    zq_Point3D offset;
    // Radians about a fixed skew axis through the origin, turned before the offset is added.
    double turn;
};

const RigidMotion translations[] = {
    {"(0,0,0)", zq_Point3D(0, 0, 0), 0.0},
    {"(300,-200,150)", zq_Point3D(300, -200, 150), 0.0},
    {"(1000,1000,1000)", zq_Point3D(1000, 1000, 1000), 0.0},
    {"(5000,-5000,9000)", zq_Point3D(5000, -5000, 9000), 0.0},
    {"(9999,9999,9999)", zq_Point3D(9999, 9999, 9999), 0.0},
};
const RigidMotion turns[] = {
    {"turned", zq_Point3D(0, 0, 0), 0.9},
    {"turned, (9999,9999,9999)", zq_Point3D(9999, 9999, 9999), 0.9},
};
const RigidMotion& farthest = translations[4];
const RigidMotion& turnedFar = turns[1];

const double probe = 1.4;
// A translation moves each centre by its rounding (about 2e-12 at 1e4) and keeps the perturbation: the
// measures agree to a few 1e-12 (relative). A turn does not turn the perturbation of the centres, which
// moves the union's surface by up to 1e-6: the measures agree to a few 1e-8.
const double translatedMeasureTolerance = 1e-9;
const double turnedMeasureTolerance = 1e-6;
// Translated tangent spheres of radius up to comparedVertexRadius move with the balls to within this, the
// grid on which vertex centres are compared with voronota's. The rounding of the far centres (2e-12) moves
// most by less than 1e-8; a vertex on a line of tangent spheres of four balls on one circle (exact
// lattices) amplifies it to about 6e-5, and larger, nearly flat spheres by their radius squared over the
// balls' spread. A turn does not turn the perturbation, which slides such vertices by up to 0.1: turned
// sets are left to the validator and the references.
const double translatedVertexTolerance = 1e-4;
// In exact cubic lattices and square sheets the perturbation sets some vertices on such a line by
// differences of 1e-7 and less, which the far rounding moves them along by up to a few 1e-4.
const double exactSquareVertexTolerance = 1e-3;

const zq_Point3D turnAxis(1, 2, 2);

std::vector<Sphere> movedBalls(const std::vector<Sphere>& balls, const RigidMotion& motion)
{
    std::vector<Sphere> moved = turnedBalls(balls, turnAxis, motion.turn);
    for (Sphere& ball : moved)
        ball.centre = ball.centre + motion.offset;
    return moved;
}

// A ball set and how far the perturbation decides its diagram.
struct NamedSet {
    std::string name;
    std::vector<Sphere> balls;
    // Exact lattices and exactly planar sets: every site is degenerate, and the perturbation of the
    // centres splits it. A turned set keeps the perturbation unturned and may be split another way, into
    // other (equally valid) counts.
    bool degenerate;
    ReferenceChecks checks;
    // How far a translation may move a vertex of radius up to comparedVertexRadius.
    double vertexTolerance = translatedVertexTolerance;
};

// Exact lattices: four balls on one circle have a whole line of tangent spheres, on which the perturbation
// places a vertex anywhere; only voronota's centres must all be traced.
ReferenceChecks exactLatticeChecks()
{
    ReferenceChecks checks;
    checks.voronotaBothWays = false;
    return checks;
}

// Exact lattices and a square sheet: every cube, square or octahedron of balls is a site of balls on one
// sphere or circle, where the minimum sphere of a diagonal touches the other balls and the perturbation
// of the centres alone decides whether they reach into it. Far from the origin the tangent spheres carry
// more rounding, and the tracer widens its band for a ball reaching into one by it.
std::vector<NamedSet> exactLatticeSets()
{
    return {{"hcp 3^3 exact", latticeBalls(Lattice::hexagonal, 3, 3.0, 0.0), true, exactLatticeChecks()},
            {"simple cubic 3^3 exact", latticeBalls(Lattice::simpleCubic, 3, 3.0, 0.0), true, exactLatticeChecks(),
             exactSquareVertexTolerance},
            {"fcc 2^3 exact", latticeBalls(Lattice::faceCentred, 2, 4.0, 0.0), true, exactLatticeChecks(),
             exactSquareVertexTolerance},
            {"square sheet 4x4", squareSheet(4, 4, 1.5), true, completeByBruteForce(false), exactSquareVertexTolerance}};
}

// Small molecules (puckered, nearly planar, and flattened to z = 0), a chain of balls on one line,
// lattices (exact and jittered by the precision of molecule files) and dense random sets.
std::vector<NamedSet> smallSets()
{
    std::vector<NamedSet> sets;
    sets.push_back({"aspirin", moleculeBalls("aspirin.mol2"), false, ReferenceChecks()});
    sets.push_back({"dioxin", moleculeBalls("dioxin.mol2"), false, ReferenceChecks()});
    sets.push_back({"benzene", moleculeBalls("obabel/benzene.mol2"), false, nearlyPlanarChecks()});
    std::vector<Sphere> flat = moleculeBalls("obabel/anthracene.mol2");
    for (Sphere& ball : flat)
        ball.centre.z = 0.0;
    sets.push_back({"anthracene (z = 0)", flat, true, completeByBruteForce(false)});
    sets.push_back({"chain on one line", chainBalls(chainCases()[0], 6, zq_Point3D(0.5, -1.25, 2.0), zq_Point3D(1, 0, 0)),
                    true, completeByBruteForce(true)});
    for (const NamedSet& set : exactLatticeSets())
        sets.push_back(set);
    sets.push_back({"bcc 3^3 jitter 1e-3", latticeBalls(Lattice::bodyCentred, 3, 3.5, 1e-3), false, ReferenceChecks()});
    // Jittered by 1e-4, four balls lie within that of one circle and may be traced with other quadruples
    // than voronota's, whose centres lie apart by more than the comparison's precision.
    ReferenceChecks rockSalt;
    rockSalt.voronota = false;
    sets.push_back({"rock salt 3^3 jitter 1e-4", latticeBalls(Lattice::rockSalt, 3, 6.0, 1e-4), false, rockSalt});
    for (unsigned seed : {1u, 2u, 3u})
        sets.push_back({"dense set " + std::to_string(seed), randomBalls(seed, 14, 2.5, 0.5, 2.0), false, ReferenceChecks()});
    return sets;
}

// The measures of a set under the perturbation of the given seed, at the origin and moved.
void expectTranslationsKeepTheMeasures(const NamedSet& set, unsigned seed, const std::vector<double>& probes)
{
    const PerturbationGuard guard(seed, PROTEIN_PERTURBATION_SIZE);
    BallComplex still(set.balls);
    ASSERT_TRUE(still.isBuilt()) << set.name << " seed " << seed;
    for (const RigidMotion& motion : {translations[3], translations[4]}) {
        BallComplex moved(movedBalls(set.balls, motion));
        const std::string tag = set.name + " seed " + std::to_string(seed) + " moved by " + motion.name;
        ASSERT_TRUE(moved.isBuilt()) << tag;
        for (const double beta : probes) {
            const MeasuredUnion a = still.measure(beta);
            const MeasuredUnion b = moved.measure(beta);
            ASSERT_TRUE(a.handedOut && b.handedOut) << tag << " probe " << beta;
            EXPECT_NEAR(a.volume, b.volume, translatedMeasureTolerance * a.volume) << tag << " probe " << beta;
            EXPECT_NEAR(a.area, b.area, translatedMeasureTolerance * a.area) << tag << " probe " << beta;
        }
    }
}

// Under the address sanitizer only the smallest protein, to keep that run short.
std::vector<NamedSet> proteinSets()
{
#ifdef __SANITIZE_ADDRESS__
    const std::vector<const char*> files = {"1ubq.pdb"};
#else
    const std::vector<const char*> files = {"1aoj.pdb", "1ubq.pdb", "1ejg_altlocs.pdb"};
#endif
    std::vector<NamedSet> sets;
    for (const char* file : files)
        sets.push_back({file, proteinBalls(file), false, ReferenceChecks()});
    return sets;
}

// The largest gap between a tangent sphere of radius up to comparedVertexRadius of the first print,
// carried by the motion, and the same vertex's sphere in the second.
double largestVertexGap(const Fingerprints::Fingerprint& still, const Fingerprints::Fingerprint& moved,
                        const RigidMotion& motion)
{
    double largest = 0.0;
    for (const auto& entry : still.finiteVertexSpheres) {
        const auto other = moved.finiteVertexSpheres.find(entry.first);
        if (other == moved.finiteVertexSpheres.end() || other->second.size() != entry.second.size())
            return HUGE_VAL;
        for (std::size_t i = 0; i < entry.second.size(); ++i) {
            const Sphere& s = entry.second[i];
            if (std::fabs(s.radius) > comparedVertexRadius)
                continue;
            const Sphere& t = other->second[i];
            largest = std::max({largest, (turnedPoint(s.centre, turnAxis, motion.turn) + motion.offset).distance(t.centre), std::fabs(s.radius - t.radius)});
        }
    }
    return largest;
}

// The perturbation each build kept, ball by ball: the moved build drew the same as the still one (its
// first attempt then) when the moved perturbed centres are the still ones carried along, to within the
// rounding of the far coordinates.
bool keptTheSamePerturbation(const std::vector<Sphere>& still, const std::vector<Sphere>& stillPerturbed,
                             const std::vector<Sphere>& moved, const std::vector<Sphere>& movedPerturbed)
{
    const double rounding = 1e-9;
    for (std::size_t i = 0; i < still.size(); ++i) {
        const zq_Point3D stillShift = stillPerturbed[i].centre - still[i].centre;
        const zq_Point3D movedShift = movedPerturbed[i].centre - moved[i].centre;
        if (!((stillShift - movedShift).magnitude() <= rounding))
            return false;
    }
    return true;
}

std::vector<RigidMotion> everyMotion()
{
    std::vector<RigidMotion> motions(std::begin(translations), std::end(translations));
    motions.insert(motions.end(), std::begin(turns), std::end(turns));
    return motions;
}

// Builds the set still and under every motion (the same perturbation for all): the still build takes
// the first attempt, each moved build keeps its perturbation, is valid and has the same counts and
// measures; translated builds and turned sets of no degenerate site have the same topology, carried
// along. The figures are printed.
void expectMotionsKeepTheDiagram(const NamedSet& set, const std::vector<RigidMotion>& motions)
{
    const PerturbationGuard guard(PROTEIN_PERTURBATION_SEED, PROTEIN_PERTURBATION_SIZE);
    ASSERT_FALSE(set.balls.empty()) << set.name;
    ASSERT_EQ(1, tracingAttempts(set.balls)) << set.name;
    BallComplex still(set.balls);
    ASSERT_TRUE(still.isBuilt()) << set.name;
    const Fingerprints::Fingerprint stillPrint = Fingerprints::fingerprintOf(still.getVoronoiDiagram());
    const MeasuredUnion stillUnion = still.measure(probe);
    ASSERT_TRUE(stillUnion.handedOut) << set.name;

    for (const RigidMotion& motion : motions) {
        const std::string tag = set.name + " moved by " + motion.name;
        const std::vector<Sphere> balls = movedBalls(set.balls, motion);
        BallComplex moved(balls);
        ASSERT_TRUE(moved.isBuilt()) << tag;
        EXPECT_TRUE(keptTheSamePerturbation(set.balls, still.getBalls(), balls, moved.getBalls()))
            << tag << ": not built in the first attempt";
        const TopologyCheck check = validate(moved.getVoronoiDiagram());
        EXPECT_TRUE(check.valid) << tag << ": " << check.firstFault;

        const Fingerprints::Fingerprint print = Fingerprints::fingerprintOf(moved.getVoronoiDiagram());
        if (motion.turn == 0.0 || !set.degenerate) {
            EXPECT_EQ("", Fingerprints::differenceBetween(stillPrint, print, HUGE_VAL)) << tag;
        }
        if (motion.turn == 0.0) {
            EXPECT_LE(largestVertexGap(stillPrint, print, motion), set.vertexTolerance) << tag;
        }
        const MeasuredUnion m = moved.measure(probe);
        ASSERT_TRUE(m.handedOut) << tag;
        const double tolerance = motion.turn == 0.0 ? translatedMeasureTolerance : turnedMeasureTolerance;
        EXPECT_NEAR(stillUnion.volume, m.volume, tolerance * stillUnion.volume) << tag;
        EXPECT_NEAR(stillUnion.area, m.area, tolerance * stillUnion.area) << tag;
        std::cout << tag << ": " << print.vertices.size() << " vertices, " << print.edges.size() << " edges, "
                  << print.faces.size() << " faces (still " << stillPrint.vertices.size() << ", "
                  << stillPrint.edges.size() << ", " << stillPrint.faces.size() << "); volume and area off by "
                  << (m.volume - stillUnion.volume) / stillUnion.volume << ", "
                  << (m.area - stillUnion.area) / stillUnion.area << " (relative)";
        if (motion.turn == 0.0)
            std::cout << "; vertices of radius up to " << comparedVertexRadius << " off by "
                      << largestVertexGap(stillPrint, print, motion);
        std::cout << std::endl;
    }
}

// The protein's PDB file with every coordinate moved by offset, in the same columns.
std::string movedPdbText(const std::string& fileName, const zq_Point3D& offset)
{
    std::ifstream in(testDataPath(fileName));
    std::ostringstream out;
    std::string line;
    const double shift[3] = {offset.x, offset.y, offset.z};
    while (std::getline(in, line)) {
        const std::string record = line.substr(0, 6);
        if ((record == "ATOM  " || record == "HETATM") && line.size() >= 54) {
            for (int axis = 0; axis < 3; ++axis) {
                char field[16];
                std::snprintf(field, sizeof field, "%8.3f", std::stod(line.substr(30 + 8 * axis, 8)) + shift[axis]);
                line.replace(30 + 8 * axis, 8, field, 8);
            }
        }
        out << line << '\n';
    }
    return out.str();
}

struct ModelMeasures {
    double volume = 0.0;
    double area = 0.0;
    int boundaryAtoms = 0;
};

// The model's volume and area at the probe, read from the file and built under the fixed perturbation;
// false when it is not built or gives no measure.
bool measureThroughTheModel(const std::string& path, ModelMeasures& out)
{
    const PerturbationGuard guard(PROTEIN_PERTURBATION_SEED, PROTEIN_PERTURBATION_SIZE);
    MoleculeModel* model = new MoleculeModel();
    bool measured = false;
    if (model->loadMolecule(path) && model->computeStructures(false, false, "", "")) {
        BetaComplexView view(model->getQuasiTriangulation(), probe);
        VolumeAreaResult work;
        VolumeAreaResult* result = nullptr;
        computeVolumeAndArea(work, result, &view);
        EXPECT_NE(result, nullptr) << path;
        if (result != nullptr) {
            out.volume = result->getVolume();
            out.area = result->getArea();
            out.boundaryAtoms = model->countBoundaryAtoms(probe);
            result->release();
        }
        measured = result != nullptr;
    }
    model->release();
    return measured;
}

} // namespace

TEST(RigidlyMovedBallSets, SmallSetsKeepTheirDiagramAndMeasures)
{
    for (const NamedSet& set : smallSets())
        expectMotionsKeepTheDiagram(set, everyMotion());
}

// Exact lattices moved far away under several perturbations: the perturbation alone decides their
// degenerate sites, the far rounding must not, at any probe.
TEST(RigidlyMovedBallSets, ExactLatticesFarAwayKeepTheirMeasuresUnderEveryPerturbation)
{
    for (const NamedSet& set : exactLatticeSets())
        for (unsigned seed = 1; seed <= 6; ++seed)
            expectTranslationsKeepTheMeasures(set, seed, {0.0, 1.0, 1.4, 2.0});
}

TEST(RigidlyMovedBallSets, SmallSetsFarAwayAgreeWithEveryReference)
{
    for (const NamedSet& set : smallSets())
        for (const RigidMotion* motion : {&farthest, &turnedFar})
            expectDiagramAgreesWithReferences(movedBalls(set.balls, *motion), set.name + " moved by " + motion->name,
                                              set.checks);
}

// The proteins moved to the far corner and turned there; with NORVAN_HEAVY_TESTS under every motion.
TEST(RigidlyMovedBallSets, ProteinsKeepTheirDiagramAndMeasures)
{
    const std::vector<RigidMotion> motions = heavyTestsEnabled() ? everyMotion() : std::vector<RigidMotion>{farthest, turnedFar};
    for (const NamedSet& set : proteinSets())
        expectMotionsKeepTheDiagram(set, motions);
}

// 1aoj at the far corner of the PDB columns has voronota's vertices, but for the two splits of
// near-degenerate sites.
TEST(RigidlyMovedBallSets, ProteinFarAwayHasTheBallQuadruplesOfVoronota)
{
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Voronota);
    const std::vector<Sphere> balls = movedBalls(proteinBalls("1aoj.pdb"), farthest);
    Q::CoreTier::BallSetVoronoiDiagramCore core;
    ASSERT_EQ(Q::GeometryTier::TracerState::ok, constructDiagram(balls, core));
    std::set<BallQuadruple> reference;
    ASSERT_TRUE(computeVoronotaVertices(balls, reference));
    const QuadrupleDifferences differences = compareQuadruples(balls, quadruplesOf(finiteVertices(core)), reference, 1e-4);
    EXPECT_TRUE(differences.sameSiteBalls);
    EXPECT_EQ(0u, differences.unexplained.size());
}

// The model reads the protein moved as far as the PDB columns allow and measures the same volume, area
// and boundary atoms at the probe.
TEST(RigidlyMovedBallSets, ModelMeasuresTheSameVolumeAndAreaOfAMovedFile)
{
    ModelMeasures still;
    ASSERT_TRUE(measureThroughTheModel(testDataPath("1ubq.pdb"), still));
    for (const zq_Point3D& offset : {zq_Point3D(300, -200, 150), zq_Point3D(5000, 5000, 5000), zq_Point3D(9950, -1000, 9950)}) {
        const std::string path = writeScratchFile("moved1ubq.pdb", movedPdbText("1ubq.pdb", offset));
        ModelMeasures moved;
        ASSERT_TRUE(measureThroughTheModel(path, moved));
        EXPECT_NEAR(still.volume, moved.volume, translatedMeasureTolerance * still.volume);
        EXPECT_NEAR(still.area, moved.area, translatedMeasureTolerance * still.area);
        EXPECT_EQ(still.boundaryAtoms, moved.boundaryAtoms);
        std::cout << "1ubq.pdb moved by (" << offset.x << "," << offset.y << "," << offset.z << ") through the model: volume "
                  << moved.volume << " (" << (moved.volume - still.volume) / still.volume << "), area " << moved.area
                  << " (" << (moved.area - still.area) / still.area << ")" << std::endl;
    }
}

// 4jsv (22,194 atoms) at the far corner and turned there: about a minute; only with
// NORVAN_HEAVY_TESTS.
TEST(RigidlyMovedBallSets, LargeProteinKeepsItsDiagramAndMeasures)
{
    if (!heavyTestsEnabled())
        GTEST_SKIP() << "set NORVAN_HEAVY_TESTS to move 4jsv";
    expectMotionsKeepTheDiagram({"4jsv.pdb", proteinBalls("4jsv.pdb"), false, ReferenceChecks()}, {farthest, turnedFar});
}
