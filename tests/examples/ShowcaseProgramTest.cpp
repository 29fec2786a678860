// The showcase program end to end: it walks through every analysis without printing, leaves only its
// ".qtf" cache next to the input, reads that cache on a second run, and says on stderr when its input is
// missing.
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/ProgramRun.h"

namespace {

const char* const PROGRAM = "norvan_showcase";

// The files in the folder besides the two in which the test's runner captures the program's output.
std::set<std::string> filesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name != "program.out" && name != "program.err")
            names.insert(name);
    }
    return names;
}

}  // namespace

TEST(ShowcaseProgram, PrintsNothingAndLeavesOnlyTheCache)
{
    const std::string folder = makeScratchFolder("showcase");
    ASSERT_TRUE(copyFile(std::string(NORVAN_TEST_DATA_DIR) + "/1ubq.pdb", folder + "/1jd0.pdb"));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "building the structures" : "reading the cache");
        const ProgramRun result = runProgramIn(folder, PROGRAM);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(filesIn(folder), (std::set<std::string>{"1jd0.pdb", "1jd0.a.qtf"}));
    }
}

TEST(ShowcaseProgram, MissingInputIsReported)
{
    const std::string folder = makeScratchFolder("showcase_missing");
    const ProgramRun result = runProgramIn(folder, PROGRAM);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("1jd0.pdb"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}
