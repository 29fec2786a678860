// The ".qtf" file written from traced quasi-triangulations and read back: same finite cells, neighbours,
// gate edges and isolated triangles by ball ids, a sound structure, the Euler relation, the same file when
// written again, and the store's numbering.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "quasitriangulation/qtfile/QTFileWriter.h"
#include "quasitriangulation/qtfile/QuasiTriangulationCoreInMinIWDS.h"
#include "support/BallSetFixtures.h"
#include "support/MoleculeBalls.h"
#include "support/QTFileRoundTrip.h"
#include "support/QuasiTriangulationChecks.h"
#include "support/QuasiTriangulationOfBalls.h"
#include "voronoi/cores/BallGeneratorCore.h"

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
// molecules flattened into a plane; and nearly straight molecules without a vertex.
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
        {"aspirinFlattened", flattened(moleculeBalls("aspirin.mol2"))},
        {"caffeineFlattened", flattened(moleculeBalls("obabel/caffeine.mol2"))},
        {"caffeineOnOneLine", onOneLine(moleculeBalls("obabel/caffeine.mol2"), zq_Point3D(2, -1, 1) / std::sqrt(6.0))},
    };
    const zq_Point3D diagonal = zq_Point3D(1, 1, 1) / std::sqrt(3.0);
    for (const ChainCase& chain : chainCases())
        for (int count : {2, 3, 7})
            cases.push_back({caseName("line " + chain.name + " of " + std::to_string(count)),
                             chainBalls(chain, count, zq_Point3D(0.5, -1.25, 2.0), diagonal)});
    for (const StraightMolecule& molecule : straightMolecules())
        cases.push_back({caseName("bent " + molecule.name), bentMolecule(molecule, 1e-3)});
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
    EXPECT_EQ(read.getEntityStore().getCellCount(), built.getEntityStore().getCellCount());
    EXPECT_EQ(read.getEntityStore().getFaceCount(), built.getEntityStore().getFaceCount());
    EXPECT_EQ(read.getEntityStore().getEdgeCount(), built.getEntityStore().getEdgeCount());
    EXPECT_EQ(read.getEntityStore().getVertexCount(), built.getEntityStore().getVertexCount());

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
