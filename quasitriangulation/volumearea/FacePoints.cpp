// Face points: the common points of three grown spheres.
#include "quasitriangulation/volumearea/FacePoints.h"

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/DFace.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/volumearea/GrownBall.h"

namespace Q {
namespace GeometryTier {

using CoreTier::QTFaceCore;
using CoreTier::QTVertexCore;

namespace {

// computeFacePoint reads balls[0] to balls[2], so this must not fall below 3.
const int FACE_VERTEX_COUNT = CoreTier::DFace::EDGE_SLOTS;

// The grown balls of the face's vertices in face order.
bool computeFacePoint(double beta, const QTFaceCore* face, zq_Point3D& out)
{
    Sphere balls[FACE_VERTEX_COUNT];
    for (int slot = 0; slot < FACE_VERTEX_COUNT; ++slot) {
        // One vertex without a ball is enough to leave the face without a face point.
        if (!grownBallOfVertex(static_cast<const QTVertexCore*>(face->getVertexAfterSlot(slot)), beta, balls[slot]))
            return false;
    }
    zq_Point3D points[2];
    // Only two separate common points count; any other result leaves the face without one.
    if (computeIntersectionPointsOf3Spheres(balls[0], balls[1], balls[2], points) != 2)
        return false;
    // The two points mirror each other in the plane of the three centres. That plane holds the
    // axis of each edge of the face, so either point gives a wedge of the same size.
    out = points[0];
    return true;
}

}  // namespace

// Must run before find is asked for these faces, with the view whose beta the angles use, since
// the points move as the balls grow. Faces without a point get no entry.
void FacePoints::collect(const CoreTier::BetaComplexView& view, const std::list<QTFaceCore*>& faces)
{
    for (const QTFaceCore* face : faces) {
        zq_Point3D point;
        if (computeFacePoint(view.beta, face, point))
            m_points.insert(face) = point;
    }
}

// A null result means no point was stored for the face; computeVoidEdgeAngle then leaves its wedge
// out.
const zq_Point3D* FacePoints::find(const QTFaceCore* face) const
{
    return m_points.find(face);
}

}  // namespace GeometryTier
}  // namespace Q
