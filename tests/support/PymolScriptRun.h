// Test helper: runs a viewer script in headless PyMOL and reports the objects it left, so that a test
// can check that the script loads and what it draws (ReferenceTool::Pymol). It writes only into the
// folder given, a scratch folder under the test's private temporary folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct PymolScriptRun {
    // PyMOL ran and printed its object list (it exits with 0 even when the script fails).
    bool ran = false;
    // What PyMOL printed besides the object list: Python errors of the script show here.
    std::string messages;
    // Name and PyMOL type ("object:cgo", ...) of every object, in PyMOL's order.
    std::vector<std::pair<std::string, std::string>> objects;
};

// Runs `pymol -cq script` in the script's folder with Debian's python first on PATH, followed by a
// script of its own that lists the objects.
PymolScriptRun runScriptInPymol(const std::string& folder, const std::string& scriptName);
// Whether python3 compiles the file (it parses as Python); `messages` gets what python3 printed.
bool parsesAsPython(const std::string& path, std::string& messages);
