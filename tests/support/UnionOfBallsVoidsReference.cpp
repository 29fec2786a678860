// Test helper: runs the CGAL voids program, built on first use, and reads its voids.
#include "support/UnionOfBallsVoidsReference.h"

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

std::string voidsProgram()
{
    const std::string source = std::string(NORVAN_TEST_DATA_DIR) + "/../tests/reference/UnionOfBallsVoids.cpp";
    const std::string folder = std::string(NORVAN_BINARY_DIR) + "/reference";
    const std::string binary = folder + "/UnionOfBallsVoids";
    if (modificationTime(binary) >= modificationTime(source) && modificationTime(binary) >= 0)
        return binary;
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

}  // namespace

std::vector<ReferenceVoids> unionOfBallsReferenceVoids(const std::vector<Sphere>& balls,
                                                       const std::vector<double>& betas, const std::string& tag)
{
    std::vector<ReferenceVoids> result;
    const std::string program = voidsProgram();
    if (program.empty())
        return result;
    const std::string ballFile =
        std::string(NORVAN_BINARY_DIR) + "/reference/" + tag + "." + std::to_string(getpid()) + ".voidballs";
    {
        std::ofstream out(ballFile);
        out << std::setprecision(17);
        for (const Sphere& ball : balls)
            out << ball.centre.x << ' ' << ball.centre.y << ' ' << ball.centre.z << ' ' << ball.radius << '\n';
    }
    std::ostringstream command;
    command << std::setprecision(17) << "'" << program << "' '" << ballFile << "'";
    for (double beta : betas)
        command << ' ' << beta;
    FILE* pipe = popen(command.str().c_str(), "r");
    if (pipe != nullptr) {
        double beta = 0.0;
        std::size_t voids = 0;
        while (std::fscanf(pipe, "%lf %zu", &beta, &voids) == 2) {
            ReferenceVoids atBeta(voids);
            for (std::set<int>& ballsOfVoid : atBeta) {
                std::size_t count = 0;
                if (std::fscanf(pipe, "%zu", &count) != 1)
                    break;
                for (std::size_t k = 0; k < count; ++k) {
                    int ball = -1;
                    if (std::fscanf(pipe, "%d", &ball) == 1)
                        ballsOfVoid.insert(ball);
                }
            }
            result.push_back(atBeta);
        }
        pclose(pipe);
    }
    std::remove(ballFile.c_str());
    if (result.size() != betas.size())
        result.clear();
    return result;
}
