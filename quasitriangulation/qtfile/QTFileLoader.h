// The reader of a ".qtf" file: fills the compact store with one model's vertex, cell and gate records,
// rebuilds the virtual cells from the neighbour fields and sets the cells' Voronoi vertices. The file is
// untrusted: field counts, id ranges, duplicates and neighbour consistency are checked.
#pragma once

#include <string>
#include <vector>

#include "foundation/Sphere.h"
#include "quasitriangulation/qtfile/QuasiTriangulationCoreInMinIWDS.h"

namespace Q {
namespace CoreTier {

class QTFileLoader : public QuasiTriangulationCoreInMinIWDS {
public:
    QTFileLoader() = default;

    // Reads model `model` of the file. False (an empty store, the reason on stderr and in getFault)
    // when the file does not open, lacks the model or does not hold a consistent quasi-triangulation.
    bool load(const std::string& fileName, const int& model, const bool& useFileVoronoiVertices);
    const std::string& getFault() const { return m_fault; }

private:
    struct ModelLines {
        std::vector<std::string> vertices;
        std::vector<std::string> cells;
        std::vector<std::string> gates;
        std::vector<std::string> voronoiVertices;
    };
    struct VertexEntry {
        MinIWDSVertex* record = nullptr;
        long long cellId = 0;
    };
    // What a "QTCELL" line holds: a finite cell; an isolated triangle (a face without cells, neighbours
    // -1), which may have the virtual vertex as a corner; or a triangle whose two sides are virtual cells
    // (neighbours 0), whose record is the first of those cells.
    enum class CellKind { finiteCell, isolatedTriangle, triangleBetweenVirtualCells };
    struct CellEntry {
        CellKind kind = CellKind::finiteCell;
        MinIWDSCell* record = nullptr;
        int vertexIds[MinIWDSCell::SLOTS] = {0, 0, 0, 0};
        int neighbourIds[MinIWDSCell::SLOTS] = {0, 0, 0, 0};
    };

    bool readQTModelLines(const std::string& fileName, const int& model, ModelLines& lines);
    bool parseVertexLines(const std::vector<std::string>& lines);
    bool parseCellLines(const std::vector<std::string>& lines);
    bool buildTopology();
    bool linkWrittenCells();
    bool createVirtualCells();
    // A new virtual cell across the face of `cell` opposite its vertex `slot`, the two made neighbours.
    MinIWDSCell* addVirtualCellAcross(MinIWDSCell* cell, int slot);
    bool linkVirtualCells();
    bool checkNeighbours() const;
    bool resolveVertexCells();
    bool parseGateLines(const std::vector<std::string>& lines);
    bool readVoronoiVertices(const std::vector<std::string>& lines);
    // A point of a well-formed "VDVTX" line, by cell id (the lines only help to choose between two
    // tangent spheres here; the rest is ignored).
    struct WrittenVertex {
        bool present = false;
        zq_Point3D centre;
    };
    std::vector<WrittenVertex> collectWrittenVoronoiVertices(const std::vector<std::string>& lines) const;
    void computeVoronoiVertices(const std::vector<std::string>& lines);
    // Of the two spheres tangent to a cell's four balls, the index of the one of the cell.
    static int chooseTangentSphere(const Sphere balls[4], const Sphere solutions[2], const WrittenVertex& written);

    // A cell record for an id of the file: a written cell (1..m) or, above those, the virtual cell
    // rebuilt with that number when it holds both vertices (b may be null), else the first virtual cell
    // that holds them (files whose virtual cells were numbered otherwise). Null when there is none.
    MinIWDSCell* resolveCellId(long long id, const MinIWDSVertex* a, const MinIWDSVertex* b) const;
    bool fail(const std::string& reason) const;

    std::vector<VertexEntry> m_vertexTable;
    std::vector<CellEntry> m_cellTable;
    // The virtual cells of the hull and the triangles between them, and the virtual cells made by
    // the reader, which take the ids after the written cells in this order.
    std::vector<MinIWDSCell*> m_virtualCells;
    std::vector<MinIWDSCell*> m_createdVirtualCells;
    mutable std::string m_fault;
};

}  // namespace CoreTier
}  // namespace Q
