// A Voronoi vertex of a diagram core: the vertex topology plus its empty tangent sphere, with the
// queries typed to the Voronoi classes.
#pragma once

#include <list>

#include "foundation/Sphere.h"
#include "voronoi/topology/PVertex.h"

namespace Q {
namespace CoreTier {

class VEdgeCore;
class VFaceCore;
class VCellCore;

class VVertexCore : public PVertex {
public:
    explicit VVertexCore(int id = 0) : PVertex(id) {}
    // Copies id, mark, edge list, dual and tangent sphere unchanged.
    VVertexCore(const VVertexCore&) = default;
    ~VVertexCore() override = default;

    const Sphere& getTangentSphere() const { return m_tangentSphere; }
    // Copies centre and radius unless the argument is the vertex's own sphere.
    void setTangentSphere(const Sphere& sphere);

    // The edges in list order.
    int getIncidentEdges(std::list<VEdgeCore*>& out) const;
    int getIncidentFaces(std::list<VFaceCore*>& out) const;
    int getIncidentCells(std::list<VCellCore*>& out) const;
    // Some incident cell has no generator.
    bool isUnbounded() const;

private:
    Sphere m_tangentSphere;
};

}  // namespace CoreTier
}  // namespace Q
