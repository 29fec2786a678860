// Where to start the walk that locates a ball among the cells already built: a coarse grid over the
// balls' centres remembers, for each of its boxes, the cell of the last ball inserted there. Balls come
// in order of radius, so the ball inserted just before may lie across the molecule; a cell from the
// new ball's own box is a few steps from the one that locates it.
#pragma once

#include <vector>

#include "foundation/zq_Point3D.h"

namespace Q {
namespace CoreTier {
class VCellCore;
}  // namespace CoreTier

namespace GeometryTier {

class InsertedCellGrid {
public:
    // A grid of about BALLS_PER_BOX of the given centres per box over their bounding box.
    void cover(const std::vector<zq_Point3D>& centres);
    void remember(const zq_Point3D& centre, CoreTier::VCellCore* cell);
    // The cell remembered in the box of p; null when none is (or p lies outside the grid).
    CoreTier::VCellCore* cellNear(const zq_Point3D& p) const;

private:
    static constexpr double BALLS_PER_BOX = 4.0;
    // The box of p, or -1 outside the grid.
    long boxOf(const zq_Point3D& p) const;

    zq_Point3D m_minimum;
    double m_boxSize[3] = {0, 0, 0};
    long m_boxesPerSide = 0;
    std::vector<CoreTier::VCellCore*> m_cells;
};

}  // namespace GeometryTier
}  // namespace Q
