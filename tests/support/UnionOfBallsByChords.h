// Test helper, an independent reference for the volume of a union of balls: over a square grid of lines
// parallel to z (one through the middle of each grid square), the chords that the balls cut from each line
// are merged exactly and their total length is summed, times the square's area.
#pragma once

#include <vector>

#include "foundation/Sphere.h"

double unionVolumeByChords(const std::vector<Sphere>& balls, double spacing);
