// Test helper: qhull on ball centres.
#include "support/QhullRun.h"

#include <cstdio>
#include <sstream>

#include "support/ReferenceTools.h"

bool runQhullOnCentres(const std::string& program, const std::string& options, const std::vector<Sphere>& balls,
                       std::string& output)
{
    std::ostringstream points;
    points.precision(17);
    points << "3\n" << balls.size() << "\n";
    for (const Sphere& ball : balls)
        points << ball.centre.x << " " << ball.centre.y << " " << ball.centre.z << "\n";
    const std::string input = writeReferenceToolInput("qhull_centres.txt", points.str());
    if (input.empty())
        return false;
    const bool ok = runReferenceTool(program + " " + options + " < '" + input + "'", output);
    std::remove(input.c_str());
    return ok;
}
