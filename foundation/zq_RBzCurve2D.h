// A rational Bezier curve in the plane: n + 1 control points with a weight each, so that it can hold
// a conic arc exactly. Points and weights are held by value and copied deeply.
#pragma once

#include "foundation/zq_BzCurve2D.h"

#include <vector>

class zq_RBzCurve2D : public zq_BzCurve2D {
public:
    // n + 1 control points at the origin, each with weight 1.
    explicit zq_RBzCurve2D(short degree = 0);

    std::vector<double> weights;
};
