// The ".qtf" reader: the line pass, field parsing with range checks, the topology of the written and
// virtual cells, the gate records and the cells' Voronoi vertices.
#include "quasitriangulation/qtfile/QTFileLoader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>

#include "foundation/InputFile.h"
#include "foundation/SphereTangentTo4Spheres.h"
#include "foundation/StringHelpers.h"
#include "quasitriangulation/qtfile/QTFileKeywords.h"
#include "voronoi/cores/BallGeneratorCore.h"

namespace Q {
namespace CoreTier {

namespace {

// Field counts of the line types, the keyword included.
constexpr std::size_t VERTEX_FIELDS = 8;
// Keyword, id, four vertex ids and four neighbour ids.
constexpr std::size_t CELL_FIELDS = 10;
// Keyword, id, the two ends and at least one cell; further cells make the line longer.
constexpr std::size_t MIN_GATE_FIELDS = 5;
constexpr std::size_t VORONOI_VERTEX_FIELDS = 5;
// Stands for a missing neighbour and, in the fourth vertex place, marks a triangle; 0 instead
// names something virtual.
constexpr int NO_ID = -1;
constexpr int VIRTUAL_NEIGHBOUR_ID = 0;
constexpr int VIRTUAL_VERTEX_ID = 0;

// A "VDVTX" line writes 4 decimals: its point lies within 1e-4 of the sphere's centre with room to spare.
constexpr double WRITTEN_VERTEX_PRECISION = 1e-4;

// Room for the fields of the longest record line, so that splitting a line allocates its list once.
constexpr std::size_t USUAL_FIELD_COUNT = 12;

// The carriage return is among them so that a line ending in "\r\n" leaves nothing stuck to its
// last number, which would then fail to parse.
bool isFieldSeparator(char c)
{
    return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r';
}

// A run of separators counts as one, so no field is ever empty: "a, b" gives two fields and a
// blank line none. A value left out therefore shows up as a wrong field count in the callers.
std::vector<std::string> splitFields(const std::string& line)
{
    std::vector<std::string> fields;
    fields.reserve(USUAL_FIELD_COUNT);
    const std::size_t length = line.size();
    std::size_t start = 0;
    while (true) {
        while (start < length && isFieldSeparator(line[start])) {
            ++start;
        }
        if (start == length) {
            return fields;
        }
        std::size_t end = start;
        while (end < length && !isFieldSeparator(line[end])) {
            ++end;
        }
        fields.emplace_back(line, start, end - start);
        start = end;
    }
}

bool parseInt(const std::string& text, int& value)
{
    // strtol sets errno on overflow but does not reset it on success, so an older error would
    // otherwise refuse a good number. The whole text must be used up: "12x" and an empty text
    // fail, and value then stays as it was.
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

bool parseReal(const std::string& text, double& value)
{
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // Text such as "nan" or "inf" is accepted by strtod, and an overflow comes back as infinity;
    // the finite test refuses them all. Unlike parseInt, this has already written value when it
    // fails.
    return end != text.c_str() && *end == '\0' && std::isfinite(value);
}

// Integer fields from index `first` on; false when one does not parse.
bool parseInts(const std::vector<std::string>& fields, std::size_t first, std::vector<int>& out)
{
    // The min keeps the unsigned subtraction from wrapping round when first lies past the end.
    out.reserve(out.size() + fields.size() - std::min(first, fields.size()));
    for (std::size_t i = first; i < fields.size(); ++i) {
        int value = 0;
        if (!parseInt(fields[i], value)) {
            return false;
        }
        out.push_back(value);
    }
    return true;
}

// A VDVTX line: the cell's id and its Voronoi vertex. False when the line is malformed.
bool parseVoronoiVertexLine(const std::string& line, int& id, zq_Point3D& point)
{
    const std::vector<std::string> fields = splitFields(line);
    double x = 0.0, y = 0.0, z = 0.0;
    if (fields.size() != VORONOI_VERTEX_FIELDS || !parseInt(fields[1], id) || !parseReal(fields[2], x) ||
        !parseReal(fields[3], y) || !parseReal(fields[4], z))
        return false;
    point = zq_Point3D(x, y, z);
    return true;
}

// The vertex must have a generator, so never pass the virtual one. The cast holds because
// parseVertexLines gives the other vertices BallGeneratorCore objects.
Sphere ballOf(const MinIWDSVertex* vertex)
{
    return static_cast<const BallGeneratorCore*>(vertex->generator)->getBall();
}

}  // namespace

// Keeps the first reason, the one nearest the cause, and returns false so that a check can record
// its fault and leave in one statement.
bool QTFileLoader::fail(const std::string& reason) const
{
    if (m_fault.empty()) {
        m_fault = reason;
    }
    return false;
}

bool QTFileLoader::load(const std::string& fileName, const int& model, const bool& useFileVoronoiVertices)
{
    clear();
    m_vertexTable.clear();
    m_cellTable.clear();
    m_virtualCells.clear();
    m_createdVirtualCells.clear();
    m_fault.clear();
    ModelLines lines;
    // Each step reads the tables filled by the ones before it, and the chain stops at the first
    // fault. Gates come after the topology because they may name virtual cells, which exist only
    // once it is built.
    bool ok = readQTModelLines(fileName, model, lines) && parseVertexLines(lines.vertices) &&
              parseCellLines(lines.cells) && buildTopology() && parseGateLines(lines.gates);
    // The two ways treat VDVTX lines differently: taken as the result, a bad line fails the load;
    // used as hints for solving the spheres again, it is skipped, and that way cannot fail.
    if (ok && useFileVoronoiVertices) {
        ok = readVoronoiVertices(lines.voronoiVertices);
    } else if (ok) {
        computeVoronoiVertices(lines.voronoiVertices);
    }
    if (!ok) {
        std::cerr << "Error: quasi-triangulation file \"" << fileName << "\" not used: " << m_fault << "\n";
        clear();
        m_vertexTable.clear();
        m_cellTable.clear();
        m_virtualCells.clear();
    m_createdVirtualCells.clear();
    }
    return ok;
}

// Sorts the lines of one model by keyword without parsing them, so the record types may come in
// any order and their counts are known before an id is checked. Lines with other keywords are
// passed over.
bool QTFileLoader::readQTModelLines(const std::string& fileName, const int& model, ModelLines& lines)
{
    std::ifstream in;
    if (!openInputFile(fileName, in, std::ios::in)) {
        return fail("it is not a regular file or does not open");
    }
    bool inModel = false;
    bool ended = false;
    std::string line;
    while (!ended && std::getline(in, line)) {
        int pos = 0;
        const std::string keyword = nextToken(line, pos);
        // Until the wanted MODEL line comes, everything is skipped, the ENDMODEL of an earlier
        // model included: for model 2 the records of model 1 are never collected.
        if (!inModel) {
            int number = 0;
            inModel = keyword == QTF_MODEL && parseInt(nextToken(line, pos), number) && number == model;
        } else if (keyword == QTF_QTVTX) {
            lines.vertices.push_back(line);
        } else if (keyword == QTF_QTCELL) {
            lines.cells.push_back(line);
        } else if (keyword == QTF_QTGATE) {
            lines.gates.push_back(line);
        } else if (keyword == QTF_VDVTX) {
            lines.voronoiVertices.push_back(line);
        } else if (keyword == QTF_ENDMODEL) {
            ended = true;
        }
    }
    if (!inModel) {
        return fail("it holds no model " + std::to_string(model));
    }
    if (!ended) {
        return fail("model " + std::to_string(model) + " has no ENDMODEL line (the file is truncated)");
    }
    return true;
}

// Ids may come in any order but must fill 1..n. With n lines, each id in range and none repeated,
// every table entry ends up with a record: ids 3, 1, 2 pass, while 1, 2, 5 fail at 5 because n is
// 3.
bool QTFileLoader::parseVertexLines(const std::vector<std::string>& lines)
{
    const int n = static_cast<int>(lines.size());
    if (n == 0) {
        return fail("the model has no QTVTX line");
    }
    m_vertexTable.assign(lines.size() + 1, VertexEntry());
    MinIWDSVertex virtualVertex;
    // Entry 0 is the virtual vertex, with id 0 and no generator, so an id of 0 in a later line
    // finds its record like any other.
    m_vertexTable[0].record = getStore().addVertex(virtualVertex);
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = splitFields(line);
        int id = 0;
        int cellId = 0;
        int ballId = 0;
        double x = 0.0, y = 0.0, z = 0.0, r = 0.0;
        if (fields.size() != VERTEX_FIELDS || !parseInt(fields[1], id) || !parseInt(fields[2], cellId) ||
            !parseReal(fields[3], x) || !parseReal(fields[4], y) || !parseReal(fields[5], z) ||
            !parseReal(fields[6], r) || !parseInt(fields[7], ballId)) {
            return fail("malformed QTVTX line \"" + line + "\"");
        }
        if (id < 1 || id > n || m_vertexTable[id].record != nullptr) {
            return fail("QTVTX id " + std::to_string(id) + " is outside 1.." + std::to_string(n) + " or repeated");
        }
        // Only the sign can be checked here, since no cell has been read yet. 0 means that no cell
        // is named; resolveVertexCells settles both cases.
        if (cellId < 0) {
            return fail("QTVTX " + std::to_string(id) + " names cell " + std::to_string(cellId));
        }
        // The reference form of dynamic_cast throws when the generator is of another type, so no
        // null pointer gets past this line.
        BallGeneratorCore* generator = &dynamic_cast<BallGeneratorCore&>(*createGenerator());
        generator->setBall(Sphere(x, y, z, r));
        generator->setBallId(ballId);
        MinIWDSVertex proto;
        proto.id = id;
        proto.generator = generator;
        MinIWDSVertex* record = getStore().addVertex(proto);
        // Links the generator back to its record, so each can be reached from the other.
        generator->setFileRecord(record);
        m_vertexTable[id].record = record;
        m_vertexTable[id].cellId = cellId;
    }
    return true;
}

// Checks and stores the ids but links nothing, because a line may name a cell that comes later in
// the file. As with the vertices, m distinct ids within 1..m leave no entry of the table without a
// record.
bool QTFileLoader::parseCellLines(const std::vector<std::string>& lines)
{
    const int m = static_cast<int>(lines.size());
    const int n = static_cast<int>(m_vertexTable.size()) - 1;
    m_cellTable.assign(lines.size() + 1, CellEntry());
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = splitFields(line);
        std::vector<int> values;
        if (fields.size() != CELL_FIELDS || !parseInts(fields, 1, values)) {
            return fail("malformed QTCELL line \"" + line + "\"");
        }
        const int id = values[0];
        if (id < 1 || id > m || m_cellTable[id].record != nullptr) {
            return fail("QTCELL id " + std::to_string(id) + " is outside 1.." + std::to_string(m) + " or repeated");
        }
        CellEntry& entry = m_cellTable[id];
        // An isolated triangle may have the virtual vertex (id 0) as a corner: the dual of a circle where
        // two cells without finite vertices meet far out. A written cell of four vertices never has it.
        const bool triangle = values[4] == NO_ID;
        const int lowestVertexId = triangle ? VIRTUAL_VERTEX_ID : 1;
        int virtualNeighbours = 0;
        int missingNeighbours = 0;
        for (int k = 0; k < MinIWDSCell::SLOTS; ++k) {
            entry.vertexIds[k] = values[1 + k];
            entry.neighbourIds[k] = values[5 + k];
            const bool missingFourth = k == 3 && triangle;
            if (!missingFourth && (entry.vertexIds[k] < lowestVertexId || entry.vertexIds[k] > n)) {
                return fail("QTCELL " + std::to_string(id) + " names vertex " + std::to_string(entry.vertexIds[k]));
            }
            if (entry.neighbourIds[k] < NO_ID || entry.neighbourIds[k] > m || entry.neighbourIds[k] == id) {
                return fail("QTCELL " + std::to_string(id) + " names neighbour " + std::to_string(entry.neighbourIds[k]));
            }
            virtualNeighbours += entry.neighbourIds[k] == VIRTUAL_NEIGHBOUR_ID ? 1 : 0;
            missingNeighbours += entry.neighbourIds[k] == NO_ID ? 1 : 0;
            // A triangle's fourth id of -1 cannot clash here, since the first three have just been
            // held to 0 or more.
            for (int j = 0; j < k; ++j) {
                if (entry.vertexIds[j] == entry.vertexIds[k]) {
                    return fail("QTCELL " + std::to_string(id) + " repeats a vertex");
                }
            }
        }
        const bool hasVirtualVertex =
            std::find(entry.vertexIds, entry.vertexIds + 3, VIRTUAL_VERTEX_ID) != entry.vertexIds + 3;
        // Every face of a four-vertex cell must lead somewhere, to a written cell or, with 0, to a
        // virtual one still to be created.
        if (!triangle && missingNeighbours > 0) {
            return fail("QTCELL " + std::to_string(id) + " mixes missing and present neighbours");
        }
        // The neighbours tell the triangles apart: -1 four times is an isolated one, 0 four times
        // lies between two virtual cells. The second kind may not have the virtual vertex as a
        // corner, because its record gets that vertex added and would then hold it twice.
        if (triangle && missingNeighbours == MinIWDSCell::SLOTS) {
            entry.kind = CellKind::isolatedTriangle;
        } else if (triangle && virtualNeighbours == MinIWDSCell::SLOTS && !hasVirtualVertex) {
            entry.kind = CellKind::triangleBetweenVirtualCells;
        } else if (triangle) {
            return fail("QTCELL " + std::to_string(id) +
                        " is a triangle that neither lacks all neighbours nor lies between virtual cells");
        }
        MinIWDSCell proto;
        proto.id = id;
        entry.record = getStore().addCell(proto);
    }
    return true;
}

// The order matters: virtual cells are hung on the faces of linked written cells, and linking them
// to one another walks through those cells. The check needs all neighbours filled in, and a vertex
// may name a virtual cell, so its cell is resolved last.
bool QTFileLoader::buildTopology()
{
    return linkWrittenCells() && createVirtualCells() && linkVirtualCells() && checkNeighbours() &&
           resolveVertexCells();
}

bool QTFileLoader::linkWrittenCells()
{
    MinIWDSVertex* virtualVertex = m_vertexTable[0].record;
    for (std::size_t id = 1; id < m_cellTable.size(); ++id) {
        CellEntry& entry = m_cellTable[id];
        if (entry.kind == CellKind::triangleBetweenVirtualCells) {
            // The first virtual cell: the virtual vertex and the triangle in its written orientation.
            entry.record->vertices[0] = virtualVertex;
            // With the virtual vertex in slot 0, the face opposite it reads slots 1, 2, 3, which
            // is the written order. The neighbours stay null until createVirtualCells fills slot 0
            // and linkVirtualCells the other three.
            for (int k = 0; k < 3; ++k) {
                entry.record->vertices[k + 1] = m_vertexTable[entry.vertexIds[k]].record;
            }
            continue;
        }
        for (int k = 0; k < MinIWDSCell::SLOTS; ++k) {
            entry.record->vertices[k] = entry.vertexIds[k] == NO_ID ? nullptr : m_vertexTable[entry.vertexIds[k]].record;
            const int neighbourId = entry.neighbourIds[k];
            // Ids 0 and -1 both become null here; createVirtualCells goes back to the stored ids
            // to tell them apart.
            MinIWDSCell* neighbour = neighbourId > 0 ? m_cellTable[neighbourId].record : nullptr;
            // Only four-vertex cells share faces, so a triangle of either kind cannot be a
            // neighbour.
            if (neighbour != nullptr && m_cellTable[neighbourId].kind != CellKind::finiteCell) {
                return fail("QTCELL " + std::to_string(id) + " has a triangle as neighbour");
            }
            entry.record->neighbours[k] = neighbour;
        }
    }
    return true;
}

// The corners go in backwards, so that both cells see the shared face in opposite orders, as
// checkNeighbours demands. Across slot 3 of (q0, q1, q2, q3) the face reads (q0, q2, q1), and the
// new cell becomes (virtual, q1, q2, q0).
MinIWDSCell* QTFileLoader::addVirtualCellAcross(MinIWDSCell* cell, int slot)
{
    MinIWDSVertex* order[3];
    MinIWDSFace(cell, cell->vertices[slot]).getVertices(order);
    MinIWDSCell proto;
    // Numbering goes on after the written cells: with 10 of them the first created cell gets id
    // 11. resolveCellId counts on this.
    proto.id = static_cast<int>(getStore().getCells().size()) + 1;
    proto.vertices[0] = m_vertexTable[0].record;
    proto.vertices[1] = order[2];
    proto.vertices[2] = order[1];
    proto.vertices[3] = order[0];
    proto.neighbours[0] = cell;
    MinIWDSCell* created = getStore().addCell(proto);
    cell->neighbours[slot] = created;
    m_createdVirtualCells.push_back(created);
    return created;
}

bool QTFileLoader::createVirtualCells()
{
    bool finiteCells = false;
    for (std::size_t id = 1; id < m_cellTable.size(); ++id) {
        const CellEntry& entry = m_cellTable[id];
        if (entry.kind == CellKind::triangleBetweenVirtualCells) {
            // The triangle's own record serves as one of its two virtual cells and keeps its
            // written id. It therefore goes into m_virtualCells but not into
            // m_createdVirtualCells.
            m_virtualCells.push_back(entry.record);
            m_virtualCells.push_back(addVirtualCellAcross(entry.record, 0));
        } else if (entry.kind == CellKind::finiteCell) {
            finiteCells = true;
            for (int k = 0; k < MinIWDSCell::SLOTS; ++k) {
                if (entry.neighbourIds[k] == VIRTUAL_NEIGHBOUR_ID) {
                    m_virtualCells.push_back(addVirtualCellAcross(entry.record, k));
                }
            }
        }
    }
    MinIWDSVertex* virtualVertex = m_vertexTable[0].record;
    if (!m_virtualCells.empty()) {
        virtualVertex->cell = m_virtualCells.front();
        return true;
    }
    // Without virtual cells there is no hull: the virtual vertex lies on the isolated triangles that have
    // it (balls on one line, also nearly on one line with a few finite cells between them), or on nothing
    // (one ball, or one holding the others).
    for (std::size_t id = 1; id < m_cellTable.size() && virtualVertex->cell == nullptr; ++id) {
        if (m_cellTable[id].record->hasVertex(virtualVertex)) {
            virtualVertex->cell = m_cellTable[id].record;
        }
    }
    // Finite cells must be bounded by a hull, so finding neither a virtual cell nor a triangle at
    // the virtual vertex means the neighbour ids are inconsistent.
    if (finiteCells && virtualVertex->cell == nullptr) {
        return fail("the model has no hull cell");
    }
    return true;
}

// Slot 0 already leads across the hull face; this finds the neighbours in slots 1 to 3, which are
// other virtual cells. Each lies across an edge of the hull triangle and is reached by turning
// about that edge through the inside. The bound ends a walk that circles without meeting an open
// face.
bool QTFileLoader::linkVirtualCells()
{
    const int bound = static_cast<int>(getStore().getCells().size()) + 1;
    for (MinIWDSCell* cell : m_virtualCells) {
        for (int k = 1; k < MinIWDSCell::SLOTS; ++k) {
            // Already filled from the other side, when an earlier cell found this one.
            if (cell->neighbours[k] != nullptr) {
                continue;
            }
            // The edge is made of the two hull vertices other than vertex k: slots 2 and 3 for k =
            // 1, slots 1 and 3 for k = 2, slots 1 and 2 for k = 3.
            MinIWDSVertex* a = cell->vertices[k == 1 ? 2 : 1];
            MinIWDSVertex* b = cell->vertices[k == 3 ? 2 : 3];
            // Rotate about a-b away from the open face, through the hull cell, until the next step
            // would cross an open face: that cell is the neighbour.
            const MinIWDSEdgeWalk forward(cell, a, b);
            const MinIWDSEdgeWalk backward(cell, b, a);
            // A step leaves through the face that runs from a to b. Choosing the direction in
            // which the hull face does so makes the first step go inward, not out through the open
            // face, which would end the walk at once.
            const MinIWDSEdgeWalk& walk =
                forward.hasDirectedEdge(MinIWDSFace(cell, cell->vertices[0])) ? forward : backward;
            MinIWDSCell* current = walk.next(cell);
            MinIWDSCell* found = nullptr;
            for (int step = 0; step < bound && current != nullptr && current != cell; ++step) {
                MinIWDSCell* following = walk.next(current);
                if (following == nullptr) {
                    found = current;
                    break;
                }
                current = following;
            }
            // An open face on a finite cell, or a walk that came back to its start or ran out of
            // steps, shows that the written neighbours do not fit together.
            if (found == nullptr || !found->isVirtual() || found == cell) {
                return fail("the hull around a virtual cell does not close");
            }
            int slot = -1;
            // Virtual cells have the virtual vertex in slot 0, so among slots 1 to 3 the one that
            // is off the edge is opposite the shared face.
            for (int j = 1; j < MinIWDSCell::SLOTS; ++j) {
                if (found->vertices[j] != a && found->vertices[j] != b) {
                    slot = j;
                }
            }
            // That slot must still be open; a filled one would mean that three cells claim the
            // same face.
            if (slot < 0 || found->neighbours[slot] != nullptr) {
                return fail("the hull around a virtual cell does not close");
            }
            cell->neighbours[k] = found;
            found->neighbours[slot] = cell;
        }
    }
    return true;
}

// Every face of a four-vertex cell must lead to a neighbour that leads back across the same three
// vertices. The edge walks rely on this, since a one-way link or a wrongly turned cell would send
// them round the wrong ring.
bool QTFileLoader::checkNeighbours() const
{
    for (const MinIWDSCell* cell : getStore().getCells()) {
        if (cell->isThreeVertexCell()) {
            continue;
        }
        for (int k = 0; k < MinIWDSCell::SLOTS; ++k) {
            // The cast is needed only because a face stores a pointer to a mutable cell; nothing
            // is changed through it.
            const MinIWDSFace face(const_cast<MinIWDSCell*>(cell), cell->vertices[k]);
            const MinIWDSFace mirror = face.mirror();
            if (mirror.cell == nullptr) {
                return fail("cell " + std::to_string(cell->id) + " has no neighbour across a face");
            }
            const int back = mirror.cell->findVertexSlot(mirror.vertex);
            MinIWDSVertex* ours[3];
            MinIWDSVertex* theirs[3];
            face.getVertices(ours);
            mirror.getVertices(theirs);
            bool opposite = false;
            // Seen from the other side the order must be reversed, from whichever corner it
            // starts: for (p, q, r) the matches are (p, r, q), (q, p, r) and (r, q, p). The same
            // turning on both sides fails.
            for (int shift = 0; shift < 3; ++shift) {
                opposite = opposite || (theirs[0] == ours[shift] && theirs[1] == ours[(shift + 2) % 3] &&
                                        theirs[2] == ours[(shift + 1) % 3]);
            }
            if (mirror.cell->neighbours[back] != cell || !opposite) {
                return fail("cells " + std::to_string(cell->id) + " and " + std::to_string(mirror.cell->id) +
                            " are not neighbours across one face");
            }
        }
    }
    return true;
}

// A written id gives its cell directly, without a test that it holds the vertices, so callers
// check that themselves. An id beyond the written ones is only a hint at a virtual cell, and null
// comes back when no virtual cell holds a and, if given, b.
MinIWDSCell* QTFileLoader::resolveCellId(long long id, const MinIWDSVertex* a, const MinIWDSVertex* b) const
{
    const long long written = static_cast<long long>(m_cellTable.size()) - 1;
    if (id >= 1 && id <= written) {
        return m_cellTable[id].record;
    }
    if (id <= written || id > written + static_cast<long long>(m_virtualCells.size())) {
        return nullptr;
    }
    const auto holdsBoth = [a, b](const MinIWDSCell* cell) {
        return cell->hasVertex(a) && (b == nullptr || cell->hasVertex(b));
    };
    // With 10 written cells, id 12 means the created cell at index 1. If that cell does not hold
    // the wanted vertices, the file numbered its virtual cells in another order, and the first
    // virtual cell that does hold them is taken instead.
    const std::size_t created = static_cast<std::size_t>(id - written - 1);
    if (created < m_createdVirtualCells.size() && m_createdVirtualCells[created]->id == id &&
        holdsBoth(m_createdVirtualCells[created])) {
        return m_createdVirtualCells[created];
    }
    for (MinIWDSCell* cell : m_virtualCells) {
        if (holdsBoth(cell)) {
            return cell;
        }
    }
    return nullptr;
}

bool QTFileLoader::resolveVertexCells()
{
    // A vertex without a cell id takes its first cell, one of four vertices when it has one.
    std::vector<MinIWDSCell*> firstCell(m_vertexTable.size(), nullptr);
    // Finite cells are gone through in full before the triangles, so a triangle is used only for a
    // vertex that no finite cell has.
    for (const CellKind kind : {CellKind::finiteCell, CellKind::isolatedTriangle}) {
        for (std::size_t id = 1; id < m_cellTable.size(); ++id) {
            for (int k = 0; k < MinIWDSCell::SLOTS && m_cellTable[id].kind == kind; ++k) {
                const int vertexId = m_cellTable[id].vertexIds[k];
                // Skips the virtual vertex (0) and the missing fourth corner (-1), which would
                // also be an invalid index.
                if (vertexId > 0 && firstCell[vertexId] == nullptr) {
                    firstCell[vertexId] = m_cellTable[id].record;
                }
            }
        }
    }
    for (std::size_t id = 1; id < m_vertexTable.size(); ++id) {
        VertexEntry& entry = m_vertexTable[id];
        if (entry.cellId == 0) {
            entry.record->cell = firstCell[id];
            continue;
        }
        MinIWDSCell* cell = resolveCellId(entry.cellId, entry.record, nullptr);
        // Needed for written ids, which resolveCellId returns without looking at their vertices.
        if (cell == nullptr || !cell->hasVertex(entry.record)) {
            return fail("QTVTX " + std::to_string(id) + " names cell " + std::to_string(entry.cellId) +
                        ", which does not hold it");
        }
        entry.record->cell = cell;
    }
    return true;
}

// The values are the gate's id, its two ends and then one cell for each ring around the edge. Gate
// ids must be positive and distinct but may have gaps, since no table is indexed by them.
bool QTFileLoader::parseGateLines(const std::vector<std::string>& lines)
{
    const int n = static_cast<int>(m_vertexTable.size()) - 1;
    std::set<int> ids;
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = splitFields(line);
        std::vector<int> values;
        if (fields.size() < MIN_GATE_FIELDS || !parseInts(fields, 1, values)) {
            return fail("malformed QTGATE line \"" + line + "\"");
        }
        if (values[0] < 1 || !ids.insert(values[0]).second) {
            return fail("QTGATE id " + std::to_string(values[0]) + " is not positive or repeated");
        }
        // An end may be the virtual vertex (id 0): the edge between a ball and the outside whose face
        // has two loops, both at infinity (the middle ball of three on one line).
        if (values[1] < VIRTUAL_VERTEX_ID || values[1] > n || values[2] < VIRTUAL_VERTEX_ID || values[2] > n ||
            values[1] == values[2]) {
            return fail("QTGATE " + std::to_string(values[0]) + " names vertices outside 0.." + std::to_string(n) +
                        " or one vertex twice");
        }
        MinIWDSGate proto;
        proto.id = values[0];
        proto.startVertex = m_vertexTable[values[1]].record;
        proto.endVertex = m_vertexTable[values[2]].record;
        for (std::size_t i = 3; i < values.size(); ++i) {
            // Both ends are passed on, so that a virtual cell found in place of the named one
            // holds the whole edge and not just one end.
            MinIWDSCell* cell = resolveCellId(values[i], proto.startVertex, proto.endVertex);
            if (cell == nullptr || !cell->hasVertex(proto.startVertex) || !cell->hasVertex(proto.endVertex)) {
                return fail("QTGATE " + std::to_string(values[0]) + " names cell " + std::to_string(values[i]) +
                            ", which does not hold its edge");
            }
            // The first cell has a field of its own; the list gets only the further rings, in the
            // order of the line.
            if (i == 3) {
                proto.cell = cell;
            } else {
                proto.cells.push_back(cell);
            }
        }
        getStore().addGate(proto);
    }
    return true;
}

