// SubVoronoiDiagram, the handle that results hand out (a void's or a channel's diagram); its shared state
// lives in SubVoronoiDiagramBody, and the copying itself is VoronoiDiagramCore::buildFromEdges.
// A handle on the sub-diagram of one part of a Voronoi diagram cut at a beta (the outside, a void or a
// channel): a counted reference to the part's diagram and a counted shared body. Copies share both.
#pragma once

#include <list>

namespace Q {
namespace CoreTier {
class BallSetVoronoiDiagramCore;
class QTCellCore;
class SubVoronoiDiagramBody;
class VEdgeCore;
}  // namespace CoreTier

namespace GeometryTier {

class SubVoronoiDiagram {
public:
    // A fresh empty diagram, and a new body holding another fresh empty diagram at beta 0.
    SubVoronoiDiagram();
    // Shares the other's body and diagram (both counts raised).
    SubVoronoiDiagram(const SubVoronoiDiagram& other);
    SubVoronoiDiagram& operator=(const SubVoronoiDiagram& other);
    // Releases the body, then the diagram.
    ~SubVoronoiDiagram();

    // Makes the body the part spanned by the edges at beta, then lets this handle's diagram name the
    // body's diagram.
    void buildPart(const double& beta, const std::list<CoreTier::VEdgeCore*>& edges);
    // For every vertex of the diagram, in vertex-list order, the quasi-triangulation cell it is dual to
    // (vertices without one are skipped); returns the list's size.
    int collectLinkedQTCells(std::list<CoreTier::QTCellCore*>& out) const;

    CoreTier::BallSetVoronoiDiagramCore* getDiagram() const { return m_diagram; }
    double getBeta() const;

private:
    CoreTier::BallSetVoronoiDiagramCore* m_diagram;
    CoreTier::SubVoronoiDiagramBody* m_body;
};

}  // namespace GeometryTier
}  // namespace Q
