// A running sum of sectors (volumes and areas), each added with a factor (a sign or a multiplicity).
#pragma once

#include "quasitriangulation/volumearea/CompensatedSum.h"
#include "quasitriangulation/volumearea/SphericalSector.h"

namespace Q {
namespace GeometryTier {

class SectorSum {
public:
    void add(const SectorMeasure& sector, double factor)
    {
        m_volume.add(factor * sector.volume);
        m_area.add(factor * sector.area);
    }
    SectorMeasure value() const
    {
        SectorMeasure total;
        total.volume = m_volume.value();
        total.area = m_area.value();
        return total;
    }

private:
    CompensatedSum m_volume;
    CompensatedSum m_area;
};

}  // namespace GeometryTier
}  // namespace Q
