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
    // Sorts by compareChannelsByGraphSize; channels with equally many links by their balls (their
    // centres and radii in ascending order, compared as sequences), so that the order does not follow the
    // order in which the diagram lists its entities, which differs between a built diagram and one read
    // back from its ".qtf" file.
    void sortByGraphSize();
    const std::vector<ChannelCore*>& getCores() const { return m_cores; }
    // Channels that the finder left out because a probe of their size would run through atoms.
    int getWithheldCount() const { return m_withheld; }
    void countWithheld() { ++m_withheld; }
    int size() const { return static_cast<int>(m_cores.size()); }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below every channel is released and the list deleted.
    void release();

private:
    ~ChannelCoreList() = default;

    std::vector<ChannelCore*> m_cores;
    int m_withheld = 0;
    int m_referenceCount;
};

}  // namespace GeometryTier
}  // namespace Q
