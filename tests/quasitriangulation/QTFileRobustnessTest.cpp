// The ".qtf" reader on untrusted input: a valid file truncated at every line, every integer field of
// three files mutated (finite cells with gate edges, balls on one line, balls in one plane), random
// bytes, a folder of that name, a missing model. The reader never crashes or hangs; it
// either fails or gives a sound quasi-triangulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "quasitriangulation/qtfile/QTFileLoader.h"
#include "quasitriangulation/qtfile/QTFileWriter.h"
#include "support/BallSetFixtures.h"
#include "support/QTFileRoundTrip.h"
#include "support/QuasiTriangulationChecks.h"
#include "support/QuasiTriangulationOfBalls.h"
#include "support/ScratchFiles.h"

using namespace Q::CoreTier;
using namespace QTFileRoundTrip;

namespace {

// The gate fixture with two more balls.
std::vector<Sphere> gateBallsAndTwoMore()
{
    return {Sphere(-5.5, 0, 0, 5), Sphere(5.5, 0, 0, 5), Sphere(0, 0, 0, 0.5), Sphere(0, 18, 1, 2),
            Sphere(1, -17, 0, 1.5), Sphere(0, 2, 19, 2.5), Sphere(-1, 1, -18, 1), Sphere(3, 3, 3, 1.2),
            Sphere(-3, 4, -2, 1.1)};
}

// Balls with centres in one plane: among their triangles some have virtual cells on both sides.
std::vector<Sphere> flatBalls()
{
    std::vector<Sphere> balls = randomBalls(4u, 7, 6.0, 1.0, 1.6);
    for (Sphere& ball : balls) {
        ball.centre.z = 0.0;
    }
    return balls;
}

// Balls on one line: triangles at the virtual vertex without cells, and gate edges at the virtual vertex.
std::vector<Sphere> lineBalls()
{
    return chainBalls(chainCases()[4], 4, zq_Point3D(0.5, -1.25, 2.0), zq_Point3D(0, 0, 1));
}

// The text of a written file of the balls (the gate fixture by default); empty when they do not build.
std::string validFileText(const std::vector<Sphere>& balls = gateBallsAndTwoMore())
{
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    if (buildQuasiTriangulationOfBalls(balls, vd, qt) != BallSetVoronoiDiagramCore::CONSTRUCTION_OK) {
        return "";
    }
    const std::string path = testing::TempDir() + "qtf_robust_valid.qtf";
    writeQTFile(path, qt, "", 1, 0);
    return readWholeFile(path);
}

std::string joinLines(const std::vector<std::string>& lines, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
        text += lines[i] + "\n";
    }
    return text;
}

// Reads the text and checks the outcome: a failure, or a quasi-triangulation without structure faults.
// Returns whether the read succeeded.
bool readsSoundlyOrFails(const std::string& text, const std::string& what)
{
    const std::string path = writeScratchFile("qtf_robust_case.qtf", text);
    QuasiTriangulationCore qt;
    const bool ok = readWithoutSpans(path, qt);
    if (ok) {
        const std::vector<std::string> faults = QuasiTriangulationChecks::findStructureFaults(qt);
        EXPECT_TRUE(faults.empty()) << what << ": " << (faults.empty() ? "" : faults.front());
    } else {
        EXPECT_TRUE(qt.getEntityStore().getCells().empty()) << what;
    }
    return ok;
}

// Whether some "QTCELL" line is a triangle (fourth vertex -1) with a corner of the given id (any corner
// when none is given) and the given four neighbour fields.
bool hasTriangleLine(const std::string& text, const std::vector<std::string>& corner,
                     const std::vector<std::string>& neighbours)
{
    for (const std::string& line : splitLines(text)) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');) {
            fields.push_back(field);
        }
        if (fields.size() != 10 || fields[0] != "QTCELL" || fields[5] != "-1" ||
            std::vector<std::string>(fields.begin() + 6, fields.end()) != neighbours) {
            continue;
        }
        if (corner.empty() || std::find(fields.begin() + 2, fields.begin() + 5, corner.front()) != fields.begin() + 5) {
            return true;
        }
    }
    return false;
}

