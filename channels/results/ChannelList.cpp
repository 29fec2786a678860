// Building and releasing lists of channel views.
#include "channels/results/ChannelList.h"

namespace Q {
namespace GeometryTier {

ChannelList::ChannelList(const ChannelCoreList& cores) : m_referenceCount(1)
{
    m_channels.reserve(cores.getCores().size());
    for (ChannelCore* core : cores.getCores())
        m_channels.push_back(Channel::ChannelFromCore(core));
}

void ChannelList::release()
{
    if (--m_referenceCount > 0)
        return;
    for (Channel* view : m_channels)
        view->release();
    delete this;
}

}  // namespace GeometryTier
}  // namespace Q
