// A face of the traced Voronoi diagram: the boundary between two cells, bounded by loops of
// partial edges. Plain record held by value in the tracer's face list.
#pragma once

#include "foundation/zq_dList.h"

namespace Q {
namespace GeometryTier {

struct VDCell;
struct VDLoop;

struct VDFace {
    int id = -1;
    VDCell* firstCell = nullptr;
    VDCell* secondCell = nullptr;
    zq_dList<VDLoop*> loops;
    // 1 for a face between a real cell and the cell at infinity.
    short atInfinity = 0;
    // 0 once the face surrounds an edge at infinity.
    short bounded = 1;

    VDFace() = default;
    VDFace(int faceId, VDCell* first, VDCell* second) : id(faceId), firstCell(first), secondCell(second) {}

    // The first loop when it is an outer one, else the first outer loop in list order; null if none.
    VDLoop* getOuterLoop() const;
};

} // namespace GeometryTier
} // namespace Q
