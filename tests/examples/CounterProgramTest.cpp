// The counter program end to end: its 13-line table on bundled proteins placed under its fixed input
// name, the counts of the independent CGAL union-of-balls reference at the program's own probe radii, the
// same table from the ".qtf" cache on a second run, and its failure messages.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/AtomBallsFromPdb.h"
#include "support/ProgramRun.h"
#include "support/ReferenceTools.h"
#include "support/UnbuildableMolecule.h"
#include "support/UnionOfBallsReference.h"

namespace {

const char* const PROGRAM = "norvan_counter";
const char* const INPUT_NAME = "1jd0.pdb";
const int ATOMS_OF_1AOJ = 984;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Row {
    int boundary;
    int buried;
};

// Checks the layout of the table line by line and returns its 11 rows of counts.
std::vector<Row> parseTable(const std::string& out)
{
    const std::vector<std::string> lines = linesOf(out);
    EXPECT_EQ(lines.size(), 13u) << out;
    EXPECT_TRUE(!out.empty() && out.back() == '\n');
    std::vector<Row> rows;
    if (lines.size() != 13u)
        return rows;
    EXPECT_EQ(lines[0], "                    (s=solvent probe radius)");
    EXPECT_EQ(lines[1], "          \t# boundary atoms\t# buried atoms");
    const char* const labels[] = {"VDW       ",  "LR (s=0.2)", "LR (s=0.4)", "LR (s=0.6)", "LR (s=0.8)", "LR (s=1.0)",
                                  "LR (s=1.2)", "LR (s=1.4)", "LR (s=1.6)", "LR (s=1.8)", "LR (s=2.0)"};
    const std::string gap = "              ";
    for (int i = 0; i < 11; ++i) {
        // label, a tab and two blanks, the boundary count, 14 blanks, the buried count.
        const std::string& line = lines[i + 2];
        const std::string head = std::string(labels[i]) + "\t  ";
        const std::size_t counts = head.size();
        const std::size_t gapAt = line.find(gap, counts);
        const bool digitsOnly = gapAt != std::string::npos && gapAt > counts &&
                                line.find_first_not_of("0123456789", counts) == gapAt &&
                                gapAt + gap.size() < line.size() &&
                                line.find_first_not_of("0123456789", gapAt + gap.size()) == std::string::npos;
        if (line.compare(0, head.size(), head) != 0 || !digitsOnly) {
            ADD_FAILURE() << "row " << i << " has another layout: \"" << line << "\"";
            continue;
        }
        rows.push_back({std::stoi(line.substr(counts, gapAt - counts)), std::stoi(line.substr(gapAt + gap.size()))});
    }
    return rows;
}

}  // namespace

TEST(CounterProgram, PrintsTheTableAndReadsItsCacheOnTheSecondRun)
{
    const std::string folder = makeScratchFolder("counter_table");
    ASSERT_TRUE(copyFile(std::string(NORVAN_TEST_DATA_DIR) + "/1aoj.pdb", folder + "/" + INPUT_NAME));

    const ProgramRun first = runProgramIn(folder, PROGRAM);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::vector<Row> rows = parseTable(first.out);
    ASSERT_EQ(rows.size(), 11u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].boundary + rows[i].buried, ATOMS_OF_1AOJ) << "row " << i;
        if (i > 0) {
            EXPECT_GE(rows[i].buried, rows[i - 1].buried) << "row " << i;
        }
    }
    EXPECT_EQ(rows.front().buried, 0);
    EXPECT_GT(rows.back().buried, 0);
    const std::string cache = readWholeFile(folder + "/1jd0.a.qtf");
    EXPECT_EQ(cache.compare(0, 18, "SOURCE\t\"1jd0.pdb\"\n"), 0);
    EXPECT_EQ(cache.substr(cache.size() - 9), "ENDMODEL\n");

    const ProgramRun second = runProgramIn(folder, PROGRAM);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
}

namespace {

#ifdef __SANITIZE_ADDRESS__
// The first atom lines of a PDB file (every other line dropped), ended by END.
std::string firstAtomLines(const std::string& path, int count)
{
    std::ifstream in(path);
    std::string text;
    int kept = 0;
    for (std::string line; std::getline(in, line) && kept < count;) {
        if (line.compare(0, 4, "ATOM") == 0) {
            text += line + "\n";
            ++kept;
        }
    }
    return text + "END\n";
}
#endif

// The probe radii of the table: 0 for the VDW row, then the program's running sums of 0.2.
std::vector<double> counterProbes()
{
    std::vector<double> probes = {0.0};
    for (double s = 0.2; s <= 2.0; s += 0.2) {
        probes.push_back(s);
    }
    return probes;
}

class CounterProgramOnProteins : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(CounterProgramOnProteins, CountsEqualTheUnionOfBallsReferenceOnBothRuns)
{
    REQUIRE_REFERENCE_TOOL(ReferenceTool::UnionOfBalls);
    const std::string protein = GetParam();
    const std::string folder = makeScratchFolder("counter_reference_" + protein);
    const std::string input = folder + "/" + INPUT_NAME;
#ifdef __SANITIZE_ADDRESS__
    // Keep the sanitizer run short: the first atoms of the protein only.
    const int sanitizerAtoms = 500;
    std::ofstream(input, std::ios::binary) << firstAtomLines(testDataPath(protein), sanitizerAtoms);
#else
    ASSERT_TRUE(copyFile(testDataPath(protein), input));
#endif

