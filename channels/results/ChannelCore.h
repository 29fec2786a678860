// The counted record of one channel: its own part of the Voronoi diagram, its channel graph (whose
// nodes and links refer to that part) and measures that stay empty (channels are not measured).
#pragma once

#include "channels/graph/ChannelGraph.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

namespace Q {
namespace GeometryTier {

class ChannelCore {
public:
    // Count 1, a fresh sub-diagram handle, no graph and empty measures.
    ChannelCore();
    ChannelCore(const ChannelCore&) = delete;
    ChannelCore& operator=(const ChannelCore&) = delete;

    SubVoronoiDiagram& getSubDiagram() { return m_subDiagram; }
    const SubVoronoiDiagram& getSubDiagram() const { return m_subDiagram; }
    // Null until the finder sets it.
    ChannelGraph* getGraph() const { return m_graph; }
    // Takes ownership of the graph (a graph set before is freed).
    void setGraph(ChannelGraph* graph);
    const VolumeAreaResult& getMeasures() const { return *m_measures; }
    // The number of links of the channel graph (0 without a graph).
    int countGraphLinks() const { return m_graph == nullptr ? 0 : m_graph->countLinks(); }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below destroy.
    void release();

private:
    ~ChannelCore() = default;
    // Frees the graph, releases the measures and the sub-diagram, deletes the record.
    void destroy();

    SubVoronoiDiagram m_subDiagram;
    ChannelGraph* m_graph;
    VolumeAreaResult* m_measures;
    int m_referenceCount;
};

// The order of a channel list: more links in the channel graph first.
bool compareChannelsByGraphSize(const ChannelCore* a, const ChannelCore* b);

}  // namespace GeometryTier
}  // namespace Q
