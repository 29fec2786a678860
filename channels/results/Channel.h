// A counted view of one channel: its record and the atoms that line it (the atoms whose balls generate
// cells of the channel's sub-diagram). The atom map has the shape of a void's; its values are null.
#pragma once

#include "channels/results/ChannelCore.h"
#include "quasitriangulation/model/AtomVertexMap.h"
#include "quasitriangulation/model/CountedList.h"

namespace Q {
namespace GeometryTier {

class Channel {
public:
    // Count 1, a fresh channel record and no atoms.
    Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // A new view with count 1 on the given record (its count raised), with the atoms of its sub-diagram.
    static Channel* ChannelFromCore(ChannelCore* core);

    // A new list with count 1 holding the lining atoms by ascending serial.
    CountedList* sortedAtoms() const;

    ChannelCore& getCore() const { return *m_core; }
    const AtomVertexMap& getAtomMap() const { return m_atoms; }
    int getAtomCount() const { return static_cast<int>(m_atoms.size()); }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below destroy.
    void release();

private:
    ~Channel() = default;
    // Clears the atoms, releases the record and deletes the view.
    void destroy();

    ChannelCore* m_core;
    AtomVertexMap m_atoms;
    int m_referenceCount;
};

}  // namespace GeometryTier
}  // namespace Q
