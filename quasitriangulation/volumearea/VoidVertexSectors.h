// The sectors by which a regular boundary vertex's grown ball meets one void: the parts inside the void's
// cells, less the parts under the void's faces.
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

// Over the exterior real cells at v that belong to the void: the sector over the opposite face's centres;
// an inverted cell subtracts it, or adds its complement in the ball when v has exactly two real cells
// that are interior or exterior. A sum below zero (cells whose sectors wind zero times around v's centre)
// gets the whole balls it lacks.
SectorMeasure computeVoidCellSectors(const CoreTier::BetaComplexView& view, CoreTier::QTVertexCore& vertex,
                                     const VoidSimplexes& simplexes);
// Over the real faces at v that bound the void: the sector over the ends of the face's edge off v and the
// face point, times the face's void multiplicity.
SectorMeasure computeVoidFaceSectors(const CoreTier::BetaComplexView& view, CoreTier::QTVertexCore& vertex,
                                     const FacePoints& facePoints, const VoidSimplexes& simplexes);

}  // namespace GeometryTier
}  // namespace Q
