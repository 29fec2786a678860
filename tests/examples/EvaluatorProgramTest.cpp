// The voids table program end to end: its rows on a protein placed under its fixed input name (void
// numbers in a field of width 2, three decimals, larger voids first), the same table from the ".qtf" cache
// on a second run, the header alone for a molecule without voids, and its failure messages.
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

const char* const PROGRAM = "norvan_evaluator";
const char* const INPUT_NAME = "2obi.pdb";
const char* const CACHE_NAME = "2obi.a.qtf";
const char* const HEADER = "            vol.   area   # atoms\n";

}  // namespace

TEST(EvaluatorProgram, PrintsTheVoidTableAndTheSameTableFromItsCache)
{
    const std::string folder = makeScratchFolder("evaluator_table");
    ASSERT_TRUE(copyFile(testDataPath("1aoj.pdb"), folder + "/" + INPUT_NAME));
    const ProgramRun first = runProgramIn(folder, PROGRAM);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    ASSERT_EQ(first.out.compare(0, std::string(HEADER).size(), HEADER), 0) << first.out;

    std::istringstream rows(first.out.substr(std::string(HEADER).size()));
    const std::regex row("  void ([ 1-9]\\d) : (\\d+\\.\\d{3})\t (\\d+\\.\\d{3})\t (\\d+)");
    int number = 0;
    double previousVolume = HUGE_VAL;
    for (std::string line; std::getline(rows, line);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, row)) << "\"" << line << "\"";
        EXPECT_EQ(std::stoi(m[1]), ++number);
        EXPECT_LE(std::stod(m[2]), previousVolume) << "larger voids first";
        previousVolume = std::stod(m[2]);
        EXPECT_GE(std::stoi(m[4]), 4) << "a void is surrounded by at least four atoms";
    }
    EXPECT_GE(number, 10) << "the protein has ten voids at 1.4, so the field of width 2 is full once";
    EXPECT_NE(first.out.find("\n  void 10 : "), std::string::npos);
    EXPECT_NE(first.out.find("\n  void  9 : "), std::string::npos);
    EXPECT_NE(readWholeFile(folder + "/" + CACHE_NAME), "");

    const ProgramRun second = runProgramIn(folder, PROGRAM);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, first.out) << "the run that reads the cache prints the same table";
}

TEST(EvaluatorProgram, VoidsWhoseDecompositionFailsAreRefusedNotPrinted)
{
    // Around one water hydrogen of this membrane system the decomposition of a void gives its area as
    // -49.6 (the hydrogen's area as minus nearly its whole grown sphere) on every run. A table with such a
    // row must not be printed; a table that is printed has no measure below zero.
    const std::string folder = makeScratchFolder("evaluator_refused");
    ASSERT_TRUE(copyFile(testDataPath("1tw7_water_around_20870.pdb"), folder + "/" + INPUT_NAME));
    for (const char* run : {"building", "reading the cache"}) {
        SCOPED_TRACE(run);
        const ProgramRun result = runProgramIn(folder, PROGRAM);
        EXPECT_EQ(result.out.find('-'), std::string::npos) << result.out;
        if (result.exitCode == 0)
            continue;
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("the decomposition gave a negative measure"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("norvan_evaluator: no voids for 2obi.pdb"), std::string::npos) << result.err;
    }
}

TEST(EvaluatorProgram, MoleculeWithoutVoidsPrintsTheHeaderAlone)
{
    const std::string folder = makeScratchFolder("evaluator_none");
    std::ofstream(folder + "/" + INPUT_NAME, std::ios::binary)
        << "ATOM      1  CA  GLY A   1       0.000   0.000   0.000  1.00 10.00           C  \n"
           "ATOM      2  CA  GLY A   2      20.000   0.000   0.000  1.00 10.00           C  \n"
           "ATOM      3  CA  GLY A   3      10.000  17.320   0.000  1.00 10.00           C  \n"
           "ATOM      4  CA  GLY A   4      10.000   5.774  16.330  1.00 10.00           C  \nEND\n";
    const ProgramRun run = runProgramIn(folder, PROGRAM);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, HEADER);
}

TEST(EvaluatorProgram, ReportsInputsWithoutStructuresOnStandardError)
{
    const std::string chain = unbuildableChainPdb();
    const struct {
        const char* name;
        const char* fileText;  // null: no input file at all
        const char* message;
    } cases[] = {
        {"missing", nullptr, "norvan_evaluator: cannot read the molecule file \"2obi.pdb\"\n"},
        {"water_only",
         "HETATM    1  O   HOH A   1       1.000   2.000   3.000  1.00 10.00           O  \nEND\n",
         "norvan_evaluator: the molecule file \"2obi.pdb\" holds no atoms besides water\n"},
        // A chain of iodines and hydrogens: neither a vertex nor an end at infinity to start tracing from,
        // and more atoms than a diagram without vertices is checked for; with the centres perturbed, the
        // guide diagram of every attempt breaks down.
        {"iodine_chain", chain.c_str(),
         "norvan_evaluator: the Voronoi diagram of \"2obi.pdb\" could not be built"},
    };
    for (const auto& input : cases) {
        SCOPED_TRACE(input.name);
        const std::string folder = makeScratchFolder(std::string("evaluator_") + input.name);
        if (input.fileText != nullptr)
            std::ofstream(folder + "/" + INPUT_NAME, std::ios::binary) << input.fileText;
        const ProgramRun run = runProgramIn(folder, PROGRAM);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(input.message), std::string::npos) << run.err;
        EXPECT_EQ(readWholeFile(folder + "/" + CACHE_NAME), "") << "no cache is written without structures";
    }
}
