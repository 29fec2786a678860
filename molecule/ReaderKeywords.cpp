// Keyword strings of the molecule readers, defined once.
// The mol2 reader acts on the MOLECULE, ATOM and BOND sections and passes over the others.
#include "molecule/ReaderKeywords.h"

namespace Q {
namespace GeometryTier {

// Defines the literals that the readers compare file text against, so that a spelling is changed
// in one place. Including the header matters here: its extern declarations give these constants
// external linkage, which namespace-scope constants otherwise lack, and other files could not link
// to them.
const char* const EXTENSION_PDB = "pdb";
const char* const EXTENSION_ENT = "ent";
const char* const EXTENSION_MOL2 = "mol2";
const char* const EXTENSION_MOL = "mol";
const char* const EXTENSION_CFG = "cfg";
const char* const EXTENSION_PDBQ = "pdbq";

// The trailing blanks count: "ATOM  " equals a six-character record field, but not a trimmed
// "ATOM".
const char* const PDB_RECORD_MODEL = "MODEL ";
const char* const PDB_RECORD_ENDMDL = "ENDMDL";
const char* const PDB_RECORD_ATOM = "ATOM  ";
const char* const PDB_RECORD_HETATM = "HETATM";
const char* const PDB_RECORD_CONECT = "CONECT";
const char* const PDB_RECORD_HEADER = "HEADER";
const char* const PDB_RECORD_SOURCE = "SOURCE";
const char* const PDB_RECORD_REMARK = "REMARK";
const char* const PDB_RECORD_TITLE = "TITLE ";
const char* const PDB_RECORD_SSBOND = "SSBOND";
const char* const PDB_RECORD_HELIX = "HELIX ";
const char* const PDB_RECORD_SHEET = "SHEET ";
const char* const PDB_RECORD_TURN = "TURN  ";
const char* const PDB_RECORD_EXPDTA = "EXPDTA";
const char* const PDB_RECORD_CRYST1 = "CRYST1";

const char* const MOL2_TAG_PREFIX = "@<TRIPOS>";
const char* const MOL2_SECTION_NAMES[] = {
    "ALT_TYPE", "ANCHOR_ATOM", "ASSOCIATED_ANNOTATION", "ATOM", "BOND", "CENTER_OF_MASS", "CENTROID",
    "COMMENT", "CRYSIN", "DATA_FILE", "DICT", "EXTENSION_POINT", "FF_PBC", "FFCON_ANGLE", "FFCON_DIST",
    "FFCON_MULTI", "FFCON_RANGE", "FFCON_TORSION", "LINE", "LSPLANE", "MOLECULE", "NORMAL",
    "QSAR_ALIGN_RULE", "RING_CLOSURE", "ROTATABLE_BOND", "SEARCH_DIST", "SEARCH_OPTS", "SET",
    "SUBSTRUCTURE", "U_FEAT", "UNITY_ATOM_ATTR", "UNITY_BOND_ATTR"};
// Computed here because the header declares the array without a bound, where sizeof cannot be
// applied. It yields 32 and follows the list when a name is added.
const int MOL2_SECTION_COUNT = sizeof(MOL2_SECTION_NAMES) / sizeof(MOL2_SECTION_NAMES[0]);
// The full tags are separate literals, not built from MOL2_TAG_PREFIX, so a change of the prefix
// must be repeated in these three.
const char* const MOL2_TAG_MOLECULE = "@<TRIPOS>MOLECULE";
const char* const MOL2_TAG_ATOM = "@<TRIPOS>ATOM";
const char* const MOL2_TAG_BOND = "@<TRIPOS>BOND";

const char* const MOL2_MOLECULE_KINDS[] = {"SMALL", "BIOPOLYMER", "PROTEIN", "NUCLEIC_ACID", "SACCHARIDE"};
const int MOL2_MOLECULE_KIND_COUNT = sizeof(MOL2_MOLECULE_KINDS) / sizeof(MOL2_MOLECULE_KINDS[0]);

// Unlike the set trimmed by readTrimmedLines, this one has no form feed or vertical tab.
const char* const TOKEN_SEPARATORS = " \t\r\n";

} // namespace GeometryTier
} // namespace Q
