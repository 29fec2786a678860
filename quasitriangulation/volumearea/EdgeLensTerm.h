// The part of a boundary edge that the volume and area decompositions take off (the whole model) or add
// back (a void): the wedge of the lens of its two grown balls and the wedges of their two caps over the
// edge's angle; each cap also leaves the area of its own vertex.
#pragma once

namespace Q {
namespace CoreTier {
class QTEdgeCore;
}  // namespace CoreTier

namespace GeometryTier {

class CompensatedSum;
class VolumeAreaResult;

// Adds the lens wedge to volume and both cap wedges to area, and takes each cap wedge off its vertex's
// area in work. False (nothing added) when an end is not a real vertex.
bool addEdgeLensTerm(const CoreTier::QTEdgeCore& edge, double beta, double angle, CompensatedSum& volume,
                     CompensatedSum& area, VolumeAreaResult& work);

}  // namespace GeometryTier
}  // namespace Q