    std::vector<Sphere> balls;
    for (const AtomBall& atom : readAtomBallsFromPdb(input)) {
        balls.push_back(Sphere(atom.x, atom.y, atom.z, atom.r));
    }
    ASSERT_FALSE(balls.empty());
    const std::vector<double> probes = counterProbes();
    ASSERT_EQ(probes.size(), 11u);
    const std::vector<UnionOfBallsCounts> expected = unionOfBallsReferenceCounts(balls, probes, "counter_" + protein);
    ASSERT_EQ(expected.size(), probes.size()) << "the CGAL reference program did not run";

    const ProgramRun first = runProgramIn(folder, PROGRAM);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::vector<Row> rows = parseTable(first.out);
    ASSERT_EQ(rows.size(), probes.size());
    std::cout << protein << " (" << balls.size() << " atoms)  row: boundary/buried, reference\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::cout << "  " << probes[i] << ": " << rows[i].boundary << "/" << rows[i].buried << "  "
                  << expected[i].boundary << "/" << expected[i].buried << "\n";
        EXPECT_EQ(rows[i].boundary, expected[i].boundary) << "row " << i;
        EXPECT_EQ(rows[i].buried, expected[i].buried) << "row " << i;
    }

    const std::string cache = folder + "/1jd0.a.qtf";
    ASSERT_NE(readWholeFile(cache), "") << "the first run writes the cache";
    const ProgramRun second = runProgramIn(folder, PROGRAM);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, first.out) << "the run that reads the cache prints the same table";
    EXPECT_EQ(second.err, "");
}

#ifdef __SANITIZE_ADDRESS__
INSTANTIATE_TEST_SUITE_P(DataFolder, CounterProgramOnProteins, ::testing::Values("1aoj.pdb"));
#else
INSTANTIATE_TEST_SUITE_P(DataFolder, CounterProgramOnProteins, ::testing::Values("1aoj.pdb", "1a0q.pdb", "1tii.pdb"));
#endif

namespace {

// The PDB text with every atom moved by `shift` in x, y and z (columns 31-54, as %8.3f).
std::string movedPdbText(const std::string& path, double shift)
{
    std::ifstream in(path);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        const bool atom = line.compare(0, 6, "ATOM  ") == 0 || line.compare(0, 6, "HETATM") == 0;
        if (atom && line.size() >= 54) {
            char moved[25];
            std::snprintf(moved, sizeof(moved), "%8.3f%8.3f%8.3f", std::stod(line.substr(30, 8)) + shift,
                          std::stod(line.substr(38, 8)) + shift, std::stod(line.substr(46, 8)) + shift);
            line.replace(30, 24, moved);
        }
        text += line + "\n";
    }
    return text;
}

}  // namespace

// Far from the origin the cache must still hold the balls to the last bit: the run that reads it prints
// the table of the run that built it.
TEST(CounterProgram, FarFromTheOriginTheCacheRunPrintsTheSameTable)
{
    const std::string folder = makeScratchFolder("counter_far");
    std::ofstream(folder + "/" + INPUT_NAME, std::ios::binary) << movedPdbText(testDataPath("1ubq.pdb"), 5000.0);

    const ProgramRun first = runProgramIn(folder, PROGRAM);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(parseTable(first.out).size(), 11u);
    const ProgramRun second = runProgramIn(folder, PROGRAM);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_EQ(second.out, first.out);
}