bool QTFileLoader::readVoronoiVertices(const std::vector<std::string>& lines)
{
    const int m = static_cast<int>(m_cellTable.size()) - 1;
    for (const std::string& line : lines) {
        int id = 0;
        zq_Point3D point;
        if (!parseVoronoiVertexLine(line, id, point))
            return fail("malformed VDVTX line \"" + line + "\"");
        // Only a written finite cell has four real balls, and ballOf below needs the first of
        // them.
        if (id < 1 || id > m || m_cellTable[id].kind != CellKind::finiteCell) {
            return fail("VDVTX names cell " + std::to_string(id) + ", which is not a written finite cell");
        }
        MinIWDSCell* cell = m_cellTable[id].record;
        const Sphere ball = ballOf(cell->vertices[0]);
        cell->x = point.x;
        cell->y = point.y;
        cell->z = point.z;
        // The radius is not in the line, so it comes from the first ball: a point 5.0 away from
        // the centre of a ball of radius 1.5 gives 3.5. It carries the rounding of the written
        // point.
        cell->r = point.distance(ball.centre) - ball.radius;
    }
    return true;
}

// Entries are indexed by cell id, with 0 unused. Malformed lines and ids out of range are skipped
// without a fault, because here the points only help to choose between two solutions.
std::vector<QTFileLoader::WrittenVertex> QTFileLoader::collectWrittenVoronoiVertices(
    const std::vector<std::string>& lines) const
{
    std::vector<WrittenVertex> written(m_cellTable.size());
    for (const std::string& line : lines) {
        int id = 0;
        zq_Point3D point;
        if (parseVoronoiVertexLine(line, id, point) && id >= 1 && static_cast<std::size_t>(id) < written.size()) {
            written[id].present = true;
            written[id].centre = point;
        }
    }
    return written;
}

