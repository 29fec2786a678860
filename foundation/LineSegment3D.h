// A straight segment in space, origin + t * direction for t in [0, 1], and the closest point of it
// to a given point (with a code telling whether that point is the start, the end or inside).
#pragma once

#include "foundation/zq_Point3D.h"

class LineSegment3D {
public:
    // Where a point found on a segment lies.
    enum EndCode { AT_START = 0, AT_END = 1, INSIDE = 2 };

    zq_Point3D direction; // end - start
    zq_Point3D origin;    // the point the parameter counts from; equal to start
    zq_Point3D start;
    zq_Point3D end;

    LineSegment3D() {}
    LineSegment3D(const zq_Point3D& from, const zq_Point3D& to) : direction(to - from), origin(from), start(from), end(to)
    {
    }

    // Distance from q to the segment; point is the closest point, t its parameter and endCode
    // AT_START, AT_END or INSIDE. Feet within 1e-6 of an end (in parameter) snap to that end.
    double closestPointTo(const zq_Point3D& q, zq_Point3D& point, double& t, int& endCode) const;
};
