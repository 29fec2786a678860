// A vertex of a quasi-triangulation core: the vertex topology plus its generator (null for the virtual
// vertex), its hull mark and its beta-span, with the star traversals typed to the core classes.
#pragma once

#include <list>
#include <utility>

#include "quasitriangulation/betacomplex/BetaSpan.h"
#include "quasitriangulation/triangulation/DVertex.h"

namespace Q {
namespace CoreTier {

class Generator;
class QTCellCore;
class QTFaceCore;

class QTVertexCore : public DVertex {
public:
    explicit QTVertexCore(int id = 0) : DVertex(id), m_generator(nullptr), m_hull(false) {}
    // Copies id, mark, links, dual, generator, hull mark and beta-span.
    QTVertexCore(const QTVertexCore&) = default;
    ~QTVertexCore() override = default;

    Generator* getGenerator() const { return m_generator; }
    void setGenerator(Generator* generator) { m_generator = generator; }
    bool isOnHull() const { return m_hull; }
    void setOnHull(bool onHull) { m_hull = onHull; }
    const BetaSpan& getBetaSpan() const { return m_betaSpan; }
    BetaSpan& getBetaSpan() { return m_betaSpan; }
    void setBetaSpan(BetaSpan span) { m_betaSpan = std::move(span); }

    // The whole star (see DVertex).
    int getIncidentCells(std::list<QTCellCore*>& out);
    int getIncidentFaces(std::list<QTFaceCore*>& out);
    // The neighbours in the star component of the start face.
    int getNeighbourVertices(DFace* start, std::list<QTVertexCore*>& out);

private:
    Generator* m_generator;
    bool m_hull;
    BetaSpan m_betaSpan;
};

}  // namespace CoreTier
}  // namespace Q
