// The dihedral angle of a quasi-triangulation cell at one of its edges, measured about the edge's axis
// from the face through which the ring walk enters the cell to the face through which it leaves.
#pragma once

namespace Q {
namespace CoreTier {
class QTCellCore;
class QTEdgeCore;
}  // namespace CoreTier

namespace GeometryTier {

struct EdgeAxis;

// Returned for an edge that is not an edge of the cell (or a cell or edge without the balls to measure
// it); callers never add it to an angle sum.
extern const double NOT_AN_EDGE_OF_CELL;

// In [0, 2 pi) for an ordinary cell. For an inverted cell (negative signed volume, see isInvertedCell)
// whose two faces at the edge turn regular at different ends of their regular intervals relative to the
// cell's tangent radius, the angle becomes -(2 pi - angle).
double computeDihedralAngle(const CoreTier::QTCellCore& cell, CoreTier::QTEdgeCore& edge);
// The same with the edge's axis already made.
double computeDihedralAngle(const CoreTier::QTCellCore& cell, CoreTier::QTEdgeCore& edge, const EdgeAxis& axis);

}  // namespace GeometryTier
}  // namespace Q
