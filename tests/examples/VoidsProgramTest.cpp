// The voids report program end to end: its layout on a protein placed under its fixed input name (default
// notation above the table, six decimals in the rows, a tab closing every atom line), the same report from
// the ".qtf" cache on a second run, the exact report of a molecule without voids, and its failure messages.
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AtomBallsFromPdb.h"
#include "support/ProgramRun.h"
#include "support/UnbuildableMolecule.h"

namespace {

const char* const PROGRAM = "norvan_voids";
const char* const INPUT_NAME = "1aoj.pdb";
const char* const CACHE_NAME = "1aoj.a.qtf";
const char* const HEADING =
    "For the Lee-Richards (accessible) model \n"
    "            (solvent probe radius = 1.4)\n"
    "\n"
    "PDB file         : 1aoj.pdb\n"
    "\n";

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Four carbon atoms 20 A apart: their grown balls touch no other one, so there is no void.
const char* const FOUR_FAR_ATOMS =
    "ATOM      1  CA  GLY A   1       0.000   0.000   0.000  1.00 10.00           C  \n"
    "ATOM      2  CA  GLY A   2      20.000   0.000   0.000  1.00 10.00           C  \n"
    "ATOM      3  CA  GLY A   3      10.000  17.320   0.000  1.00 10.00           C  \n"
    "ATOM      4  CA  GLY A   4      10.000   5.774  16.330  1.00 10.00           C  \nEND\n";

}  // namespace

TEST(VoidsProgram, PrintsItsReportAndTheSameReportFromItsCache)
{
    const std::string folder = makeScratchFolder("voids_report");
    ASSERT_TRUE(copyFile(testDataPath("1aoj.pdb"), folder + "/" + INPUT_NAME));
    const ProgramRun first = runProgramIn(folder, PROGRAM);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    ASSERT_EQ(first.out.compare(0, std::string(HEADING).size(), HEADING), 0) << first.out;

    const std::vector<std::string> lines = linesOf(first.out.substr(std::string(HEADING).size()));
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[0], "# atoms          : 984");
    EXPECT_EQ(lines[1], "");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[2], m, std::regex("# boundary atoms : (\\d+)")));
    const int boundary = std::stoi(m[1]);
    ASSERT_TRUE(std::regex_match(lines[3], m, std::regex("# buried atoms   : (\\d+)")));
    EXPECT_EQ(boundary + std::stoi(m[1]), 984);
    EXPECT_EQ(lines[4], "");
    // Default notation: six significant digits, no fixed decimals.
    const std::regex sixDigits("(\\d{5}\\.\\d|\\d{4}\\.\\d{2})");
    ASSERT_TRUE(std::regex_match(lines[5], m, std::regex("volume           : (.*)")));
    EXPECT_TRUE(std::regex_match(m[1].str(), sixDigits)) << lines[5];
    ASSERT_TRUE(std::regex_match(lines[6], m, std::regex("boundary area    : (.*)")));
    EXPECT_TRUE(std::regex_match(m[1].str(), sixDigits)) << lines[6];
    EXPECT_EQ(lines[7], "");
    ASSERT_TRUE(std::regex_match(lines[8], m, std::regex("# voids          : (\\d+)")));
    const int voids = std::stoi(m[1]);
    ASSERT_GT(voids, 0);
    EXPECT_EQ(lines[9], "            vol.\tarea\t# atoms");
    ASSERT_GE(lines.size(), static_cast<std::size_t>(12 + voids));
    const std::regex row("  void (\\d+) : (\\d+\\.\\d{6})\t(\\d+\\.\\d{6})\t(\\d+)");
    double previousVolume = HUGE_VAL;
    int atomsOfBiggest = 0;
    for (int i = 0; i < voids; ++i) {
        const std::string& line = lines[10 + i];
        ASSERT_TRUE(std::regex_match(line, m, row)) << line;
        EXPECT_EQ(std::stoi(m[1]), i + 1);
        const double volume = std::stod(m[2]);
        EXPECT_LE(volume, previousVolume) << "larger voids first";
        previousVolume = volume;
        if (i == 0)
            atomsOfBiggest = std::stoi(m[4]);
    }
    EXPECT_EQ(lines[10 + voids], "");
    EXPECT_EQ(lines[11 + voids], "  atoms on the biggest void");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(12 + voids + atomsOfBiggest));
    const std::regex atomLine("  (\\d+)  atom (\\d+)\t[ A-Z0-9']{4}\t[A-Z]{3}\t[A-Z]\t-?\\d+\t\\d+\\.\\d{6}\t");
    int previousSerial = -1;
    for (int j = 0; j < atomsOfBiggest; ++j) {
        const std::string& line = lines[12 + voids + j];
        ASSERT_TRUE(std::regex_match(line, m, atomLine)) << "\"" << line << "\"";
        EXPECT_EQ(std::stoi(m[1]), j + 1);
        EXPECT_GT(std::stoi(m[2]), previousSerial) << "atoms by ascending serial";
        previousSerial = std::stoi(m[2]);
    }
    EXPECT_NE(readWholeFile(folder + "/" + CACHE_NAME), "");

    const ProgramRun second = runProgramIn(folder, PROGRAM);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, first.out) << "the run that reads the cache prints the same report";
}

