// The face points of one computation: for each face of the beta-complex boundary, one of the two points
// where the grown balls of its three vertices meet (they are mirror images in the plane of the centres,
// and every measure taken from them is the same for either). Faces are looked up by identity; a face
// without a point is never given one by a lookup.
#pragma once

#include <list>

#include "foundation/zq_Point3D.h"
#include "quasitriangulation/volumearea/PointerTable.h"

namespace Q {
namespace CoreTier {
struct BetaComplexView;
class QTFaceCore;
}  // namespace CoreTier

namespace GeometryTier {

class FacePoints {
public:
    // Computes and stores the point of each face. A face whose three grown spheres have no common point
    // (collinear centres, or balls that no longer meet) gets none.
    void collect(const CoreTier::BetaComplexView& view, const std::list<CoreTier::QTFaceCore*>& faces);
    // Null when the face has no point.
    const zq_Point3D* find(const CoreTier::QTFaceCore* face) const;

private:
    PointerTable<CoreTier::QTFaceCore, zq_Point3D> m_points;
};

}  // namespace GeometryTier
}  // namespace Q
