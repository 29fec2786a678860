// A face loop of a diagram core, with the queries typed to the Voronoi classes.
#pragma once

#include <list>

#include "voronoi/topology/PLoop.h"

namespace Q {
namespace CoreTier {

class VEdgeCore;
class VVertexCore;

class VLoopCore : public PLoop {
public:
    explicit VLoopCore(int id = 0) : PLoop(id) {}
    // Copies id, mark and links unchanged.
    VLoopCore(const VLoopCore&) = default;
    ~VLoopCore() override = default;

    int getEdges(std::list<VEdgeCore*>& out) const;
    int getVertices(std::list<VVertexCore*>& out) const;
};

}  // namespace CoreTier
}  // namespace Q
