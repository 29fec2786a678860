// Whether a ".qtf" file may stand for the structures of a source file: its header names that source
// (the same SOURCE text and PDBFILESIZE) and the file ends with ENDMODEL. The balls themselves are
// compared after reading (see BallToAtomPairing).
#pragma once

#include <string>

namespace Q {
namespace GeometryTier {

// sourceName empty: the header must hold SOURCE alone and no PDBFILESIZE line.
bool qtFileHeaderMatchesSource(const std::string& qtFileName, const std::string& sourceName);
// The last line that is not empty is ENDMODEL.
bool qtFileEndsWithEndModel(const std::string& qtFileName);

}  // namespace GeometryTier
}  // namespace Q
