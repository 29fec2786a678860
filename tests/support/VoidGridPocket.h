// Test helper: where a grid flood fill of a void starts and how far it may spread, from the void's own
// Voronoi vertices, and the flood's volume of the void.
#pragma once

#include <vector>

#include "foundation/Sphere.h"
#include "quasitriangulation/voids/VoidCore.h"

// The box of the void's Voronoi vertices and the centre of its widest empty tangent sphere (a vertex with
// a dual cell); hasSeed is false when no vertex has one.
struct VoidVertexBox {
    zq_Point3D low;
    zq_Point3D high;
    zq_Point3D seed;
    bool hasSeed = false;
};

VoidVertexBox voidVertexBoxOf(const Q::GeometryTier::VoidCore& cavity);

// The grid volume of the pocket around the void, flooded from its seed in its vertex box widened by 1, 2,
// 4, then 8 until the flood stays inside; -1 when it never does or the void has no seed.
double gridVolumeOfVoid(const Q::GeometryTier::VoidCore& cavity, const std::vector<Sphere>& balls, double beta,
                        double spacing);
