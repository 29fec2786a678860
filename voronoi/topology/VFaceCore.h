// A Voronoi face of a diagram core, with the queries typed to the Voronoi classes.
#pragma once

#include <list>

#include "voronoi/topology/PFace.h"

namespace Q {
namespace CoreTier {

class VEdgeCore;
class VVertexCore;
class VLoopCore;

class VFaceCore : public PFace {
public:
    explicit VFaceCore(int id = 0) : PFace(id) {}
    // Copies id, mark, links, further-loop list and dual unchanged.
    VFaceCore(const VFaceCore&) = default;
    ~VFaceCore() override = default;

    int getBoundaryEdges(std::list<VEdgeCore*>& out) const;
    int getBoundaryVertices(std::list<VVertexCore*>& out) const;
    // The further loops in list order.
    int getInnerLoops(std::list<VLoopCore*>& out) const;
    // The first loop (further loops in list order, then the outer loop) in which v is the end vertex of a
    // partial edge; loops on a closed edge are skipped; null when none.
    VLoopCore* findLoopOfVertex(const VVertexCore* v) const;
    int getEdgesAtVertex(VVertexCore* v, VEdgeCore*& first, VEdgeCore*& second) const;
};

}  // namespace CoreTier
}  // namespace Q
