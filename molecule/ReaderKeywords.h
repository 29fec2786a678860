// Keyword strings of the molecule readers: file extensions, PDB record names, mol2 section tags and
// molecule kinds, and the token separators. Defined once, shared by every reader.
#pragma once

namespace Q {
namespace GeometryTier {

// File extensions, compared in lower case.
extern const char* const EXTENSION_PDB;
extern const char* const EXTENSION_ENT;
extern const char* const EXTENSION_MOL2;
extern const char* const EXTENSION_MOL;
extern const char* const EXTENSION_CFG;
extern const char* const EXTENSION_PDBQ;

// PDB record names, six characters each.
extern const char* const PDB_RECORD_MODEL;
extern const char* const PDB_RECORD_ENDMDL;
extern const char* const PDB_RECORD_ATOM;
extern const char* const PDB_RECORD_HETATM;
extern const char* const PDB_RECORD_CONECT;
extern const char* const PDB_RECORD_HEADER;
extern const char* const PDB_RECORD_SOURCE;
extern const char* const PDB_RECORD_REMARK;
extern const char* const PDB_RECORD_TITLE;
extern const char* const PDB_RECORD_SSBOND;
extern const char* const PDB_RECORD_HELIX;
extern const char* const PDB_RECORD_SHEET;
extern const char* const PDB_RECORD_TURN;
extern const char* const PDB_RECORD_EXPDTA;
extern const char* const PDB_RECORD_CRYST1;

// Every mol2 section tag is this prefix followed by a section name.
extern const char* const MOL2_TAG_PREFIX;
extern const char* const MOL2_SECTION_NAMES[];
extern const int MOL2_SECTION_COUNT;
extern const char* const MOL2_TAG_MOLECULE;
extern const char* const MOL2_TAG_ATOM;
extern const char* const MOL2_TAG_BOND;

// mol2 molecule kinds.
extern const char* const MOL2_MOLECULE_KINDS[];
extern const int MOL2_MOLECULE_KIND_COUNT;

// Separators of the readers' tokens.
extern const char* const TOKEN_SEPARATORS;

} // namespace GeometryTier
} // namespace Q
