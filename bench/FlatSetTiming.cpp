// Benchmark part: timing of edge tracing on graphene-like sheets and simple cubic lattices.
#include "FlatSetTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <list>
#include <vector>

#include "foundation/ElapsedSeconds.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/cores/InputBall.h"

using Q::CoreTier::BallSetVoronoiDiagramCore;
using Q::CoreTier::InputBall;

namespace {

// Carbon atoms: the radius of the element table, graphene's bond length and a simple cubic lattice whose
// nearest neighbours overlap.
const double carbonRadius = 1.7;
const double grapheneBond = 1.42;
const double cubicSpacing = 3.0;
// The goals: time per atom within this many times the protein's, growth of the time at most n to this power.
const double perAtomGoal = 3.0;
const double growthGoal = 1.2;

// Sheet cells a side (four atoms each) and lattice cells a side (one atom each): about 1,000, 2,000,
// 4,000, 8,000 and 20,000 atoms.
const int sheetCellsASide[] = {16, 23, 32, 45, 71};
const int latticeCellsASide[] = {10, 13, 16, 20, 27};

InputBall carbonAt(double x, double y, double z, int id)
{
    InputBall ball;
    ball.x = x;
    ball.y = y;
    ball.z = z;
    ball.r = carbonRadius;
    ball.id = id;
    return ball;
}

// cells x cells rectangular cells of a graphene sheet in the plane z = 0, four atoms to a cell.
std::list<InputBall> grapheneSheet(int cells)
{
    const double width = std::sqrt(3.0) * grapheneBond;
    const double height = 3.0 * grapheneBond;
    const double cellPoints[4][2] = {
        {0.0, 0.0}, {width / 2, grapheneBond / 2}, {width / 2, 1.5 * grapheneBond}, {0.0, 2.0 * grapheneBond}};
    std::list<InputBall> balls;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            for (const auto& point : cellPoints)
                balls.push_back(carbonAt(i * width + point[0], j * height + point[1], 0.0,
                                         static_cast<int>(balls.size()) + 1));
    return balls;
}

std::list<InputBall> simpleCubicLattice(int cells)
{
    std::list<InputBall> balls;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            for (int k = 0; k < cells; ++k)
                balls.push_back(carbonAt(i * cubicSpacing, j * cubicSpacing, k * cubicSpacing,
                                         static_cast<int>(balls.size()) + 1));
    return balls;
}

struct FlatSetRow {
    std::size_t balls = 0;
    int state = 0;
    double traceSeconds = 0.0;
};

FlatSetRow timeTracing(const std::list<InputBall>& balls)
{
    FlatSetRow row;
    row.balls = balls.size();
    BallSetVoronoiDiagramCore* vd = new BallSetVoronoiDiagramCore();
    row.state = vd->constructFromBalls(balls, BallSetVoronoiDiagramCore::BY_EDGE_TRACING);
    row.traceSeconds = vd->getStepTimes()[BallSetVoronoiDiagramCore::STEP_EDGE_TRACING];
    vd->release();
    return row;
}

double growthExponent(const FlatSetRow& from, const FlatSetRow& to)
{
    return std::log(to.traceSeconds / from.traceSeconds) / std::log((double)to.balls / from.balls);
}

double milliseconds(double seconds, std::size_t balls) { return 1000.0 * seconds / (balls > 0 ? balls : 1); }

// The rows of one kind, each printed as soon as it is timed, and the kind's goal line.
template <class Builder>
void printKind(const char* kind, const int* cellsASide, std::size_t sizes, std::size_t maxAtoms,
               const ProteinTracing& protein, Builder build)
{
    const double proteinPerAtom = milliseconds(protein.traceSeconds, protein.balls);
    std::vector<FlatSetRow> rows;
    double worstRatio = 0.0;
    for (std::size_t i = 0; i < sizes; ++i) {
        const std::list<InputBall> balls = build(cellsASide[i]);
        if (balls.size() > maxAtoms)
            break;
        rows.push_back(timeTracing(balls));
        const FlatSetRow& row = rows.back();
        const double perAtom = milliseconds(row.traceSeconds, row.balls);
        std::printf("%-14s %6zu %3d %8.2f %8.3f", kind, row.balls, row.state, row.traceSeconds, perAtom);
        if (protein.balls > 0 && proteinPerAtom > 0.0) {
            worstRatio = std::max(worstRatio, perAtom / proteinPerAtom);
            std::printf(" %8.2f", perAtom / proteinPerAtom);
        } else {
            std::printf(" %8s", "-");
        }
        if (rows.size() > 1 && row.traceSeconds > 0.0 && rows[rows.size() - 2].traceSeconds > 0.0)
            std::printf(" %7.2f", growthExponent(rows[rows.size() - 2], row));
        std::printf("\n");
        std::fflush(stdout);
    }
    if (rows.size() < 2)
        return;
    const double growth = growthExponent(rows.front(), rows.back());
    std::printf("goal on %s: growth from %zu to %zu atoms %s n^%.1f: n^%.2f", kind, rows.front().balls,
                rows.back().balls, growth <= growthGoal ? "at most" : "NOT at most", growthGoal, growth);
    if (protein.balls > 0 && proteinPerAtom > 0.0)
        std::printf("; time per atom %s %.0f times %s's: at most %.2f times", worstRatio <= perAtomGoal ? "within" : "NOT within",
                    perAtomGoal, protein.name.c_str(), worstRatio);
    std::printf("\n");
}

} // namespace

void printFlatSetRows(std::size_t maxAtoms, const ProteinTracing& protein)
{
    std::printf("%-14s %6s %3s %8s %8s %8s %7s\n", "flat set", "balls", "st", "trace", "ms/atom", "/protein",
                "growth");
    const std::size_t sizes = sizeof(sheetCellsASide) / sizeof(sheetCellsASide[0]);
    printKind("graphene sheet", sheetCellsASide, sizes, maxAtoms, protein, grapheneSheet);
    printKind("simple cubic", latticeCellsASide, sizes, maxAtoms, protein, simpleCubicLattice);
    std::printf("columns: trace = processor seconds of edge tracing (carbon atoms, radius %.1f; sheet bonds %.2f, "
                "lattice spacing %.1f); ms/atom = its milliseconds per atom; /protein = that against %s; growth = "
                "exponent of the time against the previous size\n",
                carbonRadius, grapheneBond, cubicSpacing, protein.balls > 0 ? protein.name.c_str() : "no protein");
}
