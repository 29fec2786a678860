// A counted list of void views, one per record of a void list, in the same order.
#pragma once

#include <vector>

#include "quasitriangulation/voids/Void.h"
#include "quasitriangulation/voids/VoidCoreList.h"

namespace Q {
namespace GeometryTier {

class VoidList {
public:
    // Count 1, one view per record of cores, in order.
    explicit VoidList(const VoidCoreList& cores);
    VoidList(const VoidList&) = delete;
    VoidList& operator=(const VoidList&) = delete;

    const std::vector<Void*>& getVoids() const { return m_voids; }
    int size() const { return static_cast<int>(m_voids.size()); }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below every view is released and the list deleted.
    void release();

private:
    ~VoidList() = default;

    std::vector<Void*> m_voids;
    int m_referenceCount;
};

}  // namespace GeometryTier
}  // namespace Q
