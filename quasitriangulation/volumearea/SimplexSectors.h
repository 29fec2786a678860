// The two kinds of sector a boundary vertex's grown ball is measured by: over the face of a cell opposite
// the vertex (the cone of the cell at the vertex), and over the edge of a face off the vertex and the
// face's point (the cone under the face).
#pragma once

#include "quasitriangulation/volumearea/SphericalSector.h"

namespace Q {
namespace CoreTier {
class QTCellCore;
class QTFaceCore;
class QTVertexCore;
}  // namespace CoreTier

namespace GeometryTier {

// The sector of the grown ball over the centres of the cell's other three vertices. False when the cell
// does not hold the vertex or one of the others is not real.
bool computeCellSector(const Sphere& grown, const CoreTier::QTCellCore& cell, const CoreTier::QTVertexCore* vertex,
                       SectorMeasure& out);
// The sector of the grown ball over the ends of the face's edge off the vertex and the face point. False
// when the face has no such edge or its ends are not real.
bool computeFaceSector(const Sphere& grown, const CoreTier::QTFaceCore& face, const CoreTier::QTVertexCore* vertex,
                       const zq_Point3D& facePoint, SectorMeasure& out);

// A cell whose signed volume is negative is inverted: its sector counts against the vertex. The sign alone
// decides, without a margin: the cells of balls in one plane are slivers whose volumes have the sign of the
// perturbation of the centres, and pairs of them on the same four balls, one on each side of the plane,
// cover each other's angles and sectors only when each counts with its own sign. The beta-spans tell a
// folded cell apart from a flat one instead (ringHasFoldedCell, betacomplex/BetaSpanComputation.cpp).
bool isInvertedCell(const CoreTier::QTCellCore& cell);
bool isInvertedCellVolume(double signedVolume);

}  // namespace GeometryTier
}  // namespace Q
