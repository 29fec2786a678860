// The orientation convention of partial edges: vertices in loop direction and the cell on their side.
#include "voronoi/topology/PPartialEdge.h"

#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PFace.h"
#include "voronoi/topology/PLoop.h"

namespace Q {
namespace CoreTier {

PVertex* PPartialEdge::getStartVertexInLoop() const
{
    if (m_edge == nullptr) {
        return nullptr;
    }
    return m_orientation ? m_edge->getStartVertex() : m_edge->getEndVertex();
}

PVertex* PPartialEdge::getEndVertexInLoop() const
{
    if (m_edge == nullptr) {
        return nullptr;
    }
    return m_orientation ? m_edge->getEndVertex() : m_edge->getStartVertex();
}

PCell* PPartialEdge::getCellOnSide() const
{
    if (m_loop == nullptr || m_loop->getFace() == nullptr) {
        return nullptr;
    }
    return m_orientation ? m_loop->getFace()->getSecondCell() : m_loop->getFace()->getFirstCell();
}

void linkInLoop(PPartialEdge* before, PPartialEdge* after)
{
    before->setNextInLoop(after);
    after->setPreviousInLoop(before);
}

}  // namespace CoreTier
}  // namespace Q
