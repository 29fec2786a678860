// One edge of a front loop of the local tetrahedralization's hull walk: the edge, the processed
// hull face behind it, and the tetrahedron standing on that face.
#pragma once

#include "voronoi/exact/T3DTetrahedron.h"
#include "voronoi/exact/T3DVertex.h"

namespace Q {
namespace GeometryTier {

class GateForT3D {
public:
    // The edge runs from start to the start of the next gate of the loop.
    T3DVertex* start;
    // Third vertex of the processed hull face behind the edge.
    T3DVertex* end;
    // Tetrahedron built on that face; null while the face is one of the faces around the apex.
    T3DTetrahedron* tetrahedron;

    GateForT3D() : start(nullptr), end(nullptr), tetrahedron(nullptr) {}
    GateForT3D(T3DVertex* s, T3DVertex* e, T3DTetrahedron* t = nullptr) : start(s), end(e), tetrahedron(t) {}
};

} // namespace GeometryTier
} // namespace Q
