// Running example programs in scratch folders.
#include "support/ProgramRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include <gtest/gtest.h>

std::string makeScratchFolder(const std::string& name)
{
    const std::string folder = testing::TempDir() + name;
    // Removing the folder first clears files left by an earlier run under the same name. The &&
    // makes the status 0 only when both commands succeed.
    const std::string command = "rm -rf '" + folder + "' && mkdir -p '" + folder + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return folder;
}

bool copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    // Opening already truncates the target, before the check below, so a source that does not open
    // still leaves an empty target.
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!in || !out)
        return false;
    out << in.rdbuf();
    return static_cast<bool>(out);
}

// A missing file and an empty one both give "", which is how the runners below see output that was
// never written.
std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

std::string programPath(const std::string& programName)
{
    return std::string(NORVAN_BINARY_DIR) + "/" + programName;
}

// std::system returns a wait status, not an exit code, so it has to be unpacked; -1 stands for a
// shell that did not exit normally or could not be started.
int exitCodeOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ProgramRun runProgramIn(const std::string& folder, const std::string& programName, const std::string& arguments)
{
    ProgramRun run = runProgramWithOutputIn(folder, programName, "> program.out", arguments);
    // The run has ended by now, because std::system waits for it, so the file is complete.
    run.out = readWholeFile(folder + "/program.out");
    return run;
}

ProgramRun runProgramWithOutputIn(const std::string& folder, const std::string& programName,
                                  const std::string& outputRedirection, const std::string& arguments)
{
    // The folder and program path are quoted to survive spaces, while the arguments and the
    // redirection stay bare so that the shell interprets them. The cd comes first because the
    // output files are named relative to the folder; if it fails, the program does not start.
    const std::string command =
        "cd '" + folder + "' && '" + programPath(programName) + "' " + arguments + " " + outputRedirection + " 2> program.err";
    ProgramRun run;
    run.exitCode = exitCodeOf(std::system(command.c_str()));
    run.err = readWholeFile(folder + "/program.err");
    return run;
}

std::vector<ProgramRun> runProgramCopiesTogetherIn(const std::string& folder, const std::string& programName, int count,
                                                   const std::string& arguments)
{
    // Stops the whole command when the folder cannot be entered, so that no copy starts in another
    // directory.
    std::string command = "cd '" + folder + "' || exit 1; ";
    for (int i = 0; i < count; ++i) {
        const std::string copy = "copy" + std::to_string(i);
        // The braces put the program and its echo into one background job, so $? is that copy's
        // own exit code. It goes to a file because the final wait, given no job, returns 0
        // whatever the copies returned.
        command += "{ '" + programPath(programName) + "' " + arguments + " > " + copy + ".out 2> " + copy +
                   ".err; echo $? > " + copy + ".code; } & ";
    }
    command += "wait";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<ProgramRun> runs(count);
    for (int i = 0; i < count; ++i) {
        const std::string copy = folder + "/copy" + std::to_string(i);
        const std::string code = readWholeFile(copy + ".code");
        // An empty code file means the copy never got as far as recording its exit code; std::stoi
        // would throw on it.
        runs[i].exitCode = code.empty() ? -1 : std::stoi(code);
        runs[i].out = readWholeFile(copy + ".out");
        runs[i].err = readWholeFile(copy + ".err");
        // Removed so that a later call in the same folder cannot pick up results of this one.
        for (const char* suffix : {".out", ".err", ".code"})
            std::remove((copy + suffix).c_str());
    }
    return runs;
}
