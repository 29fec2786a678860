// The abstract generator of a Voronoi cell, with its links to the cell, to the quasi-triangulation
// vertex and to the vertex record of the compact ".qtf" store.
#pragma once

#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"
#include "voronoi/topology/QuasiTriangulationDuals.h"

namespace Q {
namespace CoreTier {

class VCellCore;

class Generator {
public:
    Generator() : m_cell(nullptr), m_qtVertex(nullptr), m_fileRecord(nullptr) {}
    virtual ~Generator() = default;
    // Generators are copied by data with copyFrom; the links are never shared.
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;

    virtual zq_Point3D getCenter() const = 0;
    // Copies the generator's own data (not its links) from another generator.
    virtual void copyFrom(const Generator& other) = 0;
    virtual double distanceToBall(const Sphere& ball) const = 0;
    virtual double distanceToPoint(const zq_Point3D& p) const = 0;

    VCellCore* getCell() const { return m_cell; }
    void setCell(VCellCore* cell) { m_cell = cell; }
    QTVertexCore* getQTVertex() const { return m_qtVertex; }
    void setQTVertex(QTVertexCore* vertex) { m_qtVertex = vertex; }
    MinIWDSVertex* getFileRecord() const { return m_fileRecord; }
    void setFileRecord(MinIWDSVertex* record) { m_fileRecord = record; }

private:
    VCellCore* m_cell;
    QTVertexCore* m_qtVertex;
    MinIWDSVertex* m_fileRecord;
};

}  // namespace CoreTier
}  // namespace Q
