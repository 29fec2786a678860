// The viewer script of the channel program: "channels.py" draws every channel as a chain of red spheres
// placed along the Voronoi edges of its graph, as one compiled graphics object (CGO) of PyMOL each.
#pragma once

#include <string>

#include "channels/results/ChannelList.h"

namespace Q {
namespace GeometryTier {

// Writes the script for the channels to fileName: the header, one block per channel in list order
// (its samples link by link, an empty line after each link) and a final empty line. The links of a block
// come ordered by their balls (ascending centre and radius), then by their samples, so that a run that
// reads the ".qtf" cache writes the same script as the run that built it. The text goes through
// writeOutputFile (a new temporary file beside it, renamed into place after a checked close), so a failed
// write leaves no partial script and no link is followed. Numbers have the stream's default six
// significant digits, which a viewer needs and which do not change with the last digits that a run from
// the ".qtf" cache computes differently; samples with a number that is not finite are left out. False,
// with the operating system's reason in `reason`, when the script could not be written.
bool writeChannelsAsCGO(const std::string& fileName, const ChannelList& channels, std::string& reason);

}  // namespace GeometryTier
}  // namespace Q
