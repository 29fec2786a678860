// Writing the ".qtf" file: header lines, the model's record lines, and the safe replacement of the file.
#include "quasitriangulation/qtfile/QTFileWriter.h"

#include <charconv>
#include <ctime>
#include <iostream>
#include <map>
#include <vector>

#include "foundation/FileSize.h"
#include "foundation/OutputFile.h"
#include "molecule/RadiusSetNames.h"
#include "quasitriangulation/qtfile/QTFileKeywords.h"
#include "quasitriangulation/qtfile/QuasiTriangulationCoreInMinIWDS.h"
#include "voronoi/cores/BallGeneratorCore.h"

namespace Q {
namespace CoreTier {

namespace {

// A ball number in the shortest text that reads back as the same double (atof rounds correctly), so a run
// that reads the file sees exactly the balls of the run that wrote it; plain or exponent notation as the
// stream's default would choose, so files written before still read.
struct RoundTrip {
    double value;
};

std::ostream& operator<<(std::ostream& out, const RoundTrip& number)
{
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof(text), number.value);
    return out.write(text, written.ptr - text);
}

// Cell ids 1..written are written cells; the virtual cells are numbered above them.
bool isWritten(const MinIWDSCell* cell, int written)
{
    return cell != nullptr && cell->id >= 1 && cell->id <= written;
}

// The cell of the ring around a-b through `cell` with the lowest number: a written cell when the ring has
// one (a reader resolves written ids directly), and the same cell again when the file is read back and
// written anew, whichever face of the ring the edge then starts at. The cell itself when the ring does
// not close.
const MinIWDSCell* lowestNumberedCellOfRing(const MinIWDSCell* cell, MinIWDSVertex* a, MinIWDSVertex* b, int bound)
{
    std::vector<MinIWDSFace> ring;
    if (cell == nullptr || !MinIWDSEdgeWalk(const_cast<MinIWDSCell*>(cell), a, b).collectFaces(ring, bound)) {
        return cell;
    }
    const MinIWDSCell* lowest = cell;
    for (const MinIWDSFace& face : ring) {
        if (face.cell != nullptr && face.cell->id < lowest->id) {
            lowest = face.cell;
        }
    }
    return lowest;
}

// A record with a "QTCELL" line: a finite cell, an isolated triangle, or the first of two virtual cells
// that face each other across a triangle without finite cells (numbered before its twin).
bool hasCellLine(const MinIWDSCell* cell)
{
    if (!cell->isVirtual()) {
        return true;
    }
    const MinIWDSCell* twin = cell->findVirtualTwin();
    return twin != nullptr && twin->id > cell->id;
}

// The "QTCELL" line of a record. The triangle between two virtual cells is written as a three-vertex
// cell in the orientation of the first of them, with both sides virtual: four neighbours 0.
void writeCellLine(std::ostream& out, const MinIWDSCell* cell)
{
    out << QTF_QTCELL << "\t" << cell->id << "\t";
    if (cell->isVirtual()) {
        MinIWDSVertex* face[3] = {nullptr, nullptr, nullptr};
        for (MinIWDSVertex* vertex : cell->vertices) {
            if (vertex->generator == nullptr) {
                MinIWDSFace(const_cast<MinIWDSCell*>(cell), vertex).getVertices(face);
            }
        }
        for (const MinIWDSVertex* vertex : face) {
            out << vertex->id << "\t";
        }
        out << "-1\t0\t0\t0\t0\t\n";
        return;
    }
    for (const MinIWDSVertex* vertex : cell->vertices) {
        out << (vertex == nullptr ? -1 : vertex->id) << "\t";
    }
    for (const MinIWDSCell* neighbour : cell->neighbours) {
        out << (neighbour == nullptr ? -1 : (neighbour->isVirtual() ? 0 : neighbour->id)) << "\t";
    }
    out << "\n";
}

int idOf(const MinIWDSCell* cell)
{
    return cell == nullptr ? 0 : cell->id;
}

void writeGeneratorLines(std::ostream& out)
{
    out << QTF_VDGENERATOR << "\t" << QTF_VDGENERATOR_NAME << "\n";
    out << QTF_QTGENERATOR << "\t" << QTF_QTGENERATOR_NAME << "\n";
    out << QTF_QTFORMATVERSION << "\t" << QTF_FORMAT_VERSION << "\n";
    const std::time_t now = std::time(nullptr);
    const char* text = std::ctime(&now);
    out << QTF_AUTHOR << "\t" << QTF_AUTHOR_TAG << "\t";
    if (text != nullptr) {
        out << text;
    } else {
        out << "\n";
    }
}

}  // namespace

void writeQTFileHeader(std::ostream& out)
{
    out << QTF_SOURCE << "\n";
    writeGeneratorLines(out);
}

void writeQTFileHeaderWithSource(std::ostream& out, const std::string& sourceName, const int& radiusSetIndex)
{
    out << QTF_SOURCE << "\t\"" << sourceName << "\"\n";
    out << QTF_PDBFILESIZE << "\t" << getFileSize(sourceName) << "\n";
    if (radiusSetIndex > GeometryTier::NO_RADIUS_SET && radiusSetIndex < GeometryTier::RADIUS_SET_COUNT) {
        out << QTF_DEFINE_RADIUS << "\t" << GeometryTier::RadiusSetNames[radiusSetIndex] << "\n";
    }
    writeGeneratorLines(out);
}

void writeQTModel(std::ostream& out, const int& model, const QuasiTriangulationCoreInMinIWDS& store)
{
    const MinIWDSStore& records = store.getStore();
    int balls = 0;
    for (const MinIWDSVertex* vertex : records.getVertices()) {
        balls += vertex->generator != nullptr ? 1 : 0;
    }
    int written = 0;
    std::map<const MinIWDSVertex*, const MinIWDSCell*> firstWrittenCell;
    for (const MinIWDSCell* cell : records.getCells()) {
        if (!hasCellLine(cell)) {
            continue;
        }
        ++written;
        if (!cell->isThreeVertexCell()) {
            for (const MinIWDSVertex* vertex : cell->vertices) {
                if (vertex != nullptr && firstWrittenCell.count(vertex) == 0) {
                    firstWrittenCell[vertex] = cell;
                }
            }
        }
    }
    const int bound = static_cast<int>(records.getCells().size()) + 1;
    out << QTF_MODEL << "\t" << model << "\t" << balls << "\t" << written << "\t" << records.getGates().size() << "\n";

    for (const MinIWDSVertex* vertex : records.getVertices()) {
        if (vertex->generator == nullptr) {
            continue;
        }
        // A vertex that lies in a written cell of four vertices names one, the reader takes it directly.
        const MinIWDSCell* cell = vertex->cell;
        if ((cell == nullptr || !isWritten(cell, written)) && firstWrittenCell.count(vertex) > 0) {
            cell = firstWrittenCell[vertex];
        }
        const BallGeneratorCore& generator = dynamic_cast<const BallGeneratorCore&>(*vertex->generator);
        const Sphere& ball = generator.getBall();
        out << QTF_QTVTX << "\t" << vertex->id << "\t" << idOf(cell) << "\t" << RoundTrip{ball.centre.x} << "\t"
            << RoundTrip{ball.centre.y} << "\t" << RoundTrip{ball.centre.z} << "\t" << RoundTrip{ball.radius} << "\t"
            << generator.getBallId() << "\n";
    }
    for (const MinIWDSCell* cell : records.getCells()) {
        if (hasCellLine(cell)) {
            writeCellLine(out, cell);
        }
    }
    for (const MinIWDSGate* gate : records.getGates()) {
        out << QTF_QTGATE << "\t" << gate->id << "\t" << gate->startVertex->id << "\t" << gate->endVertex->id << "\t"
            << idOf(lowestNumberedCellOfRing(gate->cell, gate->startVertex, gate->endVertex, bound)) << "\t";
        for (const MinIWDSCell* cell : gate->cells) {
            out << idOf(lowestNumberedCellOfRing(cell, gate->startVertex, gate->endVertex, bound)) << "\t";
        }
        out << "\n";
    }
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(4);
    for (const MinIWDSCell* cell : records.getCells()) {
        if (cell->isVirtual() || cell->isThreeVertexCell()) {
            continue;
        }
        out << QTF_VDVTX << "\t" << cell->id << "\t" << cell->x << "\t" << cell->y << "\t" << cell->z << "\n";
    }
    out << QTF_ENDMODEL << "\n";
}

bool writeQTFile(const std::string& fileName, const QuasiTriangulationCore& qt, const std::string& sourceName,
                 const int& model, const int& radiusSetIndex)
{
    QuasiTriangulationCoreInMinIWDS store;
    if (!store.buildFromQuasiTriangulation(qt)) {
        std::cerr << "Error: quasi-triangulation file \"" << fileName << "\" not written: the quasi-triangulation is incomplete\n";
        return false;
    }
    std::string reason;
    const bool written = writeOutputFile(
        fileName,
        [&](std::ostream& out) {
            if (sourceName.empty())
                writeQTFileHeader(out);
            else
                writeQTFileHeaderWithSource(out, sourceName, radiusSetIndex);
            writeQTModel(out, model, store);
        },
        reason);
    if (!written) {
        std::cerr << "Error: quasi-triangulation file \"" << fileName << "\" not written: " << reason << "\n";
        return false;
    }
    return true;
}

}  // namespace CoreTier
}  // namespace Q
