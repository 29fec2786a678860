// Weighted evaluation of rational Bezier curves.
#include "foundation/zq_RBzCurve3D.h"

#include <cassert>

// The base starts empty because the call in the body sizes points and weights together.
zq_RBzCurve3D::zq_RBzCurve3D(short degree) : zq_BzCurve3D(-1) { setDegreeWithUnitWeights(degree); }

void zq_RBzCurve3D::setDegree(short degree) { setDegreeWithUnitWeights(degree); }

void zq_RBzCurve3D::setDegreeWithUnitWeights(short degree)
{
    // The qualified call is needed: a plain setDegree would dispatch to the override, which calls
    // this method again without end.
    zq_BzCurve3D::setDegree(degree);
    weights.assign(controlPoints.size(), 1.0);
}

zq_Point3D zq_RBzCurve3D::evaluateRationalPoint(const double& t) const
{
    assert(weights.size() == controlPoints.size());
    const int n = getDegree();
    // Where assert is compiled out, the shorter array bounds the loop, so neither is read past its
    // end.
    const int count = static_cast<int>(weights.size() < controlPoints.size() ? weights.size() : controlPoints.size());
    zq_Point3D weightedSum;
    double weightSum = 0.0;
    for (int i = 0; i < count; ++i) {
        const double w = weights[i] * bernsteinBasis(i, n, t);
        weightedSum = weightedSum + w * controlPoints[i];
        weightSum += w;
    }
    if (weightSum == 0.0) {
        return zq_Point3D();
    }
    return weightedSum / weightSum;
}
