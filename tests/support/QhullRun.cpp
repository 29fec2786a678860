// Test helper: qhull on ball centres.
#include "support/QhullRun.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "support/ReferenceTools.h"

bool runQhullOnCentres(const std::string& program, const std::string& options, const std::vector<Sphere>& balls,
                       std::string& output)
{
    std::ostringstream points;
    // 17 significant digits are enough for a double to be read back exactly, so qhull works on the
    // same centres as the caller.
    points.precision(17);
    // The dimension and the point count come first, as qhull expects; the radii are not passed on.
    points << "3\n" << balls.size() << "\n";
    for (const Sphere& ball : balls)
        points << ball.centre.x << " " << ball.centre.y << " " << ball.centre.z << "\n";
    const std::string input = writeReferenceToolInput("qhull_centres.txt", points.str());
    if (input.empty())
        return false;
    const bool ok = runReferenceTool(program + " " + options + " < '" + input + "'", output);
    // Runs whether or not qhull succeeded, so the input file does not stay behind.
    std::remove(input.c_str());
    return ok;
}

// Appends to simplices without clearing it, and leaves it untouched when qhull fails.
bool runQhullSimplices(const std::string& program, const std::vector<Sphere>& balls,
                       std::vector<std::vector<int>>& simplices)
{
    std::string output;
    // Option i prints the point indices of each facet and Qt triangulates the facets that are not
    // simplices. Points are numbered from 0 in input order, so the indices are those of balls.
    if (!runQhullOnCentres(program, "i Qt", balls, output))
        return false;
    std::istringstream lines(output);
    std::string line;
    // The first line is the count.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<int> simplex;
        int index;
        while (fields >> index)
            simplex.push_back(index);
        // Sorted because qhull's order within a facet carries orientation, which would keep equal
        // simplices from matching.
        std::sort(simplex.begin(), simplex.end());
        simplices.push_back(simplex);
    }
    return true;
}
