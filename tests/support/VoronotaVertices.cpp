// Test helper: runs voronota on a temporary ball file and reads its vertex list back.
#include "support/VoronotaVertices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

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
    char inputName[] = "/tmp/norvan_voronota_in_XXXXXX";
    const int fd = mkstemp(inputName);
    if (fd < 0)
        return false;
    close(fd);
    const std::string outputName = std::string(inputName) + ".out";
    {
        std::ofstream input(inputName);
        input.precision(17);
        for (const AtomBall& ball : balls)
            input << ball.x << " " << ball.y << " " << ball.z << " " << ball.r << "\n";
    }
    const std::string command =
        std::string("voronota calculate-vertices < ") + inputName + " > " + outputName + " 2>/dev/null";
    const int status = std::system(command.c_str());
    bool ok = status == 0;
    if (ok) {
        std::ifstream output(outputName);
        std::string line;
        while (std::getline(output, line))
            readLine(line);
    }
    std::remove(inputName);
    std::remove(outputName.c_str());
    return ok;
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
