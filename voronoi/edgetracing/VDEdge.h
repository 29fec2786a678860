// An edge of the traced Voronoi diagram: its end vertices, its three partial edges and the conic
// data of the curve of centres of spheres tangent to its three balls.
#pragma once

#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"

namespace Q {
namespace GeometryTier {

struct VDVertex;
struct VDPartialEdge;

// Edge types of the tracer; gates use the first four (0 until a conic exists).
namespace EdgeType {
const short undefined = -1;
const short none = 0;
const short parabolic = 1;   // unbounded conic
const short elliptic = 2;    // closed conic
const short straight = 3;    // three equal radii
const short zeroLength = 4;  // between the coincident vertices of a degenerate vertex
const short closed = 5;      // a circle without vertices
} // namespace EdgeType

struct VDEdge {
    int id = -1;
    // Both null for a closed edge.
    VDVertex* start = nullptr;
    VDVertex* end = nullptr;
    // The first of the three partial edges.
    VDPartialEdge* partialEdge = nullptr;
    short atInfinity = 0;
    short type = EdgeType::undefined;
    // The empty spheres of the conic whose centres lie in the plane of the three ball centres.
    Sphere sphere1;
    Sphere sphere2;
    // Unit axis of the conic and axis . centre.
    zq_Point3D planeNormal;
    double planeOffset = 0.0;
    zq_Point3D centre;

    VDEdge() = default;
    VDEdge(int edgeId, VDVertex* startVertex, VDVertex* endVertex, short edgeType)
        : id(edgeId), start(startVertex), end(endVertex), type(edgeType)
    {
    }

    bool isClosed() const { return start == nullptr && end == nullptr; }
};

} // namespace GeometryTier
} // namespace Q
