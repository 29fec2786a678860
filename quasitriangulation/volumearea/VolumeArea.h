// A counted view of the volume-and-area measures of a model, with the map from each boundary atom to
// its quasi-triangulation vertex.
#pragma once

#include "quasitriangulation/model/AtomVertexMap.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

namespace Q {
namespace GeometryTier {

class VolumeArea {
public:
    // A new view with count 1 on the given measures (their count raised).
    explicit VolumeArea(VolumeAreaResult* result);
    VolumeArea(const VolumeArea&) = delete;
    VolumeArea& operator=(const VolumeArea&) = delete;

    double getVolume() const { return m_result->getVolume(); }
    double getArea() const { return m_result->getArea(); }
    const VolumeAreaResult& getResult() const { return *m_result; }
    const AtomVertexMap& getAtomMap() const { return m_atoms; }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below destroy.
    void release();

private:
    ~VolumeArea() = default;
    // Releases the measures and deletes the view.
    void destroy();

    VolumeAreaResult* m_result;
    AtomVertexMap m_atoms;
    int m_referenceCount;
};

}  // namespace GeometryTier
}  // namespace Q
