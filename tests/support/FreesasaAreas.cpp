// Test helper: freesasa's Lee-Richards areas through its Python module.
#include "support/FreesasaAreas.h"

#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/ReferenceTools.h"

namespace {

const char* const PYTHON = "/usr/bin/python3";

std::string scriptPath()
{
    return std::string(NORVAN_TEST_DATA_DIR) + "/../tests/reference/freesasa_lee_richards.py";
}

}  // namespace

std::vector<double> freesasaLeeRichardsAreas(const std::vector<Sphere>& balls, double probe, int slices)
{
    std::vector<double> areas;
    const std::string ballFile = writeReferenceToolBalls("freesasa_balls.txt", balls);
    if (ballFile.empty())
        return areas;
    std::ostringstream command;
    // Seventeen significant digits let the probe radius be read back as exactly the same double.
    command << std::setprecision(17) << PYTHON << " '" << scriptPath() << "' '" << ballFile << "' " << probe << ' '
            << slices;
    FILE* pipe = popen(command.str().c_str(), "r");
    if (pipe != nullptr) {
        double area = 0.0;
        // Reading stops at the end of the output or at the first text that is not a number.
        while (std::fscanf(pipe, "%lf", &area) == 1)
            areas.push_back(area);
        pclose(pipe);
    }
    std::remove(ballFile.c_str());
    // The number of areas decides whether the run succeeded: with 10 balls and only 7 areas read,
    // the result is empty rather than matched to the wrong balls.
    if (areas.size() != balls.size())
        areas.clear();
    return areas;
}
