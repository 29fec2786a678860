// The channel program end to end: its report, the rules of its command line, a "channels.py" that
// parses as Python and loads in headless PyMOL with one CGO object per channel and only finite
// numbers, the same report and the same script from the ".qtf" cache on a second run (on every bundled
// molecule), atom counts equal to the lining atoms of the channels found in process from the same cache,
// and failures to read or write.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "channels/finder/ChannelFinder.h"
#include "channels/results/ChannelList.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "support/AtomBallsFromPdb.h"
#include "support/ProgramRun.h"
#include "support/ProteinBallComplexes.h"
#include "support/PymolScriptRun.h"
#include "support/ReferenceTools.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

using namespace Q::GeometryTier;

namespace {

const char* const PROGRAM = "norvan_channel";
const char* const INPUT_NAME = "1jd0.pdb";
const char* const SCRIPT = "channels.py";
const char* const SCRIPT_HEADER = "from pymol.cgo import *\nfrom pymol import cmd\n\n\n";
const int USAGE_ERROR = 2;
const int RUN_ERROR = 1;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Checks the report's layout and returns the atom count of each channel in report order.
std::vector<int> parseReport(const std::string& out, const std::string& probe, const std::string& opening)
{
    const std::vector<std::string> lines = linesOf(out);
    std::vector<int> atoms;
    EXPECT_GE(lines.size(), 6u) << out;
    if (lines.size() < 6u)
        return atoms;
    EXPECT_EQ(lines[0], "file         : 1jd0.pdb");
    EXPECT_EQ(lines[1], "probe size   : " + probe);
    EXPECT_EQ(lines[2], "opening size : " + opening);
    EXPECT_EQ(lines[3], "");
    const std::string head = "# channels : ";
    EXPECT_EQ(lines[4].compare(0, head.size(), head), 0) << lines[4];
    const int count = std::atoi(lines[4].c_str() + head.size());
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines.size(), 6u + count) << out;
    for (int i = 0; i < count && 6 + i < int(lines.size()); ++i) {
        const std::string label = "Channel " + std::to_string(i + 1) + " :\t";
        const std::string& line = lines[6 + i];
        EXPECT_EQ(line.compare(0, label.size(), label), 0) << line;
        atoms.push_back(std::atoi(line.c_str() + label.size()));
        EXPECT_GT(atoms.back(), 0) << line;
    }
    return atoms;
}

struct ScriptBlock {
    std::string name;
    // The sphere lines of each link (each link's group ends at an empty line).
    std::vector<std::vector<std::string>> groups;
};

// Checks the script's layout line by line, and that every sphere line holds four finite numbers.
std::vector<ScriptBlock> parseScript(const std::string& text)
{
    std::vector<ScriptBlock> blocks;
    EXPECT_EQ(text.compare(0, std::string(SCRIPT_HEADER).size(), SCRIPT_HEADER), 0);
    const std::vector<std::string> lines = linesOf(text);
    std::size_t i = 4;
    while (i + 3 < lines.size() && !lines[i].empty()) {
        ScriptBlock block;
        block.name = "channel_" + std::to_string(blocks.size() + 1);
        EXPECT_EQ(lines[i], block.name + " = [");
        EXPECT_EQ(lines[i + 1], "  COLOR, 1.000, 0.000, 0.000,");
        i += 2;
        std::vector<std::string> group;
        for (; i < lines.size() && lines[i] != "]"; ++i) {
            if (lines[i].empty()) {
                block.groups.push_back(group);
                group.clear();
                continue;
            }
            std::istringstream fields(lines[i]);
            std::string keyword;
            fields >> keyword;
            EXPECT_EQ(keyword, "SPHERE,") << lines[i];
            for (int k = 0; k < 4; ++k) {
                std::string number;
                fields >> number;
                char* end = nullptr;
                const double value = std::strtod(number.c_str(), &end);
                EXPECT_TRUE(std::isfinite(value) && std::string(end) == ",") << lines[i];
            }
            group.push_back(lines[i]);
        }
        EXPECT_TRUE(group.empty()) << "an empty line ends every link's samples";
        if (i + 3 >= lines.size()) {
            ADD_FAILURE() << "the script ends inside " << block.name;
            return blocks;
        }
        EXPECT_EQ(lines[i + 1], "cmd.load_cgo(" + block.name + ", '" + block.name + "')");
        EXPECT_EQ(lines[i + 2], "");
        EXPECT_EQ(lines[i + 3], "");
        i += 4;
        blocks.push_back(block);
    }
    EXPECT_EQ(i + 1, lines.size()) << "one empty line after the last block";
    EXPECT_EQ(text.back(), '\n');
    return blocks;
}

