// A cell of the traced Voronoi diagram: lookups over its face list.
// The face list is walked node by node so that no caller's cursor pass is disturbed.
#include "voronoi/edgetracing/VDCell.h"

#include "voronoi/edgetracing/BallGenerator.h"
#include "voronoi/edgetracing/VDFace.h"

namespace Q {
namespace GeometryTier {

bool VDCell::isReal() const
{
    return id >= lowestRealBallIndex;
}

VDFace* VDCell::findFaceWith(const VDCell* other) const
{
    const zq_dListNode<VDFace*>* node = faces.first;
    for (int i = 0; i < faces.size; ++i, node = node->next) {
        VDFace* face = node->entity;
        if ((face->firstCell == this && face->secondCell == other) ||
            (face->firstCell == other && face->secondCell == this))
            return face;
    }
    return nullptr;
}

} // namespace GeometryTier
} // namespace Q
