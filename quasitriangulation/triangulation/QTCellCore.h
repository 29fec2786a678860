// A cell of a quasi-triangulation core: the cell topology plus its empty tangent sphere (the dual Voronoi
// vertex) and its beta-span, with queries typed to the core classes, and the signed cell volume.
#pragma once

#include <list>
#include <utility>

#include "foundation/Sphere.h"
#include "quasitriangulation/betacomplex/BetaSpan.h"
#include "quasitriangulation/triangulation/DCell.h"

namespace Q {
namespace CoreTier {

class QTEdgeCore;
class QTFaceCore;
class QTVertexCore;

class QTCellCore : public DCell {
public:
    explicit QTCellCore(int id = 0) : DCell(id) {}
    // Copies id, mark, links, dual, visited mark, tangent sphere and beta-span.
    QTCellCore(const QTCellCore&) = default;
    ~QTCellCore() override = default;

    const Sphere& getTangentSphere() const { return m_tangentSphere; }
    void setTangentSphere(const Sphere& sphere) { m_tangentSphere = sphere; }
    const BetaSpan& getBetaSpan() const { return m_betaSpan; }
    BetaSpan& getBetaSpan() { return m_betaSpan; }
    void setBetaSpan(BetaSpan span) { m_betaSpan = std::move(span); }

    QTFaceCore* getFaceCore(int slot) const;
    QTVertexCore* getVertexCore(int slot) const;

    int getFaces(std::list<QTFaceCore*>& out) const;
    // The six edges, distinct.
    int getEdges(std::list<QTEdgeCore*>& out) const;
    int getVertices(std::list<QTVertexCore*>& out) const;

private:
    Sphere m_tangentSphere;
    BetaSpan m_betaSpan;
};

// ((p1 - p0) x (p3 - p0)) . (p2 - p0) / 6 with p0..p3 the generator centres of vertices 0..3: the signed
// volume of a finite cell. 0 when a vertex or its generator is missing (a virtual cell).
double computeCellVolume(const QTCellCore& c);

}  // namespace CoreTier
}  // namespace Q
