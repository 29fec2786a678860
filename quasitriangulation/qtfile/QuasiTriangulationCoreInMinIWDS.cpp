// The writer's build of the compact ".qtf" store from a quasi-triangulation: records, links, tangent
// spheres, generators and the numbering of the records.
#include "quasitriangulation/qtfile/QuasiTriangulationCoreInMinIWDS.h"

#include <algorithm>
#include <list>
#include <map>
#include <vector>

#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "voronoi/cores/BallGeneratorCore.h"

namespace Q {
namespace CoreTier {

namespace {

template <class Key, class Record>
Record* lookUp(const std::map<const Key*, Record*>& map, const Key* key)
{
    if (key == nullptr) {
        return nullptr;
    }
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

struct RecordMaps {
    std::map<const DCell*, MinIWDSCell*> cells;
    std::map<const DVertex*, MinIWDSVertex*> vertices;
    std::map<const DFace*, MinIWDSCell*> triangles;
};

void createRecords(const QuasiTriangulationCore& qt, MinIWDSStore& store, RecordMaps& maps)
{
    const TriangulationEntityStore& entities = qt.getEntityStore();
    for (DCell* cell : entities.getCells()) {
        MinIWDSCell proto;
        proto.id = cell->getId();
        maps.cells[cell] = store.addCell(proto);
    }
    for (DVertex* vertex : entities.getVertices()) {
        MinIWDSVertex proto;
        proto.id = vertex->getId();
        maps.vertices[vertex] = store.addVertex(proto);
    }
    for (DFace* face : entities.getFaces()) {
        if (!face->hasCells()) {
            MinIWDSCell proto;
            proto.id = static_cast<int>(store.getCells().size());
            maps.triangles[face] = store.addCell(proto);
        }
    }
}

// The record of the first cell of a face, or its three-vertex record when it has no cells.
MinIWDSCell* recordOfFace(const DFace* face, const RecordMaps& maps)
{
    if (face == nullptr) {
        return nullptr;
    }
    if (face->hasCells()) {
        const DCell* first = face->getFirstCell() != nullptr ? face->getFirstCell() : face->getSecondCell();
        return lookUp(maps.cells, first);
    }
    return lookUp(maps.triangles, face);
}

bool linkCellRecord(const DCell* cell, const RecordMaps& maps)
{
    MinIWDSCell* record = lookUp(maps.cells, cell);
    const DFace* face0 = cell->getFace(0);
    if (face0 == nullptr || cell->getVertex(0) == nullptr) {
        return false;
    }
    std::list<DVertex*> w;
    face0->getVertices(w);
    if (w.size() != 3) {
        return false;
    }
    std::vector<DVertex*> order(w.begin(), w.end());
    if (face0->getFirstCell() == cell) {
        std::reverse(order.begin(), order.end());
    }
    // The orientation comes from face 0; the rotation starts at the cell's vertex 1, so that a cell read
    // back from the file (whose vertices are the record's) gets the same record again.
    const auto first = std::find(order.begin(), order.end(), cell->getVertex(1));
    if (first != order.end()) {
        std::rotate(order.begin(), first, order.end());
    }
    record->vertices[0] = lookUp(maps.vertices, cell->getVertex(0));
    for (int k = 1; k < MinIWDSCell::SLOTS; ++k) {
        record->vertices[k] = lookUp(maps.vertices, order[k - 1]);
    }
    for (int k = 0; k < MinIWDSCell::SLOTS; ++k) {
        const DVertex* vertex = order.size() == 3 && k > 0 ? order[k - 1] : cell->getVertex(0);
        const int slot = cell->findVertexSlot(vertex);
        if (slot < 0 || cell->getFace(slot) == nullptr || record->vertices[k] == nullptr) {
            return false;
        }
        record->neighbours[k] = lookUp(maps.cells, cell->getFace(slot)->getOtherCell(cell));
    }
    return true;
}

bool linkRecords(const QuasiTriangulationCore& qt, MinIWDSStore& store, const RecordMaps& maps)
{
    const TriangulationEntityStore& entities = qt.getEntityStore();
    for (DCell* cell : entities.getCells()) {
        if (!linkCellRecord(cell, maps)) {
            return false;
        }
    }
    for (DVertex* vertex : entities.getVertices()) {
        lookUp(maps.vertices, vertex)->cell = lookUp(maps.cells, vertex->getStartCell());
    }
    for (const auto& entry : maps.triangles) {
        std::list<DVertex*> corners;
        entry.first->getVertices(corners);
        if (corners.size() != 3) {
            return false;
        }
        // Corner k is where edge slot k begins (the cyclic order rotated by one), so that the triangle
        // read back, whose slot k runs from corner k, gets the same record again.
        int k = 1;
        for (DVertex* corner : corners) {
            entry.second->vertices[k % 3] = lookUp(maps.vertices, corner);
            ++k;
        }
    }
    for (DEdge* edge : entities.getEdges()) {
        if (!edge->isGateEdge()) {
            continue;
        }
        MinIWDSGate proto;
        proto.id = static_cast<int>(store.getGates().size()) + 1;
        proto.startVertex = lookUp(maps.vertices, edge->getStartVertex());
        proto.endVertex = lookUp(maps.vertices, edge->getEndVertex());
        proto.cell = recordOfFace(edge->getStartFace(), maps);
        for (DFace* face : edge->getFurtherRingStartFaces()) {
            MinIWDSCell* record = recordOfFace(face, maps);
            proto.cells.push_back(record);
            if (face != nullptr && !face->hasCells()) {
                // The triangle's third vertex keeps a cell of its own when it has one: its start cell
                // leads the star traversals into every component, a triangle would not.
                for (MinIWDSVertex* corner : record->vertices) {
                    if (corner != nullptr && corner != proto.startVertex && corner != proto.endVertex &&
                        corner->cell == nullptr) {
                        corner->cell = record;
                    }
                }
            }
        }
        if (proto.startVertex == nullptr || proto.endVertex == nullptr || proto.cell == nullptr ||
            std::find(proto.cells.begin(), proto.cells.end(), nullptr) != proto.cells.end()) {
            return false;
        }
        store.addGate(proto);
    }
    return true;
}

void copyCellSpheres(const QuasiTriangulationCore& qt, const RecordMaps& maps)
{
    for (DCell* cell : qt.getEntityStore().getCells()) {
        const Sphere& sphere = static_cast<const QTCellCore*>(cell)->getTangentSphere();
        MinIWDSCell* record = lookUp(maps.cells, cell);
        record->x = sphere.centre.x;
        record->y = sphere.centre.y;
        record->z = sphere.centre.z;
        record->r = sphere.radius;
    }
}

void renumberEntities(MinIWDSStore& store)
{
    int next = 1;
    for (MinIWDSVertex* vertex : store.getVertices()) {
        vertex->id = vertex->generator != nullptr ? next++ : 0;
    }
    std::list<MinIWDSVertex*>& vertices = store.getVertices();
    vertices.sort([](const MinIWDSVertex* a, const MinIWDSVertex* b) { return a->id < b->id; });

    // Written cells first: the finite cells and isolated triangles, then one of each two virtual cells
    // that face each other across a triangle without finite cells (the file holds that triangle in its
    // place). The other virtual cells follow in the order in which a reader rebuilds them from the written
    // cells, so that a file read back and written again gives them the same numbers: across the written
    // cells in number order, the twin of a written virtual cell and the virtual neighbours of a finite
    // cell in slot order.
    std::list<MinIWDSCell*>& cells = store.getCells();
    std::vector<const MinIWDSCell*> written;
    for (MinIWDSCell* cell : cells) {
        cell->id = 0;
    }
    next = 1;
    for (MinIWDSCell* cell : cells) {
        if (!cell->isVirtual()) {
            cell->id = next++;
            written.push_back(cell);
        }
    }
    for (MinIWDSCell* cell : cells) {
        const MinIWDSCell* twin = cell->findVirtualTwin();
        if (twin != nullptr && twin->id == 0) {
            cell->id = next++;
            written.push_back(cell);
        }
    }
    for (const MinIWDSCell* cell : written) {
        for (MinIWDSCell* neighbour : cell->neighbours) {
            if (neighbour != nullptr && neighbour->id == 0 && neighbour->isVirtual() &&
                (!cell->isVirtual() || neighbour == cell->findVirtualTwin())) {
                neighbour->id = next++;
            }
        }
    }
    for (MinIWDSCell* cell : cells) {
        if (cell->id == 0) {
            cell->id = next++;
        }
    }
    cells.sort([](const MinIWDSCell* a, const MinIWDSCell* b) { return a->id < b->id; });
}

}  // namespace

QuasiTriangulationCoreInMinIWDS::~QuasiTriangulationCoreInMinIWDS()
{
    m_sortedGenerators.clear();
}

void QuasiTriangulationCoreInMinIWDS::clear()
{
    TriangulationCoreInMinIWDS::clear();
    m_sortedGenerators.clear();
}

Generator* QuasiTriangulationCoreInMinIWDS::createGenerator()
{
    BallGeneratorCore* generator = new BallGeneratorCore();
    adoptGenerator(generator);
    return generator;
}

void QuasiTriangulationCoreInMinIWDS::sortGenerators()
{
    m_sortedGenerators.clear();
    for (Generator* generator : getGenerators()) {
        m_sortedGenerators.push_back(&dynamic_cast<BallGeneratorCore&>(*generator));
    }
    const SphereExactDescendingOrder byBall;
    std::stable_sort(m_sortedGenerators.begin(), m_sortedGenerators.end(),
                     [&byBall](const BallGeneratorCore* a, const BallGeneratorCore* b) {
                         return byBall(a->getBall(), b->getBall());
                     });
}

bool QuasiTriangulationCoreInMinIWDS::buildFromQuasiTriangulation(const QuasiTriangulationCore& qt)
{
    clear();
    RecordMaps maps;
    createRecords(qt, getStore(), maps);
    if (!linkRecords(qt, getStore(), maps)) {
        clear();
        return false;
    }
    copyCellSpheres(qt, maps);
    for (Generator* source : qt.getGeneratorList()) {
        Generator* copy = createGenerator();
        copy->copyFrom(*source);
        MinIWDSVertex* record = lookUp(maps.vertices, static_cast<const DVertex*>(source->getQTVertex()));
        copy->setFileRecord(record);
        if (record != nullptr) {
            record->generator = copy;
        }
    }
    renumberEntities(getStore());
    return true;
}

}  // namespace CoreTier
}  // namespace Q