// The channels of a script, each as the sorted sample groups of its links, a group read in the
// direction whose text comes first: the same channels whatever the order of the links and channels
// and whichever way each edge runs.
std::multiset<std::vector<std::vector<std::string>>> channelsOfScript(const std::vector<ScriptBlock>& blocks)
{
    std::multiset<std::vector<std::vector<std::string>>> channels;
    for (const ScriptBlock& block : blocks) {
        std::vector<std::vector<std::string>> groups;
        for (const std::vector<std::string>& group : block.groups)
            groups.push_back(std::min(group, std::vector<std::string>(group.rbegin(), group.rend())));
        std::sort(groups.begin(), groups.end());
        channels.insert(groups);
    }
    return channels;
}

// The channels of a run as pairs of their link and atom counts.
std::multiset<std::pair<std::size_t, int>> linksAndAtoms(const std::vector<ScriptBlock>& blocks,
                                                         const std::vector<int>& atoms)
{
    std::multiset<std::pair<std::size_t, int>> channels;
    for (std::size_t c = 0; c < blocks.size() && c < atoms.size(); ++c)
        channels.insert({blocks[c].groups.size(), atoms[c]});
    return channels;
}

// Atom counts of the channels found in process from the folder's cache, each the number of balls
// that generate cells of the channel's own sub-diagram (checked against the channel's atom map).
std::multiset<int> liningAtomCounts(const std::string& folder, double probe, double opening)
{
    std::multiset<int> counts;
    MoleculeModel* model = new MoleculeModel();
    EXPECT_TRUE(model->loadMolecule(folder + "/" + INPUT_NAME));
    EXPECT_TRUE(model->computeStructures(true, false, std::string(), std::string()));
    ChannelCoreList* found = nullptr;
    findChannels(found, model->getVoronoiDiagram(), 0, probe, opening);
    ChannelList* channels = new ChannelList(*found);
    found->release();
    for (const Channel* channel : channels->getChannels()) {
        std::set<int> balls;
        for (const auto* generator : channel->getCore().getSubDiagram().getDiagram()->getGenerators()) {
            const auto* ball = dynamic_cast<const Q::CoreTier::BallGeneratorCore*>(generator);
            if (ball != nullptr && ball->getBallId() >= 0)
                balls.insert(ball->getBallId());
        }
        counts.insert(static_cast<int>(balls.size()));
        EXPECT_EQ(channel->getAtomCount(), static_cast<int>(balls.size()));
    }
    channels->release();
    model->release();
    return counts;
}

struct Sizes {
    const char* probe;
    const char* opening;
};

class ChannelProgramOnProteins : public ::testing::TestWithParam<Sizes> {};

// Five atoms packed into one blob: no channel even for a probe of size 0, so that a run is quick and its
// script holds only its header and its end.
void writeBlobMolecule(const std::string& folder)
{
    std::ofstream(folder + "/" + INPUT_NAME)
        << "ATOM      1  CA  ALA A   1       0.000   0.000   0.000  1.00  0.00           C\n"
        << "ATOM      2  CA  ALA A   2       1.000   0.000   0.000  1.00  0.00           C\n"
        << "ATOM      3  CA  ALA A   3       0.000   1.000   0.000  1.00  0.00           C\n"
        << "ATOM      4  CA  ALA A   4       0.000   0.000   1.000  1.00  0.00           C\n"
        << "ATOM      5  CA  ALA A   5       1.000   1.000   1.000  1.00  0.00           C\n"
        << "END\n";
}

}  // namespace

