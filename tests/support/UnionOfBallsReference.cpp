// Test helper: the CGAL union-of-balls reference program, built on first use, and its counts.
#include "support/UnionOfBallsReference.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace {

long modificationTime(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_mtime) : -1;
}

}  // namespace

bool unionOfBallsReferenceIsAvailable()
{
#if __has_include(<CGAL/Fixed_alpha_shape_3.h>)
    return true;
#else
    return false;
#endif
}

std::string unionOfBallsReferenceProgram()
{
    const std::string source = std::string(NORVAN_TEST_DATA_DIR) + "/../tests/reference/UnionOfBallsAtomCounts.cpp";
    const std::string folder = std::string(NORVAN_BINARY_DIR) + "/reference";
    const std::string binary = folder + "/UnionOfBallsAtomCounts";
    if (modificationTime(binary) >= modificationTime(source) && modificationTime(binary) >= 0) {
        return binary;
    }
    mkdir(folder.c_str(), 0755);
    // Built under a private name and renamed, so that tests running at once never see half a binary.
    const std::string partial = binary + "." + std::to_string(getpid());
    const std::string command = "g++ -std=c++17 -O2 -o '" + partial + "' '" + source + "' -lgmp -lmpfr";
    if (std::system(command.c_str()) != 0 || std::rename(partial.c_str(), binary.c_str()) != 0) {
        std::remove(partial.c_str());
        return "";
    }
    return binary;
}

std::vector<UnionOfBallsCounts> unionOfBallsReferenceCounts(const std::vector<Sphere>& balls,
                                                            const std::vector<double>& betas, const std::string& tag)
{
    std::vector<UnionOfBallsCounts> counts;
    const std::string program = unionOfBallsReferenceProgram();
    if (program.empty()) {
        return counts;
    }
    const std::string ballFile =
        std::string(NORVAN_BINARY_DIR) + "/reference/" + tag + "." + std::to_string(getpid()) + ".balls";
    {
        std::ofstream out(ballFile);
        out << std::setprecision(17);
        for (const Sphere& ball : balls) {
            out << ball.centre.x << ' ' << ball.centre.y << ' ' << ball.centre.z << ' ' << ball.radius << '\n';
        }
    }
    std::string command = "'" + program + "' '" + ballFile + "'";
    for (double beta : betas) {
        std::ostringstream text;
        text << std::setprecision(17) << beta;
        command += " " + text.str();
    }
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe != nullptr) {
        double beta = 0.0;
        UnionOfBallsCounts c;
        while (std::fscanf(pipe, "%lf %d %d", &beta, &c.boundary, &c.buried) == 3) {
            counts.push_back(c);
        }
        pclose(pipe);
    }
    std::remove(ballFile.c_str());
    if (counts.size() != betas.size()) {
        counts.clear();
    }
    return counts;
}
