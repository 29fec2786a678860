// A boundary loop of a face of the traced Voronoi diagram: a ring of partial edges.
// Outer loops bound the face; inner loops are holes (balls without faces, closed edges).
#pragma once

namespace Q {
namespace GeometryTier {

struct VDFace;
struct VDPartialEdge;

struct VDLoop {
    int id = -1;
    VDFace* face = nullptr;
    VDPartialEdge* firstPartialEdge = nullptr;
    short outer = 1;
    // Number of partial edges in the ring.
    int count = 0;

    VDLoop() = default;
    VDLoop(int loopId, VDFace* owner, bool isOuter) : id(loopId), face(owner), outer(isOuter ? 1 : 0) {}
};

} // namespace GeometryTier
} // namespace Q