TEST_P(ChannelProgramOnProteins, ReportAndViewerScriptAgreeWithTheChannelsOnBothRuns)
{
    const Sizes sizes = GetParam();
    const std::string folder = makeScratchFolder(std::string("channel_program_") + sizes.probe + "_" + sizes.opening);
    ASSERT_TRUE(copyFile(testDataPath("1aoj.pdb"), folder + "/" + INPUT_NAME));
    const std::string arguments = std::string(sizes.probe) + " " + sizes.opening;

    const ProgramRun first = runProgramIn(folder, PROGRAM, arguments);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    const std::vector<int> atoms = parseReport(first.out, sizes.probe, sizes.opening);
    const std::string script = readWholeFile(folder + "/" + SCRIPT);
    const std::vector<ScriptBlock> blocks = parseScript(script);
    ASSERT_EQ(blocks.size(), atoms.size());
    std::cout << "1aoj at " << arguments << ": " << atoms.size() << " channels (atoms/links):";
    for (std::size_t c = 0; c < blocks.size(); ++c) {
        std::size_t spheres = 0;
        for (const std::vector<std::string>& group : blocks[c].groups) {
            const std::size_t n = group.size();
            EXPECT_TRUE(n == 0 || n == 1 || n == 21 || n == 42) << n << " samples on a link";
            spheres += n;
        }
        EXPECT_GT(spheres, 0) << blocks[c].name;
        std::cout << " " << atoms[c] << "/" << blocks[c].groups.size();
    }
    std::cout << "\n";
    EXPECT_FALSE(std::ifstream(folder + "/" + SCRIPT + ".part").good()) << "no partial script is left";

    std::string messages;
    EXPECT_TRUE(parsesAsPython(folder + "/" + SCRIPT, messages)) << messages;
    // Without PyMOL the rest of the test still runs; the test command, which requires the tools, fails.
    EXPECT_FALSE(!referenceToolIsAvailable(ReferenceTool::Pymol) && referenceToolsAreRequired())
        << missingReferenceToolMessage(ReferenceTool::Pymol);
    if (referenceToolIsAvailable(ReferenceTool::Pymol)) {
        const PymolScriptRun viewer = runScriptInPymol(folder, SCRIPT);
        ASSERT_TRUE(viewer.ran) << viewer.messages;
        EXPECT_EQ(viewer.messages, "");
        ASSERT_EQ(viewer.objects.size(), blocks.size());
        for (std::size_t c = 0; c < blocks.size(); ++c) {
            EXPECT_EQ(viewer.objects[c].first, blocks[c].name);
            EXPECT_EQ(viewer.objects[c].second, "object:cgo");
        }
    }

    const ProgramRun second = runProgramIn(folder, PROGRAM, arguments);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The diagram read from the cache lists its entities in another order: channels with equally many
    // links keep their order (ordered by their balls), and so do the links of a channel.
    EXPECT_EQ(second.out, first.out);
    const std::vector<int> secondAtoms = parseReport(second.out, sizes.probe, sizes.opening);
    const std::string secondScript = readWholeFile(folder + "/" + SCRIPT);
    EXPECT_EQ(secondScript, script) << "the run that reads the cache writes the same script, byte for byte";
    const std::vector<ScriptBlock> secondBlocks = parseScript(secondScript);
    ASSERT_EQ(secondBlocks.size(), secondAtoms.size());
    EXPECT_EQ(linksAndAtoms(secondBlocks, secondAtoms), linksAndAtoms(blocks, atoms))
        << "the run that reads the cache reports the same channels";
    EXPECT_EQ(channelsOfScript(secondBlocks), channelsOfScript(blocks)) << "and draws the same channels";

    const std::multiset<int> lining = liningAtomCounts(folder, std::atof(sizes.probe), std::atof(sizes.opening));
    EXPECT_EQ(lining, std::multiset<int>(atoms.begin(), atoms.end()));
}

