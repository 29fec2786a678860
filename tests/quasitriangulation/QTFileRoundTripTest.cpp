// The ".qtf" file written from traced quasi-triangulations and read back: same finite cells, neighbours,
// gate edges and isolated triangles by ball ids, a sound structure, the Euler relation, the same file when
// written again, and the store's numbering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "quasitriangulation/model/QTFileCacheGeometryCheck.h"
#include "quasitriangulation/qtfile/QTFileWriter.h"
#include "quasitriangulation/qtfile/QuasiTriangulationCoreInMinIWDS.h"
#include "quasitriangulation/triangulation/DEdge.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "support/BallSetFixtures.h"
#include "support/MoleculeBalls.h"
#include "support/QTFileRoundTrip.h"
#include "support/QuasiTriangulationChecks.h"
#include "support/QuasiTriangulationOfBalls.h"
#include "support/TracerPerturbationForTesting.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/PFace.h"

using namespace Q::CoreTier;
using namespace QTFileRoundTrip;

namespace {

struct RoundTripCase {
    std::string name;
    std::vector<Sphere> balls;
};

// Balls moved far from the origin, where six significant digits would lose the hundredths of an angstrom.
std::vector<Sphere> movedBy(std::vector<Sphere> balls, double shift)
{
    for (Sphere& ball : balls)
        ball.centre = ball.centre + zq_Point3D(shift, -shift, shift);
    return balls;
}

// The molecule's balls with every centre moved into the plane z = 0, or onto a line through the origin.
std::vector<Sphere> flattened(std::vector<Sphere> balls)
{
    for (Sphere& ball : balls)
        ball.centre.z = 0.0;
    return balls;
}

std::vector<Sphere> onOneLine(std::vector<Sphere> balls, const zq_Point3D& direction)
{
    for (Sphere& ball : balls)
        ball.centre = dotProduct(ball.centre, direction) * direction;
    return balls;
}

// cells^3 cubic cells of side a, each with balls of radius 1.7 at the given points (in units of a), every
// coordinate moved by a uniform amount in [-jitter, jitter].
std::vector<Sphere> cubicLattice(const std::vector<zq_Point3D>& basis, int cells, double a, double jitter)
{
    std::mt19937 engine(1u);
    std::uniform_real_distribution<double> offset(-jitter, jitter);
    std::vector<Sphere> balls;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            for (int k = 0; k < cells; ++k)
                for (const zq_Point3D& point : basis) {
                    const zq_Point3D jitterBy = jitter > 0.0 ? zq_Point3D(offset(engine), offset(engine), offset(engine))
                                                             : zq_Point3D(0.0, 0.0, 0.0);
                    balls.push_back(Sphere(a * (zq_Point3D(i, j, k) + point) + jitterBy, 1.7));
                }
    return balls;
}

// Iodines on one line with a hydrogen between each two, bent off the line as a molecule file gives them.
std::vector<Sphere> bentIodineChain(int count, double bend)
{
    StraightMolecule chain{"iodine chain", {}};
    for (int i = 0; i < count; ++i)
        chain.atoms.push_back({1.5 * i, i % 2 == 0 ? 1.98 : 1.2});
    return bentMolecule(chain, bend);
}

// A test name of letters and digits only.
std::string caseName(const std::string& text)
{
    std::string name;
    bool capital = false;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        }
        capital = c == ' ';
    }
    return name;
}

