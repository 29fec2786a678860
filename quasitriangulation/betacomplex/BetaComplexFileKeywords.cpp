// Keyword strings of the beta-complex file, defined once for the library.
#include "quasitriangulation/betacomplex/BetaComplexFileKeywords.h"

namespace Q {
namespace CoreTier {

// Spells the keywords at their full width, so the padding blanks are part of each string and a
// comparison with trimmed text fails.
const char* const BCF_SOURCE = "SOURCE         ";
const char* const BCF_PDBTIMESTAMP = "PDBTIMESTAMP   ";
const char* const BCF_PDBFILESIZE = "PDBFILESIZE    ";
const char* const BCF_DEFINE = "DEFINE         ";
// The gap is a tab character, not a blank, so text with "DEFINE RADIUS" does not match.
const char* const BCF_DEFINE_RADIUS = "DEFINE\tRADIUS ";
const char* const BCF_VDGENERATOR = "VDGENERATOR    ";
const char* const BCF_QTGENERATOR = "QTGENERATOR    ";
const char* const BCF_BCFORMATVERSION = "BCFORMATVERSION";
const char* const BCF_AUTHOR = "AUTHOR         ";
const char* const BCF_COMMENT = "COMMENT";
const char* const BCF_BETA_COMPLEX = "BETA-COMPLEX   ";
const char* const BCF_BETA_SHAPE = "BETA-SHAPE     ";
const char* const BCF_BETA_VALUE = "BETA-VALUE";

// The blanks bring "MODEL" to the same eight characters as "BETAEDGE", which needs none.
const char* const BCF_MODEL = "MODEL   ";
const char* const BCF_REMARK = "REMARK  ";
const char* const BCF_BETAVTX = "BETAVTX ";
const char* const BCF_BETAEDGE = "BETAEDGE";
const char* const BCF_BETAFACE = "BETAFACE";
const char* const BCF_BETACELL = "BETACELL";
const char* const BCF_ENDMODEL = "ENDMODEL";

// These are one-character C strings, not chars: compare their contents, since == would compare
// addresses.
const char* const BCF_STATE_EXTERIOR = "E";
const char* const BCF_STATE_SINGULAR = "S";
const char* const BCF_STATE_REGULAR = "R";
const char* const BCF_STATE_INTERIOR = "I";

}  // namespace CoreTier
}  // namespace Q
