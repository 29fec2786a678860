// The whole-model volume and area in one pass over the interior cells and one over the boundary faces,
// which gather what the boundary edges and vertices need (dihedral and wedge angles, cell and face
// sectors), then one pass over each of those.
#include "quasitriangulation/volumearea/ModelVolumeArea.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/volumearea/CompensatedSum.h"
#include "quasitriangulation/volumearea/DihedralAngle.h"
#include "quasitriangulation/volumearea/EdgeAngles.h"
#include "quasitriangulation/volumearea/EdgeAxis.h"
#include "quasitriangulation/volumearea/EdgeLensTerm.h"
#include "quasitriangulation/volumearea/FacePoints.h"
#include "quasitriangulation/volumearea/GrownBall.h"
#include "quasitriangulation/volumearea/PointerTable.h"
#include "quasitriangulation/volumearea/SectorSum.h"
#include "quasitriangulation/volumearea/SimplexSectors.h"
#include "quasitriangulation/volumearea/SphericalSector.h"
#include "quasitriangulation/volumearea/TetrahedronVolume.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

const double FOUR_PI = 12.566370614359172;

// What the cells and faces around a regular boundary edge cover of its circle, measured about its axis.
struct EdgeAngleSums {
    EdgeAxis axis;
    CompensatedSum cells;
    CompensatedSum faces;
};

// What the interior cells and boundary faces at a regular boundary vertex take from its grown ball.
// The ends of regular edges have an entry too, as the cell pass finds the edges through them.
struct VertexSectorSums {
    bool regular = false;
    Sphere grown;
    SectorSum cells;
    SectorSum faces;
};

// The sums of the regular boundary edges and vertices: a regular edge has an entry exactly (when it has
// an axis), a regular vertex an entry marked regular (when it has a ball), so the passes ask the tables
// instead of the spans.
struct TermSums {
    CompensatedSum cellVolume;
    CompensatedSum faceVolume;
    PointerTable<QTEdgeCore, EdgeAngleSums> edges;
    PointerTable<QTVertexCore, VertexSectorSums> vertices;

    TermSums(const BetaComplexView& view, const std::list<QTEdgeCore*>& boundaryEdges,
             const std::list<QTVertexCore*>& boundaryVertices)
        : edges(boundaryEdges.size()), vertices(boundaryVertices.size())
    {
        for (const QTEdgeCore* edge : boundaryEdges) {
            EdgeAxis axis;
            if (edge->getBetaSpan().stateAt(view.beta) == BETA_REGULAR && makeEdgeAxis(*edge, axis)) {
                edges.insert(edge).axis = axis;
                vertices.insert(edge->getStartVertexCore());
                vertices.insert(edge->getEndVertexCore());
            }
        }
        for (const QTVertexCore* vertex : boundaryVertices) {
            Sphere grown;
            if (vertex->getBetaSpan().stateAt(view.beta) == BETA_REGULAR && grownBallOfVertex(vertex, view.beta, grown)) {
                VertexSectorSums& entry = vertices.insert(vertex);
                entry.regular = true;
                entry.grown = grown;
            }
        }
    }
};

// An interior cell: its volume, its sector at each regular vertex (against an inverted cell) and its
// dihedral angle at each regular edge, found through pairs of its vertices that have entries (the ends of
// every regular edge do).
void addInteriorCellTerms(const QTCellCore& cell, TermSums& sums)
{
    zq_Point3D centres[DCell::SLOTS];
    for (int slot = 0; slot < DCell::SLOTS; ++slot) {
        if (!centreOfVertex(cell.getVertexCore(slot), centres[slot]))
            return;
    }
    const double volume = computeCellVolume(cell);
    sums.cellVolume.add(volume);
    VertexSectorSums* vertexSums[DCell::SLOTS];
    int withEntry = 0;
    for (int slot = 0; slot < DCell::SLOTS; ++slot) {
        vertexSums[slot] = sums.vertices.find(cell.getVertexCore(slot));
        withEntry += vertexSums[slot] != nullptr ? 1 : 0;
    }
    if (withEntry < 1)
        return;
    const double sign = isInvertedCellVolume(volume) ? -1.0 : 1.0;
    for (int slot = 0; slot < DCell::SLOTS; ++slot) {
        if (vertexSums[slot] == nullptr || !vertexSums[slot]->regular)
            continue;
        const zq_Point3D& a = centres[(slot + 1) % DCell::SLOTS];
        const zq_Point3D& b = centres[(slot + 2) % DCell::SLOTS];
        const zq_Point3D& c = centres[(slot + 3) % DCell::SLOTS];
        vertexSums[slot]->cells.add(computeSectorOverPoints(vertexSums[slot]->grown, a, b, c), sign);
    }
    if (withEntry < 2)
        return;
    for (int a = 0; a < DCell::SLOTS; ++a) {
        for (int b = a + 1; b < DCell::SLOTS; ++b) {
            if (vertexSums[a] == nullptr || vertexSums[b] == nullptr)
                continue;
            auto* edge = static_cast<QTEdgeCore*>(cell.findEdge(cell.getVertex(a), cell.getVertex(b)));
            EdgeAngleSums* edgeSums = sums.edges.find(edge);
            if (edgeSums == nullptr)
                continue;
            const double angle = computeDihedralAngle(cell, *edge, edgeSums->axis);
            if (angle != NOT_AN_EDGE_OF_CELL)
                edgeSums->cells.add(angle);
        }
    }
}

