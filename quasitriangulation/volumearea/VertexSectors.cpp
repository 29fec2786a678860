// Sectors of the grown balls of boundary vertices.
#include "quasitriangulation/volumearea/VertexSectors.h"

#include <list>

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/volumearea/CompensatedSum.h"
#include "quasitriangulation/volumearea/EdgeAngles.h"
#include "quasitriangulation/volumearea/EdgeAxis.h"
#include "quasitriangulation/volumearea/FacePoints.h"
#include "quasitriangulation/volumearea/GrownBall.h"
#include "quasitriangulation/volumearea/VoidSimplexes.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

// Adds up the sectors that cells and faces take from one vertex's grown ball, either around the
// whole vertex or only for the members of a VoidSimplexes set. Each public function grows the
// ball, walks the cells or faces the view lists at the vertex, measures each sector and adds it
// with a factor: a sign or complement for cells, a multiplicity for faces. Face points are only
// looked up here, so they must be collected beforehand. No state survives a call, and a vertex
// without a ball gives an empty sum.
const double FOUR_PI = 12.566370614359172;
// A cell whose signed volume is below this is inverted.
const double INVERTED_CELL_VOLUME = -1e-6;

// The factor scales volume and area alike, so a sector added with 1 and again with -1 cancels in
// both totals.
class SectorSum {
public:
    void add(const SectorMeasure& sector, double factor)
    {
        m_volume.add(factor * sector.volume);
        m_area.add(factor * sector.area);
    }
    SectorMeasure value() const
    {
        SectorMeasure total;
        total.volume = m_volume.value();
        total.area = m_area.value();
        return total;
    }

private:
    CompensatedSum m_volume;
    CompensatedSum m_area;
};

// The sector of v's grown ball over the centres of the cell's other three vertices (its face opposite v).
bool cellSector(const Sphere& grown, const QTCellCore& cell, const QTVertexCore* vertex, SectorMeasure& out)
{
    zq_Point3D corners[3];
    int k = 0;
    for (int slot = 0; slot < DCell::SLOTS; ++slot) {
        const QTVertexCore* other = cell.getVertexCore(slot);
        if (other == vertex)
            continue;
        // The test on k comes first: a cell without the vertex has a fourth other corner, which
        // must end the search before it is written past the array.
        if (k == 3 || !centreOfVertex(other, corners[k++]))
            return false;
    }
    // Fewer than three corners means the vertex fills more than one slot, which leaves no opposite
    // face.
    if (k != 3)
        return false;
    out = computeSectorOverPoints(grown, corners[0], corners[1], corners[2]);
    return true;
}

// The sector of v's grown ball over the ends of the face's edge off v and the face point.
bool faceSector(const Sphere& grown, const QTFaceCore& face, const QTVertexCore* vertex, const zq_Point3D& point,
                SectorMeasure& out)
{
    for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
        const QTEdgeCore* edge = face.getEdgeCore(slot);
        // The vertex must be a corner of the face, because the first edge that misses it is taken
        // as the opposite one.
        if (edge == nullptr || edge->hasEnd(vertex))
            continue;
        zq_Point3D y1;
        zq_Point3D y2;
        if (!centreOfVertex(edge->getStartVertexCore(), y1) || !centreOfVertex(edge->getEndVertexCore(), y2))
            return false;
        out = computeSectorOverPoints(grown, y1, y2, point);
        return true;
    }
    return false;
}

bool isInverted(const QTCellCore& cell)
{
    // The margin lets slivers count as upright: a volume of -5e-7 gives false, -2e-6 gives true.
    return computeCellVolume(cell) < INVERTED_CELL_VOLUME;
}

}  // namespace

