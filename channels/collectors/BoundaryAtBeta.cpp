// Boundary tests of Voronoi edges and faces through the beta-spans of their duals.
#include "channels/collectors/BoundaryAtBeta.h"

#include "quasitriangulation/triangulation/CoreCast.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"

namespace Q {
namespace GeometryTier {

namespace {

// Both public tests end here, one with the span of a dual triangle, the other with that of a dual
// edge. The empty span is answered before stateAt is asked, so only a span with content has its
// state compared.
bool isSpanOnBoundaryAt(const CoreTier::BetaSpan& span, const double& beta)
{
    if (span.isEmpty())
        return false;
    const int state = span.stateAt(beta);
    return state == CoreTier::BETA_SINGULAR || state == CoreTier::BETA_REGULAR;
}

}  // namespace

bool isEdgeOnBoundaryAt(const CoreTier::VEdgeCore* e, const double& beta)
{
    if (e == nullptr)
        return false;
    const auto* dual = CoreTier::coreCast<const CoreTier::QTFaceCore>(e->getDual());
    // A missing dual gives false, the same answer as an edge off the boundary, so a caller that
    // negates the result counts such an edge as open.
    return dual != nullptr && isSpanOnBoundaryAt(dual->getBetaSpan(), beta);
}

bool isFaceOnBoundaryAt(const CoreTier::VFaceCore* f, const double& beta)
{
    if (f == nullptr)
        return false;
    const auto* dual = CoreTier::coreCast<const CoreTier::QTEdgeCore>(f->getDual());
    return dual != nullptr && isSpanOnBoundaryAt(dual->getBetaSpan(), beta);
}

}  // namespace GeometryTier
}  // namespace Q
