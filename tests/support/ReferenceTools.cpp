// Availability of the reference tools, the common stop when one is missing, and command runs in the test's
// private temporary folder.
#include "support/ReferenceTools.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace {

// Finds out which comparison tools are installed and runs their commands on files in the test's
// temporary folder. Each tool is probed once and the answer kept, while the tool records supply
// the text for a missing one. A runner can write its input with the write functions, put the
// returned path into a command and get the printed output back from runReferenceTool. Scratch
// names come from one shared counter.
struct ToolRecord {
    const char* name;
    const char* package;
};

ToolRecord recordOf(ReferenceTool tool)
{
    switch (tool) {
    case ReferenceTool::Voronota:
        return {"voronota", "voronota"};
    case ReferenceTool::Qhull:
        return {"qhull (qdelaunay, qconvex)", "qhull-bin"};
    case ReferenceTool::Freesasa:
        return {"freesasa (Python module)", "python3-freesasa"};
    case ReferenceTool::UnionOfBalls:
        return {"CGAL union-of-balls programs (built with the tests when CGAL is found)", "libcgal-dev"};
    case ReferenceTool::Gemmi:
        return {"gemmi (Python module)", "python3-gemmi"};
    case ReferenceTool::Pymol:
        return {"pymol", "pymol"};
    }
    // Reached only for a value outside the enumerators, since each of them returns above.
    return {"unknown", "unknown"};
}

// Judges by the exit status alone, so with `&&` between two lookups one missing program fails the
// whole line.
bool commandSucceeds(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool probe(ReferenceTool tool)
{
    switch (tool) {
    case ReferenceTool::Voronota:
        return commandSucceeds("command -v voronota");
    case ReferenceTool::Qhull:
        return commandSucceeds("command -v qdelaunay && command -v qconvex");
    case ReferenceTool::Freesasa:
        // Names the system interpreter because Debian's Python packages install their modules for
        // it; another python3 earlier in PATH might not find them.
        return commandSucceeds("/usr/bin/python3 -c 'import freesasa'");
    case ReferenceTool::UnionOfBalls:
        return std::string(NORVAN_UNION_OF_BALLS_COUNTS_PROGRAM) != "" &&
               access(NORVAN_UNION_OF_BALLS_COUNTS_PROGRAM, X_OK) == 0 &&
               access(NORVAN_UNION_OF_BALLS_VOIDS_PROGRAM, X_OK) == 0;
    case ReferenceTool::Gemmi:
        return commandSucceeds("/usr/bin/python3 -c 'import gemmi'");
    case ReferenceTool::Pymol:
        // Putting /usr/bin first makes the system's pymol win over one found elsewhere in PATH.
        return commandSucceeds("PATH=/usr/bin:$PATH command -v pymol");
    }
    return false;
}

// A file that cannot be opened gives an empty string, which is what runReferenceTool returns as
// output when its `cd` fails and no file is created.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

bool referenceToolIsAvailable(ReferenceTool tool)
{
    // Probes start a shell and sometimes Python, so the answer is kept for the life of the
    // process; a tool installed meanwhile goes unnoticed.
    static std::map<ReferenceTool, bool> known;
    auto found = known.find(tool);
    if (found == known.end()) {
        found = known.emplace(tool, probe(tool)).first;
    }
    return found->second;
}

bool referenceToolsAreRequired()
{
    const char* value = std::getenv("NORVAN_REQUIRE_REFERENCE_TOOLS");
    return value != nullptr && std::string(value) == "1";
}

std::string missingReferenceToolMessage(ReferenceTool tool)
{
    const ToolRecord record = recordOf(tool);
    return std::string("reference tool ") + record.name + " is not available (Debian package " + record.package +
           ")";
}

std::string referenceToolFolder()
{
    return testing::TempDir();
}

std::string referenceToolScratchPath(const std::string& name)
{
    // The process id keeps test programs running side by side apart, and the counter separates
    // files within one process: process 4211 asking for "balls.txt" first gets
    // reference_4211_0_balls.txt.
    static int serial = 0;
    return referenceToolFolder() + "reference_" + std::to_string(getpid()) + "_" + std::to_string(serial++) + "_" + name;
}

std::string writeReferenceToolInput(const std::string& name, const std::string& text)
{
    const std::string path = referenceToolScratchPath(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the stream state tested next also covers a write that fails
    // only at the end.
    out.close();
    return out ? path : "";
}

std::string writeReferenceToolBalls(const std::string& name, const std::vector<Sphere>& balls)
{
    std::ostringstream text;
    // 17 significant digits are enough to read back exactly the same double.
    text.precision(17);
    for (const Sphere& ball : balls)
        text << ball.centre.x << ' ' << ball.centre.y << ' ' << ball.centre.z << ' ' << ball.radius << '\n';
    return writeReferenceToolInput(name, text.str());
}

bool runReferenceTool(const std::string& command, std::string& output)
{
    const std::string outputPath = referenceToolScratchPath("stdout.txt");
    const std::string errorPath = referenceToolScratchPath("stderr.txt");
    // The parentheses make the redirections apply to the whole command, including pipelines and
    // `&&` chains. The quotes allow spaces in the paths.
    const std::string line =
        "cd '" + referenceToolFolder() + "' && (" + command + ") > '" + outputPath + "' 2> '" + errorPath + "'";
    const int status = std::system(line.c_str());
    output = readFile(outputPath);
    if (status != 0) {
        std::cerr << "reference tool command failed: " << command << "\n" << readFile(errorPath);
    }
    // Both files may go only after they have been read, stderr being needed for the failure report
    // above.
    std::remove(outputPath.c_str());
    std::remove(errorPath.c_str());
    return status == 0;
}