// Traced sets with finite cells and gate edges, and the degenerate ones whose quasi-triangulation has no
// cell on the hull: balls on one line (triangles at the virtual vertex without cells, gate edges whose
// first ring is such a triangle), one ball, and one ball holding the others (no triangle at all);
// molecules flattened into a plane; nearly straight molecules without a vertex; lattices, exact and
// jittered; and every bundled small molecule as it is and flattened. Among them, sets whose gate edges the
// reader's walk over the cells made in another order or direction than the file's (iodine chains, dense
// sets, flattened cholesterol, 1ejg), a gate between a ball and the virtual vertex whose first ring holds
// only virtual cells (dense set 38), and a cell whose tangent sphere is nearly a point (dense set 893).
std::vector<RoundTripCase> roundTripCases()
{
    std::vector<RoundTripCase> cases = {
        {"gate", gateBalls()},
        {"random60a", randomBalls(3u, 60, 12.0, 0.8, 2.0)},
        {"random60b", randomBalls(2024u, 60, 12.0, 0.8, 2.0)},
        {"equal80", randomBalls(4242u, 80, 14.0, 1.0, 1.0)},
        {"oneBall", {Sphere(1, 2, 3, 1.7)}},
        {"ballHoldingOne", {Sphere(1, 2, 3, 1.7), Sphere(1.1, 2, 3, 1.1)}},
        {"ballHoldingTwoOnItsAxis", {Sphere(0, 0, 0, 0.5), Sphere(0.4, 0, 0, 2.0), Sphere(1.2, 0, 0, 0.6)}},
        {"ballHoldingFour",
         {Sphere(0, 0, 0, 3.0), Sphere(1, 1, 1, 0.5), Sphere(1, -1, -1, 0.5), Sphere(-1, 1, -1, 0.5),
          Sphere(-1, -1, 1, 0.5)}},
        {"caffeineOnOneLine", onOneLine(moleculeBalls("obabel/caffeine.mol2"), zq_Point3D(2, -1, 1) / std::sqrt(6.0))},
    };
    const zq_Point3D diagonal = zq_Point3D(1, 1, 1) / std::sqrt(3.0);
    for (const ChainCase& chain : chainCases())
        for (int count : {2, 3, 7})
            cases.push_back({caseName("line " + chain.name + " of " + std::to_string(count)),
                             chainBalls(chain, count, zq_Point3D(0.5, -1.25, 2.0), diagonal)});
    for (const StraightMolecule& molecule : straightMolecules())
        cases.push_back({caseName("bent " + molecule.name), bentMolecule(molecule, 1e-3)});
    for (int count : {5, 9, 17})
        cases.push_back({"bentIodineChainOf" + std::to_string(count), bentIodineChain(count, 1e-3)});
    for (unsigned seed : {4u, 22u, 38u, 54u, 893u})
        cases.push_back({"dense" + std::to_string(seed), randomBalls(seed, 14, 2.5, 0.5, 2.0)});
    const std::vector<zq_Point3D> simpleCubic = {zq_Point3D(0, 0, 0)};
    const std::vector<zq_Point3D> faceCentred = {zq_Point3D(0, 0, 0), zq_Point3D(.5, .5, 0), zq_Point3D(.5, 0, .5),
                                                 zq_Point3D(0, .5, .5)};
    cases.push_back({"simpleCubic", cubicLattice(simpleCubic, 3, 3.0, 0.0)});
    cases.push_back({"simpleCubicJittered", cubicLattice(simpleCubic, 3, 3.0, 1e-3)});
    cases.push_back({"simpleCubicApartJittered", cubicLattice(simpleCubic, 3, 4.0, 1e-4)});
    cases.push_back({"faceCentred", cubicLattice(faceCentred, 3, 4.0, 0.0)});
    cases.push_back({"faceCentredJittered", cubicLattice(faceCentred, 3, 4.0, 1e-3)});
    for (const char* name : {"1ejg_altlocs.pdb", "1ubq.pdb", "1aoj_obabel.mol2"})
        cases.push_back({caseName(name), moleculeBalls(name)});
    for (const char* name :
         {"aspirin.mol2", "dioxin.mol2", "small03.mol2", "LIG_1HPV.mol2", "obabel/adamantane.mol2",
          "obabel/adenine.mol2", "obabel/anthracene.mol2", "obabel/benzene.mol2", "obabel/biphenyl.mol2",
          "obabel/caffeine.mol2", "obabel/cholesterol.mol2", "obabel/cyclohexane.mol2", "obabel/cyclooctatetraene.mol2",
          "obabel/cytosine.mol2", "obabel/decane.mol2", "obabel/ethanol.mol2", "obabel/glucose.mol2",
          "obabel/guanine.mol2", "obabel/ibuprofen.mol2", "obabel/indole.mol2", "obabel/naphthalene.mol2",
          "obabel/paracetamol.mol2", "obabel/phenanthrene.mol2", "obabel/phenol.mol2", "obabel/porphin.mol2",
          "obabel/pyrene.mol2", "obabel/pyridine.mol2", "obabel/quinoline.mol2", "obabel/tetracene.mol2",
          "obabel/thymine.mol2", "obabel/uracil.mol2"}) {
        const std::string file = name;
        const std::size_t slash = file.rfind('/');
        const std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
        const std::string molecule = caseName(file.substr(begin, file.rfind('.') - begin));
        cases.push_back({molecule, moleculeBalls(name)});
        cases.push_back({molecule + "Flattened", flattened(moleculeBalls(name))});
    }
    return cases;
}

