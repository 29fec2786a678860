// Building and releasing the body of a sub-diagram handle.
#include "quasitriangulation/subdiagram/SubVoronoiDiagramBody.h"

#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

namespace Q {
namespace CoreTier {

// Holds one counted reference to a part's diagram, rebuilds that diagram in place and deletes
// itself when the last holder releases it, so a body must be created with new.
SubVoronoiDiagramBody::SubVoronoiDiagramBody()
    : m_diagram(new BallSetVoronoiDiagramCore()), m_beta(0.0), m_referenceCount(1)
{
}

SubVoronoiDiagramBody::~SubVoronoiDiagramBody() { m_diagram->release(); }

void SubVoronoiDiagramBody::buildFromEdges(const double& beta, const std::list<VEdgeCore*>& edges)
{
    m_beta = beta;
    m_diagram->buildFromEdges(edges);
    m_diagram->sortGenerators();
    // Runs after the sort, so numbers follow the final order.
    m_diagram->renumberEntities();
}

void SubVoronoiDiagramBody::release()
{
    if (--m_referenceCount <= 0) {
        delete this;
    }
}

}  // namespace CoreTier
}  // namespace Q