// A boundary face with its point: the pyramid to the point, the wedge angle at each regular edge and the
// sector at each regular vertex, each times the face's multiplicity.
void addBoundaryFaceTerms(const BetaComplexView& view, const QTFaceCore& face, const zq_Point3D& point, TermSums& sums)
{
    // corners[k] is the head of slot k; the edge at slot k joins corners[k] and corners[k + 2] and has
    // corners[k + 1] off it (indices mod 3).
    const int n = DFace::EDGE_SLOTS;
    zq_Point3D corners[DFace::EDGE_SLOTS];
    for (int slot = 0; slot < n; ++slot) {
        if (!centreOfVertex(static_cast<const QTVertexCore*>(face.getVertexAfterSlot(slot)), corners[slot]))
            return;
    }
    const double multiplicity = faceMultiplicity(face, view.beta);
    sums.faceVolume.add(multiplicity * std::fabs(computeTetrahedronVolume(corners[0], corners[1], corners[2], point)));
    for (int slot = 0; slot < n; ++slot) {
        EdgeAngleSums* edgeSums = sums.edges.find(face.getEdgeCore(slot));
        if (edgeSums != nullptr)
            edgeSums->faces.add(multiplicity * computeWedgeAngle(edgeSums->axis, corners[(slot + 1) % n], point));
        VertexSectorSums* vertexSums = sums.vertices.find(static_cast<const QTVertexCore*>(face.getVertexAfterSlot(slot)));
        if (vertexSums != nullptr && vertexSums->regular)
            vertexSums->faces.add(
                computeSectorOverPoints(vertexSums->grown, corners[(slot + 1) % n], corners[(slot + 2) % n], point),
                multiplicity);
    }
}

// The boundary edges joining the same two vertices, in the order of their first edge. Balls in one plane
// have such copies: a Voronoi face reaching infinity on both sides of the plane is closed through infinity
// once for each of its chains, so its circle is shared by several edges, and each copy covers part of
// it. The copies of a pair, and the circle, are measured together.
struct EdgePair {
    const QTEdgeCore* first = nullptr;
    bool regular = false;
    CompensatedSum cells;
    CompensatedSum faces;
};

struct VertexPairHash {
    std::size_t operator()(const std::pair<const QTVertexCore*, const QTVertexCore*>& ends) const
    {
        return std::hash<const QTVertexCore*>()(ends.first) * 31u + std::hash<const QTVertexCore*>()(ends.second);
    }
};

std::vector<EdgePair> groupEdgesByEnds(const BetaComplexView& view, const std::list<QTEdgeCore*>& edges,
                                       const TermSums& sums)
{
    std::vector<EdgePair> pairs;
    pairs.reserve(edges.size());
    std::unordered_map<std::pair<const QTVertexCore*, const QTVertexCore*>, std::size_t, VertexPairHash> index;
    index.reserve(edges.size());
    for (const QTEdgeCore* edge : edges) {
        const QTVertexCore* a = edge->getStartVertexCore();
        const QTVertexCore* b = edge->getEndVertexCore();
        const auto ends = std::less<const QTVertexCore*>()(a, b) ? std::make_pair(a, b) : std::make_pair(b, a);
        const auto found = index.emplace(ends, pairs.size());
        if (found.second) {
            pairs.emplace_back();
            pairs.back().first = edge;
        }
        EdgePair& pair = pairs[found.first->second];
        if (edge->getBetaSpan().stateAt(view.beta) != BETA_REGULAR)
            continue;
        pair.regular = true;
        const EdgeAngleSums* edgeSums = sums.edges.find(edge);
        if (edgeSums != nullptr) {
            pair.cells.add(edgeSums->cells.value());
            pair.faces.add(edgeSums->faces.value());
        }
    }
    return pairs;
}

void computeEdgeTerms(const BetaComplexView& view, const std::list<QTEdgeCore*>& edges, const TermSums& sums,
                      CompensatedSum& volume, CompensatedSum& area, VolumeAreaResult& work)
{
    for (const EdgePair& pair : groupEdgesByEnds(view, edges, sums))
        addEdgeLensTerm(*pair.first, view.beta,
                        computeExposedEdgeAngle(pair.regular, pair.cells.value(), pair.faces.value()), volume, area,
                        work);
}

