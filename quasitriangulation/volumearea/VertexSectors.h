// The sectors that a regular boundary vertex's grown ball loses to the cells and boundary faces around
// it: in the whole model the parts inside interior cells and under boundary faces, in a void the parts
// inside the void's cells and under its faces.
#pragma once

#include "quasitriangulation/volumearea/SphericalSector.h"

namespace Q {
namespace CoreTier {
struct BetaComplexView;
class QTVertexCore;
}  // namespace CoreTier

namespace GeometryTier {

class FacePoints;
struct VoidSimplexes;

// Over the interior real cells at v: the sector over the centres of the cell's face opposite v, with
// sign -1 for an inverted cell.
SectorMeasure computeInteriorCellSectors(const CoreTier::BetaComplexView& view, CoreTier::QTVertexCore& vertex);
// Over the boundary real faces at v: the sector over the ends of the face's edge off v and the face
// point, times the face's multiplicity.
SectorMeasure computeFaceSectors(const CoreTier::BetaComplexView& view, CoreTier::QTVertexCore& vertex,
                                 const FacePoints& facePoints);

// Over the exterior real cells at v that belong to the void: the sector over the opposite face's centres;
// an inverted cell subtracts it, or adds its complement in the ball when v has exactly two real cells
// that are interior or exterior.
SectorMeasure computeVoidCellSectors(const CoreTier::BetaComplexView& view, CoreTier::QTVertexCore& vertex,
                                     const VoidSimplexes& simplexes);
// Over the real faces at v that bound the void: as computeFaceSectors with the void multiplicity.
SectorMeasure computeVoidFaceSectors(const CoreTier::BetaComplexView& view, CoreTier::QTVertexCore& vertex,
                                     const FacePoints& facePoints, const VoidSimplexes& simplexes);

}  // namespace GeometryTier
}  // namespace Q
