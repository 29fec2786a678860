// The measures of a Lee-Richards model or of one void: volume, boundary area and the boundary area that
// belongs to each quasi-triangulation vertex (atom). A counted record, shared by the results that show it;
// the computations also fill one held by value as their working record.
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
    // Empty measures (volume 0, area 0, no vertex), count 1.
    VolumeAreaResult();
    // A new result with count 1.
    VolumeAreaResult(double volume, double area, const VertexAreaMap& vertexAreas);
    VolumeAreaResult(const VolumeAreaResult&) = delete;
    VolumeAreaResult& operator=(const VolumeAreaResult&) = delete;
    // Only for a record held by value; a shared record is ended by release().
    ~VolumeAreaResult() = default;

    double getVolume() const { return m_volume; }
    double getArea() const { return m_area; }
    const VertexAreaMap& getVertexAreas() const { return m_vertexAreas; }

    // Filling a working record.
    void clear();
    void setVolume(double volume) { m_volume = volume; }
    void setArea(double area) { m_area = area; }
    // Adds to the vertex's area; a vertex not yet in the map enters with the given value.
    void addVertexArea(CoreTier::QTVertexCore* vertex, double area) { m_vertexAreas[vertex] += area; }
    void setVertexArea(CoreTier::QTVertexCore* vertex, double area) { m_vertexAreas[vertex] = area; }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below the result deletes itself (a shared record is always on the heap).
    void release();

private:
    double m_volume;
    double m_area;
    VertexAreaMap m_vertexAreas;
    int m_referenceCount;
};

// Gives the handle a new counted copy of the measures (count 1), releasing the result it held; returns
// the handle.
VolumeAreaResult* handOutCopy(const VolumeAreaResult& measures, VolumeAreaResult*& handle);

}  // namespace GeometryTier
}  // namespace Q
