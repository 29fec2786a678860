// Writing the channels as PyMOL CGO spheres.
#include "channels/viewer/ChannelsAsCGO.h"

#include <list>
#include <ostream>
#include <vector>

#include "channels/results/ChannelGraphRef.h"
#include "channels/viewer/ChannelLinkSamples.h"
#include "foundation/OutputFile.h"

namespace Q {
namespace GeometryTier {

namespace {

void writeLinkSamples(std::ostream& out, const ChannelLink& link)
{
    std::vector<Sphere> samples;
    sampleVoronoiEdge(link, samples);
    for (const Sphere& sample : samples) {
        if (!isFinite(sample))
            continue;
        out << "  SPHERE, ";
        for (double value : {sample.centre.x, sample.centre.y, sample.centre.z, sample.radius})
            out << value << ", ";
        out << "\n";
    }
    out << "\n";
}

void writeChannelBlock(std::ostream& out, const Channel& channel, int number)
{
    const std::string name = "channel_" + std::to_string(number);
    out << name << " = [\n";
    out << "  COLOR, 1.000, 0.000, 0.000,\n";
    ChannelGraphRef* graph = new ChannelGraphRef(channel.getCore().getGraph());
    if (graph->getGraph() != nullptr) {
        const std::list<ChannelLink*> links = graph->getGraph()->getLinks();
        for (const ChannelLink* link : links)
            writeLinkSamples(out, *link);
    }
    graph->release();
    out << "]\n";
    out << "cmd.load_cgo(" << name << ", '" << name << "')\n";
    out << "\n\n";
}

}  // namespace

bool writeChannelsAsCGO(const std::string& fileName, const ChannelList& channels, std::string& reason)
{
    return writeOutputFile(
        fileName,
        [&](std::ostream& out) {
            out << "from pymol.cgo import *\n";
            out << "from pymol import cmd\n";
            out << "\n\n";
            int number = 0;
            for (const Channel* channel : channels.getChannels())
                writeChannelBlock(out, *channel, ++number);
            out << "\n";
        },
        reason);
}

}  // namespace GeometryTier
}  // namespace Q
