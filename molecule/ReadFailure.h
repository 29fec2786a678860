// Why a molecule reader gave no molecule, for callers that tell the user which it was.
#pragma once

namespace Q {
namespace GeometryTier {

// The name has the wrong extension for the reader, the file does not open (see openInputFile), or it
// opened and gave no molecule (empty, no atom that could be read, a malformed record, or not the
// molecule asked for).
enum class ReadFailure { InvalidExtension, NotOpened, NothingRead };

// Stores the cause where the caller asked for it (failure not null).
void noteReadFailure(ReadFailure* failure, ReadFailure cause);

}  // namespace GeometryTier
}  // namespace Q
