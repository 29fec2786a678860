// The counted record of one void: its part of the Voronoi diagram and its measures.
#pragma once

#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

namespace Q {
namespace GeometryTier {

class VoidCore {
public:
    // Count 1, a fresh sub-diagram handle and empty measures (volume 0, area 0).
    VoidCore();
    VoidCore(const VoidCore&) = delete;
    VoidCore& operator=(const VoidCore&) = delete;

    SubVoronoiDiagram& getSubDiagram() { return m_subDiagram; }
    const SubVoronoiDiagram& getSubDiagram() const { return m_subDiagram; }
    const VolumeAreaResult& getMeasures() const { return *m_measures; }
    VolumeAreaResult* getMeasuresHandle() const { return m_measures; }
    // Takes the given measures (count raised) in place of the current ones (released).
    void setMeasures(VolumeAreaResult* measures);
    double getVolume() const { return m_measures->getVolume(); }
    double getArea() const { return m_measures->getArea(); }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below destroy.
    void release();

private:
    ~VoidCore() = default;
    // Releases the measures, then the sub-diagram, and deletes the record.
    void destroy();

    SubVoronoiDiagram m_subDiagram;
    VolumeAreaResult* m_measures;
    int m_referenceCount;
};

// The order of a void list: larger volume first (a NaN volume last).
bool compareVoidCoresByVolume(const VoidCore* a, const VoidCore* b);

}  // namespace GeometryTier
}  // namespace Q
