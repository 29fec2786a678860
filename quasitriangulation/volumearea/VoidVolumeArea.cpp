// The volume and area of one void: its cells, less the faces, plus the edges, less the vertices.
#include "quasitriangulation/volumearea/VoidVolumeArea.h"

#include <algorithm>
#include <cmath>
#include <iostream>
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
// The parts go into the sums one by one, so that the sums' magnitudes hold each of them.
void computeVoidVertexTerms(const BetaComplexView& view, const VoidSimplexes& simplexes, const FacePoints& facePoints,
                            CompensatedSum& volume, CompensatedSum& area, VolumeAreaResult& work)
{
    for (QTVertexCore* vertex : simplexes.vertices) {
        Sphere grown;
        if (!grownBallOfVertex(vertex, view.beta, grown))
            continue;
        CompensatedSum sphereArea;
        if (vertex->getBetaSpan().stateAt(view.beta) == BETA_REGULAR) {
            const SectorMeasure inCells = computeVoidCellSectors(view, *vertex, simplexes);
            const SectorMeasure underFaces = computeVoidFaceSectors(view, *vertex, facePoints, simplexes);
            volume.add(inCells.volume);
            volume.add(-underFaces.volume);
            area.add(inCells.area);
            area.add(-underFaces.area);
            sphereArea.add(inCells.area);
            sphereArea.add(-underFaces.area);
        } else {
            const double r = grown.radius;
            volume.add(FOUR_PI * r * r * r / 3.0);
            area.add(FOUR_PI * r * r);
            sphereArea.add(FOUR_PI * r * r);
        }
        work.addVertexArea(vertex, sphereArea.value());
    }
}

// A void's measures are never negative. Each term of their sums carries the rounding of its own
// computation, a relative error of about 1e-13 at most (coordinates of thousands of angstroms over edges of
// a few), so the sum is off by at most that much of the terms' magnitude; a sliver void between four
// atoms sums terms of several cubic angstroms to about 1e-14. A failed decomposition (a cell counted in
// the wrong void, a sector counted the wrong way) is off by a whole term or ball. Within the band below
// zero the value is zero; below the band the measures are refused. An atom's area is made of pieces of its
// grown sphere, which is its magnitude.
const double VOID_MEASURE_ROUNDING = 1e-8;

bool isAboveBand(double value, double magnitude)
{
    return std::isfinite(value) && value >= -VOID_MEASURE_ROUNDING * magnitude;
}

// True when no measure lies below its band; the values within the band below zero then become zero.
bool settleRoundingOfMeasures(VolumeAreaResult& work, double beta, double volumeMagnitude, double areaMagnitude,
                              double& lowestAtomArea)
{
    bool sound = isAboveBand(work.getVolume(), volumeMagnitude) && isAboveBand(work.getArea(), areaMagnitude);
    lowestAtomArea = 0.0;
    for (const auto& entry : work.getVertexAreas()) {
        Sphere grown;
        const double sphere = grownBallOfVertex(entry.first, beta, grown) ? FOUR_PI * grown.radius * grown.radius : 0.0;
        lowestAtomArea = std::min(lowestAtomArea, entry.second);
        sound = sound && isAboveBand(entry.second, sphere);
    }
    if (!sound)
        return false;
    work.setVolume(std::max(0.0, work.getVolume()));
    work.setArea(std::max(0.0, work.getArea()));
    for (const auto& entry : work.getVertexAreas())
        if (entry.second < 0.0)
            work.setVertexArea(entry.first, 0.0);
    return true;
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
    // Its terms are volumes of pyramids, none negative: the term is its own magnitude.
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
    const double volumeMagnitude = cellVolume.magnitude() + faceVolume + edgeVolume.magnitude() + vertexVolume.magnitude();
    const double areaMagnitude = vertexArea.magnitude() + edgeArea.magnitude();
    double lowestAtomArea = 0.0;
    if (!settleRoundingOfMeasures(work, view->beta, volumeMagnitude, areaMagnitude, lowestAtomArea)) {
        std::cerr << "void volume and area at probe radius " << view->beta << ": the decomposition gave a negative "
                  << "measure (volume " << work.getVolume() << ", area " << work.getArea() << ", lowest atom area "
                  << lowestAtomArea << "); the quasi-triangulation does not decompose the void, no result\n";
        if (result != nullptr)
            result->release();
        result = nullptr;
        return nullptr;
    }
    return handOutCopy(work, result);
}

}  // namespace GeometryTier
}  // namespace Q
