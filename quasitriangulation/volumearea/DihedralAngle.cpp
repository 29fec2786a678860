// Dihedral angles of cells at their edges.
#include "quasitriangulation/volumearea/DihedralAngle.h"

#include <cfloat>
#include <cstddef>

#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/volumearea/EdgeAxis.h"
#include "quasitriangulation/volumearea/SimplexSectors.h"

namespace Q {
namespace GeometryTier {

using CoreTier::QTFaceCore;

// A dihedral angle returned below stays between -2 pi and 2 pi, so this value cannot be mistaken
// for one and callers may test for it with an exact comparison.
const double NOT_AN_EDGE_OF_CELL = -DBL_MAX;

namespace {

const double TWO_PI = 6.283185307179586;

// 1 when the cell's tangent radius ends the first regular interval of the face's span, 0 when it starts
// it or matches neither end (exact comparisons; a span without a regular interval has the interval 0..0).
int regularIntervalEndFlag(const QTFaceCore& face, double tangentRadius)
{
    double lo = 0.0;
    double hi = 0.0;
    const CoreTier::BetaSpan& span = face.getBetaSpan();
    // State j holds between bounds[j] and bounds[j + 1], so the second condition keeps the read of
    // the upper bound in range. Only the first regular interval counts.
    for (std::size_t j = 0; j < span.states.size() && j + 1 < span.bounds.size(); ++j) {
        if (span.states[j] == CoreTier::BETA_REGULAR) {
            lo = span.bounds[j];
            hi = span.bounds[j + 1];
            break;
        }
    }
    // The lower end is tested first, so a radius of 0 against the 0..0 interval gives 0. For a
    // regular interval 1.2..3.5, a radius of 3.5 gives 1, while 1.2 and 2.0 give 0.
    if (tangentRadius == lo)
        return 0;
    return tangentRadius == hi ? 1 : 0;
}

}  // namespace

double computeDihedralAngle(const CoreTier::QTCellCore& cell, CoreTier::QTEdgeCore& edge)
{
    EdgeAxis axis;
    if (!makeEdgeAxis(edge, axis))
        return NOT_AN_EDGE_OF_CELL;
    return computeDihedralAngle(cell, edge, axis);
}

double computeDihedralAngle(const CoreTier::QTCellCore& cell, CoreTier::QTEdgeCore& edge, const EdgeAxis& axis)
{
    CoreTier::DFace* entering = nullptr;
    CoreTier::DFace* leaving = nullptr;
    // The angle needs exactly two faces of the cell at the edge, one to measure from and one to
    // measure to.
    if (cell.orderFacesAtEdge(&edge, entering, leaving) != 2)
        return NOT_AN_EDGE_OF_CELL;
    const auto* first = static_cast<const QTFaceCore*>(entering);
    const auto* second = static_cast<const QTFaceCore*>(leaving);
    zq_Point3D x1;
    zq_Point3D x2;
    if (!centreOfVertex(oppositeVertexOfFace(*first, &edge), x1) ||
        !centreOfVertex(oppositeVertexOfFace(*second, &edge), x2))
        return NOT_AN_EDGE_OF_CELL;
    // Projection along the axis drops each vertex's height on it, which leaves the turn about
    // axis.start from the entering face to the leaving one. Swapping the two faces would give the
    // rest of the full turn instead.
    double theta = axis.plane.angleAroundNormal(axis.plane.projectPoint(x1), axis.start, axis.plane.projectPoint(x2));
    if (isInvertedCell(cell)) {
        const double rho = cell.getTangentSphere().radius;
        // Differing flags take one whole turn off: an angle of 1.0 becomes about -5.283. The
        // direction stays the same, but a sum over cells shifts by 2 pi, which
        // computeExposedEdgeAngle can take out again.
        if (regularIntervalEndFlag(*first, rho) != regularIntervalEndFlag(*second, rho))
            theta = -(TWO_PI - theta);
    }
    return theta;
}

}  // namespace GeometryTier
}  // namespace Q
