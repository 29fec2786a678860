// Test helper: runs voronota on a ball file in the test's private folder and reads its vertex list back.
#include "support/VoronotaVertices.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>

#include "support/ReferenceTools.h"

BallQuadruple sortedQuadruple(int a, int b, int c, int d)
{
    BallQuadruple q = {a, b, c, d};
    std::sort(q.begin(), q.end());
    return q;
}

namespace {

// Runs voronota on the balls and hands every line of its vertex list to readLine. False when voronota
// could not be run.
bool runVoronota(const std::vector<Sphere>& balls, const std::function<void(const std::string&)>& readLine)
{
    const std::string input = writeReferenceToolBalls("voronota_balls.txt", balls);
    if (input.empty())
        return false;
    std::string output;
    const bool ok = runReferenceTool("voronota calculate-vertices < '" + input + "'", output);
    std::remove(input.c_str());
    if (!ok)
        return false;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        readLine(line);
    return true;
}

} // namespace

bool computeVoronotaVertices(const std::vector<Sphere>& balls, std::set<BallQuadruple>& quadruples)
{
    return runVoronota(balls, [&](const std::string& line) {
        std::istringstream fields(line);
        int a, b, c, d;
        if (fields >> a >> b >> c >> d)
            quadruples.insert(sortedQuadruple(a, b, c, d));
    });
}

bool computeVoronotaVertexSpheres(const std::vector<Sphere>& balls, std::vector<Sphere>& spheres)
{
    return runVoronota(balls, [&](const std::string& line) {
        std::istringstream fields(line);
        int a, b, c, d;
        double x, y, z, r;
        if (fields >> a >> b >> c >> d >> x >> y >> z >> r)
            spheres.push_back(Sphere(x, y, z, r));
    });
}