TEST(VoidsProgram, VoidsWhoseDecompositionFailsAreRefusedNotPrinted)
{
    // Around one water hydrogen of this membrane system the decomposition of a void gives its area as
    // -49.6 on every run: no void row may show it; a table that is printed has no measure below zero.
    const std::string folder = makeScratchFolder("voids_refused");
    ASSERT_TRUE(copyFile(testDataPath("1tw7_water_around_20870.pdb"), folder + "/" + INPUT_NAME));
    const ProgramRun run = runProgramIn(folder, PROGRAM);
    const std::regex row("  void \\d+ : (.*)\t(.*)\t\\d+");
    for (const std::string& line : linesOf(run.out)) {
        std::smatch m;
        if (std::regex_match(line, m, row)) {
            EXPECT_EQ(m[1].str().find('-'), std::string::npos) << line;
            EXPECT_EQ(m[2].str().find('-'), std::string::npos) << line;
        }
    }
    if (run.exitCode != 0) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out.find("# voids"), std::string::npos) << run.out;
        EXPECT_NE(run.err.find("the decomposition gave a negative measure"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("norvan_voids: no voids for 1aoj.pdb"), std::string::npos) << run.err;
    }
}

TEST(VoidsProgram, MoleculeWithoutVoidsPrintsAnEmptyTableAndNoAtomLine)
{
    const std::string folder = makeScratchFolder("voids_none");
    std::ofstream(folder + "/" + INPUT_NAME, std::ios::binary) << FOUR_FAR_ATOMS;
    // Four separate grown balls: the volume and the area are those of four whole balls.
    const std::vector<AtomBall> atoms = readAtomBallsFromPdb(folder + "/" + INPUT_NAME);
    ASSERT_EQ(atoms.size(), 4u);
    double volume = 0;
    double area = 0;
    for (const AtomBall& atom : atoms) {
        const double R = atom.r + 1.4;
        volume += 4 * M_PI * R * R * R / 3;
        area += 4 * M_PI * R * R;
    }
    std::ostringstream expected;
    expected << HEADING << "# atoms          : 4\n\n# boundary atoms : 4\n# buried atoms   : 0\n\n"
             << "volume           : " << volume << "\nboundary area    : " << area << "\n\n"
             << "# voids          : 0\n            vol.\tarea\t# atoms\n\n  atoms on the biggest void\n";
    for (int run = 0; run < 2; ++run) {
        const ProgramRun result = runProgramIn(folder, PROGRAM);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, expected.str()) << "run " << run;
    }
}

TEST(VoidsProgram, ReportsInputsWithoutStructuresOnStandardError)
{
    const std::string chain = unbuildableChainPdb();
    const struct {
        const char* name;
        const char* fileText;  // null: no input file at all
        const char* message;
    } cases[] = {
        {"missing", nullptr, "norvan_voids: cannot read the molecule file \"1aoj.pdb\"\n"},
        {"water_only",
         "HETATM    1  O   HOH A   1       1.000   2.000   3.000  1.00 10.00           O  \nEND\n",
         "norvan_voids: the molecule file \"1aoj.pdb\" holds no atoms besides water\n"},
        // A chain of iodines and hydrogens: neither a vertex nor an end at infinity to start tracing from,
        // and more atoms than a diagram without vertices is checked for; with the centres perturbed, the
        // guide diagram of every attempt breaks down.
        {"iodine_chain", chain.c_str(),
         "norvan_voids: the Voronoi diagram of \"1aoj.pdb\" could not be built"},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.name);
        const std::string folder = makeScratchFolder(std::string("voids_") + input.name);
        if (input.fileText != nullptr)
            std::ofstream(folder + "/" + INPUT_NAME, std::ios::binary) << input.fileText;
        const ProgramRun run = runProgramIn(folder, PROGRAM);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, HEADING) << "only the heading comes before the molecule is read";
        EXPECT_NE(run.err.find(input.message), std::string::npos) << run.err;
        EXPECT_EQ(readWholeFile(folder + "/" + CACHE_NAME), "") << "no cache is written without structures";
    }
}
