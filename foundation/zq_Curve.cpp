// Reset of the curve base.
#include "foundation/zq_Curve.h"

void zq_Curve::reset()
{
    kind = 0;
    flags = 0;
}
