// Runs a built example program in a scratch folder and captures what it printed and its exit code.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A new empty folder under the test's temporary folder, named after the test.
std::string makeScratchFolder(const std::string& name);
// Copies a file byte for byte; false when either side does not open.
bool copyFile(const std::string& from, const std::string& to);
// Runs the program of the build tree (NORVAN_BINARY_DIR) with the folder as working directory; the
// arguments are passed through the shell as written.
ProgramRun runProgramIn(const std::string& folder, const std::string& programName, const std::string& arguments = "");
// Runs the program with its standard output sent where `outputRedirection` says (a shell redirection
// such as "> /dev/full" or ">&-"); `out` stays empty.
ProgramRun runProgramWithOutputIn(const std::string& folder, const std::string& programName,
                                  const std::string& outputRedirection, const std::string& arguments = "");
// Starts `count` copies of the program at once in the folder and waits for all of them; each prints to
// files of its own.
std::vector<ProgramRun> runProgramCopiesTogetherIn(const std::string& folder, const std::string& programName, int count,
                                                   const std::string& arguments = "");
// The text of a whole file ("" when it does not open).
std::string readWholeFile(const std::string& path);
