// Test helper, an independent reference for volumes of a union of balls and of the cavities it encloses:
// over a square grid of lines parallel to z (one through the middle of each grid square), the chords that
// the balls cut from each line are merged exactly, and lengths are summed times the square's area.
#pragma once

#include <vector>

#include "foundation/Sphere.h"

// Volume of the union.
double unionVolumeByChords(const std::vector<Sphere>& balls, double spacing);
// Volume of the gaps between the merged chords whose midpoints lie inside the given region (a sphere):
// for a closed shell of balls around that region, the volume of the cavity.
double gapVolumeByChords(const std::vector<Sphere>& balls, double spacing, const Sphere& region);
