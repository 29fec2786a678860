// Test helper: the clearance of the channels' sample spheres, by brute force.
#include "support/ChannelClearance.h"

#include <algorithm>
#include <cfloat>

#include "channels/viewer/ChannelLinkSamples.h"

using namespace Q::GeometryTier;

// Takes the minimum over each pair of sample and ball, so a negative result means that a sample
// centre lies inside a ball; an empty ball list also gives DBL_MAX.
double smallestChannelClearance(const ChannelList& channels, const std::vector<Sphere>& balls)
{
    double smallest = DBL_MAX;
    for (const Channel* channel : channels.getChannels()) {
        const ChannelGraph* graph = channel->getCore().getGraph();
        // A channel without a graph has no links to sample and leaves the minimum unchanged.
        if (graph == nullptr)
            continue;
        for (const ChannelLink* link : graph->getLinks()) {
            std::vector<Sphere> samples;
            sampleVoronoiEdge(*link, samples);
            for (const Sphere& sample : samples)
                for (const Sphere& ball : balls)
                    smallest = std::min(smallest, sample.centre.distance(ball.centre) - ball.radius);
        }
    }
    return smallest;
}