INSTANTIATE_TEST_SUITE_P(DemoAndAnotherPair, ChannelProgramOnProteins,
                         ::testing::Values(Sizes{"1.4", "2.8"}, Sizes{"1", "2"}));

namespace {

class ChannelProgramOnBundledMolecules : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(ChannelProgramOnBundledMolecules, BuildingAndReadingRunsPrintAndWriteTheSame)
{
    // The diagram read from the cache lists its edges in another order than the traced one. In
    // 6zu5_chainL50 two Voronoi edges join the same two vertices with equal bottlenecks and tops: a face
    // collapse that kept the one listed first would give a channel 48 lining atoms on one run and 46 on
    // the other; a script that wrote the links in the diagram's order would differ on most molecules.
    const std::string molecule = GetParam();
    if (molecule == "4jsv.pdb" && !heavyTestsEnabled())
        GTEST_SKIP() << "set NORVAN_HEAVY_TESTS to compare the runs on 4jsv";
    const std::string folder = makeScratchFolder("channel_program_runs_" + molecule);
    ASSERT_TRUE(copyFile(testDataPath(molecule), folder + "/" + INPUT_NAME));
    const ProgramRun building = runProgramIn(folder, PROGRAM, "1.4 2.8");
    ASSERT_EQ(building.exitCode, 0) << building.err;
    const std::string script = readWholeFile(folder + "/" + SCRIPT);
    const ProgramRun reading = runProgramIn(folder, PROGRAM, "1.4 2.8");
    ASSERT_EQ(reading.exitCode, 0) << reading.err;
    EXPECT_EQ(reading.err, "");
    EXPECT_EQ(reading.out, building.out);
    EXPECT_EQ(readWholeFile(folder + "/" + SCRIPT), script) << "byte for byte";
    std::cout << molecule << ": " << parseScript(script).size() << " channels\n";
}

// Under the sanitizers the large molecules would take most of the test command's time.
#ifdef __SANITIZE_ADDRESS__
INSTANTIATE_TEST_SUITE_P(DataFolder, ChannelProgramOnBundledMolecules,
                         ::testing::Values("1ubq.pdb", "1d3z_nmr10models.pdb", "1ejg_altlocs.pdb"));
#else
INSTANTIATE_TEST_SUITE_P(DataFolder, ChannelProgramOnBundledMolecules,
                         ::testing::Values("1ubq.pdb", "1d3z_nmr10models.pdb", "1ejg_altlocs.pdb", "1a0q.pdb",
                                           "1tii.pdb", "6zu5_chainL50.pdb", "4jsv.pdb"));
#endif

// A size is the whole argument read as one finite number that is not negative. Arguments are given as
// the shell reads them (quotes keep blanks and empty arguments).
TEST(ChannelProgram, CommandLinesWithoutTwoUsableSizesPrintTheUsage)
{
    const std::string folder = makeScratchFolder("channel_program_usage");
    writeBlobMolecule(folder);
    const char* const cases[] = {"",
                                 "1.4",
                                 "1.4 2.8 3",
                                 "1.4 2.8 other.pdb",
                                 // Text that is no number, or that only begins with one (a decimal comma,
                                 // letters, a blank).
                                 "abc def",
                                 "abc 2",
                                 "1,4 2,8",
                                 "1.4abc 2.8",
                                 "1.4 2.8A",
                                 "1.4 2.8e",
                                 "0x 2.8",
                                 "'' 2.8",
                                 "1.4 ''",
                                 "' 1.4' 2.8",
                                 "'1.4 ' 2.8",
                                 "'1.4 2.8' 3",
                                 // Negative, infinite and undefined sizes.
                                 "-1 2.8",
                                 "1.4 -0.5",
                                 "-0.1 abc",
                                 "inf 2.8",
                                 "1.4 infinity",
                                 "nan 2.8",
                                 "1.4 NaN",
                                 "1e999 2.8",
                                 "1.4 -1e999"};
    for (const char* arguments : cases) {
        SCOPED_TRACE(std::string("arguments \"") + arguments + "\"");
        const ProgramRun run = runProgramIn(folder, PROGRAM, arguments);
        EXPECT_EQ(run.exitCode, USAGE_ERROR);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.compare(0, 22, "usage: norvan_channel "), 0) << run.err;
        EXPECT_FALSE(std::ifstream(folder + "/" + SCRIPT).good());
        EXPECT_FALSE(std::ifstream(folder + "/1jd0.a.qtf").good()) << "nothing is built";
    }
}

