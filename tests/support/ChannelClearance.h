// Test helper: how far the spheres that the viewer draws for a list of channels stay from the atoms,
// checked by brute force against every ball.
#pragma once

#include <vector>

#include "channels/results/ChannelList.h"
#include "foundation/Sphere.h"

// The smallest distance from the centre of a sample sphere of a channel link (the spheres of the viewer
// script) to the surface of a ball; DBL_MAX when the channels give no sample. A channel a probe passes
// keeps every such centre at least the probe radius from every ball's surface.
double smallestChannelClearance(const Q::GeometryTier::ChannelList& channels, const std::vector<Sphere>& balls);
