// The counted list of channels that the channel finder returns, most graph links first.
#pragma once

#include <vector>

#include "channels/results/ChannelCore.h"

namespace Q {
namespace GeometryTier {

class ChannelCoreList {
public:
    // Empty list, count 1.
    ChannelCoreList() : m_referenceCount(1) {}
    ChannelCoreList(const ChannelCoreList&) = delete;
    ChannelCoreList& operator=(const ChannelCoreList&) = delete;

    // Appends a channel (its count raised).
    void append(ChannelCore* core);
    // Sorts by compareChannelsByGraphSize (not stable: equal counts come in no fixed order).
    void sortByGraphSize();
    const std::vector<ChannelCore*>& getCores() const { return m_cores; }
    int size() const { return static_cast<int>(m_cores.size()); }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below every channel is released and the list deleted.
    void release();

private:
    ~ChannelCoreList() = default;

    std::vector<ChannelCore*> m_cores;
    int m_referenceCount;
};

}  // namespace GeometryTier
}  // namespace Q
