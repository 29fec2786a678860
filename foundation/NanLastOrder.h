// The order of keys handed to sorts and heaps: ascending, NaN last; equal values (and two NaNs) give false
// both ways, so that it is a strict weak order.
#pragma once

#include <cmath>

inline bool isBeforeNanLast(double a, double b)
{
    if (std::isnan(a))
        return false;
    return std::isnan(b) || a < b;
}
