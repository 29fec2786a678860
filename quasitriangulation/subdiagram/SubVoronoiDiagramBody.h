// SubVoronoiDiagramBody, the counted state shared by the copies of one SubVoronoiDiagram handle.
// The shared body of a sub-diagram handle: a counted reference to the diagram of one part (the outside,
// a void or a channel) and the probe radius beta at which the part was cut.
#pragma once

#include <list>

namespace Q {
namespace CoreTier {

class BallSetVoronoiDiagramCore;
class VEdgeCore;

class SubVoronoiDiagramBody {
public:
    // A fresh empty diagram, beta 0, reference count 1.
    SubVoronoiDiagramBody();
    SubVoronoiDiagramBody(const SubVoronoiDiagramBody&) = delete;
    SubVoronoiDiagramBody& operator=(const SubVoronoiDiagramBody&) = delete;

    // Stores beta, makes the diagram the sub-diagram spanned by the edges, sorts its generators and
    // renumbers each of its entity lists 0, 1, 2, ...
    void buildFromEdges(const double& beta, const std::list<VEdgeCore*>& edges);

    BallSetVoronoiDiagramCore* getDiagram() const { return m_diagram; }
    double getBeta() const { return m_beta; }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below the body releases its diagram and deletes itself.
    void release();

private:
    ~SubVoronoiDiagramBody();

    BallSetVoronoiDiagramCore* m_diagram;
    double m_beta;
    int m_referenceCount;
};

}  // namespace CoreTier
}  // namespace Q
