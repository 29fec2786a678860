// The measures of a Lee-Richards model or of one void: volume, boundary area and the boundary area that
// belongs to each quasi-triangulation vertex (atom). A counted record, shared by the results that show it.
#pragma once

#include <map>

namespace Q {
namespace CoreTier {
class QTVertexCore;
}  // namespace CoreTier

namespace GeometryTier {

using VertexAreaMap = std::map<CoreTier::QTVertexCore*, double>;

class VolumeAreaResult {
public:
    // A new result with count 1.
    VolumeAreaResult(double volume, double area, const VertexAreaMap& vertexAreas);
    VolumeAreaResult(const VolumeAreaResult&) = delete;
    VolumeAreaResult& operator=(const VolumeAreaResult&) = delete;

    double getVolume() const { return m_volume; }
    double getArea() const { return m_area; }
    const VertexAreaMap& getVertexAreas() const { return m_vertexAreas; }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below the result deletes itself.
    void release();

private:
    ~VolumeAreaResult() = default;

    double m_volume;
    double m_area;
    VertexAreaMap m_vertexAreas;
    int m_referenceCount;
};

}  // namespace GeometryTier
}  // namespace Q
