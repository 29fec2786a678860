// Filling, ordering and releasing a channel list.
#include "channels/results/ChannelCoreList.h"

#include <algorithm>

namespace Q {
namespace GeometryTier {

void ChannelCoreList::append(ChannelCore* core)
{
    core->addReference();
    m_cores.push_back(core);
}

void ChannelCoreList::sortByGraphSize() { std::sort(m_cores.begin(), m_cores.end(), compareChannelsByGraphSize); }

void ChannelCoreList::release()
{
    if (--m_referenceCount > 0)
        return;
    for (ChannelCore* core : m_cores)
        core->release();
    delete this;
}

}  // namespace GeometryTier
}  // namespace Q
