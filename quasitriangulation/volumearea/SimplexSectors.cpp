// Sectors of a vertex's grown ball in a cell and under a face.
#include "quasitriangulation/volumearea/SimplexSectors.h"

#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/volumearea/EdgeAxis.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

// Measures a vertex's grown ball over one cell or one face: it picks the points opposite the
// vertex, hands them to computeSectorOverPoints, and tells inverted cells by the sign of their
// volume. The sectors come back without sign or multiplicity, so the caller has to apply those.
// Nothing is kept between calls, and out is written only when true is returned.
bool computeCellSector(const Sphere& grown, const QTCellCore& cell, const QTVertexCore* vertex, SectorMeasure& out)
{
    zq_Point3D corners[DCell::SLOTS];
    int k = 0;
    bool holdsVertex = false;
    for (int slot = 0; slot < DCell::SLOTS; ++slot) {
        const QTVertexCore* other = cell.getVertexCore(slot);
        // Only the first slot holding the vertex is skipped. The array has room for every slot, so
        // a cell without the vertex fills it and is rejected after the loop.
        if (other == vertex && !holdsVertex) {
            holdsVertex = true;
            continue;
        }
        if (!centreOfVertex(other, corners[k++]))
            return false;
    }
    if (!holdsVertex)
        return false;
    out = computeSectorOverPoints(grown, corners[0], corners[1], corners[2]);
    return true;
}

bool computeFaceSector(const Sphere& grown, const QTFaceCore& face, const QTVertexCore* vertex,
                       const zq_Point3D& facePoint, SectorMeasure& out)
{
    for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
        const QTEdgeCore* edge = face.getEdgeCore(slot);
        // Just one edge of a triangle misses a given corner, so the first such edge settles the
        // result.
        if (edge == nullptr || edge->hasEnd(vertex))
            continue;
        zq_Point3D y1;
        zq_Point3D y2;
        if (!centreOfVertex(edge->getStartVertexCore(), y1) || !centreOfVertex(edge->getEndVertexCore(), y2))
            return false;
        out = computeSectorOverPoints(grown, y1, y2, facePoint);
        return true;
    }
    return false;
}

bool isInvertedCell(const QTCellCore& cell)
{
    return isInvertedCellVolume(computeCellVolume(cell));
}

// Serves callers that already have the volume; zero counts as not inverted.
bool isInvertedCellVolume(double signedVolume)
{
    return signedVolume < 0.0;
}

}  // namespace GeometryTier
}  // namespace Q
