// Default ".qtf" names.
#include "quasitriangulation/qtfile/QTFileName.h"

namespace Q {
namespace GeometryTier {

// Splits the path at its last dot and picks the suffix by an exact, case-sensitive match on the
// extension.
std::string qtFileNameOf(const std::string& sourceFileName, int atomCount)
{
    if (sourceFileName.empty())
        return "TEMP_" + std::to_string(atomCount) + ".z.qtf";

    const std::size_t slash = sourceFileName.find_last_of('/');
    const std::size_t componentStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = sourceFileName.find_last_of('.');
    std::string base = sourceFileName;
    // Stands when no dot is found: "dir/pdb" has the extension "pdb" and gives "dir/pdb.a.qtf".
    std::string extension = sourceFileName.substr(componentStart);
    // A dot before componentStart is a directory's: in "data.new/protein" it is at 4,
    // componentStart at 9.
    if (dot != std::string::npos && dot >= componentStart) {
        base = sourceFileName.substr(0, dot);
        extension = sourceFileName.substr(dot + 1);
    }
    const bool sharedSuffix = extension == "pdb" || extension == "ent" || extension == "mol2";
    return base + (sharedSuffix ? ".a.qtf" : ".z.qtf");
}

}  // namespace GeometryTier
}  // namespace Q
