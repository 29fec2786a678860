// Test helper: the independent tools that tests compare with, whether each is installed, and the one way a
// test stops when one is missing: it is skipped, or it fails when NORVAN_REQUIRE_REFERENCE_TOOLS=1 (the test
// command sets it, so that the suite never passes without its oracles). Also the scratch files and command
// runs that every tool runner uses, kept in the test's private temporary folder.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Sphere.h"

enum class ReferenceTool {
    Voronota,      // voronota calculate-vertices: Voronoi vertices of balls
    Qhull,         // qdelaunay and qconvex: Delaunay tetrahedra and convex hull of points
    Freesasa,      // freesasa's Python module: Lee-Richards areas of balls
    UnionOfBalls,  // the CGAL programs of tests/reference: boundary and buried balls, and voids, of a union of balls
    Gemmi,         // gemmi's Python module: an independent PDB reader
    Pymol,         // PyMOL run headless on a script
};

bool referenceToolIsAvailable(ReferenceTool tool);
// True when NORVAN_REQUIRE_REFERENCE_TOOLS=1: a missing tool fails the test instead of skipping it.
bool referenceToolsAreRequired();
// "reference tool <name> is not available (Debian package <package>)".
std::string missingReferenceToolMessage(ReferenceTool tool);

// Stops the test unless the tool is available: skips it, or fails it when the tools are required.
#define REQUIRE_REFERENCE_TOOL(tool)                                 \
    do {                                                             \
        if (!referenceToolIsAvailable(tool)) {                       \
            if (referenceToolsAreRequired()) {                       \
                FAIL() << missingReferenceToolMessage(tool);         \
            } else {                                                 \
                GTEST_SKIP() << missingReferenceToolMessage(tool);   \
            }                                                        \
        }                                                            \
    } while (0)

// The test's private temporary folder (with a trailing '/'), where every runner writes.
std::string referenceToolFolder();
// A new file path in that folder, unique within the process, ending in the name given (e.g. "balls.txt").
std::string referenceToolScratchPath(const std::string& name);
// Writes the text to a new scratch file ending in the name given; returns its path ("" when it cannot be
// written).
std::string writeReferenceToolInput(const std::string& name, const std::string& text);
// The same for balls, one line "x y z r" each, every number in full precision.
std::string writeReferenceToolBalls(const std::string& name, const std::vector<Sphere>& balls);
// Runs a shell command in the private folder and gives what it printed on stdout. False, with the command
// and its stderr on stderr, when it could not be started or did not exit with 0.
bool runReferenceTool(const std::string& command, std::string& output);
