// Sharing, building and querying sub-diagram handles.
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"

#include "quasitriangulation/subdiagram/SubVoronoiDiagramBody.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

using CoreTier::BallSetVoronoiDiagramCore;
using CoreTier::SubVoronoiDiagramBody;

// Keeps a handle's two counted pointers, body and diagram, valid through copying, building and
// destruction. Copies share both, so a count is raised for each pointer gained and released for
// each one dropped. Building goes through the body, after which the handle names the body's
// diagram. Cell queries read the handle's diagram, while beta comes from the body.
SubVoronoiDiagram::SubVoronoiDiagram()
    : m_diagram(new BallSetVoronoiDiagramCore()), m_body(new SubVoronoiDiagramBody())
{
}

SubVoronoiDiagram::SubVoronoiDiagram(const SubVoronoiDiagram& other)
    : m_diagram(other.m_diagram), m_body(other.m_body)
{
    m_diagram->addReference();
    m_body->addReference();
}

SubVoronoiDiagram& SubVoronoiDiagram::operator=(const SubVoronoiDiagram& other)
{
    // Raise before releasing, so that sharing the same body or diagram (self-assignment) is safe.
    other.m_body->addReference();
    other.m_diagram->addReference();
    m_body->release();
    m_diagram->release();
    m_body = other.m_body;
    m_diagram = other.m_diagram;
    return *this;
}

SubVoronoiDiagram::~SubVoronoiDiagram()
{
    m_body->release();
    m_diagram->release();
}

void SubVoronoiDiagram::buildPart(const double& beta, const std::list<CoreTier::VEdgeCore*>& edges)
{
    // Copies the pointers, not the edges, so the build does not rely on the caller's list staying
    // unchanged.
    const std::list<CoreTier::VEdgeCore*> copied(edges);
    m_body->buildFromEdges(beta, copied);
    BallSetVoronoiDiagramCore* partDiagram = m_body->getDiagram();
    // The body keeps its own reference, so the handle takes a separate one.
    partDiagram->addReference();
    m_diagram->release();
    m_diagram = partDiagram;
}

int SubVoronoiDiagram::collectLinkedQTCells(std::list<CoreTier::QTCellCore*>& out) const
{
    std::list<CoreTier::VVertexCore*> vertices;
    m_diagram->getVertices(vertices);
    for (CoreTier::VVertexCore* vertex : vertices) {
        auto* cell = dynamic_cast<CoreTier::QTCellCore*>(vertex->getDual());
        // A vertex with a null dual lands here as null too.
        if (cell != nullptr)
            out.push_back(cell);
    }
    return static_cast<int>(out.size());
}

double SubVoronoiDiagram::getBeta() const { return m_body->getBeta(); }

}  // namespace GeometryTier
}  // namespace Q
