// The frame in which angles around a quasi-triangulation edge are measured: the plane through the centre
// of the edge's start ball, normal to the axis from its start centre to its end centre; and the vertex of
// a face that is not on a given edge of it.
#pragma once

#include "foundation/Plane3D.h"
#include "foundation/zq_Point3D.h"

namespace Q {
namespace CoreTier {
class QTEdgeCore;
class QTFaceCore;
class QTVertexCore;
}  // namespace CoreTier

namespace GeometryTier {

struct EdgeAxis {
    zq_Point3D start;  // centre of the start ball, the apex of every angle
    Plane3D plane;     // through start, normal to the axis
};

// False when an end is not a real vertex or both centres coincide.
bool makeEdgeAxis(const CoreTier::QTEdgeCore& edge, EdgeAxis& axis);

// With k the edge's slot in the face, the head of slot (k + 1) mod 3 in the face's cyclic order: the
// face's vertex off the edge. Null when the edge is not in the face.
CoreTier::QTVertexCore* oppositeVertexOfFace(const CoreTier::QTFaceCore& face, const CoreTier::QTEdgeCore* edge);

// The centre of a real vertex's ball; false for the virtual vertex.
bool centreOfVertex(const CoreTier::QTVertexCore* vertex, zq_Point3D& out);

}  // namespace GeometryTier
}  // namespace Q
