// A Bezier curve in space of degree n with n + 1 control points, evaluated in the Bernstein basis.
// The control points are an owned array held by value: copies are deep and independent.
#pragma once

#include "foundation/zq_Curve.h"
#include "foundation/zq_Point3D.h"

#include <vector>

// x! for a non-negative whole number held in a double; 1 for x below 1.
double factorial(double x);

class zq_BzCurve3D : public zq_Curve {
public:
    // n + 1 control points at the origin; a negative degree gives no points.
    explicit zq_BzCurve3D(short degree = 0);

    // Drops the control points and makes n + 1 new ones at the origin. Rational curves also reset
    // their weights to 1 so that weights and control points always come in equal numbers.
    virtual void setDegree(short degree);
    // n, the number of control points minus one (-1 when there are none).
    short getDegree() const { return static_cast<short>(controlPoints.size()) - 1; }

    // Sum over i of B(i, n, t) * P_i; a rational curve's weights are not used here. The origin when the
    // curve has no control points.
    virtual zq_Point3D evaluatePoint(const double& t) const;

    // n! / (i! (n - i)!) * t^i * (1 - t)^(n - i); 0 when i < 0 or i > n.
    static double bernsteinBasis(int i, int n, const double& t);

    std::vector<zq_Point3D> controlPoints;
};
