// Samples of a diagram's Voronoi edge: the frame of its balls, oriented by its vertices, decides
// which of the two arcs between two points of the conic the edge is. The samples depend on the edge's
// balls and on the two points alone, not on how the diagram orders the edge's cells or ends.
#include "voronoi/edgegeometry/VoronoiEdgeSamples.h"

#include <algorithm>
#include <cmath>

#include "foundation/NanLastOrder.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/edgegeometry/EdgeVerticesWithFourthBall.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

namespace {

const double TWO_PI = 6.283185307179586;
// Angles this close below a full turn belong to the point the turn starts from.
const double FULL_TURN_TOLERANCE = 1e-6;

const Q::CoreTier::VVertexCore* asVertex(const Q::CoreTier::PVertex* vertex)
{
    return dynamic_cast<const Q::CoreTier::VVertexCore*>(vertex);
}

bool isPointBefore(const zq_Point3D& a, const zq_Point3D& b)
{
    const double p[3] = {a.x, a.y, a.z};
    const double q[3] = {b.x, b.y, b.z};
    return std::lexicographical_compare(p, p + 3, q, q + 3, isBeforeNanLast);
}

bool isBallBefore(const Sphere& a, const Sphere& b)
{
    if (isPointBefore(a.centre, b.centre))
        return true;
    if (isPointBefore(b.centre, a.centre))
        return false;
    return isBeforeNanLast(a.radius, b.radius);
}

// The frame of the edge's three balls taken in ascending order (centre, then radius), not in the order
// of the edge's cells: the conic arcs that sample it then come out the same whichever way a diagram
// lists the cells around the edge. False without three ball generators.
bool setFrameOfOrderedBalls(EdgeFrame& frame, const Q::CoreTier::VEdgeCore& edge)
{
    const std::vector<Q::CoreTier::BallGeneratorCore*> generators = Q::CoreTier::getBallGeneratorsOfEdge(&edge);
    if (generators.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i)
        frame.balls[i] = generators[i]->getBall();
    std::sort(frame.balls, frame.balls + 3, isBallBefore);
    frame.compute();
    return true;
}

// Orients the frame from the edge's vertices so that the edge runs counter-clockwise from its start to
// its end vertex, or, with againstEdge, from its end to its start vertex. False when no vertex tells.
bool orientFrame(EdgeFrame& frame, const EdgeVertexWithFourthBall vertices[2], int count, bool againstEdge)
{
    for (int k = 0; k < count; ++k)
        if (frame.orientAtVertex(vertices[k].position, vertices[k].fourthBall, vertices[k].isStart != againstEdge))
            return true;
    return false;
}

// The counter-clockwise angle from a to b, a point at a counting as 0.
double angleAlong(const EdgeFrame& frame, const zq_Point3D& a, const zq_Point3D& b)
{
    const double angle = frame.angleFromTo(a, b);
    return angle >= TWO_PI - FULL_TURN_TOLERANCE ? 0.0 : angle;
}

// Whether p2 comes before p0 on the edge, which runs counter-clockwise about the oriented frame's
// edge plane from its start vertex to its end vertex.
bool runsAgainstEdge(const EdgeFrame& frame, const Q::CoreTier::VEdgeCore& edge, const zq_Point3D& p0,
                     const zq_Point3D& p2)
{
    if (const Q::CoreTier::VVertexCore* start = asVertex(edge.getStartVertex())) {
        const zq_Point3D& s = start->getTangentSphere().centre;
        return angleAlong(frame, s, p2) < angleAlong(frame, s, p0);
    }
    if (const Q::CoreTier::VVertexCore* end = asVertex(edge.getEndVertex())) {
        const zq_Point3D& e = end->getTangentSphere().centre;
        return angleAlong(frame, p2, e) > angleAlong(frame, p0, e);
    }
    return false;
}

} // namespace

void sampleVoronoiEdgeArc(const Q::CoreTier::VEdgeCore& edge, const zq_Point3D& p0, const zq_Point3D& p2,
                          std::vector<Sphere>& out)
{
    EdgeFrame frame;
    if (!setFrameOfOrderedBalls(frame, edge))
        return;
    // The arc is drawn from the smaller of the two points (x, then y, then z) to the other, so that the
    // samples do not depend on the direction in which a diagram holds the edge either.
    const bool fromP0 = !isPointBefore(p2, p0);
    const zq_Point3D& low = fromP0 ? p0 : p2;
    const zq_Point3D& high = fromP0 ? p2 : p0;
    if (frame.type != EdgeFrame::NO_TANGENT_SPHERE) {
        EdgeVertexWithFourthBall vertices[2];
        const int count = collectEdgeVerticesWithFourthBall(edge, vertices);
        if (orientFrame(frame, vertices, count, false) && runsAgainstEdge(frame, edge, low, high))
            orientFrame(frame, vertices, count, true);
    }
    const std::size_t start = out.size();
    frame.sampleEdge(low, high, out);
    if (!fromP0)
        std::reverse(out.begin() + start, out.end());
}

void sampleClosedVoronoiEdge(const Q::CoreTier::VEdgeCore& edge, std::vector<Sphere>& out)
{
    EdgeFrame frame;
    if (setFrameOfOrderedBalls(frame, edge))
        frame.sampleClosedEdge(out);
}

} // namespace GeometryTier
} // namespace Q
