// Sectors of the grown balls of a void's boundary vertices.
#include "quasitriangulation/volumearea/VoidVertexSectors.h"

#include <cmath>
#include <list>

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/volumearea/FacePoints.h"
#include "quasitriangulation/volumearea/GrownBall.h"
#include "quasitriangulation/volumearea/SectorSum.h"
#include "quasitriangulation/volumearea/SimplexSectors.h"
#include "quasitriangulation/volumearea/VoidSimplexes.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

const double FOUR_PI = 12.566370614359172;
// Below zero by more than this part of the whole sphere, a sum of sectors is off by whole spheres.
const double WHOLE_SPHERE_ROUNDING = 1e-8;

// The signed sectors of the cells around an atom wind once around its centre as a rule, but not when the
// centre sits in a fold of nearly flat inverted cells (a water hydrogen against its oxygen, nearly in
// the plane of three neighbours): there they wind zero times, and the part of the grown ball that a
// void's cells enclose comes out less one whole ball. That part is only fixed up to whole balls by the
// sectors, and it is never negative: a sum below zero gets the whole balls it lacks.
SectorMeasure withoutMissingWholeBalls(const SectorMeasure& sum, const Sphere& grown)
{
    const double sphere = FOUR_PI * grown.radius * grown.radius;
    if (!(sphere > 0.0) || !(sum.area < -WHOLE_SPHERE_ROUNDING * sphere))
        return sum;
    const double turns = std::ceil(-sum.area / sphere - WHOLE_SPHERE_ROUNDING);
    SectorMeasure whole;
    whole.area = turns * sphere;
    whole.volume = turns * sphere * grown.radius / 3.0;
    SectorSum lifted;
    lifted.add(sum, 1.0);
    lifted.add(whole, 1.0);
    return lifted.value();
}

}  // namespace

SectorMeasure computeVoidCellSectors(const BetaComplexView& view, QTVertexCore& vertex, const VoidSimplexes& simplexes)
{
    SectorSum sum;
    Sphere grown;
    if (!grownBallOfVertex(&vertex, view.beta, grown))
        return sum.value();
    std::list<QTCellCore*> cells;
    view.getRealCellsOfVertexInState(&vertex, BETA_EXTERIOR, cells);
    bool complementWhenInverted = false;
    bool complementCounted = false;
    for (QTCellCore* cell : cells) {
        SectorMeasure sector;
        if (!simplexes.hasCell(cell) || !computeCellSector(grown, *cell, &vertex, sector))
            continue;
        if (!isInvertedCell(*cell)) {
            sum.add(sector, 1.0);
            continue;
        }
        if (!complementCounted) {
            complementWhenInverted = view.countRealCellsOfVertexInState(&vertex, BETA_INTERIOR) +
                                         view.countRealCellsOfVertexInState(&vertex, BETA_EXTERIOR) ==
                                     2;
            complementCounted = true;
        }
        if (complementWhenInverted) {
            SectorMeasure complement;
            complement.volume = FOUR_PI * grown.radius * grown.radius * grown.radius / 3.0 - sector.volume;
            complement.area = FOUR_PI * grown.radius * grown.radius - sector.area;
            sum.add(complement, 1.0);
        } else {
            sum.add(sector, -1.0);
        }
    }
    return withoutMissingWholeBalls(sum.value(), grown);
}

SectorMeasure computeVoidFaceSectors(const BetaComplexView& view, QTVertexCore& vertex, const FacePoints& facePoints,
                                     const VoidSimplexes& simplexes)
{
    SectorSum sum;
    Sphere grown;
    if (!grownBallOfVertex(&vertex, view.beta, grown))
        return sum.value();
    std::list<QTFaceCore*> faces;
    view.getRealFacesOfVertex(&vertex, faces);
    for (QTFaceCore* face : faces) {
        if (!simplexes.hasFace(face))
            continue;
        const zq_Point3D* point = facePoints.find(face);
        SectorMeasure sector;
        if (point != nullptr && computeFaceSector(grown, *face, &vertex, *point, sector))
            sum.add(sector, voidFaceMultiplicity(view, simplexes, face));
    }
    return sum.value();
}

}  // namespace GeometryTier
}  // namespace Q
