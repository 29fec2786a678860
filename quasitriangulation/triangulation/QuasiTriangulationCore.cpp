// Lifecycle, generators and sorted generators of the quasi-triangulation of a set of balls.
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"

#include <algorithm>

#include "foundation/Sphere.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "voronoi/cores/BallGeneratorCore.h"

namespace Q {
namespace CoreTier {

// Keeps a ball-ordered list of pointers beside the generator list of the base class, and finds
// gate edges and the virtual vertex by scanning the entity store. The ordered list is a snapshot:
// sortGenerators must run again after generators change. Lifetime is reference counted through
// release, so a counted object must come from new.
QuasiTriangulationCore::~QuasiTriangulationCore()
{
    m_sortedGenerators.clear();
}

void QuasiTriangulationCore::clear()
{
    TriangulationCore::clear();
    m_sortedGenerators.clear();
    m_stepTimes.clear();
}

Generator* QuasiTriangulationCore::createGenerator()
{
    BallGeneratorCore* generator = new BallGeneratorCore();
    adoptGenerator(generator);
    return generator;
}

void QuasiTriangulationCore::sortGenerators()
{
    m_sortedGenerators.clear();
    for (Generator* generator : getGeneratorList()) {
        // The cast to a reference throws std::bad_cast for a generator of another type; those from
        // createGenerator always fit.
        m_sortedGenerators.push_back(&dynamic_cast<BallGeneratorCore&>(*generator));
    }
    const SphereExactDescendingOrder byBall;
    // The stable sort leaves balls that compare equal in generator-list order, so the result is
    // repeatable.
    std::stable_sort(m_sortedGenerators.begin(), m_sortedGenerators.end(),
                     [&byBall](const BallGeneratorCore* a, const BallGeneratorCore* b) {
                         return byBall(a->getBall(), b->getBall());
                     });
}

int QuasiTriangulationCore::getGateEdges(std::list<QTEdgeCore*>& out) const
{
    for (DEdge* edge : getEntityStore().getEdges()) {
        if (edge->isGateEdge()) {
            out.push_back(dynamic_cast<QTEdgeCore*>(edge));
        }
    }
    return static_cast<int>(out.size());
}

QTVertexCore* QuasiTriangulationCore::findVirtualVertex() const
{
    for (DVertex* vertex : getEntityStore().getVertices()) {
        QTVertexCore* core = dynamic_cast<QTVertexCore*>(vertex);
        // A missing generator is what identifies the virtual vertex; the first match in store
        // order is returned.
        if (core != nullptr && core->getGenerator() == nullptr) {
            return core;
        }
    }
    return nullptr;
}

void QuasiTriangulationCore::release()
{
    // A count of 1 drops to 0 and deletes the object, after which no member may be touched.
    if (--m_referenceCount <= 0) {
        delete this;
    }
}

}  // namespace CoreTier
}  // namespace Q
