// What the programs write, as a careless or hostile neighbour would meet it: a link or a pipe under the
// name of the ".qtf" cache or of "channels.py", or under the fixed temporary names that earlier versions
// wrote first ("1jd0.a.qtf.tmp", "channels.py.part"), is neither followed nor waited on; two runs started
// together in one folder each leave a whole cache; a report that cannot reach the standard output ends
// the program with a failure.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "quasitriangulation/model/BallToAtomPairing.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "support/AtomBallsFromPdb.h"
#include "support/HangWatchdog.h"
#include "support/ProgramRun.h"
#include "support/ScratchFiles.h"

using Q::CoreTier::QuasiTriangulationCore;
using Q::GeometryTier::MoleculeModel;

namespace {

// A small bundled protein keeps the many runs below cheap.
const char* const MOLECULE = "1ubq.pdb";
const char* const INPUT_NAME = "1jd0.pdb";
const char* const CACHE_NAME = "1jd0.a.qtf";
const char* const SCRIPT_NAME = "channels.py";
const char* const CHANNEL_SIZES = "1.4 2.8";
const char* const VICTIM_TEXT = "a user's file\n";
// Generous for a run of the sanitizer build; a run that waits on a pipe never ends.
const double RUN_SECONDS = 120.0;
#ifdef __SANITIZE_ADDRESS__
// Runs under the sanitizers take seconds each: fewer rounds of runs started together.
const int ROUNDS_TOGETHER = 5;
#else
const int ROUNDS_TOGETHER = 20;
#endif

bool isRegularFile(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The cache reads back as a quasi-triangulation whose every ball is an atom of the molecule.
bool cacheReadsBack(const std::string& cache, const std::string& molecule)
{
    MoleculeModel* model = new MoleculeModel();
    QuasiTriangulationCore* qt = new QuasiTriangulationCore();
    const bool read = model->loadMolecule(molecule) && qt->constructFromQTFile(cache, 1, false) &&
                      Q::GeometryTier::pairBallsWithAtomRecords(qt->getGeneratorList(), model->getAtoms());
    qt->release();
    model->release();
    return read;
}

// A fresh folder holding the molecule under the programs' input name, beside a user's file outside it.
struct RunFolder {
    std::string folder;
    std::string victim;
};

RunFolder makeRunFolder(const std::string& name)
{
    RunFolder run;
    const std::string outer = makeScratchFolder(name);
    run.folder = outer + "/run";
    run.victim = outer + "/victim.txt";
    EXPECT_EQ(::mkdir(run.folder.c_str(), 0755), 0);
    EXPECT_TRUE(copyFile(testDataPath(MOLECULE), run.folder + "/" + INPUT_NAME));
    std::ofstream(run.victim) << VICTIM_TEXT;
    return run;
}

struct PlantedEntry {
    const char* what;
    std::function<int(const std::string& path, const std::string& victim)> make;
};

const PlantedEntry PLANTED[] = {
    {"a link to a user's file", [](const std::string& path, const std::string& victim) {
         return ::symlink(victim.c_str(), path.c_str());
     }},
    {"a pipe without a reader", [](const std::string& path, const std::string&) { return ::mkfifo(path.c_str(), 0600); }},
};

}  // namespace

TEST(ProgramOutputFiles, LinksAndPipesUnderTheCacheNamesAreReplacedNotFollowed)
{
    const RunFolder reference = makeRunFolder("outputs_cache_reference");
    const ProgramRun expected = runProgramIn(reference.folder, "norvan_counter");
    ASSERT_EQ(expected.exitCode, 0) << expected.err;

    for (const std::string& name : {std::string(CACHE_NAME) + ".tmp", std::string(CACHE_NAME)}) {
        for (const PlantedEntry& planted : PLANTED) {
            SCOPED_TRACE(planted.what + std::string(" as ") + name);
            const RunFolder run = makeRunFolder("outputs_cache_planted");
            ASSERT_EQ(planted.make(run.folder + "/" + name, run.victim), 0);
            ProgramRun counter;
            {
                const HangWatchdog watchdog(std::string("norvan_counter beside ") + planted.what, RUN_SECONDS);
                counter = runProgramIn(run.folder, "norvan_counter");
            }
            EXPECT_EQ(counter.exitCode, 0) << counter.err;
            EXPECT_EQ(counter.out, expected.out);
            EXPECT_EQ(readWholeFile(run.victim), VICTIM_TEXT) << "the link's target is untouched";
            const std::string cache = run.folder + "/" + CACHE_NAME;
            EXPECT_TRUE(isRegularFile(cache));
            EXPECT_TRUE(cacheReadsBack(cache, run.folder + "/" + INPUT_NAME));
        }
    }
}

TEST(ProgramOutputFiles, LinksAndPipesUnderTheScriptNamesAreReplacedNotFollowed)
{
    const RunFolder reference = makeRunFolder("outputs_script_reference");
    const ProgramRun expected = runProgramIn(reference.folder, "norvan_channel", CHANNEL_SIZES);
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    const std::string header = "from pymol.cgo import *\nfrom pymol import cmd\n\n\n";

    for (const std::string& name : {std::string(SCRIPT_NAME) + ".part", std::string(SCRIPT_NAME)}) {
        for (const PlantedEntry& planted : PLANTED) {
            SCOPED_TRACE(planted.what + std::string(" as ") + name);
            const RunFolder run = makeRunFolder("outputs_script_planted");
            ASSERT_EQ(planted.make(run.folder + "/" + name, run.victim), 0);
            ProgramRun channel;
            {
                const HangWatchdog watchdog(std::string("norvan_channel beside ") + planted.what, RUN_SECONDS);
                channel = runProgramIn(run.folder, "norvan_channel", CHANNEL_SIZES);
            }
            EXPECT_EQ(channel.exitCode, 0) << channel.err;
            EXPECT_EQ(channel.out, expected.out);
            EXPECT_EQ(readWholeFile(run.victim), VICTIM_TEXT) << "the link's target is untouched";
            const std::string script = run.folder + "/" + SCRIPT_NAME;
            EXPECT_TRUE(isRegularFile(script));
            EXPECT_EQ(readWholeFile(script).compare(0, header.size(), header), 0);
        }
    }
}

// Two runs started together build (or read) the same structures and write the cache at about the same
// time: each installs a whole file of its own, so the cache left behind always reads back, both print
// the table, and neither reports a write that failed. Rounds alternate between a folder without the
// cache (both build) and one with it (both read it and write it again).
TEST(ProgramOutputFiles, TwoRunsStartedTogetherEachLeaveAWholeCache)
{
    const RunFolder reference = makeRunFolder("outputs_together_reference");
    const ProgramRun expected = runProgramIn(reference.folder, "norvan_counter");
    ASSERT_EQ(expected.exitCode, 0) << expected.err;

    const RunFolder run = makeRunFolder("outputs_together");
    const std::string cache = run.folder + "/" + CACHE_NAME;
    for (int round = 0; round < ROUNDS_TOGETHER; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round % 2 == 0)
            std::remove(cache.c_str());
        for (const ProgramRun& counter : runProgramCopiesTogetherIn(run.folder, "norvan_counter", 2)) {
            EXPECT_EQ(counter.exitCode, 0);
            EXPECT_EQ(counter.out, expected.out);
            EXPECT_EQ(counter.err, "");
        }
        EXPECT_TRUE(cacheReadsBack(cache, run.folder + "/" + INPUT_NAME));
        EXPECT_EQ(entriesOf(run.folder), (std::vector<std::string>{CACHE_NAME, INPUT_NAME})) << "no temporary file is left";
    }
}

