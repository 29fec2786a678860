// The vertices of a Voronoi edge that can tell which way it runs: each with the ball of its fourth
// cell, the cell around the vertex that is not around the edge.
#pragma once

#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"

namespace Q {
namespace CoreTier {
class VEdgeCore;
}

namespace GeometryTier {

// A vertex of an edge with the ball of its fourth cell (the cell around the vertex that is not
// around the edge).
struct EdgeVertexWithFourthBall {
    zq_Point3D position;
    Sphere fourthBall;
    bool isStart;
};

// The start vertex and then the end vertex of the edge, each when it exists and its fourth cell
// has a ball generator; returns how many were written (0 for a closed edge).
int collectEdgeVerticesWithFourthBall(const Q::CoreTier::VEdgeCore& edge, EdgeVertexWithFourthBall out[2]);

} // namespace GeometryTier
} // namespace Q