// The cache of 1ubq with the balls of two "QTVTX" lines exchanged (x, y, z, radius and ball id, so that
// each ball still matches an atom) is no quasi-triangulation of its balls: the program says so, builds
// anew and prints the table of the build (390/211 at 1.4, where it printed 391/210 from the bad cache),
// and the cache it writes is read silently by the next run.
TEST(CounterProgram, ACacheWhoseCellsAreNotThoseOfItsBallsIsRebuilt)
{
    const std::string folder = makeScratchFolder("counter_exchanged_balls");
    ASSERT_TRUE(copyFile(testDataPath("1ubq.pdb"), folder + "/" + INPUT_NAME));
    const ProgramRun built = runProgramIn(folder, PROGRAM);
    ASSERT_EQ(built.exitCode, 0) << built.err;
    const std::vector<Row> rows = parseTable(built.out);
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[7].boundary, 390);
    EXPECT_EQ(rows[7].buried, 211);

    const std::string cacheName = folder + "/1jd0.a.qtf";
    std::vector<std::string> lines = linesOf(readWholeFile(cacheName));
    std::vector<std::vector<std::string>> exchanged;
    for (std::string& line : lines) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(field);
        if (fields.size() == 8 && fields[0] == "QTVTX" && (fields[1] == "1" || fields[1] == "2"))
            exchanged.push_back(fields);
    }
    ASSERT_EQ(exchanged.size(), 2u);
    std::string tampered;
    for (const std::string& line : lines) {
        std::string written = line;
        for (int k = 0; k < 2; ++k) {
            std::vector<std::string> fields = exchanged[k];
            if (line.compare(0, 8, "QTVTX\t" + fields[1] + "\t") != 0)
                continue;
            // The vertex id and cell id stay; x, y, z, radius and ball id come from the other line.
            std::copy(exchanged[1 - k].begin() + 3, exchanged[1 - k].end(), fields.begin() + 3);
            written = fields[0];
            for (std::size_t i = 1; i < fields.size(); ++i)
                written += "\t" + fields[i];
        }
        tampered += written + "\n";
    }
    std::ofstream(cacheName, std::ios::binary) << tampered;

    const ProgramRun rebuilt = runProgramIn(folder, PROGRAM);
    EXPECT_EQ(rebuilt.exitCode, 0);
    EXPECT_EQ(rebuilt.out, built.out);
    EXPECT_NE(rebuilt.err.find("not used: the cache does not match its balls"), std::string::npos) << rebuilt.err;
    EXPECT_NE(readWholeFile(cacheName), tampered);

    const ProgramRun read = runProgramIn(folder, PROGRAM);
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_EQ(read.out, built.out);
    EXPECT_EQ(read.err, "");
}

struct FailingInput {
    const char* name;
    const char* fileText;  // null: no input file at all
    const char* message;
};

TEST(CounterProgram, ReportsInputsWithoutStructuresOnStandardError)
{
    const std::string chain = unbuildableChainPdb();
    const FailingInput cases[] = {
        {"missing", nullptr, "norvan_counter: cannot read the molecule file \"1jd0.pdb\"\n"},
        // Files that open but give no atom are told apart from files that do not open.
        {"empty", "", "norvan_counter: the molecule file \"1jd0.pdb\" holds no atom that could be read\n"},
        {"binary", "\x7f" "ELF\x02\x01\x01\xff\xfe\n\x80\x81\n",
         "norvan_counter: the molecule file \"1jd0.pdb\" holds no atom that could be read\n"},
        {"no finite coordinates",
         "ATOM      1  N   ALA A   1         nan   6.134  -6.504  1.00 20.00           N\n"
         "ATOM      2  CA  ALA A   1        -inf   6.071  -5.147  1.00 20.00           C\n",
         "norvan_counter: the molecule file \"1jd0.pdb\" holds no atom that could be read\n"},
        {"water_only",
         "HETATM    1  O   HOH A   1       1.000   2.000   3.000  1.00 10.00           O  \n"
         "HETATM    2  O   HOH A   2       4.000   2.000   3.000  1.00 10.00           O  \nEND\n",
         "norvan_counter: the molecule file \"1jd0.pdb\" holds no atoms besides water\n"},
        // A chain of iodines and hydrogens: neither a vertex nor an end at infinity to start tracing from,
        // and more atoms than a diagram without vertices is checked for; with the centres perturbed, the
        // guide diagram of every attempt breaks down.
        {"iodine_chain", chain.c_str(),
         "norvan_counter: the Voronoi diagram of \"1jd0.pdb\" could not be built: the atoms stayed degenerate "
         "after the last attempt\n"},
    };
    for (const FailingInput& input : cases) {
        SCOPED_TRACE(input.name);
        const std::string folder = makeScratchFolder(std::string("counter_") + input.name);
        if (input.fileText != nullptr) {
            std::ofstream(folder + "/" + INPUT_NAME, std::ios::binary) << input.fileText;
        }
        const ProgramRun run = runProgramIn(folder, PROGRAM);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(input.message), std::string::npos) << run.err;
        EXPECT_EQ(readWholeFile(folder + "/1jd0.a.qtf"), "") << "no cache is written without structures";
    }
}

// A molecule file that is there but may not be read is told as one that cannot be read, not as one
// without atoms. A user who reads regardless of permissions (root) cannot show it: skipped then.
TEST(CounterProgram, AMoleculeFileWithoutReadPermissionCannotBeRead)
{
    const std::string folder = makeScratchFolder("counter_unreadable");
    const std::string input = folder + "/" + INPUT_NAME;
    std::ofstream(input, std::ios::binary) << readWholeFile(testDataPath(INPUT_NAME));
    ASSERT_EQ(::chmod(input.c_str(), 0), 0);
    if (std::ifstream(input).is_open())
        GTEST_SKIP() << "this user reads files without read permission";
    const ProgramRun run = runProgramIn(folder, PROGRAM);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("norvan_counter: cannot read the molecule file \"1jd0.pdb\"\n"), std::string::npos)
        << run.err;
}
