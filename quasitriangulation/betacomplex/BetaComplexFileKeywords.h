// Keyword strings of the beta-complex file: the header block, the model block with one line type per
// simplex kind, and the letters of the four beta-span states. No operation reads or writes such a file.
#pragma once

namespace Q {
namespace CoreTier {

// Header keywords, padded with blanks to 15 characters (the radius keyword has 14; COMMENT and
// BETA-VALUE are not padded).
extern const char* const BCF_SOURCE;
extern const char* const BCF_PDBTIMESTAMP;
extern const char* const BCF_PDBFILESIZE;
extern const char* const BCF_DEFINE;
extern const char* const BCF_DEFINE_RADIUS;
extern const char* const BCF_VDGENERATOR;
extern const char* const BCF_QTGENERATOR;
extern const char* const BCF_BCFORMATVERSION;
extern const char* const BCF_AUTHOR;
extern const char* const BCF_COMMENT;
extern const char* const BCF_BETA_COMPLEX;
extern const char* const BCF_BETA_SHAPE;
extern const char* const BCF_BETA_VALUE;

// Model keywords, 8 characters each.
extern const char* const BCF_MODEL;
extern const char* const BCF_REMARK;
extern const char* const BCF_BETAVTX;
extern const char* const BCF_BETAEDGE;
extern const char* const BCF_BETAFACE;
extern const char* const BCF_BETACELL;
extern const char* const BCF_ENDMODEL;

// Letters of the beta-span states exterior (1), singular (2), regular (3) and interior (4).
extern const char* const BCF_STATE_EXTERIOR;
extern const char* const BCF_STATE_SINGULAR;
extern const char* const BCF_STATE_REGULAR;
extern const char* const BCF_STATE_INTERIOR;

}  // namespace CoreTier
}  // namespace Q
