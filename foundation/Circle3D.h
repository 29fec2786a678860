// A circle in space (centre, radius, unit normal of its plane), as cut from two spheres, with its
// distance to a point, the crossings of a segment in its plane and the distance to a segment.
#pragma once

#include "foundation/LineSegment3D.h"
#include "foundation/zq_Point3D.h"

class Circle3D {
public:
    zq_Point3D centre;
    double radius;
    zq_Point3D normal; // unit; for two spheres' circle it points from the first centre to the second

    Circle3D() : radius(0.0) {}
    Circle3D(const zq_Point3D& c, double r, const zq_Point3D& n) : centre(c), radius(r), normal(n) {}
    virtual ~Circle3D() {}

    // Distance from q to the circle; closest is the nearest circle point (the centre when q lies
    // on the axis, where every circle point is equally near).
    double distanceToPoint(const zq_Point3D& q, zq_Point3D& closest) const;

    // Crossings of a segment lying in the circle's plane with the circle: 0, 1 or 2 points with
    // their segment parameters, in increasing parameter order.
    int intersectProjectedSegment(const LineSegment3D& s, zq_Point3D pts[2], double params[2]) const;

    // Smallest distance from the circle over a few candidate points of the segment (its ends, the
    // point nearest the centre, the crossing with the circle's plane, the points over the circle's
    // crossings with the projected segment). onCircle and onSegment are the nearest pair found,
    // endCode tells where onSegment lies (LineSegment3D::EndCode).
    virtual double minDistanceToSegment(const LineSegment3D& s, zq_Point3D& onCircle, zq_Point3D& onSegment,
                                        int& endCode) const;
};
