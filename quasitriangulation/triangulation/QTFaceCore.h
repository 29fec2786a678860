// A face of a quasi-triangulation core: the face topology plus its beta-span, hull mark and world number
// (0 in the big world, the nesting depth of its small world otherwise), with queries typed to the core
// classes.
#pragma once

#include <cstdint>
#include <list>
#include <utility>

#include "quasitriangulation/betacomplex/BetaSpan.h"
#include "quasitriangulation/triangulation/DFace.h"

namespace Q {
namespace CoreTier {

class QTCellCore;
class QTEdgeCore;
class QTVertexCore;

class QTFaceCore : public DFace {
public:
    explicit QTFaceCore(int id = 0) : DFace(id), m_hull(false), m_worldNumber(0) {}
    // Copies id, mark, links, flags, dual, beta-span, hull mark and world number.
    QTFaceCore(const QTFaceCore&) = default;
    ~QTFaceCore() override = default;

    const BetaSpan& getBetaSpan() const { return m_betaSpan; }
    BetaSpan& getBetaSpan() { return m_betaSpan; }
    void setBetaSpan(BetaSpan span) { m_betaSpan = std::move(span); }
    bool isOnHull() const { return m_hull; }
    void setOnHull(bool onHull) { m_hull = onHull; }
    std::int32_t getWorldNumber() const { return m_worldNumber; }
    void setWorldNumber(std::int32_t worldNumber) { m_worldNumber = worldNumber; }

    QTCellCore* getFirstCellCore() const;
    QTCellCore* getSecondCellCore() const;
    QTEdgeCore* getEdgeCore(int slot) const;

    int getCells(std::list<QTCellCore*>& out) const;
    int getVertices(std::list<QTVertexCore*>& out) const;

private:
    BetaSpan m_betaSpan;
    bool m_hull;
    std::int32_t m_worldNumber;
};

}  // namespace CoreTier
}  // namespace Q
