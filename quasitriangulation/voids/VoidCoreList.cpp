// Filling, ordering and releasing a void list.
#include "quasitriangulation/voids/VoidCoreList.h"

#include <algorithm>

namespace Q {
namespace GeometryTier {

void VoidCoreList::append(VoidCore* core)
{
    core->addReference();
    m_cores.push_back(core);
}

void VoidCoreList::sortByVolume() { std::sort(m_cores.begin(), m_cores.end(), compareVoidCoresByVolume); }

void VoidCoreList::release()
{
    if (--m_referenceCount > 0)
        return;
    for (VoidCore* core : m_cores)
        core->release();
    delete this;
}

}  // namespace GeometryTier
}  // namespace Q
