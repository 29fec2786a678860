// A vertex of the traced Voronoi diagram: its edge slots and its pending-gate slots.
// Every slot operation checks for room and reports a full vertex to the caller.
#include "voronoi/edgetracing/VDVertex.h"

#include "voronoi/edgetracing/Gate.h"

namespace Q {
namespace GeometryTier {

int VDVertex::getEdgeCount() const
{
    int count = 0;
    for (VDEdge* edge : edges)
        if (edge != nullptr)
            ++count;
    return count;
}

bool VDVertex::addEdge(VDEdge* edge)
{
    for (VDEdge*& slot : edges) {
        if (slot == nullptr) {
            slot = edge;
            return true;
        }
    }
    return false;
}

bool VDVertex::addPendingGate(Gate* gate)
{
    if (pendingGates.empty())
        pendingGates.assign(pendingSlotCount, nullptr);
    for (Gate*& slot : pendingGates) {
        if (slot == nullptr) {
            slot = gate;
            return true;
        }
    }
    return false;
}

bool VDVertex::hasFreePendingSlot() const
{
    if (pendingGates.empty())
        return true;
    for (Gate* slot : pendingGates)
        if (slot == nullptr)
            return true;
    return false;
}

bool VDVertex::removePendingGate(const Gate* gate)
{
    if (gate == nullptr)
        return false;
    for (Gate*& slot : pendingGates) {
        if (slot == gate) {
            slot = nullptr;
            return true;
        }
    }
    return false;
}

Gate* VDVertex::findPendingGateOfSameEdge(const Gate& gate) const
{
    for (Gate* pending : pendingGates)
        if (pending != nullptr && pending->isSameEdge(gate, this))
            return pending;
    return nullptr;
}

void VDVertex::freePendingGates()
{
    std::vector<Gate*>().swap(pendingGates);
}

} // namespace GeometryTier
} // namespace Q
