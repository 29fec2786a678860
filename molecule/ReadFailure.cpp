// The cause of a failed read, stored only for a caller that passed a place for it.
#include "molecule/ReadFailure.h"

namespace Q {
namespace GeometryTier {

void noteReadFailure(ReadFailure* failure, ReadFailure cause)
{
    if (failure != nullptr)
        *failure = cause;
}

}  // namespace GeometryTier
}  // namespace Q
