// Volume and boundary area of one void (the empty space that the grown balls enclose) at a probe radius
// beta, with the area that belongs to each atom around it: the decomposition of the whole model restricted
// to the void's cells, with the corrections taken the other way.
#pragma once

namespace Q {
namespace CoreTier {
struct BetaComplexView;
}  // namespace CoreTier

namespace GeometryTier {

class SubVoronoiDiagram;
class VolumeAreaResult;

// As computeVolumeAndArea, for the void whose part of the Voronoi diagram is given. A void without a real
// quasi-triangulation cell gives empty measures. An atom whose grown ball touches no other one (an ion in
// a cavity) takes its whole ball from the void's volume and gives its whole sphere to the void's area and
// to its own. A measure (volume, area, an atom's area) below zero by no more than the rounding of its
// terms is handed out as zero; one below that, or one that is not finite, means that the decomposition
// failed: the reason goes to stderr, the handle is released and set to null, and null is returned.
VolumeAreaResult* computeVoidVolumeAndArea(VolumeAreaResult& work, VolumeAreaResult*& result,
                                           const CoreTier::BetaComplexView* view, const SubVoronoiDiagram& voidPart);

}  // namespace GeometryTier
}  // namespace Q
