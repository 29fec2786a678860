// An edge of a quasi-triangulation core: the edge topology plus its beta-span and hull mark, with the
// ring queries typed to the core classes.
#pragma once

#include <list>
#include <utility>

#include "quasitriangulation/betacomplex/BetaSpan.h"
#include "quasitriangulation/triangulation/DEdge.h"

namespace Q {
namespace CoreTier {

class QTCellCore;
class QTFaceCore;
class QTVertexCore;

class QTEdgeCore : public DEdge {
public:
    explicit QTEdgeCore(int id = 0) : DEdge(id), m_hull(false) {}
    // Copies id, mark, links (the further ring-start list element by element), dual, beta-span, hull mark.
    QTEdgeCore(const QTEdgeCore&) = default;
    ~QTEdgeCore() override = default;

    const BetaSpan& getBetaSpan() const { return m_betaSpan; }
    BetaSpan& getBetaSpan() { return m_betaSpan; }
    void setBetaSpan(BetaSpan span) { m_betaSpan = std::move(span); }
    bool isOnHull() const { return m_hull; }
    void setOnHull(bool onHull) { m_hull = onHull; }

    QTVertexCore* getStartVertexCore() const;
    QTVertexCore* getEndVertexCore() const;

    int getIncidentCells(std::list<QTCellCore*>& out) const;
    int getIncidentFaces(std::list<QTFaceCore*>& out) const;
    int getCellsOfRing(DFace* start, std::list<QTCellCore*>& out) const;
    int getFacesOfRing(DFace* start, std::list<QTFaceCore*>& out) const;

private:
    BetaSpan m_betaSpan;
    bool m_hull;
};

}  // namespace CoreTier
}  // namespace Q