// Each generator's ball by its ball id.
std::map<int, Sphere> ballsById(const QuasiTriangulationCore& qt)
{
    std::map<int, Sphere> balls;
    for (const Generator* generator : qt.getGeneratorList()) {
        const auto* ball = dynamic_cast<const BallGeneratorCore*>(generator);
        if (ball != nullptr)
            balls[ball->getBallId()] = ball->getBall();
    }
    return balls;
}

// The ball ids and the tangent sphere of every finite cell, in cell-list order (a reader lists the
// finite cells in the order of the file, which is the writer's).
std::vector<std::pair<std::vector<int>, Sphere>> finiteCellSpheres(const QuasiTriangulationCore& qt)
{
    std::vector<std::pair<std::vector<int>, Sphere>> spheres;
    for (DCell* cell : qt.getEntityStore().getCells()) {
        const std::vector<int> ids = QuasiTriangulationChecks::ballIdsOf(cell);
        if (ids.front() >= 0)
            spheres.push_back(std::make_pair(ids, static_cast<const QTCellCore*>(cell)->getTangentSphere()));
    }
    return spheres;
}

// The read file has the built cells in the built order, each with the built tangent sphere (within 1e-6 of
// its radius, at least 1e-6).
void expectReadCellSpheresAreTheBuilt(const QuasiTriangulationCore& built, const QuasiTriangulationCore& read)
{
    const auto builtSpheres = finiteCellSpheres(built);
    const auto readSpheres = finiteCellSpheres(read);
    ASSERT_EQ(readSpheres.size(), builtSpheres.size());
    for (std::size_t i = 0; i < builtSpheres.size(); ++i) {
        ASSERT_EQ(readSpheres[i].first, builtSpheres[i].first);
        const Sphere& expected = builtSpheres[i].second;
        const Sphere& actual = readSpheres[i].second;
        const double tolerance = 1e-6 * std::max(1.0, std::fabs(expected.radius));
        EXPECT_TRUE(actual.centre.distance(expected.centre) <= tolerance &&
                    std::fabs(actual.radius - expected.radius) <= tolerance)
            << "cell " << i << ": read radius " << actual.radius << ", built " << expected.radius;
    }
}

void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }

class QTFileRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

}  // namespace

