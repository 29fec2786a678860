// Test helper: runs the CGAL union-of-balls program on a ball file in the test's private folder.
#include "support/UnionOfBallsReference.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "support/ReferenceTools.h"

// Gets the counts by writing the balls to a scratch file, running the external program on it with
// the betas as arguments, and parsing its printed output. The scratch file is removed after the
// run, whether or not the run succeeded. The result is all or nothing: a failed run or a number of
// rows other than the number of betas gives an empty vector.
std::vector<UnionOfBallsCounts> unionOfBallsReferenceCounts(const std::vector<Sphere>& balls,
                                                            const std::vector<double>& betas, const std::string& tag)
{
    std::vector<UnionOfBallsCounts> counts;
    const std::string ballFile = writeReferenceToolBalls(tag + "_balls.txt", balls);
    if (ballFile.empty()) {
        return counts;
    }
    std::ostringstream command;
    // With 17 significant digits each double survives the trip through text unchanged.
    command << std::setprecision(17) << "'" << NORVAN_UNION_OF_BALLS_COUNTS_PROGRAM << "' '" << ballFile << "'";
    for (double beta : betas) {
        command << ' ' << beta;
    }
    std::string output;
    const bool ok = runReferenceTool(command.str(), output);
    std::remove(ballFile.c_str());
    std::istringstream lines(output);
    double beta = 0.0;
    UnionOfBallsCounts c;
    // The printed beta is read only to step past it; rows are matched to betas by position.
    while (ok && lines >> beta >> c.boundary >> c.buried) {
        counts.push_back(c);
    }
    if (counts.size() != betas.size()) {
        counts.clear();
    }
    return counts;
}
