// Exposed and void angles of boundary edges.
#include "quasitriangulation/volumearea/EdgeAngles.h"

#include <algorithm>
#include <cmath>
#include <list>

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/volumearea/CompensatedSum.h"
#include "quasitriangulation/volumearea/DihedralAngle.h"
#include "quasitriangulation/volumearea/EdgeAxis.h"
#include "quasitriangulation/volumearea/FacePoints.h"
#include "quasitriangulation/volumearea/VoidSimplexes.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

const double TWO_PI = 6.283185307179586;
// An exposed angle within this of [0, 2 pi] is rounding; further out it is off by whole turns.
const double TURN_TOLERANCE = 1e-6;

}  // namespace

double computeFaceWedgeAngle(const EdgeAxis& axis, const QTFaceCore& face, const QTEdgeCore& edge,
                             const zq_Point3D& facePoint)
{
    zq_Point3D offEdge;
    // Without an off-edge centre the face covers nothing, and 0 leaves the caller's angle sum
    // unchanged.
    if (!centreOfVertex(oppositeVertexOfFace(face, &edge), offEdge))
        return 0.0;
    return computeWedgeAngle(axis, offEdge, facePoint);
}

double computeWedgeAngle(const EdgeAxis& axis, const zq_Point3D& offEdge, const zq_Point3D& facePoint)
{
    // The start centre lies in the plane, so both differences are directions within it, at right
    // angles to the axis.
    const zq_Point3D toVertex = axis.plane.projectPoint(offEdge) - axis.start;
    const zq_Point3D toPoint = axis.plane.projectPoint(facePoint) - axis.start;
    // The negated comparisons also reject a NaN length, which would otherwise spoil the whole
    // angle sum.
    if (!(toVertex.magnitude() > 0.0) || !(toPoint.magnitude() > 0.0))
        return 0.0;
    return toVertex.angle(toPoint);
}

int faceMultiplicity(const QTFaceCore& face, double beta)
{
    return face.getBetaSpan().stateAt(beta) == BETA_SINGULAR ? 2 : 1;
}

double computeExposedEdgeAngle(bool regular, double cellAngleSum, double faceAngleSum)
{
    if (!regular)
        return TWO_PI;
    // Cell angles of 4.0 and face wedges of 1.0 leave about 1.283 of the circle exposed.
    const double exposed = TWO_PI - cellAngleSum - faceAngleSum;
    // Rounding is clamped, not wrapped: a fully covered edge that comes out at -1e-9 must give 0,
    // while the reduction below would turn it into almost a full circle.
    if (exposed >= -TURN_TOLERANCE && exposed <= TWO_PI + TURN_TOLERANCE)
        return std::min(std::max(exposed, 0.0), TWO_PI);
    // Sums of 10.0 and 1.0 give about -4.717; the floor of the quotient is -1, so one turn is
    // added and the result is about 1.566.
    const double reduced = exposed - TWO_PI * std::floor(exposed / TWO_PI);
    return std::min(std::max(reduced, 0.0), TWO_PI);
}

// Works the opposite way to computeExposedEdgeAngle: it does not take interior cells off a full
// turn but adds up the exterior cells that belong to the void, then takes off the wedges of the
// void's boundary faces. An edge that is not regular, or has no axis, gets the full turn.
double computeVoidEdgeAngle(const BetaComplexView& view, QTEdgeCore& edge, const FacePoints& facePoints,
                            const VoidSimplexes& simplexes)
{
    if (edge.getBetaSpan().stateAt(view.beta) != BETA_REGULAR)
        return TWO_PI;
    EdgeAxis axis;
    if (!makeEdgeAxis(edge, axis))
        return TWO_PI;

    CompensatedSum angle;
    std::list<QTCellCore*> cells;
    view.getRealCellsOfEdgeInState(&edge, BETA_EXTERIOR, cells);
    for (QTCellCore* cell : cells) {
        if (!simplexes.hasCell(cell))
            continue;
        const double dihedral = computeDihedralAngle(*cell, edge);
        // Adding the marker value would swamp every real angle in the sum.
        if (dihedral != NOT_AN_EDGE_OF_CELL)
            angle.add(dihedral);
    }
    std::list<QTFaceCore*> faces;
    view.getRealFacesOfEdge(&edge, faces);
    for (QTFaceCore* face : faces) {
        // Interior faces do not bound the void, and faces outside this void's simplexes belong to
        // another part of the boundary.
        if (face->getBetaSpan().stateAt(view.beta) == BETA_INTERIOR || !simplexes.hasFace(face))
            continue;
        const zq_Point3D* point = facePoints.find(face);
        // Each wedge counts once per side that the face turns to this void. A dihedral angle of
        // 2.0 between two faces with multiplicity 1 and wedges 0.3 and 0.4 leaves 1.3. A face
        // without a face point takes nothing off.
        if (point != nullptr)
            angle.add(-voidFaceMultiplicity(view, simplexes, face) * computeFaceWedgeAngle(axis, *face, edge, *point));
    }
    return angle.value();
}

}  // namespace GeometryTier
}  // namespace Q
