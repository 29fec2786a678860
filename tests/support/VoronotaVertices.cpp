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
bool runVoronota(const std::vector<AtomBall>& balls, const std::function<void(const std::string&)>& readLine)
{
    std::ostringstream text;
    text.precision(17);
    for (const AtomBall& ball : balls)
        text << ball.x << " " << ball.y << " " << ball.z << " " << ball.r << "\n";
    const std::string input = writeReferenceToolInput("voronota_balls.txt", text.str());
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

bool computeVoronotaVertices(const std::vector<AtomBall>& balls, std::set<BallQuadruple>& quadruples)
{
    return runVoronota(balls, [&](const std::string& line) {
        std::istringstream fields(line);
        int a, b, c, d;
        if (fields >> a >> b >> c >> d)
            quadruples.insert(sortedQuadruple(a, b, c, d));
    });
}

bool computeVoronotaVertexSpheres(const std::vector<AtomBall>& balls, std::vector<VoronotaVertexSphere>& spheres)
{
    return runVoronota(balls, [&](const std::string& line) {
        std::istringstream fields(line);
        int a, b, c, d;
        VoronotaVertexSphere vertex;
        if (fields >> a >> b >> c >> d >> vertex.x >> vertex.y >> vertex.z >> vertex.r)
            spheres.push_back(vertex);
    });
}
