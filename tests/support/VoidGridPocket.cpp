// Test helper: the start and the extent of a grid flood fill of a void.
#include "support/VoidGridPocket.h"

#include <algorithm>
#include <cmath>
#include <list>

#include "support/FreeSpaceGridFlood.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VVertexCore.h"

using Q::CoreTier::VVertexCore;

// Finds where a flood fill of a void can start and how far it may spread, then measures the void
// with it. The box and the seed come from one walk over the void's Voronoi vertices, and
// gridVolumeOfVoid passes them to the flood, retrying in larger boxes while the returned volume is
// negative.
VoidVertexBox voidVertexBoxOf(const Q::GeometryTier::VoidCore& cavity)
{
    std::list<VVertexCore*> vertices;
    cavity.getSubDiagram().getDiagram()->getVertices(vertices);
    VoidVertexBox box;
    // The box starts inside out, so the first vertex sets all six bounds.
    box.low = zq_Point3D(HUGE_VAL, HUGE_VAL, HUGE_VAL);
    box.high = zq_Point3D(-HUGE_VAL, -HUGE_VAL, -HUGE_VAL);
    double widest = -1.0;
    for (const VVertexCore* v : vertices) {
        const zq_Point3D& p = v->getTangentSphere().centre;
        box.low = zq_Point3D(std::min(box.low.x, p.x), std::min(box.low.y, p.y), std::min(box.low.z, p.z));
        box.high = zq_Point3D(std::max(box.high.x, p.x), std::max(box.high.y, p.y), std::max(box.high.z, p.z));
        // Every vertex stretches the box, but only one with a dual can be the seed. Starting
        // widest at -1 lets a radius of 0 qualify, and of equal radii the first is kept.
        if (v->getDual() != nullptr && v->getTangentSphere().radius > widest) {
            widest = v->getTangentSphere().radius;
            box.seed = p;
            box.hasSeed = true;
        }
    }
    return box;
}

double gridVolumeOfVoid(const Q::GeometryTier::VoidCore& cavity, const std::vector<Sphere>& balls, double beta,
                        double spacing)
{
    const VoidVertexBox box = voidVertexBoxOf(cavity);
    if (!box.hasSeed)
        return -1.0;
    for (double margin = 1.0; margin <= 8.0; margin *= 2) {
        const zq_Point3D widen(margin, margin, margin);
        const double volume = floodFilledFreeVolume(balls, beta, box.seed, box.low - widen, box.high + widen, spacing);
        if (volume >= 0)
            return volume;
    }
    return -1.0;
}
