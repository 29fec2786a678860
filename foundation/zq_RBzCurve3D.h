// A rational Bezier curve in space: a Bezier curve whose n + 1 control points carry weights, so that it
// can hold a conic arc exactly. Weights and control points are owned by value and copied deeply.
#pragma once

#include "foundation/zq_BzCurve3D.h"

#include <vector>

class zq_RBzCurve3D : public zq_BzCurve3D {
public:
    // n + 1 control points at the origin, each with weight 1.
    explicit zq_RBzCurve3D(short degree = 0);

    // Same as setDegreeWithUnitWeights.
    void setDegree(short degree) override;
    // n + 1 control points at the origin and n + 1 weights, all 1.
    void setDegreeWithUnitWeights(short degree);

    // (sum of w_i B_i(t) P_i) / (sum of w_i B_i(t)). The origin when the weighted sum of the basis is 0
    // (weights that cancel), since the point is then undefined.
    zq_Point3D evaluateRationalPoint(const double& t) const;

    std::vector<double> weights;
};