// Every spelling of a number that the standard conversion reads whole is a size, printed as a number.
TEST(ChannelProgram, EverySpellingOfANumberIsReadAsASize)
{
    struct Case {
        const char* arguments;
        const char* probe;
        const char* opening;
    };
    const Case cases[] = {{"0 2", "0", "2"},
                          {"-0 2", "0", "2"},
                          {"0.0 0", "0", "0"},
                          {"+1.4 2.80", "1.4", "2.8"},
                          {"14E-1 2.8e+0", "1.4", "2.8"},
                          {"1e0 .5", "1", "0.5"},
                          {"1.25 1000", "1.25", "1000"}};
    const std::string folder = makeScratchFolder("channel_program_sizes");
    writeBlobMolecule(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("arguments \"") + c.arguments + "\"");
        const ProgramRun run = runProgramIn(folder, PROGRAM, c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, std::string("file         : 1jd0.pdb\nprobe size   : ") + c.probe + "\nopening size : " +
                               c.opening + "\n\n# channels : 0\n\n");
        EXPECT_EQ(readWholeFile(folder + "/" + SCRIPT), std::string(SCRIPT_HEADER) + "\n");
    }
}

TEST(ChannelProgram, FailuresToReadOrWriteAreReported)
{
    {
        SCOPED_TRACE("no input file");
        const std::string folder = makeScratchFolder("channel_program_no_input");
        const ProgramRun run = runProgramIn(folder, PROGRAM, "1.4 2.8");
        EXPECT_EQ(run.exitCode, RUN_ERROR);
        EXPECT_NE(run.err, "");
        EXPECT_FALSE(std::ifstream(folder + "/" + SCRIPT).good());
    }
    // The script cannot replace the old one (a folder has the script's name): the reason is told and no
    // temporary file is left; a folder under the partial name of earlier versions is no obstacle.
    for (const std::string blocked : {"channels.py.part", "channels.py"}) {
        SCOPED_TRACE(blocked);
        const std::string folder = makeScratchFolder("channel_program_blocked_" + blocked);
        ASSERT_TRUE(copyFile(testDataPath("1ubq.pdb"), folder + "/" + INPUT_NAME));
        ASSERT_EQ(std::system(("mkdir '" + folder + "/" + blocked + "'").c_str()), 0);
        const ProgramRun run = runProgramIn(folder, PROGRAM, "1.4 2.8");
        std::set<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            entries.insert(entry.path().filename().string());
        if (blocked == "channels.py") {
            EXPECT_EQ(run.exitCode, RUN_ERROR);
            EXPECT_NE(run.err.find("could not write channels.py in the working folder: cannot put it in place: Is a directory\n"),
                      std::string::npos)
                << run.err;
            EXPECT_EQ(entries, (std::set<std::string>{"1jd0.a.qtf", "1jd0.pdb", "channels.py", "program.err", "program.out"}))
                << "the temporary script is removed";
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(readWholeFile(folder + "/" + SCRIPT).compare(0, std::string(SCRIPT_HEADER).size(), SCRIPT_HEADER), 0);
        }
    }
}
