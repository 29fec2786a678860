// One tetrahedron of a local tetrahedralization: the apex, the hull face it stands on, and its
// neighbours across its four faces.
#pragma once

#include <cstdint>

#include "voronoi/exact/T3DVertex.h"

namespace Q {
namespace GeometryTier {

class T3DTetrahedron {
public:
    // Number of tetrahedra built before this one.
    int32_t id;
    // (apex, s, u, w), where (w, u, s) is the hull face the tetrahedron was built on, oriented so
    // that every other point lies on its negative side.
    T3DVertex* vertices[4];
    // neighbours[k] lies across the face opposite vertices[k]; null where that face is on the hull.
    T3DTetrahedron* neighbours[4];
    // 0 at creation; free for the caller's walks.
    int16_t visitMark;

    T3DTetrahedron() : id(0), vertices{nullptr, nullptr, nullptr, nullptr}, neighbours{nullptr, nullptr, nullptr, nullptr}, visitMark(0) {}

    // Slot of v among the vertices, -1 when v is not one of them.
    int slotOf(const T3DVertex* v) const
    {
        for (int k = 0; k < 4; ++k)
            if (vertices[k] == v)
                return k;
        return -1;
    }
};

} // namespace GeometryTier
} // namespace Q
