// Writing the channels as PyMOL CGO spheres.
#include "channels/viewer/ChannelsAsCGO.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "channels/results/ChannelGraphRef.h"
#include "channels/viewer/ChannelLinkSamples.h"
#include "foundation/NanLastOrder.h"
#include "foundation/OutputFile.h"
#include "voronoi/topology/VEdgeCore.h"

namespace Q {
namespace GeometryTier {

namespace {

using Ball = std::array<double, 4>;

bool isBallBefore(const Ball& a, const Ball& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), isBeforeNanLast);
}

// A link as the script draws it: its balls (centre and radius each, ascending) and the lines of its
// samples. The links of a channel are written ordered by their balls, then by their lines, which do not
// depend on the order in which a diagram lists its edges.
struct DrawnLink {
    std::vector<Ball> balls;
    std::string lines;
};

bool isDrawnBefore(const DrawnLink& a, const DrawnLink& b)
{
    if (std::lexicographical_compare(a.balls.begin(), a.balls.end(), b.balls.begin(), b.balls.end(), isBallBefore))
        return true;
    if (std::lexicographical_compare(b.balls.begin(), b.balls.end(), a.balls.begin(), a.balls.end(), isBallBefore))
        return false;
    return a.lines < b.lines;
}

DrawnLink drawLink(const ChannelLink& link)
{
    DrawnLink drawn;
    drawn.balls = Q::CoreTier::getOrderedBallsOfEdge(link.edge);
    std::vector<Sphere> samples;
    sampleVoronoiEdge(link, samples);
    std::ostringstream out;
    for (const Sphere& sample : samples) {
        if (!isFinite(sample))
            continue;
        out << "  SPHERE, ";
        for (double value : {sample.centre.x, sample.centre.y, sample.centre.z, sample.radius})
            out << value << ", ";
        out << "\n";
    }
    drawn.lines = out.str();
    return drawn;
}

void writeChannelBlock(std::ostream& out, const Channel& channel, int number)
{
    const std::string name = "channel_" + std::to_string(number);
    out << name << " = [\n";
    out << "  COLOR, 1.000, 0.000, 0.000,\n";
    ChannelGraphRef* graph = new ChannelGraphRef(channel.getCore().getGraph());
    std::vector<DrawnLink> links;
    if (graph->getGraph() != nullptr) {
        for (const ChannelLink* link : std::list<ChannelLink*>(graph->getGraph()->getLinks()))
            links.push_back(drawLink(*link));
    }
    graph->release();
    std::sort(links.begin(), links.end(), isDrawnBefore);
    for (const DrawnLink& link : links)
        out << link.lines << "\n";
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
