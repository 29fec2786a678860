// Walks over the ring of a loop, each bounded by the loop's count of partial edges.
#include "voronoi/edgetracing/LoopWalk.h"

namespace Q {
namespace GeometryTier {

bool reachesInfinity(const VDLoop& loop)
{
    const VDPartialEdge* p = loop.firstPartialEdge;
    for (int k = 0; k < loop.count && p != nullptr; ++k, p = p->loopNext)
        if (runsToInfinity(p->edge))
            return true;
    return false;
}

VDPartialEdge* entryFromInfinity(const VDLoop& loop)
{
    VDPartialEdge* p = loop.firstPartialEdge;
    for (int k = 0; k < loop.count && p != nullptr && p->loopPrev != nullptr; ++k, p = p->loopNext)
        if (isAtInfinity(tailOf(p)) && isAtInfinity(headOf(p->loopPrev)))
            return p;
    return nullptr;
}

} // namespace GeometryTier
} // namespace Q
