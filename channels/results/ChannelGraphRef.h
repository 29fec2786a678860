// A counted reference to one channel's graph that does not own it: the graph lives as long as its
// channel record.
#pragma once

#include "channels/graph/ChannelGraph.h"

namespace Q {
namespace GeometryTier {

class ChannelGraphRef {
public:
    // Count 1, referring to graph (which may be null).
    explicit ChannelGraphRef(ChannelGraph* graph) : m_graph(graph), m_referenceCount(1) {}
    ChannelGraphRef(const ChannelGraphRef&) = delete;
    ChannelGraphRef& operator=(const ChannelGraphRef&) = delete;

    ChannelGraph* getGraph() const { return m_graph; }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below the reference (never the graph) is deleted.
    void release()
    {
        if (--m_referenceCount <= 0)
            delete this;
    }

private:
    ~ChannelGraphRef() = default;

    ChannelGraph* m_graph;
    int m_referenceCount;
};

}  // namespace GeometryTier
}  // namespace Q
