// Test helper: runs the CGAL voids program on a ball file in the test's private folder and reads its voids.
#include "support/UnionOfBallsVoidsReference.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "support/ReferenceTools.h"

// Gets the voids by writing the balls to a scratch file, running the external program on it and
// parsing the numbers it prints. For each beta these are the beta, the number of voids, and for
// each void a ball count followed by the ball numbers. An empty vector stands for a failed run or
// for a number of entries other than the number of betas.
std::vector<ReferenceVoids> unionOfBallsReferenceVoids(const std::vector<Sphere>& balls,
                                                       const std::vector<double>& betas, const std::string& tag)
{
    std::vector<ReferenceVoids> result;
    const std::string ballFile = writeReferenceToolBalls(tag + "_voidballs.txt", balls);
    if (ballFile.empty())
        return result;
    std::ostringstream command;
    command << std::setprecision(17) << "'" << NORVAN_UNION_OF_BALLS_VOIDS_PROGRAM << "' '" << ballFile << "'";
    for (double beta : betas)
        command << ' ' << beta;
    std::string output;
    const bool ok = runReferenceTool(command.str(), output);
    std::remove(ballFile.c_str());
    std::istringstream in(output);
    double beta = 0.0;
    std::size_t voids = 0;
    while (ok && in >> beta >> voids) {
        // Makes one empty set per void before reading. A beta with 0 voids still adds an entry, so
        // it counts in the size check at the end.
        ReferenceVoids atBeta(voids);
        for (std::set<int>& ballsOfVoid : atBeta) {
            std::size_t count = 0;
            if (!(in >> count))
                break;
            for (std::size_t k = 0; k < count; ++k) {
                int ball = -1;
                if (in >> ball)
                    ballsOfVoid.insert(ball);
            }
        }
        result.push_back(atBeta);
    }
    if (result.size() != betas.size())
        result.clear();
    return result;
}
