// A counted list of channel views, one per record of a channel list, in the same order.
#pragma once

#include <vector>

#include "channels/results/Channel.h"
#include "channels/results/ChannelCoreList.h"

namespace Q {
namespace GeometryTier {

class ChannelList {
public:
    // Count 1, one view per record of cores, in order.
    explicit ChannelList(const ChannelCoreList& cores);
    ChannelList(const ChannelList&) = delete;
    ChannelList& operator=(const ChannelList&) = delete;

    const std::vector<Channel*>& getChannels() const { return m_channels; }
    int size() const { return static_cast<int>(m_channels.size()); }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below every view is released and the list deleted.
    void release();

private:
    ~ChannelList() = default;

    std::vector<Channel*> m_channels;
    int m_referenceCount;
};

}  // namespace GeometryTier
}  // namespace Q
