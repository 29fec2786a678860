// Volume and boundary area of the Lee-Richards model at a probe radius beta (the union of the atom balls
// grown by beta), with the area that belongs to each atom, from the beta-complex without sampling: the
// interior cells' tetrahedra plus closed-form terms on the boundary faces, edges and vertices.
#pragma once

namespace Q {
namespace CoreTier {
struct BetaComplexView;
}  // namespace CoreTier

namespace GeometryTier {

class VolumeAreaResult;

// Fills the working record (emptied first) with the volume, the area and the per-vertex areas at the
// view's beta, and gives the handle a new counted copy of it (count 1; a result the handle held before is
// released). Returns the handle. A null view, or one without a core or with a beta that is not finite,
// gives empty measures. When a measure comes out negative (the total volume or area, or an atom's area) or
// not finite, the quasi-triangulation does not decompose the union: the reason goes to stderr, the handle
// is released and set to null, and null is returned.
VolumeAreaResult* computeVolumeAndArea(VolumeAreaResult& work, VolumeAreaResult*& result,
                                       const CoreTier::BetaComplexView* view);

}  // namespace GeometryTier
}  // namespace Q
