// Running example programs in scratch folders.
#include "support/ProgramRun.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include <gtest/gtest.h>

std::string makeScratchFolder(const std::string& name)
{
    const std::string folder = testing::TempDir() + name;
    const std::string command = "rm -rf '" + folder + "' && mkdir -p '" + folder + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return folder;
}

bool copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!in || !out)
        return false;
    out << in.rdbuf();
    return static_cast<bool>(out);
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ProgramRun runProgramIn(const std::string& folder, const std::string& programName, const std::string& arguments)
{
    const std::string program = std::string(NORVAN_BINARY_DIR) + "/" + programName;
    const std::string command =
        "cd '" + folder + "' && '" + program + "' " + arguments + " > program.out 2> program.err";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readWholeFile(folder + "/program.out");
    run.err = readWholeFile(folder + "/program.err");
    return run;
}
