// Bottleneck and top radii of a channel link.
#include "channels/graph/LinkMeasures.h"

#include <algorithm>

#include "quasitriangulation/triangulation/CoreCast.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "voronoi/topology/VEdgeCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

// Both measures look up the triangle dual to the link's edge and read its beta-span. A null edge
// gives no triangle, and both then return 0.
const QTFaceCore* dualTriangleOf(const VEdgeCore* e)
{
    return e == nullptr ? nullptr : coreCast<const QTFaceCore>(e->getDual());
}

}  // namespace

double computeLinkBottleneck(const double& beta, const VEdgeCore* e)
{
    const QTFaceCore* triangle = dualTriangleOf(e);
    if (triangle == nullptr)
        return 0.0;
    // With beta 1.4, a triangle key of 1.1 gives 1.4 and a key of 2.0 gives 2.0.
    return std::max(beta, triangle->getBetaSpan().sortKey());
}

double computeLinkTop(const double&, const VEdgeCore* e)
{
    const QTFaceCore* triangle = dualTriangleOf(e);
    if (triangle == nullptr)
        return 0.0;
    const BetaSpan& span = triangle->getBetaSpan();
    // Searching from the back makes the first match the last such interval. Interval j ends at
    // bounds[j + 1], so a match at j = 2 returns bounds[3].
    for (std::size_t j = span.states.size(); j-- > 0;) {
        const int state = span.states[j];
        if ((state == BETA_SINGULAR || state == BETA_REGULAR) && j + 1 < span.bounds.size())
            return span.bounds[j + 1];
    }
    return 0.0;
}

}  // namespace GeometryTier
}  // namespace Q
