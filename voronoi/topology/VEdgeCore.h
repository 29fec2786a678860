// A Voronoi edge of a diagram core, with the queries typed to the Voronoi classes and the tests of
// unboundedness (an edge is unbounded when the cell at infinity is among its cells).
#pragma once

#include <array>
#include <list>
#include <vector>

#include "voronoi/topology/PEdge.h"

namespace Q {
namespace CoreTier {

class VPartialEdgeCore;
class VFaceCore;
class VCellCore;
class BallGeneratorCore;

class VEdgeCore : public PEdge {
public:
    explicit VEdgeCore(int id = 0) : PEdge(id) {}
    // Copies id, mark, links and dual unchanged.
    VEdgeCore(const VEdgeCore&) = default;
    ~VEdgeCore() override = default;

    int getPartialEdges(std::list<VPartialEdgeCore*>& out) const;
    int getIncidentFaces(std::list<VFaceCore*>& out) const;
    int getIncidentCells(std::list<VCellCore*>& out) const;

    // False for null; else true when c is the cell on the side of some partial edge of the ring.
    bool isIncidentToCell(const VCellCore* c) const;
    // Some incident cell has no generator.
    bool isUnbounded() const;
    // The edge is unbounded, or its start or end vertex is.
    bool touchesUnbounded() const;
    // Null for a closed edge; else the first cell around the start (end) vertex that is not around this edge.
    VCellCore* getOppositeCellAtStart() const;
    VCellCore* getOppositeCellAtEnd() const;
};

// The generators of e's incident cells in ring order, cells without a generator skipped.
std::vector<BallGeneratorCore*> getBallGeneratorsOfEdge(const VEdgeCore* e);

// The balls of e's incident cells as (x, y, z, radius), ascending (NaN last): a key of the edge that does
// not depend on the order in which a diagram lists its cells.
std::vector<std::array<double, 4>> getOrderedBallsOfEdge(const VEdgeCore* e);

}  // namespace CoreTier
}  // namespace Q
