// One input point of a local tetrahedralization: its index, position and how often it lies on the
// front of the hull walk.
#pragma once

#include <cstdint>

#include "foundation/zq_Point3D.h"

namespace Q {
namespace GeometryTier {

class T3DTetrahedron;

class T3DVertex {
public:
    // Index of the point in the input, 0-based.
    int32_t id;
    zq_Point3D point;
    // Set on the apex when the walk ends: the first tetrahedron built.
    T3DTetrahedron* firstTetrahedron;
    // 0 not yet reached; k + 1 while the vertex lies k times on front loops; 1 once it has left
    // the front (closed).
    int16_t state;

    T3DVertex() : id(0), firstTetrahedron(nullptr), state(0) {}
    T3DVertex(int32_t index, const zq_Point3D& p) : id(index), point(p), firstTetrahedron(nullptr), state(0) {}

    bool isClosed() const { return state == 1; }
    // The vertex joins one more front loop.
    void raiseState() { state = state < 2 ? 2 : int16_t(state + 1); }
    // The vertex leaves one front loop.
    void lowerState() { state = state < 2 ? 1 : int16_t(state - 1); }
};

} // namespace GeometryTier
} // namespace Q
