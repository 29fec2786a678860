// Combinatorial check of a Voronoi diagram core: rings and loops closed and linked both ways, links
// pointing back, loops continuous at vertices, vertex edge lists matching edge ends, no link to a deleted
// entity or out of the core. It names the first fault it finds.
#pragma once

#include <string>

namespace Q {
namespace CoreTier {

class VoronoiDiagramCore;

// What shape the diagram is expected to have.
enum class DiagramShape {
    Complete,   // every vertex has four edges and every edge a ring of three partial edges
    Edited,     // as Complete, but vertex degrees and ring sizes are free (after Euler edits)
    SubDiagram  // as Edited, and loops may be open chains (a sub-diagram spanned by some edges)
};

struct TopologyCheck {
    bool valid = true;
    std::string firstFault;
};

TopologyCheck validate(const VoronoiDiagramCore& core, DiagramShape shape = DiagramShape::Complete);

}  // namespace CoreTier
}  // namespace Q
