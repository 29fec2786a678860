// The ".qtf" writer: a header (with or without the source file) and one model of the compact store of a
// quasi-triangulation: its balls, written cells with neighbours, gate edges and Voronoi vertices.
#pragma once

#include <ostream>
#include <string>

namespace Q {
namespace CoreTier {

class QuasiTriangulationCore;
class QuasiTriangulationCoreInMinIWDS;

// Writes qt as model `model` under fileName, with the source's header when sourceName is not empty,
// through writeOutputFile: a new temporary file beside it, renamed into place only after a checked
// close, so an interrupted or concurrent write leaves no partial file that a later run reads and no link
// under either name is followed. False (nothing written, the reason on stderr) when the store cannot be
// built or the file cannot be written.
bool writeQTFile(const std::string& fileName, const QuasiTriangulationCore& qt, const std::string& sourceName,
                 const int& model, const int& radiusSetIndex);

// The header without a source name: SOURCE alone, the generator, version and author lines.
void writeQTFileHeader(std::ostream& out);
// The header of a source file: its quoted name, its size, the radius set when the index is 1 to 3, then
// the generator, version and author lines.
void writeQTFileHeaderWithSource(std::ostream& out, const std::string& sourceName, const int& radiusSetIndex);
// MODEL, one QTVTX per ball, one QTCELL per written cell, one QTGATE per gate, one VDVTX per finite
// cell, ENDMODEL. The store must be numbered (QuasiTriangulationCoreInMinIWDS::buildFromQuasiTriangulation).
void writeQTModel(std::ostream& out, const int& model, const QuasiTriangulationCoreInMinIWDS& store);

}  // namespace CoreTier
}  // namespace Q
