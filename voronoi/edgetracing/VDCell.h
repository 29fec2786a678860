// A cell of the traced Voronoi diagram: the faces around one ball (or, with no ball, the region
// outside all balls). Plain record held by value in the tracer's cell list.
#pragma once

#include "foundation/zq_dList.h"

namespace Q {
namespace GeometryTier {

struct BallGenerator;
struct VDFace;

struct VDCell {
    int id = -1;
    zq_dList<VDFace*> faces;
    BallGenerator* ball = nullptr;
    short bounded = 1;

    VDCell() = default;
    VDCell(int cellId, BallGenerator* generator) : id(cellId), ball(generator) {}

    // True for the cells of real balls and for the cell at infinity (id -1).
    bool isReal() const;

    // The first face whose two cells are this cell and other, in either order; null if none.
    VDFace* findFaceWith(const VDCell* other) const;
};

} // namespace GeometryTier
} // namespace Q
