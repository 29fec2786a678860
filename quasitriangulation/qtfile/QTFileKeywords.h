// Keyword strings and fixed texts of the quasi-triangulation file (".qtf").
#pragma once

namespace Q {
namespace CoreTier {

extern const char* const QTF_SOURCE;
extern const char* const QTF_PDBFILESIZE;
extern const char* const QTF_DEFINE_RADIUS;
extern const char* const QTF_VDGENERATOR;
extern const char* const QTF_QTGENERATOR;
extern const char* const QTF_QTFORMATVERSION;
extern const char* const QTF_AUTHOR;
extern const char* const QTF_MODEL;
extern const char* const QTF_QTVTX;
extern const char* const QTF_QTCELL;
extern const char* const QTF_QTGATE;
extern const char* const QTF_VDVTX;
extern const char* const QTF_ENDMODEL;
// Defined with the others; neither written nor read.
extern const char* const QTF_PDBTIMESTAMP;
extern const char* const QTF_DEFINE;
extern const char* const QTF_COMMENT;

// The values of the generator, version and author lines.
extern const char* const QTF_VDGENERATOR_NAME;
extern const char* const QTF_QTGENERATOR_NAME;
extern const char* const QTF_FORMAT_VERSION;
extern const char* const QTF_AUTHOR_TAG;

}  // namespace CoreTier
}  // namespace Q