void QTFileLoader::computeVoronoiVertices(const std::vector<std::string>& lines)
{
    const std::vector<WrittenVertex> written = collectWrittenVoronoiVertices(lines);
    for (std::size_t id = 1; id < m_cellTable.size(); ++id) {
        MinIWDSCell* cell = m_cellTable[id].record;
        // Both kinds of triangle drop out here: one is now a virtual cell, the other has three
        // vertices. What remains has four balls to solve for.
        if (cell->isVirtual() || cell->isThreeVertexCell()) {
            continue;
        }
        Sphere balls[4];
        for (int k = 0; k < MinIWDSCell::SLOTS; ++k) {
            balls[k] = ballOf(cell->vertices[k]);
        }
        Sphere solutions[2];
        const int count = computeSphereTangentTo4Spheres(balls[0], balls[1], balls[2], balls[3], solutions);
        // Without a tangent sphere the cell keeps its zero centre and radius, and loading goes on.
        if (count == 0) {
            continue;
        }
        Sphere chosen = solutions[0];
        // Four balls can have two tangent spheres, and only then is there a choice to make; a
        // single solution is taken as it is.
        if (count == 2) {
            chosen = solutions[chooseTangentSphere(balls, solutions, written[id])];
        }
        cell->x = chosen.centre.x;
        cell->y = chosen.centre.y;
        cell->z = chosen.centre.z;
        cell->r = chosen.radius;
    }
}