SectorMeasure computeInteriorCellSectors(const BetaComplexView& view, QTVertexCore& vertex)
{
    SectorSum sum;
    Sphere grown;
    if (!grownBallOfVertex(&vertex, view.beta, grown))
        return sum.value();
    std::list<QTCellCore*> cells;
    view.getRealCellsOfVertex(&vertex, cells);
    for (const QTCellCore* cell : cells) {
        SectorMeasure sector;
        // An inverted cell is taken away again: sectors of area 3 and 1, the second from an
        // inverted cell, sum to 2.
        if (cellSector(grown, *cell, &vertex, sector))
            sum.add(sector, isInverted(*cell) ? -1.0 : 1.0);
    }
    return sum.value();
}

SectorMeasure computeFaceSectors(const BetaComplexView& view, QTVertexCore& vertex, const FacePoints& facePoints)
{
    SectorSum sum;
    Sphere grown;
    if (!grownBallOfVertex(&vertex, view.beta, grown))
        return sum.value();
    std::list<QTFaceCore*> faces;
    view.getRealFacesOfVertex(&vertex, faces);
    for (const QTFaceCore* face : faces) {
        // The list is asked for by vertex alone, without a state, so faces interior at this beta
        // are dropped here.
        if (face->getBetaSpan().stateAt(view.beta) == BETA_INTERIOR)
            continue;
        const zq_Point3D* point = facePoints.find(face);
        SectorMeasure sector;
        if (point != nullptr && faceSector(grown, *face, &vertex, *point, sector))
            sum.add(sector, faceMultiplicity(*face, view.beta));
    }
    return sum.value();
}

SectorMeasure computeVoidCellSectors(const BetaComplexView& view, QTVertexCore& vertex, const VoidSimplexes& simplexes)
{
    SectorSum sum;
    Sphere grown;
    if (!grownBallOfVertex(&vertex, view.beta, grown))
        return sum.value();
    std::list<QTCellCore*> cells;
    view.getRealCellsOfVertexInState(&vertex, BETA_EXTERIOR, cells);
    // The cell count below depends on the vertex and not on the cell, so it is taken at the first
    // inverted cell and kept for the rest of the loop.
    bool complementWhenInverted = false;
    bool complementCounted = false;
    for (QTCellCore* cell : cells) {
        if (!simplexes.hasCell(cell))
            continue;
        SectorMeasure sector;
        if (!cellSector(grown, *cell, &vertex, sector))
            continue;
        if (!isInverted(*cell)) {
            sum.add(sector, 1.0);
            continue;
        }
        if (!complementCounted) {
            // True when exactly two real cells, interior and exterior together, meet at the
            // vertex; cells in other states are not counted.
            complementWhenInverted = view.countRealCellsOfVertexInState(&vertex, BETA_INTERIOR) +
                                         view.countRealCellsOfVertexInState(&vertex, BETA_EXTERIOR) ==
                                     2;
            complementCounted = true;
        }
        if (complementWhenInverted) {
            SectorMeasure complement;
            // The inverted cell then stands for the rest of the ball outside its cone. With radius
            // 2 and a sector of area 4 and volume 2.67, the complement has area 50.27 - 4 = 46.27
            // and volume 33.51 - 2.67 = 30.84.
            complement.volume = FOUR_PI * grown.radius * grown.radius * grown.radius / 3.0 - sector.volume;
            complement.area = FOUR_PI * grown.radius * grown.radius - sector.area;
            sum.add(complement, 1.0);
        } else {
            sum.add(sector, -1.0);
        }
    }
    return sum.value();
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
        // Membership in the set decides here, not the face's state as in computeFaceSectors.
        if (!simplexes.hasFace(face))
            continue;
        const zq_Point3D* point = facePoints.find(face);
        SectorMeasure sector;
        // The point is tested before it is dereferenced, so a face without one adds nothing. The
        // multiplicity is counted against the set, not the whole boundary.
        if (point != nullptr && faceSector(grown, *face, &vertex, *point, sector))
            sum.add(sector, voidFaceMultiplicity(view, simplexes, face));
    }
    return sum.value();
}

}  // namespace GeometryTier
}  // namespace Q
