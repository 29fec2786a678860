// The grid of start cells for locating balls during incremental insertion.
#include "voronoi/incremental/InsertedCellGrid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// Divides the bounding box of a set of centres into equal boxes and keeps one cell pointer for
// each. cover must run first, since boxOf answers -1 while the table is empty and remember then
// stores nothing. Storing and looking up both go through boxOf, so they agree on the box, and a
// later cell replaces the earlier one there.
double coordinate(const zq_Point3D& p, int axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }

// Boxes per side at most (a bound on the grid's memory whatever the number of balls).
const long MAXIMUM_BOXES_PER_SIDE = 256;

}  // namespace

void InsertedCellGrid::cover(const std::vector<zq_Point3D>& centres)
{
    double low[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
    double high[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (const zq_Point3D& centre : centres) {
        for (int axis = 0; axis < 3; ++axis) {
            const double value = coordinate(centre, axis);
            if (std::isfinite(value)) {
                low[axis] = std::min(low[axis], value);
                high[axis] = std::max(high[axis], value);
            }
        }
    }
    const double perSide = std::cbrt(static_cast<double>(centres.size()) / BALLS_PER_BOX);
    // Truncated, then held to at least 1, so few or no centres still give one box: 1000 centres
    // make 250 boxes wanted, a cube root near 6.3, and 6 per side.
    m_boxesPerSide = std::max(1L, std::min(MAXIMUM_BOXES_PER_SIDE, static_cast<long>(perSide)));
    for (int axis = 0; axis < 3; ++axis) {
        // False when the centres agree on this axis, none is finite there, or the difference
        // overflows; the size 0 then makes boxOf use index 0.
        const bool spread = low[axis] < high[axis] && std::isfinite(high[axis] - low[axis]);
        m_boxSize[axis] = spread ? (high[axis] - low[axis]) / m_boxesPerSide : 0.0;
    }
    m_minimum = zq_Point3D(low[0], low[1], low[2]);
    m_cells.assign(static_cast<std::size_t>(m_boxesPerSide * m_boxesPerSide * m_boxesPerSide), nullptr);
}

long InsertedCellGrid::boxOf(const zq_Point3D& p) const
{
    if (m_cells.empty()) {
        return -1;
    }
    long box = 0;
    for (int axis = 0; axis < 3; ++axis) {
        long index = 0;
        if (m_boxSize[axis] > 0.0) {
            const double steps = (coordinate(p, axis) - coordinate(m_minimum, axis)) / m_boxSize[axis];
            // Written as a negation so that a NaN is refused too. With 6 boxes, steps of 6.0 (the
            // largest centre) is clamped to index 5, and 7.0 is outside.
            if (!(steps >= 0.0 && steps < static_cast<double>(m_boxesPerSide) + 1.0)) {
                return -1;
            }
            index = std::min(m_boxesPerSide - 1, static_cast<long>(steps));
        }
        box = box * m_boxesPerSide + index;
    }
    return box;
}

void InsertedCellGrid::remember(const zq_Point3D& centre, CoreTier::VCellCore* cell)
{
    const long box = boxOf(centre);
    if (box >= 0) {
        m_cells[static_cast<std::size_t>(box)] = cell;
    }
}

CoreTier::VCellCore* InsertedCellGrid::cellNear(const zq_Point3D& p) const
{
    const long box = boxOf(p);
    return box >= 0 ? m_cells[static_cast<std::size_t>(box)] : nullptr;
}

}  // namespace GeometryTier
}  // namespace Q