int QTFileLoader::chooseTangentSphere(const Sphere balls[4], const Sphere solutions[2], const WrittenVertex& written)
{
    // The file's own Voronoi vertex, written to 4 decimals, names the sphere the building run had when it
    // lies clearly nearer one of the two: four balls nearly on one circle and one plane (a flat ring) have
    // two tangent spheres on either side of the plane that the side rule below cannot tell apart.
    if (written.present) {
        const double first = written.centre.distance(solutions[0].centre);
        const double second = written.centre.distance(solutions[1].centre);
        // Distances of 0.00003 and 0.8 settle the choice on the first sphere. With 0.00003 and
        // 0.00008 the gap is within the written precision, so the point says nothing and the side
        // rule decides.
        if (std::fabs(first - second) > WRITTEN_VERTEX_PRECISION) {
            return first < second ? 0 : 1;
        }
    }
    // The first solution lies on the cell's side when the unit directions from its centre to the balls'
    // centres turn as the cell's vertices do, whatever the sign of its radius. They do not shrink with the
    // radius, so the test stays sound for a sphere of radius near 0 or 0, whose tangent points lie too close
    // together for a plane through three of them.
    const zq_Point3D c = solutions[0].centre;
    zq_Point3D u[4];
    for (int k = 0; k < 4; ++k) {
        const zq_Point3D direction = balls[k].centre - c;
        const double length = direction.magnitude();
        // A centre that falls on a ball's own centre has no direction to it; the zero vector
        // avoids a division by zero.
        u[k] = length > 0.0 ? direction / length : zq_Point3D(0.0, 0.0, 0.0);
    }
    // The sign tells how the four directions turn. With u[1] = (1,0,0), u[2] = (0,1,0), u[3] =
    // (-1,0,0) and u[0] = (0,0,1) the product is 2 and the first sphere is taken; swapping the
    // vertices 2 and 3 gives -2 and the second. A product of exactly 0 keeps the first.
    const double turn = dotProduct(u[0] - u[1], crossProduct(u[2] - u[1], u[3] - u[1]));
    return turn >= 0.0 ? 0 : 1;
}

}  // namespace CoreTier
}  // namespace Q
