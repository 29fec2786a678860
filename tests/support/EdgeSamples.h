// Test helpers for Voronoi edges of three balls: points of the edge sampled in order along the
// conic, and arcs of it cut off by fourth balls placed tangent at two of its points.
#pragma once

#include <string>
#include <vector>

#include "foundation/Sphere.h"
#include "voronoi/edgegeometry/EdgeFrame.h"

// Three balls and the type of the frame of their edge.
struct BallTriple {
    const char* name;
    Sphere balls[3];
    int type;
};

// Frames of every type but 0, including overlapping balls whose one-sided conic has a negative vertex
// radius (the measured fault of a centre point taken at 8 rho).
extern const std::vector<BallTriple> EDGE_FRAME_TRIPLES;

struct EdgeSample {
    zq_Point3D point;
    // Radius of the tangent sphere at the point.
    double radius;
};

// Points of the frame's conic in order along it: a one-sided conic or a straight edge from one far
// end through the vertex to the other, an ellipse or circle once around. Each point is tangent to
// the three balls; nothing here uses the frame's edge plane.
std::vector<EdgeSample> sampleEdgeInOrder(const Q::GeometryTier::EdgeFrame& frame, int perSide);

// An edge from samples[startIndex] to samples[endIndex] whose vertices have fourth balls tangent
// there, placed so that exactly the samples between them (walking the sample order in direction
// `step`) have tangent spheres that neither fourth ball intrudes.
struct EdgeArcFixture {
    std::string name;
    EdgeSample start;
    EdgeSample end;
    Sphere startBall;
    Sphere endBall;

    // The tangent sphere at q stays clear of both fourth balls.
    bool isFree(const EdgeSample& q) const;
    // q is too close to a vertex for emptiness to tell the side reliably.
    bool isNearAVertex(const EdgeSample& q) const;
};

// Arcs in both directions along the samples (and across the seam of a closed conic), each checked
// to free exactly its own samples; fails the current test when fewer than two qualify.
std::vector<EdgeArcFixture> makeEdgeArcFixtures(const Q::GeometryTier::EdgeFrame& frame,
                                                const std::vector<EdgeSample>& samples);

// The length along the edge within which an end of an arc counts as reached (EdgeFrame::isOnArc):
// a millionth of the spread of the balls' centres, at least 1e-6.
double arcEndTolerance(const Sphere balls[3]);

// The point a signed length from p along the edge's tangent there, forward being counter-clockwise
// about the frame's edge plane normal.
zq_Point3D alongEdge(const Q::GeometryTier::EdgeFrame& frame, const zq_Point3D& p, double length);