// Each boundary vertex keeps its whole grown ball and sphere, less, when regular, what its interior cells
// and boundary faces take.
void computeVertexTerms(const BetaComplexView& view, const std::list<QTVertexCore*>& vertices, const TermSums& sums,
                        CompensatedSum& volume, CompensatedSum& area, VolumeAreaResult& work)
{
    for (QTVertexCore* vertex : vertices) {
        Sphere grown;
        if (!grownBallOfVertex(vertex, view.beta, grown))
            continue;
        const double r = grown.radius;
        CompensatedSum ballVolume;
        CompensatedSum sphereArea;
        ballVolume.add(FOUR_PI * r * r * r / 3.0);
        sphereArea.add(FOUR_PI * r * r);
        const VertexSectorSums* vertexSums = sums.vertices.find(vertex);
        if (vertexSums != nullptr && vertexSums->regular) {
            const SectorMeasure inCells = vertexSums->cells.value();
            const SectorMeasure underFaces = vertexSums->faces.value();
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

// A measure of the union is never negative: the total volume and area, and the area of each atom, down to
// rounding (relative to its grown sphere). A negative or non-finite one comes from a quasi-triangulation
// that does not decompose the union.
const double NEGATIVE_MEASURE_TOLERANCE = 1e-8;

bool hasNoNegativeMeasure(const VolumeAreaResult& work, double beta, double& lowestAtomArea)
{
    lowestAtomArea = 0.0;
    double scale = 0.0;
    bool atomsSound = true;
    for (const auto& entry : work.getVertexAreas()) {
        Sphere grown;
        const double sphere = grownBallOfVertex(entry.first, beta, grown) ? FOUR_PI * grown.radius * grown.radius : 0.0;
        scale += sphere;
        lowestAtomArea = std::min(lowestAtomArea, entry.second);
        atomsSound = atomsSound && std::isfinite(entry.second) && entry.second >= -NEGATIVE_MEASURE_TOLERANCE * sphere;
    }
    return atomsSound && std::isfinite(work.getVolume()) && std::isfinite(work.getArea()) &&
           work.getVolume() >= -NEGATIVE_MEASURE_TOLERANCE * scale && work.getArea() >= -NEGATIVE_MEASURE_TOLERANCE * scale;
}

}  // namespace

VolumeAreaResult* computeVolumeAndArea(VolumeAreaResult& work, VolumeAreaResult*& result, const BetaComplexView* view)
{
    work.clear();
    if (view == nullptr || !view->hasValidBeta())
        return handOutCopy(work, result);

    std::list<QTFaceCore*> faces;
    view->collectBoundaryFaces(faces);
    FacePoints facePoints;
    facePoints.collect(*view, faces);

    std::list<QTEdgeCore*> edges;
    view->collectBoundaryEdges(edges);
    std::list<QTVertexCore*> vertices;
    view->getBoundaryVertices(vertices);
    TermSums sums(*view, edges, vertices);
    std::list<QTCellCore*> cells;
    view->collectCells(cells);
    for (const QTCellCore* cell : cells)
        addInteriorCellTerms(*cell, sums);
    for (const QTFaceCore* face : faces) {
        const zq_Point3D* point = facePoints.find(face);
        if (point != nullptr)
            addBoundaryFaceTerms(*view, *face, *point, sums);
    }

    CompensatedSum edgeVolume;
    CompensatedSum edgeArea;
    computeEdgeTerms(*view, edges, sums, edgeVolume, edgeArea, work);
    CompensatedSum vertexVolume;
    CompensatedSum vertexArea;
    computeVertexTerms(*view, vertices, sums, vertexVolume, vertexArea, work);

    CompensatedSum volume;
    volume.add(sums.cellVolume.value());
    volume.add(sums.faceVolume.value());
    volume.add(-edgeVolume.value());
    volume.add(vertexVolume.value());
    CompensatedSum area;
    area.add(vertexArea.value());
    area.add(-edgeArea.value());
    work.setVolume(volume.value());
    work.setArea(area.value());
    double lowestAtomArea = 0.0;
    if (!hasNoNegativeMeasure(work, view->beta, lowestAtomArea)) {
        std::cerr << "volume and area at probe radius " << view->beta << ": the decomposition gave a negative measure "
                  << "(volume " << work.getVolume() << ", area " << work.getArea() << ", lowest atom area "
                  << lowestAtomArea << "); the quasi-triangulation does not decompose the union, no result\n";
        if (result != nullptr)
            result->release();
        result = nullptr;
        return nullptr;
    }
    return handOutCopy(work, result);
}

}  // namespace GeometryTier
}  // namespace Q
