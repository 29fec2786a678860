// Test helper: the Euler characteristic of a Voronoi diagram with its cell at infinity. The cells fill
// space closed up at infinity (a 3-sphere), whose Euler characteristic is 0.
#pragma once

#include <string>

namespace Q {
namespace CoreTier {
class VoronoiDiagramCore;
}
} // namespace Q

// Vertices - edges with vertices + faces - cells with faces, a face with k loops (a disk with k - 1
// holes) counting 2 - k and a closed edge (a circle) 0: every cell is a ball (star-shaped about its
// centre; the cell at infinity is the outside of a large box), every face a disk with holes.
long long eulerCharacteristic(const Q::CoreTier::VoronoiDiagramCore& core);

// Empty when the diagram has the characteristic of cells filling space within what the edge tracer's
// grouping of faces leaves open, else a description. Without a vertex at infinity it must be 0. With
// them: a face reaching infinity along several chains is one face per chain and leaves the count open;
// otherwise each further face between two cells may be a hole drawn as a part (2 more) and each further
// loop of a face at infinity a part drawn as a hole (2 less).
std::string eulerRelationFault(const Q::CoreTier::VoronoiDiagramCore& core);
