// Building and releasing lists of void views.
#include "quasitriangulation/voids/VoidList.h"

namespace Q {
namespace GeometryTier {

VoidList::VoidList(const VoidCoreList& cores) : m_referenceCount(1)
{
    m_voids.reserve(cores.getCores().size());
    for (VoidCore* core : cores.getCores())
        m_voids.push_back(Void::VoidFromCore(core));
}

void VoidList::release()
{
    if (--m_referenceCount > 0)
        return;
    for (Void* view : m_voids)
        view->release();
    delete this;
}

}  // namespace GeometryTier
}  // namespace Q
