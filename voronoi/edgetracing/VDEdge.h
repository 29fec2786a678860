// An edge of the traced Voronoi diagram: its end vertices, its three partial edges and its type.
// The conic of an edge lives in its gate while the edge is traced; nothing reads it afterwards.
#pragma once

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

    VDEdge() = default;
    VDEdge(int edgeId, VDVertex* startVertex, VDVertex* endVertex, short edgeType)
        : id(edgeId), start(startVertex), end(endVertex), type(edgeType)
    {
    }

    bool isClosed() const { return start == nullptr && end == nullptr; }
};

} // namespace GeometryTier
} // namespace Q
