// Test helper: runs voronota on a temporary ball file and reads its vertex list back.
#include "support/VoronotaVertices.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

BallQuadruple sortedQuadruple(int a, int b, int c, int d)
{
    BallQuadruple q = {a, b, c, d};
    std::sort(q.begin(), q.end());
    return q;
}

bool computeVoronotaVertices(const std::vector<AtomBall>& balls, std::set<BallQuadruple>& quadruples)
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
        while (std::getline(output, line)) {
            std::istringstream fields(line);
            int a, b, c, d;
            if (fields >> a >> b >> c >> d)
                quadruples.insert(sortedQuadruple(a, b, c, d));
        }
    }
    std::remove(inputName);
    std::remove(outputName.c_str());
    return ok;
}
