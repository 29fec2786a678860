// A face of the traced Voronoi diagram: the lookup of its outer boundary loop.
// The loop list is walked node by node so that no caller's cursor pass is disturbed.
#include "voronoi/edgetracing/VDFace.h"

#include "voronoi/edgetracing/VDLoop.h"

namespace Q {
namespace GeometryTier {

VDLoop* VDFace::getOuterLoop() const
{
    const zq_dListNode<VDLoop*>* node = loops.first;
    for (int i = 0; i < loops.size; ++i, node = node->next)
        if (node->entity->outer)
            return node->entity;
    return nullptr;
}

} // namespace GeometryTier
} // namespace Q
