// Keyword strings of the quasi-triangulation file, defined once for the library.
#include "quasitriangulation/qtfile/QTFileKeywords.h"

namespace Q {
namespace CoreTier {

// Gives each keyword and fixed text of the ".qtf" format its one definition. They are plain
// character pointers, so a comparison needs a std::string on one side; two pointers would compare
// addresses.
const char* const QTF_SOURCE = "SOURCE";
const char* const QTF_PDBFILESIZE = "PDBFILESIZE";
// Holds a tab, so a keyword cut from a line at its first space or tab never equals this text.
const char* const QTF_DEFINE_RADIUS = "DEFINE\tRADIUS";
const char* const QTF_VDGENERATOR = "VDGENERATOR";
const char* const QTF_QTGENERATOR = "QTGENERATOR";
const char* const QTF_QTFORMATVERSION = "QTFORMATVERSION";
const char* const QTF_AUTHOR = "AUTHOR";
const char* const QTF_MODEL = "MODEL";
const char* const QTF_QTVTX = "QTVTX";
const char* const QTF_QTCELL = "QTCELL";
const char* const QTF_QTGATE = "QTGATE";
const char* const QTF_VDVTX = "VDVTX";
const char* const QTF_ENDMODEL = "ENDMODEL";
const char* const QTF_PDBTIMESTAMP = "PDBTIMESTAMP";
const char* const QTF_DEFINE = "DEFINE";
const char* const QTF_COMMENT = "COMMENT";

const char* const QTF_VDGENERATOR_NAME = "KEMU_VDBALL3D_EDGETRACE_1.0";
const char* const QTF_QTGENERATOR_NAME = "KEMU_1.0";
const char* const QTF_FORMAT_VERSION = "1.0";
const char* const QTF_AUTHOR_TAG = "KEMU";

}  // namespace CoreTier
}  // namespace Q
