// Processor seconds since a clock() reading, for the step times that the cores and the model keep.
// clock() counts in CLOCKS_PER_SEC ticks, which is not 1000 on every platform.
#pragma once

#include <ctime>

inline double secondsSince(std::clock_t start) { return (std::clock() - start) / (double)CLOCKS_PER_SEC; }
