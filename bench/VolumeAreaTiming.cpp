// Benchmark part: volume and area against freesasa's default Lee-Richards.
#include "VolumeAreaTiming.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <string>

#include "foundation/OutputFile.h"
#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"
#include "quasitriangulation/volumearea/ModelVolumeArea.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

using namespace Q::CoreTier;
using Q::GeometryTier::VolumeAreaResult;

namespace {

// The computation is repeated and the shortest time kept, which lessens the effect of other load
// on the machine.
const int RUNS = 3;

// Reads "x y z r" lines, runs freesasa.calcCoord with its default parameters but the probe radius, and
// prints the seconds of that call and the total area.
const char* const FREESASA_SCRIPT =
    "import sys, time, freesasa\n"
    "coords = []\n"
    "radii = []\n"
    "for line in open(sys.argv[1]):\n"
    "    x, y, z, r = (float(v) for v in line.split())\n"
    "    coords += [x, y, z]\n"
    "    radii.append(r)\n"
    "params = freesasa.Parameters({'algorithm': freesasa.LeeRichards, 'probe-radius': float(sys.argv[2])})\n"
    "start = time.time()\n"
    "result = freesasa.calcCoord(coords, radii, params)\n"
    "print(time.time() - start, result.totalArea())\n";

// Writes the script and the balls to temporary files, runs Python on them and reads two numbers
// back. On a failure the timing keeps its negative seconds, which the caller prints as FAILED.
void timeFreesasa(const QuasiTriangulationCore& qt, double probe, VolumeAreaTiming& timing)
{
    const std::string stem = "/tmp/norvan_bench_freesasa." + std::to_string(getpid());
    const auto writeBalls = [&](std::ostream& balls) {
        balls.precision(17);
        for (const QTVertexCore* vertex : qt.getBetaSortedVertices()) {
            // A vertex for which no ball is returned has no line in the file, so freesasa sees
            // only real balls.
            const Sphere* ball = ballOfVertex(vertex);
            if (ball != nullptr)
                balls << ball->centre.x << " " << ball->centre.y << " " << ball->centre.z << " " << ball->radius << "\n";
        }
    };
    std::string reason;
    if (!writeOutputFile(stem + ".py", [](std::ostream& script) { script << FREESASA_SCRIPT; }, reason))
        return;
    // The script is already on disk at this point, so it has to be removed before giving up.
    if (!writeOutputFile(stem + ".txt", writeBalls, reason)) {
        std::remove((stem + ".py").c_str());
        return;
    }
    // The probe is passed as text with six decimals, 1.4 as 1.400000; error messages of Python are
    // dropped.
    const std::string command = "/usr/bin/python3 " + stem + ".py " + stem + ".txt " + std::to_string(probe) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe != nullptr) {
        double seconds = 0.0;
        double area = 0.0;
        // Both numbers have to be read before either is stored, so a script that stopped early
        // leaves no half result.
        if (std::fscanf(pipe, "%lf %lf", &seconds, &area) == 2) {
            timing.freesasaSeconds = seconds;
            timing.freesasaArea = area;
        }
        pclose(pipe);
    }
    std::remove((stem + ".py").c_str());
    std::remove((stem + ".txt").c_str());
}

}  // namespace

VolumeAreaTiming timeVolumeArea(QuasiTriangulationCore& qt, double probe, bool withFreesasa)
{
    VolumeAreaTiming timing;
    // Built once and outside the clock, so the time is that of the volume and area alone.
    const BetaComplexView view(&qt, probe);
    for (int run = 0; run < RUNS; ++run) {
        VolumeAreaResult work;
        VolumeAreaResult* result = nullptr;
        const std::clock_t start = std::clock();
        Q::GeometryTier::computeVolumeAndArea(work, result, &view);
        const double seconds = (std::clock() - start) / (double)CLOCKS_PER_SEC;
        // The first run sets the time outright, because the starting value of 0 would win every
        // comparison: runs of 0.30, 0.25 and 0.28 s give 0.25.
        timing.seconds = run == 0 ? seconds : std::min(timing.seconds, seconds);
        // Without a result the volume and area are left as they were and no further run is made.
        if (result == nullptr)
            break;
        timing.volume = result->getVolume();
        timing.area = result->getArea();
        result->release();
    }
    if (withFreesasa)
        timeFreesasa(qt, probe, timing);
    return timing;
}
