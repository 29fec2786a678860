// The default name of the ".qtf" cache of a molecule file: the source name without its extension plus
// ".a.qtf" for "pdb", "ent" and "mol2" sources, else ".z.qtf"; only the last path component holds the
// extension ("data.new/protein" gives "data.new/protein.z.qtf"). Without a source: "TEMP_<atoms>.z.qtf".
#pragma once

#include <string>

namespace Q {
namespace GeometryTier {

std::string qtFileNameOf(const std::string& sourceFileName, int atomCount);

}  // namespace GeometryTier
}  // namespace Q
