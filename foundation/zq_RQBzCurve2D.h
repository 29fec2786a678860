// A rational quadratic Bezier curve in the plane: the conic arc from a0 to a2 whose end tangents meet
// at the middle control point, its shape set by the middle weight.
#pragma once

#include "foundation/zq_RBzCurve2D.h"

class zq_RQBzCurve2D : public zq_RBzCurve2D {
public:
    // Three control points at the origin, each with weight 1.
    zq_RQBzCurve2D();

    // The conic arc from a0 to a2 with tangent directions t0 at a0 and t2 at a2 that passes through m.
    // False when the tangents are parallel (within 1e-6 for unit tangents), as at the two ends of a
    // diameter of an ellipse: no such curve with a finite middle control point draws that arc, so the
    // curve is left as the straight segment from a0 to a2 and the caller splits the arc. Otherwise the
    // middle control point is where the tangent lines meet and the weight comes from m as below.
    bool setFromEndsTangentsAndPoint(const zq_Point2D& a0, const zq_Point2D& t0, const zq_Point2D& a2,
                                     const zq_Point2D& t2, const zq_Point2D& m);
    // Control points a0, p1, a2 and the middle weight of the conic through m: lambda1 / (2 sqrt|lambda0
    // lambda2|), with lambda the barycentric coordinates of m in the triangle a0, p1, a2 (end weights 1).
    // False when that weight is not a finite number (a flat triangle, or m on an end): the curve is then
    // the straight segment from a0 to a2.
    bool setMiddleWeightFromPassingPoint(const zq_Point2D& a0, const zq_Point2D& p1, const zq_Point2D& a2,
                                         const zq_Point2D& m);

private:
    // Control points a0, their midpoint and a2, all weights 1.
    void setStraightSegment(const zq_Point2D& a0, const zq_Point2D& a2);
};
