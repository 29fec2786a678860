// Benchmark (not a test): loads each molecule of data/ given on the command line, times the
// construction of its Voronoi diagram by edge tracing step by step, and reports the peak memory.
// Usage: norvan_bench [--voronota] file.pdb ...   (with --voronota, also times voronota on the same balls)
#include "molecule/Molecule.h"
#include "molecule/PDBReader.h"
#include "molecule/Residue.h"
#include "voronoi/BallSetVoronoiDiagramCore.h"
#include "voronoi/InputBall.h"

#include <sys/resource.h>
#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <list>
#include <string>
#include <vector>

using namespace Q::CoreTier;
using Q::GeometryTier::Molecule;

namespace {

const int waterResidueCode = 51;

double seconds(std::clock_t start)
{
    return (std::clock() - start) / (double)CLOCKS_PER_SEC;
}

double wallSeconds()
{
    timeval now;
    gettimeofday(&now, nullptr);
    return now.tv_sec + now.tv_usec * 1e-6;
}

// Peak resident memory of this process so far, in kilobytes.
long peakKilobytes()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::list<InputBall> ballsOf(const Molecule& molecule)
{
    std::list<InputBall> balls;
    const zq_dListNode<Q::GeometryTier::Atom>* node = molecule.atoms.first;
    for (int i = 0; i < molecule.atoms.size; ++i, node = node->next) {
        const Q::GeometryTier::Atom& atom = node->entity;
        if (atom.residue != nullptr && atom.residue->residueCode == waterResidueCode)
            continue;
        InputBall ball;
        ball.x = atom.ball.centre.x;
        ball.y = atom.ball.centre.y;
        ball.z = atom.ball.centre.z;
        ball.r = atom.ball.radius;
        ball.id = static_cast<int>(balls.size());
        balls.push_back(ball);
    }
    return balls;
}

// Wall-clock seconds of `voronota calculate-vertices` on the balls; negative when it cannot run.
double timeVoronota(const std::list<InputBall>& balls)
{
    const std::string input = "/tmp/norvan_bench_balls.txt";
    {
        std::ofstream out(input);
        out.precision(17);
        for (const InputBall& b : balls)
            out << b.x << " " << b.y << " " << b.z << " " << b.r << "\n";
    }
    const double start = wallSeconds();
    const int status = std::system(("voronota calculate-vertices < " + input + " > /dev/null 2>&1").c_str());
    const double elapsed = wallSeconds() - start;
    std::remove(input.c_str());
    return status == 0 ? elapsed : -1.0;
}

} // namespace

int main(int argc, char** argv)
{
    bool withVoronota = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--voronota")
            withVoronota = true;
        else
            files.push_back(argument);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: norvan_bench [--voronota] file.pdb ...\n");
        return 1;
    }
    std::printf("%-22s %7s %6s %9s %9s %9s %9s %9s %10s %9s\n", "molecule", "balls", "state", "load s",
                "trace s", "transfer", "sort s", "total s", "peak KB", "voronota");
    for (const std::string& file : files) {
        const long memoryBefore = peakKilobytes();
        std::clock_t start = std::clock();
        Molecule molecule;
        if (!readPDBModel(1, file, molecule)) {
            std::fprintf(stderr, "Error: could not read %s\n", file.c_str());
            continue;
        }
        const std::list<InputBall> balls = ballsOf(molecule);
        const double loadSeconds = seconds(start);

        BallSetVoronoiDiagramCore* core = new BallSetVoronoiDiagramCore();
        const int state = core->constructFromBalls(balls, BallSetVoronoiDiagramCore::BY_EDGE_TRACING);
        const std::vector<double>& steps = core->getStepTimes();
        const long peak = peakKilobytes();
        std::printf("%-22s %7zu %6d %9.2f %9.2f %9.2f %9.2f %9.2f %10ld", file.substr(file.rfind('/') + 1).c_str(),
                    balls.size(), state, loadSeconds, steps[BallSetVoronoiDiagramCore::STEP_EDGE_TRACING],
                    steps[BallSetVoronoiDiagramCore::STEP_TRANSFER], steps[BallSetVoronoiDiagramCore::STEP_SORT_GENERATORS],
                    steps[BallSetVoronoiDiagramCore::STEP_TOTAL], peak);
        core->release();
        if (withVoronota)
            std::printf(" %9.2f", timeVoronota(balls));
        std::printf("\n");
        if (peak <= memoryBefore)
            std::printf("%-22s (peak memory set by an earlier molecule; run one file per process)\n", "");
        std::fflush(stdout);
    }
    return 0;
}
