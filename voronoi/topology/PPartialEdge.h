// Topology of the use of a Voronoi edge by a loop. The orientation convention lives here:
//
//        start ----------- edge ----------> end
//   flag true : the loop runs start -> end, and the cell on the partial edge's side is the face's second cell
//   flag false: the loop runs end -> start, and the cell on its side is the face's first cell
//
// The partial edges of one edge are ringed by their next-around-the-edge links.
#pragma once

#include "voronoi/topology/TopologicalEntity.h"

namespace Q {
namespace CoreTier {

class PEdge;
class PLoop;
class PVertex;
class PCell;

class PPartialEdge : public TopologicalEntity {
public:
    explicit PPartialEdge(int id = 0)
        : TopologicalEntity(id),
          m_edge(nullptr),
          m_loop(nullptr),
          m_orientation(true),
          m_nextAroundEdge(nullptr),
          m_previousInLoop(nullptr),
          m_nextInLoop(nullptr)
    {
    }
    PPartialEdge(const PPartialEdge&) = default;
    ~PPartialEdge() override = default;

    PEdge* getEdge() const { return m_edge; }
    void setEdge(PEdge* edge) { m_edge = edge; }
    PLoop* getLoop() const { return m_loop; }
    void setLoop(PLoop* loop) { m_loop = loop; }
    bool getOrientation() const { return m_orientation; }
    void setOrientation(bool runsFromStartToEnd) { m_orientation = runsFromStartToEnd; }
    PPartialEdge* getNextAroundEdge() const { return m_nextAroundEdge; }
    void setNextAroundEdge(PPartialEdge* partialEdge) { m_nextAroundEdge = partialEdge; }
    PPartialEdge* getPreviousInLoop() const { return m_previousInLoop; }
    void setPreviousInLoop(PPartialEdge* partialEdge) { m_previousInLoop = partialEdge; }
    PPartialEdge* getNextInLoop() const { return m_nextInLoop; }
    void setNextInLoop(PPartialEdge* partialEdge) { m_nextInLoop = partialEdge; }

    // The vertex where the loop enters (leaves) this partial edge; null on a closed edge or without edge.
    PVertex* getStartVertexInLoop() const;
    PVertex* getEndVertexInLoop() const;
    // The cell on this partial edge's side (see the convention above); null without loop or face.
    PCell* getCellOnSide() const;

private:
    PEdge* m_edge;
    PLoop* m_loop;
    bool m_orientation;
    PPartialEdge* m_nextAroundEdge;
    PPartialEdge* m_previousInLoop;
    PPartialEdge* m_nextInLoop;
};

// Makes `after` follow `before` in a loop (sets the next link of one and the previous link of the other).
void linkInLoop(PPartialEdge* before, PPartialEdge* after);

}  // namespace CoreTier
}  // namespace Q
