// Face points: the common points of three grown spheres.
#include "quasitriangulation/volumearea/FacePoints.h"

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/volumearea/GrownBall.h"

namespace Q {
namespace GeometryTier {

using CoreTier::QTFaceCore;
using CoreTier::QTVertexCore;

namespace {

const int FACE_VERTEX_COUNT = 3;

bool computeFacePoint(const CoreTier::BetaComplexView& view, const QTFaceCore* face, zq_Point3D& out)
{
    std::list<QTVertexCore*> vertices;
    if (view.getRealVerticesOfFace(face, vertices) != FACE_VERTEX_COUNT)
        return false;
    Sphere balls[FACE_VERTEX_COUNT];
    int k = 0;
    for (const QTVertexCore* vertex : vertices) {
        if (!grownBallOfVertex(vertex, view.beta, balls[k++]))
            return false;
    }
    zq_Point3D points[2];
    if (computeIntersectionPointsOf3Spheres(balls[0], balls[1], balls[2], points) != 2)
        return false;
    out = points[0];
    return true;
}

}  // namespace

void FacePoints::collect(const CoreTier::BetaComplexView& view, const std::list<QTFaceCore*>& faces)
{
    m_points.reserve(m_points.size() + faces.size());
    for (const QTFaceCore* face : faces) {
        zq_Point3D point;
        if (computeFacePoint(view, face, point))
            m_points.emplace(face, point);
    }
}

const zq_Point3D* FacePoints::find(const QTFaceCore* face) const
{
    const auto found = m_points.find(face);
    return found != m_points.end() ? &found->second : nullptr;
}

void collectBoundaryFacePoints(const CoreTier::BetaComplexView& view, FacePoints& points)
{
    std::list<QTFaceCore*> faces;
    view.collectBoundaryFaces(faces);
    points.collect(view, faces);
}

}  // namespace GeometryTier
}  // namespace Q
