// The unbounded part of the traced diagram: clipping the edges that run to infinity onto a box
// around the finite diagram, and the fallback box that encloses balls without any vertex.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "voronoi/edgetracing/EdgeClipping.h"
#include "voronoi/edgetracing/FallbackBox.h"

namespace Q {
namespace GeometryTier {

void ET_VoronoiDiagram3D::computeClipBox()
{
    Q::GeometryTier::computeClipBox(boundingBoxMin, boundingBoxMax, vertices, clipBoxMin, clipBoxMax);
    clipInfiniteEdges();
}

void ET_VoronoiDiagram3D::clipInfiniteEdges()
{
    Q::GeometryTier::clipInfiniteEdges(edges, clipBoxMin, clipBoxMax);
}

void ET_VoronoiDiagram3D::buildFallbackBox()
{
    Q::GeometryTier::buildFallbackBox(balls, cells, faces, loops, boundingBoxMin, boundingBoxMax);
}

} // namespace GeometryTier
} // namespace Q
