// Output files written whole or not at all: whatever entry holds the name (a file, a link to a user's
// file, a pipe, a folder) is replaced or refused but never opened or followed, no temporary file is left,
// a failure gives the operating system's reason, and writers racing on one name leave one whole text.
#include "foundation/OutputFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/HangWatchdog.h"
#include "support/ProgramRun.h"
#include "support/ScratchFiles.h"

namespace {

const char* const NEW_TEXT = "the new text\n";

void writeText(const std::string& path, const std::string& text)
{
    std::string reason;
    ASSERT_TRUE(writeOutputFile(path, [&](std::ostream& out) { out << text; }, reason)) << reason;
}

bool isRegularFile(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

TEST(OutputFile, ReplacesWhateverEntryHasTheNameWithoutFollowingIt)
{
    const std::string folder = makeScratchFolder("output_file_entries");
    const std::string victim = folder + "/victim.txt";
    const std::string name = folder + "/out.txt";
    const struct {
        const char* what;
        std::function<int()> make;
    } cases[] = {
        {"no entry", [] { return 0; }},
        {"an older file", [&] { return std::system(("echo old > '" + name + "'").c_str()); }},
        {"a link to a user's file", [&] { return ::symlink(victim.c_str(), name.c_str()); }},
        {"a link to nowhere", [&] { return ::symlink((folder + "/nowhere").c_str(), name.c_str()); }},
        {"a pipe without a reader", [&] { return ::mkfifo(name.c_str(), 0600); }},
        {"a link to a pipe", [&] {
             return ::mkfifo((folder + "/pipe").c_str(), 0600) | ::symlink((folder + "/pipe").c_str(), name.c_str());
         }},
        {"a link to /dev/full", [&] { return ::symlink("/dev/full", name.c_str()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(std::system(("rm -rf '" + folder + "'/* && echo victim > '" + victim + "'").c_str()), 0);
        ASSERT_EQ(c.make(), 0);
        {
            const HangWatchdog watchdog(std::string("writing over ") + c.what);
            writeText(name, NEW_TEXT);
        }
        EXPECT_TRUE(isRegularFile(name));
        EXPECT_EQ(readWholeFile(name), NEW_TEXT);
        EXPECT_EQ(readWholeFile(victim), "victim\n") << "the link's target is untouched";
        for (const std::string& entry : entriesOf(folder))
            EXPECT_TRUE(entry == "out.txt" || entry == "victim.txt" || entry == "pipe") << entry << " is left";
    }
}

TEST(OutputFile, AFailedWriteLeavesTheNameAsItWasAndGivesTheReason)
{
    const std::string folder = makeScratchFolder("output_file_failures");
    const std::string name = folder + "/out.txt";
    const auto failingWrite = [](std::ostream& out) {
        out << "partial";
        out.setstate(std::ios::badbit);
    };
    std::string reason;

    ASSERT_EQ(std::system(("mkdir '" + name + "'").c_str()), 0);
    EXPECT_FALSE(writeOutputFile(name, [](std::ostream& out) { out << NEW_TEXT; }, reason));
    EXPECT_EQ(reason, "cannot put it in place: Is a directory");
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"out.txt"}) << "the folder stays, no temporary file";
    ASSERT_EQ(std::system(("rmdir '" + name + "'").c_str()), 0);

    writeText(name, "old\n");
    EXPECT_FALSE(writeOutputFile(name, failingWrite, reason));
    EXPECT_EQ(reason.rfind("cannot write its temporary file: ", 0), 0u) << reason;
    EXPECT_THROW(writeOutputFile(name, [](std::ostream&) { throw std::runtime_error("stop"); }, reason),
                 std::runtime_error);
    EXPECT_EQ(readWholeFile(name), "old\n");
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"out.txt"});

    EXPECT_FALSE(writeOutputFile(folder + "/no_such_folder/out.txt", failingWrite, reason));
    EXPECT_EQ(reason, "cannot create a temporary file in its folder: No such file or directory");
}

// Threads writing texts of different lengths to one name at once: after each round the name holds one
// of the texts whole, never a mix or a cut text, and no temporary file is left.
TEST(OutputFile, WritersRacingOnOneNameLeaveOneWholeText)
{
    const std::string folder = makeScratchFolder("output_file_race");
    const std::string name = folder + "/out.txt";
    const int writers = 6;
    std::vector<std::string> texts;
    for (int w = 0; w < writers; ++w)
        texts.push_back(std::string(std::size_t(100000 + 7919 * w), char('a' + w)));
    for (int round = 0; round < 20; ++round) {
        std::vector<std::thread> threads;
        for (int w = 0; w < writers; ++w)
            threads.emplace_back([&, w] {
                std::string reason;
                EXPECT_TRUE(writeOutputFile(name, [&](std::ostream& out) { out << texts[w]; }, reason)) << reason;
            });
        for (std::thread& thread : threads)
            thread.join();
        const std::string left = readWholeFile(name);
        EXPECT_NE(std::find(texts.begin(), texts.end(), left), texts.end()) << "round " << round;
        EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"out.txt"});
    }
}

// A program started with its standard output closed: the temporary file would take descriptor 1, and
// whatever the program prints would go into it.
TEST(OutputFile, TheTemporaryFileNeverTakesAClosedStandardStream)
{
    const std::string name = makeScratchFolder("output_file_closed_stdout") + "/out.txt";
    std::fflush(stdout);
    const int savedOutput = ::dup(STDOUT_FILENO);
    ASSERT_GE(savedOutput, 0);
    ::close(STDOUT_FILENO);
    bool outputStaysClosed = false;
    std::string reason;
    const bool written = writeOutputFile(
        name,
        [&](std::ostream& out) {
            outputStaysClosed = ::fcntl(STDOUT_FILENO, F_GETFD) == -1;
            out << NEW_TEXT;
        },
        reason);
    ::dup2(savedOutput, STDOUT_FILENO);
    ::close(savedOutput);
    EXPECT_TRUE(written) << reason;
    EXPECT_TRUE(outputStaysClosed);
    EXPECT_EQ(readWholeFile(name), NEW_TEXT);
}
