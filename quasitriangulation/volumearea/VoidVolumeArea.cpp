// The volume and area of one void: its cells, less the faces, plus the edges, less the vertices.
#include "quasitriangulation/volumearea/VoidVolumeArea.h"

#include <cmath>
#include <list>

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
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
#include "quasitriangulation/volumearea/VoidVertexSectors.h"
#include "quasitriangulation/volumearea/VoidSimplexes.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

const double FOUR_PI = 12.566370614359172;
const int FACE_VERTEX_COUNT = 3;

void collectVoidFacePoints(const BetaComplexView& view, const VoidSimplexes& simplexes, FacePoints& points)
{
    const std::list<QTFaceCore*> faces(simplexes.faces.begin(), simplexes.faces.end());
    points.collect(view, faces);
}

// The pyramid from each of the void's boundary faces to its face point, once per side in the void.
double computeVoidFaceTerm(const BetaComplexView& view, const VoidSimplexes& simplexes, const FacePoints& facePoints)
{
    CompensatedSum volume;
    for (const QTFaceCore* face : simplexes.faces) {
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
        volume.add(voidFaceMultiplicity(view, simplexes, face) *
                   std::fabs(computeTetrahedronVolume(c[0], c[1], c[2], *point)));
    }
    return volume.value();
}

void computeVoidEdgeTerms(const BetaComplexView& view, const VoidSimplexes& simplexes, const FacePoints& facePoints,
                          CompensatedSum& volume, CompensatedSum& area, VolumeAreaResult& work)
{
    for (QTEdgeCore* edge : simplexes.edges)
        addEdgeLensTerm(*edge, view.beta, computeVoidEdgeAngle(view, *edge, facePoints, simplexes), volume, area, work);
}

// A regular vertex adds what its grown ball has inside the void's cells less what lies under the void's
// faces. A singular vertex is an atom whose grown ball touches no other: the void surrounds its whole ball.
void computeVoidVertexTerms(const BetaComplexView& view, const VoidSimplexes& simplexes, const FacePoints& facePoints,
                            CompensatedSum& volume, CompensatedSum& area, VolumeAreaResult& work)
{
    for (QTVertexCore* vertex : simplexes.vertices) {
        Sphere grown;
        if (!grownBallOfVertex(vertex, view.beta, grown))
            continue;
        CompensatedSum ballVolume;
        CompensatedSum sphereArea;
        if (vertex->getBetaSpan().stateAt(view.beta) == BETA_REGULAR) {
            const SectorMeasure inCells = computeVoidCellSectors(view, *vertex, simplexes);
            const SectorMeasure underFaces = computeVoidFaceSectors(view, *vertex, facePoints, simplexes);
            ballVolume.add(inCells.volume);
            ballVolume.add(-underFaces.volume);
            sphereArea.add(inCells.area);
            sphereArea.add(-underFaces.area);
        } else {
            const double r = grown.radius;
            ballVolume.add(FOUR_PI * r * r * r / 3.0);
            sphereArea.add(FOUR_PI * r * r);
        }
        volume.add(ballVolume.value());
        area.add(sphereArea.value());
        work.addVertexArea(vertex, sphereArea.value());
    }
}

}  // namespace

VolumeAreaResult* computeVoidVolumeAndArea(VolumeAreaResult& work, VolumeAreaResult*& result,
                                           const BetaComplexView* view, const SubVoronoiDiagram& voidPart)
{
    work.clear();
    if (view == nullptr || !view->hasValidBeta())
        return handOutCopy(work, result);
    std::list<QTCellCore*> linkedCells;
    voidPart.collectLinkedQTCells(linkedCells);
    VoidSimplexes simplexes;
    classifyVoidSimplexes(*view, linkedCells, simplexes);
    if (simplexes.cells.empty())
        return handOutCopy(work, result);

    FacePoints facePoints;
    collectVoidFacePoints(*view, simplexes, facePoints);

    CompensatedSum cellVolume;
    for (const QTCellCore* cell : simplexes.cells)
        cellVolume.add(computeCellVolume(*cell));
    const double faceVolume = computeVoidFaceTerm(*view, simplexes, facePoints);
    CompensatedSum edgeVolume;
    CompensatedSum edgeArea;
    computeVoidEdgeTerms(*view, simplexes, facePoints, edgeVolume, edgeArea, work);
    CompensatedSum vertexVolume;
    CompensatedSum vertexArea;
    computeVoidVertexTerms(*view, simplexes, facePoints, vertexVolume, vertexArea, work);

    CompensatedSum volume;
    volume.add(cellVolume.value());
    volume.add(-faceVolume);
    volume.add(edgeVolume.value());
    volume.add(-vertexVolume.value());
    CompensatedSum area;
    area.add(vertexArea.value());
    area.add(-edgeArea.value());
    work.setVolume(volume.value());
    work.setArea(area.value());
    return handOutCopy(work, result);
}

}  // namespace GeometryTier
}  // namespace Q
