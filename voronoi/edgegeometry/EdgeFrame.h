// The geometric frame of the Voronoi edge of three balls: the conic's type, a centre point inside
// it and the plane that holds it, with angles about the centre point and the edge's tangent.
#pragma once

#include <vector>

#include "foundation/Plane3D.h"
#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"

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

    // Whether q lies on the arc from start to end, counter-clockwise about the edge plane's normal.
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
};

} // namespace GeometryTier
} // namespace Q