TEST_P(QTFileRoundTripTest, ReadBackGivesTheSameQuasiTriangulationAndTheSameFile)
{
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore built;
    const int state = buildQuasiTriangulationOfBalls(GetParam().balls, vd, built);
    ASSERT_EQ(state, BallSetVoronoiDiagramCore::CONSTRUCTION_OK);

    ASSERT_FALSE(GetParam().balls.empty());
    const std::string path = testing::TempDir() + "roundtrip_" + GetParam().name + ".qtf";
    ASSERT_TRUE(writeQTFile(path, built, "", 1, 0));
    QuasiTriangulationCore read;
    ASSERT_TRUE(readWithoutSpans(path, read));

    EXPECT_TRUE(QuasiTriangulationChecks::findStructureFaults(read).empty());
    for (const std::string& fault : QuasiTriangulationChecks::findStructureFaults(read)) {
        ADD_FAILURE() << fault;
    }
    const Fingerprint expected = fingerprintOf(built);
    const Fingerprint actual = fingerprintOf(read);
    EXPECT_EQ(actual.cells, expected.cells);
    EXPECT_EQ(actual.neighbourhoods, expected.neighbourhoods);
    EXPECT_EQ(actual.gates, expected.gates);
    EXPECT_EQ(actual.isolatedTriangles, expected.isolatedTriangles);
    EXPECT_EQ(QuasiTriangulationChecks::eulerCharacteristic(read), QuasiTriangulationChecks::eulerCharacteristic(built));
    // The model's check of a cache passes every file a build wrote.
    std::string fault;
    EXPECT_TRUE(Q::GeometryTier::quasiTriangulationFitsItsBalls(read, fault)) << fault;
    EXPECT_EQ(read.getEntityStore().getCellCount(), built.getEntityStore().getCellCount());
    EXPECT_EQ(read.getEntityStore().getFaceCount(), built.getEntityStore().getFaceCount());
    EXPECT_EQ(read.getEntityStore().getEdgeCount(), built.getEntityStore().getEdgeCount());
    EXPECT_EQ(read.getEntityStore().getVertexCount(), built.getEntityStore().getVertexCount());
    // Of the two spheres tangent to a cell's balls the reader takes the one on the cell's side: the
    // tracer's, also when it is nearly a point (dense set 893).
    expectReadCellSpheresAreTheBuilt(built, read);
    if (HasFatalFailure())
        return;

    // Voronoi vertices recomputed from the balls may differ from the traced ones in the last written
    // decimal; taken from the file they are the same.
    const std::string again = path + ".again";
    ASSERT_TRUE(writeQTFile(again, read, "", 1, 0));
    const std::vector<std::string> first = splitLines(readWholeFile(path));
    const std::vector<std::string> second = splitLines(readWholeFile(again));
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i].compare(0, 6, "VDVTX\t") != 0 && first[i].compare(0, 7, "AUTHOR\t") != 0) {
            EXPECT_EQ(second[i], first[i]);
        }
    }
    QuasiTriangulationCore withFileVertices;
    ASSERT_TRUE(readWithoutSpans(path, withFileVertices, true));
    ASSERT_TRUE(writeQTFile(again, withFileVertices, "", 1, 0));
    EXPECT_EQ(withoutAuthorTime(readWholeFile(again)), withoutAuthorTime(readWholeFile(path)));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, QTFileRoundTripTest, ::testing::ValuesIn(roundTripCases()),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

namespace {

// The file's text with its gate lines in reverse order, numbered anew, each from its end vertex to its
// start vertex.
std::string withGatesReversed(const std::string& text)
{
    std::vector<std::string> gates;
    std::string before, after;
    for (const std::string& line : splitLines(text)) {
        if (line.compare(0, 7, "QTGATE\t") == 0) {
            gates.push_back(line);
        } else {
            (gates.empty() ? before : after) += line + "\n";
        }
    }
    std::string result = before;
    for (std::size_t i = 0; i < gates.size(); ++i) {
        std::vector<std::string> fields;
        std::istringstream line(gates[gates.size() - 1 - i]);
        std::string field;
        while (std::getline(line, field, '\t'))
            fields.push_back(field);
        result += "QTGATE\t" + std::to_string(i + 1) + "\t" + fields[3] + "\t" + fields[2] + "\t";
        for (std::size_t k = 4; k < fields.size(); ++k)
            result += fields[k] + "\t";
        result += "\n";
    }
    return result + after;
}

}  // namespace

