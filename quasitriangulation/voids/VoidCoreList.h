// The counted list of the voids of a model, sorted by volume, largest first.
#pragma once

#include <vector>

#include "quasitriangulation/voids/VoidCore.h"

namespace Q {
namespace GeometryTier {

class VoidCoreList {
public:
    // Empty list, count 1.
    VoidCoreList() : m_referenceCount(1) {}
    VoidCoreList(const VoidCoreList&) = delete;
    VoidCoreList& operator=(const VoidCoreList&) = delete;

    // Appends a void (its count raised).
    void append(VoidCore* core);
    // Sorts by compareVoidCoresByVolume.
    void sortByVolume();
    const std::vector<VoidCore*>& getCores() const { return m_cores; }
    int size() const { return static_cast<int>(m_cores.size()); }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below every void is released and the list deleted.
    void release();

private:
    ~VoidCoreList() = default;

    std::vector<VoidCore*> m_cores;
    int m_referenceCount;
};

}  // namespace GeometryTier
}  // namespace Q
