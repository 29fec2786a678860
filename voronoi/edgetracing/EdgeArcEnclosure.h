// A sphere that holds every empty-sphere candidate of a Voronoi edge between its start and a later
// sphere, so that a ball clearly apart from it cannot touch the edge in between.
#pragma once

#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"

namespace Q {
namespace GeometryTier {

// The edge of three balls whose centres span a plane with unit normal `forward` (or of three equal
// balls, a line along `forward`) is one branch of a conic, symmetric about the centres' plane, along
// which forward . centre grows. Its part from the sphere `start` to a sphere further along is a convex
// plane arc, which lies in the triangle of its chord and its end tangents.
class EdgeArcEnclosure {
public:
    EdgeArcEnclosure(const Sphere* const balls[3], const zq_Point3D& forward, const Sphere& start);

    // A sphere containing every sphere tangent to the three balls whose centre lies on the part of
    // the edge from the start to `end`. False, with nothing written, when the balls or the two spheres
    // do not give such an arc safely (centres on a line, `forward` not normal to their plane, an end
    // tangent or the chord at a steep angle).
    bool enclose(const Sphere& end, Sphere& enclosure) const;

private:
    const Sphere* balls[3];
    zq_Point3D forward;
    Sphere start;
    zq_Point3D startTangent;
    // Whether the balls, forward and the start allow enclosures at all.
    bool usable = false;
};

} // namespace GeometryTier
} // namespace Q
