// The counted view of a model's volume and area.
#include "quasitriangulation/volumearea/VolumeArea.h"

namespace Q {
namespace GeometryTier {

VolumeArea::VolumeArea(VolumeAreaResult* result)
    : m_result(result), m_atoms(buildAtomVertexMap(*result)), m_referenceCount(1)
{
    m_result->addReference();
}

void VolumeArea::release()
{
    if (--m_referenceCount <= 0)
        destroy();
}

void VolumeArea::destroy()
{
    m_atoms.clear();
    m_result->release();
    delete this;
}

}  // namespace GeometryTier
}  // namespace Q
