// Lifetime and order of void records.
#include "quasitriangulation/voids/VoidCore.h"

#include <cmath>

namespace Q {
namespace GeometryTier {

VoidCore::VoidCore() : m_measures(new VolumeAreaResult(0.0, 0.0, VertexAreaMap())), m_referenceCount(1) {}

void VoidCore::setMeasures(VolumeAreaResult* measures)
{
    measures->addReference();
    m_measures->release();
    m_measures = measures;
}

void VoidCore::release()
{
    if (--m_referenceCount <= 0)
        destroy();
}

void VoidCore::destroy()
{
    m_measures->release();
    delete this;  // the sub-diagram handle releases its body and diagram
}

bool compareVoidCoresByVolume(const VoidCore* a, const VoidCore* b)
{
    const double va = a->getVolume();
    const double vb = b->getVolume();
    if (std::isnan(va))
        return false;
    if (std::isnan(vb))
        return true;
    return va > vb;
}

}  // namespace GeometryTier
}  // namespace Q
