// The clearance of a channel's sample spheres from the balls, looked up in a grid of the balls.
#include "channels/finder/ChannelClearance.h"

#include <algorithm>
#include <cmath>
#include <list>

#include "channels/collectors/VoronoiEntityCollectors.h"
#include "channels/viewer/ChannelLinkSamples.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

namespace Q {
namespace GeometryTier {

namespace {

// Cells per axis at most: a set spread far wider than its balls gets coarser cells instead of more.
const double maxCellsPerAxis = 64.0;

}  // namespace

// Builds the grid in two passes: the first keeps the finite balls and finds the box of their
// centres and the largest radius, the second files each ball under the cell of its centre. The
// cell size needs the first pass complete.
BallClearance::BallClearance(const CoreTier::BallSetVoronoiDiagramCore& diagram, double probe) : m_probe(probe)
{
    std::list<CoreTier::BallGeneratorCore*> generators;
    getBallGenerators(diagram, generators);
    zq_Point3D low(0.0, 0.0, 0.0);
    zq_Point3D high(0.0, 0.0, 0.0);
    double largestRadius = 0.0;
    for (const CoreTier::BallGeneratorCore* generator : generators) {
        const Sphere& ball = generator->getBall();
        if (!isFinite(ball))
            continue;
        // The first ball kept sets both corners; otherwise the zero start values would stretch the
        // box to the coordinate origin.
        if (m_balls.empty()) {
            low = ball.centre;
            high = ball.centre;
        }
        low = zq_Point3D(std::min(low.x, ball.centre.x), std::min(low.y, ball.centre.y), std::min(low.z, ball.centre.z));
        high = zq_Point3D(std::max(high.x, ball.centre.x), std::max(high.y, ball.centre.y),
                          std::max(high.z, ball.centre.z));
        largestRadius = std::max(largestRadius, ball.radius);
        m_balls.push_back(ball);
    }
    if (m_balls.empty())
        return;
    const double extent = std::max(high.x - low.x, std::max(high.y - low.y, high.z - low.z));
    // At least the largest radius plus the probe, so that isClear need only visit adjacent cells.
    // With radius 2, probe 1.5 and extent 40 this is max(3.5, 0.625, 1) = 3.5.
    m_cellSize = std::max({largestRadius + probe, extent / maxCellsPerAxis, 1.0});
    m_origin = low;
    const double spans[3] = {high.x - low.x, high.y - low.y, high.z - low.z};
    // The added cell takes centres on the upper face of the box: a span of 7 with cells of 3.5
    // reaches index 2 and so needs 3 cells. It also gives a flat axis one cell.
    for (int axis = 0; axis < 3; ++axis)
        m_counts[axis] = static_cast<long long>(std::floor(spans[axis] / m_cellSize)) + 1;
    m_cells.resize(static_cast<std::size_t>(m_counts[0] * m_counts[1] * m_counts[2]));
    for (std::size_t i = 0; i < m_balls.size(); ++i) {
        long long cell[3];
        if (cellOf(m_balls[i].centre, cell))
            m_cells[cellIndex(cell[0], cell[1], cell[2])].push_back(static_cast<int>(i));
    }
}

bool BallClearance::cellOf(const zq_Point3D& p, long long cell[3]) const
{
    const double offsets[3] = {p.x - m_origin.x, p.y - m_origin.y, p.z - m_origin.z};
    for (int axis = 0; axis < 3; ++axis) {
        const double index = std::floor(offsets[axis] / m_cellSize);
        // Written as a negation so that NaN is refused too, and tested before the conversion,
        // which is undefined for values outside the integer's range.
        if (!(index >= 0.0 && index < static_cast<double>(m_counts[axis])))
            return false;
        cell[axis] = static_cast<long long>(index);
    }
    return true;
}

bool BallClearance::isClear(const zq_Point3D& p) const
{
    if (!isFinite(p))
        return false;
    if (m_balls.empty())
        return true;
    // A ball within the probe radius of p has its centre within one cell of p's cell, or of the cell p
    // would have beyond the grid's edge.
    const double offsets[3] = {p.x - m_origin.x, p.y - m_origin.y, p.z - m_origin.z};
    long long from[3], to[3];
    for (int axis = 0; axis < 3; ++axis) {
        const double index = std::floor(offsets[axis] / m_cellSize);
        // Index -1 or m_counts still touches the border cells. Further out, p is more than a cell
        // size from all centres, so no ball can be too near.
        if (index < -1.0 || index > static_cast<double>(m_counts[axis]))
            return true;
        from[axis] = std::max(0LL, static_cast<long long>(index) - 1);
        to[axis] = std::min(m_counts[axis] - 1, static_cast<long long>(index) + 1);
    }
    for (long long z = from[2]; z <= to[2]; ++z)
        for (long long y = from[1]; y <= to[1]; ++y)
            for (long long x = from[0]; x <= to[0]; ++x)
                for (int i : m_cells[cellIndex(x, y, z)]) {
                    const Sphere& ball = m_balls[static_cast<std::size_t>(i)];
                    // With radius 1.7 and probe 1.4, a centre distance of 3.0999 gives 1.3999,
                    // below 1.39999, and is refused; 3.1 passes.
                    if (p.distance(ball.centre) - ball.radius < m_probe - channelClearanceTolerance)
                        return false;
                }
    return true;
}

// Tests only the centres of the samples, not their radii, and stops at the first that fails. A
// graph without links is clear.
bool BallClearance::isClear(const ChannelGraph& graph) const
{
    for (const ChannelLink* link : graph.getLinks()) {
        std::vector<Sphere> samples;
        sampleVoronoiEdge(*link, samples);
        for (const Sphere& sample : samples)
            if (!isClear(sample.centre))
                return false;
    }
    return true;
}

}  // namespace GeometryTier
}  // namespace Q
