// Lifetime and order of channel records.
#include "channels/results/ChannelCore.h"

namespace Q {
namespace GeometryTier {

ChannelCore::ChannelCore()
    : m_graph(nullptr), m_measures(new VolumeAreaResult(0.0, 0.0, VertexAreaMap())), m_referenceCount(1)
{
}

void ChannelCore::setGraph(ChannelGraph* graph)
{
    if (graph == m_graph)
        return;
    delete m_graph;
    m_graph = graph;
}

void ChannelCore::release()
{
    if (--m_referenceCount <= 0)
        destroy();
}

void ChannelCore::destroy()
{
    delete m_graph;
    m_graph = nullptr;
    m_measures->release();
    delete this;  // the sub-diagram handle releases its body and diagram
}

bool compareChannelsByGraphSize(const ChannelCore* a, const ChannelCore* b)
{
    return a->countGraphLinks() > b->countGraphLinks();
}

}  // namespace GeometryTier
}  // namespace Q
