// Reader of Monte Carlo configuration files (".cfg"): a header naming the atom types and the simulation box,
// then one line of box coordinates per atom, grouped by type. Each type becomes one chain with one residue.
#pragma once

#include "foundation/zq_Point3D.h"
#include "molecule/Molecule.h"
#include "molecule/ReadFailure.h"

#include <string>
#include <vector>

namespace Q {
namespace GeometryTier {

// Messages on the standard error stream besides those of the reader frame.
extern const char* const CFG_NO_ATOM_MESSAGE;

// Reads fileName (extension "cfg", any case) into out. False, with a message on the standard error stream,
// when the extension is wrong, the file does not open or no atom could be made; false without a message for
// an empty file. When the result is false and failure is given, it holds the cause.
bool readCfgFile(const std::string& fileName, Molecule& out, ReadFailure* failure = nullptr);

// Walks the header from lines[position] on, collecting the upper-cased type names of the formula, the
// per-type atom counts and the box vectors; position ends on the first line after the header (at most
// lines.size()).
void parseCfgHeader(const std::vector<std::string>& lines, std::size_t& position, std::vector<std::string>& typeNames,
                    std::vector<int>& typeCounts, std::vector<zq_Point3D>& boxVectors);

// Appends the letter runs of the line's formula word, upper-cased, to typeNames: Si1O2 gives SI and O.
void parseCfgFormula(const std::string& line, std::vector<std::string>& typeNames);

} // namespace GeometryTier
} // namespace Q
