// Whether a channel keeps a probe clear of the atoms: every sphere that the viewer draws along its links
// must have its centre at least the probe radius from every ball's surface. The channel graph follows the
// quasi-triangulation; this check looks at the balls themselves, so that a channel that a nearly
// degenerate diagram puts through atoms is refused instead of reported.
#pragma once

#include <vector>

#include "channels/graph/ChannelGraph.h"
#include "foundation/Sphere.h"

namespace Q {
namespace CoreTier {
class BallSetVoronoiDiagramCore;
}

namespace GeometryTier {

// A sample centre may come this much closer than the probe radius to a ball's surface: ten times the
// perturbation of the centres on which the diagram was traced.
const double channelClearanceTolerance = 1e-5;

// The balls of a diagram in a uniform grid whose cells are as wide as the largest ball plus the probe.
class BallClearance {
public:
    BallClearance(const CoreTier::BallSetVoronoiDiagramCore& diagram, double probe);
    // False when some ball's surface lies nearer to p than the probe radius (less the tolerance).
    bool isClear(const zq_Point3D& p) const;
    // Whether every sample sphere of every link of the graph is clear.
    bool isClear(const ChannelGraph& graph) const;

private:
    bool cellOf(const zq_Point3D& p, long long cell[3]) const;
    // The position in m_cells of the cell of the given indices (each within the grid).
    std::size_t cellIndex(long long x, long long y, long long z) const
    {
        return static_cast<std::size_t>((z * m_counts[1] + y) * m_counts[0] + x);
    }

    std::vector<Sphere> m_balls;
    double m_probe;
    double m_cellSize = 1.0;
    zq_Point3D m_origin;
    long long m_counts[3] = {0, 0, 0};
    // Ball indices per cell, x fastest.
    std::vector<std::vector<int>> m_cells;
};

}  // namespace GeometryTier
}  // namespace Q
