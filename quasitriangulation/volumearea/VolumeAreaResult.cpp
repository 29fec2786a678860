// Lifetime of the counted volume-and-area measures.
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

namespace Q {
namespace GeometryTier {

VolumeAreaResult::VolumeAreaResult(double volume, double area, const VertexAreaMap& vertexAreas)
    : m_volume(volume), m_area(area), m_vertexAreas(vertexAreas), m_referenceCount(1)
{
}

void VolumeAreaResult::release()
{
    if (--m_referenceCount <= 0)
        delete this;
}

}  // namespace GeometryTier
}  // namespace Q
