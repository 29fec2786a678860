// Lens and cap wedges of boundary edges.
#include "quasitriangulation/volumearea/EdgeLensTerm.h"

#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/volumearea/CompensatedSum.h"
#include "quasitriangulation/volumearea/GrownBall.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

namespace Q {
namespace GeometryTier {

namespace {
const double TWO_PI = 6.283185307179586;
}

bool addEdgeLensTerm(const CoreTier::QTEdgeCore& edge, double beta, double angle, CompensatedSum& volume,
                     CompensatedSum& area, VolumeAreaResult& work)
{
    CoreTier::QTVertexCore* u = edge.getStartVertexCore();
    CoreTier::QTVertexCore* v = edge.getEndVertexCore();
    Sphere grownU;
    Sphere grownV;
    // Both balls are fetched before anything is added, so a failure leaves the two sums and the
    // vertex areas as they were.
    if (!grownBallOfVertex(u, beta, grownU) || !grownBallOfVertex(v, beta, grownV))
        return false;
    // Lens and caps are symmetric about the edge's axis, so a wedge is their share of the full
    // turn: an angle of pi / 2 takes a quarter, and a lens volume of 8 adds 2.
    const double fraction = angle / TWO_PI;
    volume.add(computeLensVolume(grownU, grownV) * fraction);
    const double capU = grownU.capAreaInsideSphere(grownV) * fraction;
    const double capV = grownV.capAreaInsideSphere(grownU) * fraction;
    area.add(capU);
    area.add(capV);
    // The signs differ on purpose: area gathers the caps as positive amounts, while each vertex's
    // own area is lowered here at once.
    work.addVertexArea(u, -capU);
    work.addVertexArea(v, -capV);
    return true;
}

}  // namespace GeometryTier
}  // namespace Q