// A report sent to a full device or to a closed output is lost: the program says so and ends with 1.
// The showcase prints nothing, so it has nothing to lose. A closed output never ends up in the cache.
TEST(ProgramOutputFiles, AReportThatCannotBeWrittenEndsTheProgramWithAFailure)
{
    const struct {
        const char* program;
        const char* input;
        const char* arguments;
        int exitCode;
    } programs[] = {
        {"norvan_counter", "1jd0.pdb", "", 1},
        {"norvan_voids", "1aoj.pdb", "", 1},
        {"norvan_evaluator", "2obi.pdb", "", 1},
        {"norvan_channel", "1jd0.pdb", CHANNEL_SIZES, 1},
        {"norvan_showcase", "1jd0.pdb", "", 0},
    };
    for (const auto& program : programs) {
        const std::string folder = makeScratchFolder(std::string("outputs_lost_") + program.program);
        ASSERT_TRUE(copyFile(testDataPath(MOLECULE), folder + "/" + program.input));
        for (const char* output : {"> /dev/full", ">&-"}) {
            SCOPED_TRACE(std::string(program.program) + " " + output);
            const ProgramRun run = runProgramWithOutputIn(folder, program.program, output, program.arguments);
            EXPECT_EQ(run.exitCode, program.exitCode) << run.err;
            const std::string message =
                std::string(program.program) + ": the output could not be written to the standard output\n";
            EXPECT_EQ(run.err, program.exitCode == 0 ? "" : message);
            const std::string input = folder + "/" + program.input;
            EXPECT_TRUE(cacheReadsBack(input.substr(0, input.size() - 4) + ".a.qtf", input));
        }
    }
}
