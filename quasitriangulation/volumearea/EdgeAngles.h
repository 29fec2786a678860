// The angle about a boundary edge's axis over which the circle where its two grown spheres meet lies on
// the boundary of the union (the whole model) or of one void: 2 pi for an edge that is not regular; for a
// regular edge what the cells and the third balls of the boundary faces around it leave free.
#pragma once

#include "foundation/zq_Point3D.h"

namespace Q {
namespace CoreTier {
struct BetaComplexView;
class QTEdgeCore;
class QTFaceCore;
}  // namespace CoreTier

namespace GeometryTier {

class FacePoints;
struct EdgeAxis;
struct VoidSimplexes;

// The angle between the directions, seen along the edge's axis, of the face's vertex off the edge and of
// its face point: half the arc of the edge's circle that the face's third ball covers. 0 when either
// direction is undefined (a point on the axis).
double computeFaceWedgeAngle(const EdgeAxis& axis, const CoreTier::QTFaceCore& face, const CoreTier::QTEdgeCore& edge,
                             const zq_Point3D& facePoint);
// The same from the centre of the face's vertex off the edge.
double computeWedgeAngle(const EdgeAxis& axis, const zq_Point3D& offEdge, const zq_Point3D& facePoint);

// How often a boundary face counts in the whole model: 2 when singular (open on both sides), 1 when
// regular.
int faceMultiplicity(const CoreTier::QTFaceCore& face, double beta);

// The exposed angle of the boundary edges joining two vertices in the whole model, from the dihedral
// angles of their interior cells and the wedge angles (times multiplicity) of their boundary faces, each
// summed: 2 pi when none of them is regular; else 2 pi less both, brought into [0, 2 pi] by whole turns
// (a flat cell measured from its other side adds a turn, and copies of an edge each close the turn).
double computeExposedEdgeAngle(bool regular, double cellAngleSum, double faceAngleSum);
double computeVoidEdgeAngle(const CoreTier::BetaComplexView& view, CoreTier::QTEdgeCore& edge,
                            const FacePoints& facePoints, const VoidSimplexes& simplexes);

}  // namespace GeometryTier
}  // namespace Q
