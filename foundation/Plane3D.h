// A plane n.p = d with unit normal n = (a, b, c): construction from three points, projections, segment
// crossings and the counter-clockwise angle about the normal.
#pragma once

#include "foundation/LineSegment3D.h"
#include "foundation/zq_Point3D.h"

class Plane3D {
public:
    double a;
    double b;
    double c;
    double d;

    Plane3D() : a(0.0), b(0.0), c(0.0), d(0.0) {}

    zq_Point3D getNormal() const { return zq_Point3D(a, b, c); }
    void flip();
    // The plane through three points. For collinear (or coinciding) points the normal is some direction
    // perpendicular to their line; when all three coincide it is (1, 0, 0).
    void setFromThreePoints(const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3);
    zq_Point3D projectPoint(const zq_Point3D& p) const;
    // out gets the projections of s's start (also its origin) and end, and their difference as direction.
    void projectSegment(const LineSegment3D& s, LineSegment3D& out) const;
    // 1 when the segment crosses the plane at a parameter t in [-1e-6, 1 + 1e-6]: point is the crossing
    // and endCode says whether it is the start (0), the end (1) or inside (2). 0 for a segment parallel
    // to the plane (within 1e-6) or one that stops short of it.
    short intersectSegment(const LineSegment3D& s, zq_Point3D& point, double& t, int& endCode) const;
    // Counter-clockwise angle about the normal from A to B as seen from apex, in [0, 2 pi]: 0 when A
    // and B coincide (or either coincides with apex), 2 pi for two different points in the same
    // direction, pi for opposite directions.
    double angleAroundNormal(const zq_Point3D& A, const zq_Point3D& apex, const zq_Point3D& B) const;
};
