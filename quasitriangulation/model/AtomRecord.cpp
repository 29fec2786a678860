// Residue names of the atom records: a fixed table independent of the residue template table.
#include "quasitriangulation/model/AtomRecord.h"

namespace Q {
namespace GeometryTier {

namespace {

const char* const RESIDUE_NAMES[] = {"UNK", "ALA", "ASX", "CYS", "CYH", "CSH", "CSS", "CYX", "ASP", "GLU", "PHE",
                                     "GLY", "HIS", "ILE", "ILU", "LYS", "LEU", "MET", "ASN", "PRO", "PR0",
                                     "PRZ", "GLN", "ARG", "SER", "THR", "VAL", "TRP", "TRY", "TYR", "GLX"};
const int LAST_NAMED_RESIDUE_CODE = 30;

}  // namespace

std::string AtomRecord::residueName() const
{
    if (residueCode < 0 || residueCode > LAST_NAMED_RESIDUE_CODE) {
        return RESIDUE_NAMES[0];
    }
    return RESIDUE_NAMES[residueCode];
}

}  // namespace GeometryTier
}  // namespace Q
