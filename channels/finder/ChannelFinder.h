// The channel finder: the channels through a molecule for a probe size (the radius of the probe that
// must pass) and an opening size (a larger probe: whatever it reaches from outside counts as outside,
// so a channel begins where it gets stuck). Each channel comes with a sub-diagram of its own and a
// channel graph whose nodes and links refer to that sub-diagram.
#pragma once

#include <list>
#include <memory>

#include "channels/graph/ChannelGraph.h"
#include "channels/results/ChannelCoreList.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"

namespace Q {
namespace CoreTier {
class BallSetVoronoiDiagramCore;
}

namespace GeometryTier {

class VoidFinder;

// One channel as the driver finds it: its graph and its sub-diagram (the handle holds its own counts).
struct ChannelRecord {
    std::unique_ptr<ChannelGraph> graph;
    SubVoronoiDiagram part;
};

// result receives a new list (count 1) of the channels of the diagram, most graph links first (equal
// counts ordered by their balls). The diagram is only read; its entities' duals must carry beta-spans.
// The third argument is not read. A probe or opening size that is not a finite number gives an empty
// list: no probe of that size passes, and no opening of that size bounds an outside. A channel along
// which a sphere of the viewer comes nearer to a ball than the probe radius (a nearly degenerate diagram
// put it through atoms) is left out and counted as withheld.
void findChannels(ChannelCoreList*& result, CoreTier::BallSetVoronoiDiagramCore* const& diagram, int ignored,
                  const double& probe, const double& opening);

// The driver: prunes the graph of the finder's outside part with the opening size and appends one record
// per remaining connected component.
void collectChannels(const double& opening, VoidFinder& finder, std::list<ChannelRecord>& out);

}  // namespace GeometryTier
}  // namespace Q
