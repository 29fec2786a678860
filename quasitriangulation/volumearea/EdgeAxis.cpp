// Edge frames and opposite vertices.
#include "quasitriangulation/volumearea/EdgeAxis.h"

#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"

namespace Q {
namespace GeometryTier {

// On false, out keeps its old value.
bool centreOfVertex(const CoreTier::QTVertexCore* vertex, zq_Point3D& out)
{
    const Sphere* ball = CoreTier::ballOfVertex(vertex);
    if (ball == nullptr)
        return false;
    out = ball->centre;
    return true;
}

// On false, axis.start may already be overwritten while the plane is untouched, so the axis must
// not be used.
bool makeEdgeAxis(const CoreTier::QTEdgeCore& edge, EdgeAxis& axis)
{
    zq_Point3D end;
    if (!centreOfVertex(edge.getStartVertexCore(), axis.start) || !centreOfVertex(edge.getEndVertexCore(), end))
        return false;
    const zq_Point3D direction = end - axis.start;
    const double length = direction.magnitude();
    // Guards the division below; written this way, it also turns away a NaN length.
    if (!(length > 0.0))
        return false;
    const zq_Point3D normal = direction / length;
    axis.plane.a = normal.x;
    axis.plane.b = normal.y;
    axis.plane.c = normal.z;
    // Points p of the plane satisfy normal · p = d. With start (1, 2, 3) and end (1, 2, 7) the
    // normal is (0, 0, 1) and d is 3.
    axis.plane.d = dotProduct(normal, axis.start);
    return true;
}

CoreTier::QTVertexCore* oppositeVertexOfFace(const CoreTier::QTFaceCore& face, const CoreTier::QTEdgeCore* edge)
{
    const int slot = face.findEdgeSlot(edge);
    if (slot < 0)
        return nullptr;
    // The edge in slot k ends at the head of that slot, so the next head is the vertex off the
    // edge. The remainder wraps slot 2 round to slot 0.
    return static_cast<CoreTier::QTVertexCore*>(face.getVertexAfterSlot((slot + 1) % CoreTier::DFace::EDGE_SLOTS));
}

}  // namespace GeometryTier
}  // namespace Q
