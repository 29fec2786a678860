// A partial edge of a diagram core (the use of an edge by a loop).
#pragma once

#include "voronoi/topology/PPartialEdge.h"

namespace Q {
namespace CoreTier {

class VPartialEdgeCore : public PPartialEdge {
public:
    explicit VPartialEdgeCore(int id = 0) : PPartialEdge(id) {}
    // Copies id, mark, flag and links unchanged.
    VPartialEdgeCore(const VPartialEdgeCore&) = default;
    ~VPartialEdgeCore() override = default;
};

}  // namespace CoreTier
}  // namespace Q
