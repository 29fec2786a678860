// Lifetime of the counted volume-and-area measures.
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

namespace Q {
namespace GeometryTier {

VolumeAreaResult::VolumeAreaResult() : m_volume(0.0), m_area(0.0), m_referenceCount(1) {}

VolumeAreaResult::VolumeAreaResult(double volume, double area, const VertexAreaMap& vertexAreas)
    : m_volume(volume), m_area(area), m_vertexAreas(vertexAreas), m_referenceCount(1)
{
}

// The reference count stays as it is: only the measures are reset, so a working record can be
// filled again.
void VolumeAreaResult::clear()
{
    m_volume = 0.0;
    m_area = 0.0;
    m_vertexAreas.clear();
}

void VolumeAreaResult::release()
{
    if (--m_referenceCount <= 0)
        delete this;
}

// The handle must be null or hold a counted result on entry, since a non-null one is released.
VolumeAreaResult* handOutCopy(const VolumeAreaResult& measures, VolumeAreaResult*& handle)
{
    // Copied before the release, because measures may be the very record that the handle holds.
    VolumeAreaResult* copy = new VolumeAreaResult(measures.getVolume(), measures.getArea(), measures.getVertexAreas());
    if (handle != nullptr)
        handle->release();
    handle = copy;
    return handle;
}

}  // namespace GeometryTier
}  // namespace Q
