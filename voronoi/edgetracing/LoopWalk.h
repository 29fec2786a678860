// Walking the ring of a loop of the traced diagram: the vertices a partial edge runs between in the
// loop's sense, and where the ring runs out to infinity and comes back from it.
#pragma once

#include "voronoi/edgetracing/VDEdge.h"
#include "voronoi/edgetracing/VDLoop.h"
#include "voronoi/edgetracing/VDPartialEdge.h"
#include "voronoi/edgetracing/VDVertex.h"

namespace Q {
namespace GeometryTier {

inline bool isAtInfinity(const VDVertex* vertex)
{
    return vertex != nullptr && vertex->atInfinity == 1;
}

// Head: the vertex the loop reaches at the end of the partial edge; tail: the other one.
inline VDVertex* headOf(const VDPartialEdge* p)
{
    return p->orientation == 1 ? p->edge->end : p->edge->start;
}

inline VDVertex* tailOf(const VDPartialEdge* p)
{
    return p->orientation == 1 ? p->edge->start : p->edge->end;
}

// A finite edge with an end at infinity (an edge at infinity lies there as a whole).
inline bool runsToInfinity(const VDEdge* edge)
{
    return edge->atInfinity == 0 && (isAtInfinity(edge->start) || isAtInfinity(edge->end));
}

// True when some partial edge of the loop lies on an edge that runs to infinity.
bool reachesInfinity(const VDLoop& loop);

// The partial edge at which an ordered loop comes back from infinity: its tail and the head of the one
// before it are at infinity. Null when there is none or the ring is broken before it.
VDPartialEdge* entryFromInfinity(const VDLoop& loop);

} // namespace GeometryTier
} // namespace Q
