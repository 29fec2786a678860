// Samples of a diagram's Voronoi edge: the frame of its balls, oriented by its vertices, decides
// which of the two arcs between two points of the conic the edge is.
#include "voronoi/edgegeometry/VoronoiEdgeSamples.h"

#include <algorithm>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

namespace {

const double TWO_PI = 6.283185307179586;
// Angles this close below a full turn belong to the point the turn starts from.
const double FULL_TURN_TOLERANCE = 1e-6;

bool hasThreeBalls(const Q::CoreTier::VEdgeCore& edge) { return Q::CoreTier::getBallGeneratorsOfEdge(&edge).size() == 3; }

const Q::CoreTier::VVertexCore* asVertex(const Q::CoreTier::PVertex* vertex)
{
    return dynamic_cast<const Q::CoreTier::VVertexCore*>(vertex);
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
    if (!hasThreeBalls(edge))
        return;
    EdgeFrame frame;
    const bool oriented = frame.setFromEdge(edge);
    if (!oriented || !runsAgainstEdge(frame, edge, p0, p2)) {
        frame.sampleEdge(p0, p2, out);
        return;
    }
    const std::size_t start = out.size();
    frame.sampleEdge(p2, p0, out);
    std::reverse(out.begin() + start, out.end());
}

void sampleClosedVoronoiEdge(const Q::CoreTier::VEdgeCore& edge, std::vector<Sphere>& out)
{
    if (!hasThreeBalls(edge))
        return;
    EdgeFrame frame;
    frame.setFromEdge(edge);
    frame.sampleClosedEdge(out);
}

} // namespace GeometryTier
} // namespace Q