// The reader makes the edges of a gate's rings in the order of its walk over the cells, whatever the
// order and direction of the gate lines; its gate edges still follow the lines, so that the file written
// from what it read lists the gates as the file read did.
TEST(QTFileRoundTrip, GateEdgesFollowTheOrderAndDirectionOfTheFile)
{
    for (const RoundTripCase& c : {RoundTripCase{"iodineChain", bentIodineChain(9, 1e-3)},
                                   RoundTripCase{"dense", randomBalls(38u, 14, 2.5, 0.5, 2.0)},
                                   RoundTripCase{"gate", gateBalls()}}) {
        SCOPED_TRACE(c.name);
        BallSetVoronoiDiagramCore vd;
        QuasiTriangulationCore built;
        ASSERT_EQ(buildQuasiTriangulationOfBalls(c.balls, vd, built), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
        const std::string path = testing::TempDir() + "gates_" + c.name + ".qtf";
        ASSERT_TRUE(writeQTFile(path, built, "", 1, 0));
        const std::string reversed = withGatesReversed(readWholeFile(path));
        ASSERT_NE(reversed, readWholeFile(path));
        {
            std::ofstream out(path.c_str(), std::ios::trunc);
            out << reversed;
        }
        QuasiTriangulationCore read;
        ASSERT_TRUE(readWithoutSpans(path, read, true));
        const std::string again = path + ".again";
        ASSERT_TRUE(writeQTFile(again, read, "", 1, 0));
        EXPECT_EQ(withoutAuthorTime(readWholeFile(again)), withoutAuthorTime(reversed));
    }
}

// Gates replace the edges of their rings, so the reader removes edges before it makes those of isolated
// triangles: every edge keeps an id of its own, and so does every face of the Voronoi diagram built from
// what it read.
TEST(QTFileRoundTrip, EdgesReadFromFilesWithGatesHaveDistinctIds)
{
    const std::vector<Sphere> caffeineOnOneLine =
        onOneLine(moleculeBalls("obabel/caffeine.mol2"), zq_Point3D(2, -1, 1) / std::sqrt(6.0));
    for (const RoundTripCase& c : {RoundTripCase{"caffeineOnOneLine", caffeineOnOneLine},
                                   RoundTripCase{"iodineChain", bentIodineChain(17, 1e-3)},
                                   RoundTripCase{"dense", randomBalls(38u, 14, 2.5, 0.5, 2.0)},
                                   RoundTripCase{"gate", gateBalls()}}) {
        SCOPED_TRACE(c.name);
        BallSetVoronoiDiagramCore vd;
        QuasiTriangulationCore built;
        ASSERT_EQ(buildQuasiTriangulationOfBalls(c.balls, vd, built), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
        ASSERT_GE(QuasiTriangulationChecks::countGateEdges(built), 1);
        const std::string path = testing::TempDir() + "edgeids_" + c.name + ".qtf";
        ASSERT_TRUE(writeQTFile(path, built, "", 1, 0));
        QuasiTriangulationCore read;
        ASSERT_TRUE(readWithoutSpans(path, read));

        std::set<int> edgeIds;
        for (const DEdge* edge : read.getEntityStore().getEdges()) {
            EXPECT_TRUE(edgeIds.insert(edge->getId()).second) << "edge id " << edge->getId() << " held twice";
        }
        BallSetVoronoiDiagramCore dual;
        ASSERT_TRUE(dual.convertFromQuasiTriangulation(read));
        std::set<int> faceIds;
        for (const PFace* face : dual.getEntityStore().getFaces()) {
            EXPECT_TRUE(faceIds.insert(face->getId()).second) << "face id " << face->getId() << " held twice";
        }
        EXPECT_EQ(faceIds.size(), edgeIds.size());
    }
}

// Balls far from the origin, perturbed in their last digits, are read back to the last bit, with the
// same topology: a reading run sees exactly the balls of the building run.
TEST(QTFileRoundTrip, BallsFarFromTheOriginReadBackExactly)
{
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore built;
    const std::vector<Sphere> balls = movedBy(randomBalls(77u, 60, 12.0, 0.8, 2.0), 5000.123456789);
    ASSERT_EQ(buildQuasiTriangulationOfBalls(balls, vd, built), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    const std::string path = testing::TempDir() + "roundtrip_far.qtf";
    ASSERT_TRUE(writeQTFile(path, built, "", 1, 0));
    QuasiTriangulationCore read;
    ASSERT_TRUE(readWithoutSpans(path, read));

    const std::map<int, Sphere> builtBalls = ballsById(built);
    const std::map<int, Sphere> readBalls = ballsById(read);
    ASSERT_EQ(readBalls.size(), builtBalls.size());
    for (const auto& entry : builtBalls) {
        const Sphere& readBall = readBalls.at(entry.first);
        EXPECT_TRUE(readBall.centre.x == entry.second.centre.x && readBall.centre.y == entry.second.centre.y &&
                    readBall.centre.z == entry.second.centre.z && readBall.radius == entry.second.radius)
            << "ball " << entry.first;
    }

    EXPECT_EQ(fingerprintOf(read).cells, fingerprintOf(built).cells);
}

// Flattened tetracene has cells of four balls nearly on one circle and one plane, with two tangent spheres
// on either side of the plane that the side rule does not tell apart: the reader takes the building run's
// sphere, which the file's own Voronoi vertex names, under every perturbation. Before, 10 of these 80
// builds read the other sphere of a cell (radius 2,500 to 17,000 instead of 1,000 to 1,900).
TEST(QTFileRoundTrip, CellsOfAFlatRingReadBackTheBuildersSphere)
{
    const std::vector<Sphere> balls = flattened(moleculeBalls("obabel/tetracene.mol2"));
    const std::string path = testing::TempDir() + "roundtrip_flat_ring.qtf";
    for (std::uint32_t seed = 1; seed <= 80; ++seed) {
        SCOPED_TRACE("perturbation " + std::to_string(seed));
        const PerturbationGuard perturbation(seed * 7919u, 1e-6);
        BallSetVoronoiDiagramCore vd;
        QuasiTriangulationCore built;
        ASSERT_EQ(buildQuasiTriangulationOfBalls(balls, vd, built), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
        ASSERT_TRUE(writeQTFile(path, built, "", 1, 0));
        QuasiTriangulationCore read;
        ASSERT_TRUE(readWithoutSpans(path, read));
        expectReadCellSpheresAreTheBuilt(built, read);
        if (HasFatalFailure())
            return;
    }
}

TEST(QTFileStore, RecordCountsAndNumberingFollowTheQuasiTriangulation)
{
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    const int state = buildQuasiTriangulationOfBalls(gateBalls(), vd, qt);
    ASSERT_EQ(state, BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    QuasiTriangulationCoreInMinIWDS store;
    ASSERT_TRUE(store.buildFromQuasiTriangulation(qt));
    const int balls = static_cast<int>(gateBalls().size());
    ASSERT_EQ(static_cast<int>(store.getStore().getVertices().size()), balls + 1);
    int expectedId = 0;
    for (const MinIWDSVertex* vertex : store.getStore().getVertices()) {
        EXPECT_EQ(vertex->id, expectedId++);
        EXPECT_EQ(vertex->generator == nullptr, vertex->id == 0);
    }
    int finite = 0;
    for (DCell* cell : qt.getEntityStore().getCells()) {
        finite += QuasiTriangulationChecks::ballIdsOf(cell).front() >= 0 ? 1 : 0;
    }
    const int written = finite + QuasiTriangulationChecks::countIsolatedTriangles(qt);
    int id = 1;
    for (const MinIWDSCell* cell : store.getStore().getCells()) {
        EXPECT_EQ(cell->id, id);
        EXPECT_EQ(cell->isVirtual(), id > written);
        ++id;
    }
    EXPECT_EQ(static_cast<int>(store.getStore().getGates().size()), QuasiTriangulationChecks::countGateEdges(qt));
    int gateId = 1;
    for (const MinIWDSGate* gate : store.getStore().getGates()) {
        EXPECT_EQ(gate->id, gateId++);
    }
    EXPECT_GE(gateId, 2);
}
