// The geometric frame of the Voronoi edge of three balls: the conic's type, a centre point inside
// it and the plane that holds it, with angles about the centre point and the edge's tangent.
#pragma once

#include <vector>

#include "foundation/Plane3D.h"
#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"
#include "foundation/zq_RBzCurve3D.h"

namespace Q {
namespace CoreTier {
class VEdgeCore;
}

namespace GeometryTier {

// Usage: EdgeFrame(b0, b1, b2), or a default frame filled by setFromEdge(edge). A frame set from
// an edge with vertices is oriented: the edge runs counter-clockwise about the edge plane's normal
// from its start vertex to its end vertex, so isOnArc(start, end, q) holds exactly on the edge.
class EdgeFrame {
public:
    // Conic types.
    enum Type {
        NO_TANGENT_SPHERE = 0, // no tangent sphere in the centres' plane; nothing else computed
        STRAIGHT = 1,          // one tangent sphere, equal radii: a straight edge
        ONE_SIDED = 2,         // one tangent sphere otherwise: a parabola or hyperbola branch
        CIRCLE = 3,            // two tangent spheres, collinear centres
        ELLIPSE = 4            // two tangent spheres otherwise
    };

    Sphere balls[3];
    Plane3D centrePlane;
    // Zero for type 0.
    Plane3D edgePlane;
    // A point of the centres' plane inside the conic: the first ball's centre for a straight edge,
    // a point of the axis beyond the vertex for a one-sided conic, the midpoint of the two tangent
    // spheres otherwise. Angles about it run monotonically along the edge.
    zq_Point3D centrePoint;
    // Spheres tangent to the three balls with centres in the centres' plane, smaller radius first.
    std::vector<Sphere> tangentSpheres;
    int type;

    EdgeFrame();
    EdgeFrame(const Sphere& b0, const Sphere& b1, const Sphere& b2);

    // Fills every field from `balls`; false when the frame has type 0 (no tangent sphere in the
    // centres' plane, or no centre point could be found for a one-sided conic; tangentSpheres is
    // then empty and the planes of the edge are zero).
    bool compute();
    // Computes the frame of the balls of the edge's three cells and orients it from a vertex of
    // the edge. False, with the frame unchanged, when the edge does not have three ball
    // generators (an unbounded edge); false, with the frame computed but not oriented, for a
    // closed edge, a frame of type 0, or when neither vertex has a fourth ball that tells the
    // direction of the edge.
    bool setFromEdge(const Q::CoreTier::VEdgeCore& edge);
    // Orients the edge plane from a vertex of the edge and the fourth ball there: at a start
    // vertex the edge leaves so that the fourth ball falls behind it, at an end vertex it arrives
    // towards it. False (nothing changed) when the fourth ball does not tell the direction.
    bool orientAtVertex(const zq_Point3D& vertex, const Sphere& fourthBall, bool vertexIsStart);

    // Whether q lies on the arc from start to end, counter-clockwise about the edge plane's normal;
    // a point of the edge within 1e-6 times the balls' spread (at least 1) of an end, along the
    // edge, counts as on it whatever the size of the arc.
    bool isOnArc(const zq_Point3D& start, const zq_Point3D& end, const zq_Point3D& q) const;
    // The smaller of the two angles between a and b about the centre point.
    double angularDistance(const zq_Point3D& a, const zq_Point3D& b) const;
    // The angle from a to b about the centre point, counter-clockwise about the edge plane's normal.
    double angleFromTo(const zq_Point3D& a, const zq_Point3D& b) const;
    // Unit tangent of the edge at a point p of it, the sign making its component sum positive;
    // the zero vector where the three balls do not define a direction at p.
    zq_Point3D tangentDirectionAt(const zq_Point3D& p) const;
    // The spheres of the given radius tangent to the three balls (0, 1 or 2), ordered by the signed
    // distance of their centres from the centres' plane, smaller first (equal distances: the
    // solver's second solution first).
    void pointsAtRadius(std::vector<Sphere>& out, const double& radius) const;

    // Sampling of the edge as sphere chains. A sample is the sphere at a point p of the edge with
    // radius |p - c0| - r0 (the first ball), tangent to all three balls; no sample is ever
    // non-finite. The arc from p0 to p2 is the one counter-clockwise about the edge plane's normal.

    // Appends the samples of the arc from p0 to p2: one sample when the two points coincide (1e-6),
    // else 21 evenly spaced in the curve's parameter from p0 to p2. A frame of type 0, and any arc
    // that gives a non-finite sample, is sampled along the straight segment from p0 to p2.
    void sampleEdge(const zq_Point3D& p0, const zq_Point3D& p2, std::vector<Sphere>& out) const;
    // Appends the samples of a closed edge (no vertices): 21 along the arc of closedEdgeArc, then 21
    // back along the rest of the conic, ending where the first began. Nothing for frames of other
    // types or when the conic gives no finite samples.
    void sampleClosedEdge(std::vector<Sphere>& out) const;

    // The arc from p0 to p2 as a rational quadratic curve. False when its end tangents are parallel
    // (half an ellipse), which no such curve with a finite middle control point draws: the curve
    // then holds the straight segment, and the arc is drawn as two arcs split at arcMiddlePoint.
    // A straight segment for coinciding ends, a straight edge (type 1) or a frame of type 0.
    bool conicArc(const zq_Point3D& p0, const zq_Point3D& p2, zq_RBzCurve3D& curve) const;
    // The same with m, a point of the arc strictly between its ends, given.
    bool conicArcThroughPoint(const zq_Point3D& p0, const zq_Point3D& p2, const zq_Point3D& m,
                              zq_RBzCurve3D& curve) const;
    // One arc of a closed conic (types 3 and 4), starting at the first tangent sphere's centre: a
    // quarter of a circle, or on an ellipse the arc to the first point counter-clockwise whose
    // sphere has the mean radius of the two tangent spheres. False for other types.
    bool closedEdgeArc(zq_RBzCurve3D& curve) const;
    // A point of the arc from p0 to p2 strictly between its ends: a tangent sphere's centre when one
    // lies inside the arc, else the point where the radius is the mean of the ends' radii (a circle:
    // the point at half the angle). False when there is none (a straight edge or type 0).
    bool arcMiddlePoint(const zq_Point3D& p0, const zq_Point3D& p2, zq_Point3D& m) const;
};

} // namespace GeometryTier
} // namespace Q
