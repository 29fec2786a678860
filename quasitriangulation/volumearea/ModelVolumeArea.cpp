// The whole-model volume and area: cells, faces, edges and vertices of the beta-complex boundary.
#include "quasitriangulation/volumearea/ModelVolumeArea.h"

#include <cmath>
#include <list>

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/volumearea/CompensatedSum.h"
#include "quasitriangulation/volumearea/EdgeAngles.h"
#include "quasitriangulation/volumearea/EdgeLensTerm.h"
#include "quasitriangulation/volumearea/FacePoints.h"
#include "quasitriangulation/volumearea/GrownBall.h"
#include "quasitriangulation/volumearea/TetrahedronVolume.h"
#include "quasitriangulation/volumearea/VertexSectors.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

const double FOUR_PI = 12.566370614359172;
const int FACE_VERTEX_COUNT = 3;

// The pyramid from each boundary face to its face point, twice for a singular face.
double computeFaceTerm(const BetaComplexView& view, const FacePoints& facePoints)
{
    CompensatedSum volume;
    std::list<QTFaceCore*> faces;
    view.collectBoundaryFaces(faces);
    for (const QTFaceCore* face : faces) {
        const zq_Point3D* point = facePoints.find(face);
        if (point == nullptr)
            continue;
        std::list<QTVertexCore*> vertices;
        if (view.getRealVerticesOfFace(face, vertices) != FACE_VERTEX_COUNT)
            continue;
        zq_Point3D c[FACE_VERTEX_COUNT];
        int k = 0;
        for (const QTVertexCore* vertex : vertices) {
            Sphere ball;
            grownBallOfVertex(vertex, view.beta, ball);
            c[k++] = ball.centre;
        }
        volume.add(faceMultiplicity(*face, view.beta) * std::fabs(computeTetrahedronVolume(c[0], c[1], c[2], *point)));
    }
    return volume.value();
}

void computeEdgeTerms(const BetaComplexView& view, const FacePoints& facePoints, CompensatedSum& volume,
                      CompensatedSum& area, VolumeAreaResult& work)
{
    std::list<QTEdgeCore*> edges;
    view.collectBoundaryEdges(edges);
    for (QTEdgeCore* edge : edges)
        addEdgeLensTerm(*edge, view.beta, computeExposedEdgeAngle(view, *edge, facePoints), volume, area, work);
}

void computeVertexTerms(const BetaComplexView& view, const FacePoints& facePoints, CompensatedSum& volume,
                        CompensatedSum& area, VolumeAreaResult& work)
{
    std::list<QTVertexCore*> vertices;
    view.getBoundaryVertices(vertices);
    for (QTVertexCore* vertex : vertices) {
        Sphere grown;
        if (!grownBallOfVertex(vertex, view.beta, grown))
            continue;
        const double r = grown.radius;
        CompensatedSum ballVolume;
        CompensatedSum sphereArea;
        ballVolume.add(FOUR_PI * r * r * r / 3.0);
        sphereArea.add(FOUR_PI * r * r);
        if (vertex->getBetaSpan().stateAt(view.beta) == BETA_REGULAR) {
            const SectorMeasure inCells = computeInteriorCellSectors(view, *vertex);
            const SectorMeasure underFaces = computeFaceSectors(view, *vertex, facePoints);
            ballVolume.add(-inCells.volume);
            ballVolume.add(-underFaces.volume);
            sphereArea.add(-inCells.area);
            sphereArea.add(-underFaces.area);
        }
        volume.add(ballVolume.value());
        area.add(sphereArea.value());
        work.addVertexArea(vertex, sphereArea.value());
    }
}

}  // namespace

VolumeAreaResult* computeVolumeAndArea(VolumeAreaResult& work, VolumeAreaResult*& result, const BetaComplexView* view)
{
    work.clear();
    if (view == nullptr || !view->hasValidBeta())
        return handOutCopy(work, result);

    FacePoints facePoints;
    collectBoundaryFacePoints(*view, facePoints);

    CompensatedSum cellVolume;
    std::list<QTCellCore*> cells;
    view->collectCells(cells);
    for (const QTCellCore* cell : cells)
        cellVolume.add(computeCellVolume(*cell));

    const double faceVolume = computeFaceTerm(*view, facePoints);

    CompensatedSum edgeVolume;
    CompensatedSum edgeArea;
    computeEdgeTerms(*view, facePoints, edgeVolume, edgeArea, work);

    CompensatedSum vertexVolume;
    CompensatedSum vertexArea;
    computeVertexTerms(*view, facePoints, vertexVolume, vertexArea, work);

    CompensatedSum volume;
    volume.add(cellVolume.value());
    volume.add(faceVolume);
    volume.add(-edgeVolume.value());
    volume.add(vertexVolume.value());
    CompensatedSum area;
    area.add(vertexArea.value());
    area.add(-edgeArea.value());
    work.setVolume(volume.value());
    work.setArea(area.value());
    return handOutCopy(work, result);
}

}  // namespace GeometryTier
}  // namespace Q
