// Headless PyMOL and python3 runs on scripts written by the programs.
#include "support/PymolScriptRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/ProgramRun.h"

namespace {

// Printed by the listing script before each object's name and type.
const char* const OBJECT_TAG = "NORVAN_OBJECT ";
// Written to and removed from the script's folder; PyMOL is given the bare name because it is
// started there.
const char* const LISTING_SCRIPT = "norvan_list_objects.py";
// Ends in a space because it is put straight before a command, and the assignment holds for that
// command only. The shell, not this program, expands $PATH.
const char* const DEBIAN_PATH = "PATH=/usr/bin:$PATH ";

}  // namespace

PymolScriptRun runScriptInPymol(const std::string& folder, const std::string& scriptName)
{
    // The inner block closes the stream, so the listing is fully written before PyMOL reads it.
    PymolScriptRun run;
    {
        std::ofstream listing(folder + "/" + LISTING_SCRIPT);
        listing << "from pymol import cmd\n"
                << "for name in cmd.get_names('objects'):\n"
                << "    print('" << OBJECT_TAG << "' + name + ' ' + cmd.get_type(name))\n"
                << "print('" << OBJECT_TAG << "END')\n";
    }
    // The listing script comes second so that it sees the objects the first one left. Standard
    // error joins the same file, which brings Python errors into messages.
    const std::string command = "cd '" + folder + "' && " + DEBIAN_PATH + "pymol -cq '" + scriptName + "' " +
                                LISTING_SCRIPT + " > pymol.out 2>&1";
    const int status = std::system(command.c_str());
    std::istringstream output(readWholeFile(folder + "/pymol.out"));
    const std::string tag = OBJECT_TAG;
    for (std::string line; std::getline(output, line);) {
        if (line.compare(0, tag.size(), tag) != 0) {
            run.messages += line + "\n";
            continue;
        }
        const std::string rest = line.substr(tag.size());
        // The end mark cannot be mistaken for an object, whose line also holds a space and a type.
        // Without it `ran` stays false even if the status is 0.
        if (rest == "END") {
            run.ran = status == 0;
            continue;
        }
        // Splitting at the last space keeps names with spaces whole: "my map object:cgo" gives "my
        // map" and "object:cgo".
        const std::size_t gap = rest.rfind(' ');
        run.objects.push_back({rest.substr(0, gap), gap == std::string::npos ? "" : rest.substr(gap + 1)});
    }
    std::remove((folder + "/" + LISTING_SCRIPT).c_str());
    return run;
}

// Only parses the file; none of its statements run. The path reaches Python as an argument, so it
// needs no escaping inside the Python code.
bool parsesAsPython(const std::string& path, std::string& messages)
{
    const std::string log = path + ".compile.log";
    const std::string command = std::string(DEBIAN_PATH) + "python3 -c 'import ast, sys; ast.parse(open(sys.argv[1]).read())' '" +
                                path + "' > '" + log + "' 2>&1";
    const bool parsed = std::system(command.c_str()) == 0;
    messages = readWholeFile(log);
    std::remove(log.c_str());
    return parsed;
}