// Every integer field of every record line replaced in turn by ids in and out of range and by text that is
// no number: each file read fails or gives a sound quasi-triangulation, and not all are accepted. Returns
// the number of mutations and of accepted files.
std::pair<int, int> expectMutatedIdsReadSoundlyOrFail(const std::vector<std::string>& lines)
{
    const std::vector<std::string> replacements = {"0", "-1", "1", "2", "3", "-7", "99999", "2147483648", "x", ""};
    int mutations = 0;
    int accepted = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool integerLine = line.compare(0, 6, "QTCELL") == 0 || line.compare(0, 6, "QTGATE") == 0 ||
                                 line.compare(0, 5, "QTVTX") == 0;
        if (!integerLine) {
            continue;
        }
        std::vector<std::string> fields;
        std::string::size_type start = 0;
        while (start <= line.size()) {
            const std::string::size_type tab = line.find('\t', start);
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos) {
                break;
            }
            start = tab + 1;
        }
        const std::size_t lastInteger = line.compare(0, 5, "QTVTX") == 0 ? 2 : fields.size() - 1;
        for (std::size_t f = 1; f <= lastInteger && f < fields.size(); ++f) {
            if (fields[f].empty()) {
                continue;
            }
            for (const std::string& replacement : replacements) {
                std::vector<std::string> mutated = lines;
                std::vector<std::string> changed = fields;
                changed[f] = replacement;
                std::string rebuilt = changed[0];
                for (std::size_t j = 1; j < changed.size(); ++j) {
                    rebuilt += "\t" + changed[j];
                }
                mutated[i] = rebuilt;
                ++mutations;
                accepted += readsSoundlyOrFails(joinLines(mutated, mutated.size()), "line " + std::to_string(i) +
                                                " field " + std::to_string(f) + " = '" + replacement + "'")
                                ? 1
                                : 0;
            }
        }
    }
    EXPECT_GT(mutations, 100);
    EXPECT_LT(accepted, mutations);
    return std::make_pair(mutations, accepted);
}

}  // namespace

TEST(QTFileRobustness, TruncatedAtEveryLineFailsUntilTheModelEnds)
{
    const std::string text = validFileText();
    ASSERT_FALSE(text.empty()) << "the gate balls did not build";
    const std::vector<std::string> lines = splitLines(text);
    for (std::size_t count = 0; count < lines.size(); ++count) {
        EXPECT_FALSE(readsSoundlyOrFails(joinLines(lines, count), "first " + std::to_string(count) + " lines"));
    }
    EXPECT_TRUE(readsSoundlyOrFails(text, "whole file"));
    // Cut inside the last line.
    EXPECT_FALSE(readsSoundlyOrFails(text.substr(0, text.size() - 5), "cut inside ENDMODEL"));
}

// The gate fixture, balls on one line and balls in one plane, with every integer field of their files
// replaced in turn.
TEST(QTFileRobustness, MutatedIdsNeverCrash)
{
    int mutations = 0;
    int accepted = 0;
    for (const auto& fixture : {std::make_pair("gate", gateBallsAndTwoMore()), std::make_pair("line", lineBalls()),
                                std::make_pair("flat", flatBalls())}) {
        SCOPED_TRACE(fixture.first);
        const std::string text = validFileText(fixture.second);
        ASSERT_FALSE(text.empty()) << "the balls did not build";
        const std::pair<int, int> counts = expectMutatedIdsReadSoundlyOrFail(splitLines(text));
        mutations += counts.first;
        accepted += counts.second;
    }
    RecordProperty("mutations", mutations);
    RecordProperty("accepted", accepted);
    EXPECT_TRUE(hasTriangleLine(validFileText(lineBalls()), {"0"}, {"-1", "-1", "-1", "-1"}))
        << "the line fixture has a triangle at the virtual vertex";
    EXPECT_TRUE(hasTriangleLine(validFileText(flatBalls()), {}, {"0", "0", "0", "0"}))
        << "the flat fixture has a triangle between virtual cells";
}

TEST(QTFileRobustness, RandomBytesFolderAndMissingModelFail)
{
    std::mt19937 engine(12345u);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 50; ++round) {
        std::string bytes(static_cast<std::size_t>(round * 97 + 1), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(byte(engine));
        }
        if (round % 2 == 1) {
            bytes = "MODEL\t1\n" + bytes + "\nENDMODEL\n";
        }
        EXPECT_FALSE(readsSoundlyOrFails(bytes, "random bytes " + std::to_string(round)));
    }
    QuasiTriangulationCore qt;
    EXPECT_FALSE(readWithoutSpans(testing::TempDir(), qt));
    EXPECT_FALSE(readWithoutSpans(testing::TempDir() + "no_such_file.qtf", qt));

    const std::string text = validFileText();
    if (!text.empty()) {
        const std::string path = writeScratchFile("qtf_robust_model2.qtf", text);
        QTFileLoader loader;
        EXPECT_FALSE(loader.load(path, 2, false));
        EXPECT_TRUE(loader.getStore().getCells().empty());
        EXPECT_TRUE(loader.load(path, 1, false));
        // Commas and blanks separate fields as well as tabs.
        std::string commas = text;
        for (std::size_t at = commas.find("QTCELL\t"); at != std::string::npos; at = commas.find("QTCELL\t", at + 1)) {
            commas[at + 6] = ' ';
            const std::size_t tab = commas.find('\t', at);
            commas[tab] = ',';
        }
        EXPECT_TRUE(readsSoundlyOrFails(commas, "commas and blanks"));
    }
}
