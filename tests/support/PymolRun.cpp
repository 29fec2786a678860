// Test helper: PyMOL headless on a script written to the test's private folder. PyMOL runs under Debian's
// /usr/bin/python3, which therefore comes first on its PATH.
#include "support/PymolRun.h"

#include <cstdio>

#include "support/ReferenceTools.h"

bool runPymolScript(const std::string& script, std::string& output)
{
    const std::string path = writeReferenceToolInput("pymol_script.py", script);
    if (path.empty())
        return false;
    const bool ok = runReferenceTool("PATH=/usr/bin:$PATH pymol -cq '" + path + "'", output);
    std::remove(path.c_str());
    return ok;
}
