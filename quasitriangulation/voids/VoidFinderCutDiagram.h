// The working state of one void-finder run: the copy of the diagram that the run cuts, and the vertices
// and edges of that copy that are blocked (inside the grown balls, or already taken by a flood). After the
// face split the copy is not a consistent diagram: nothing validates it, and only the flooded parts,
// copied out as sub-diagrams, leave the run.
#pragma once

#include "foundation/ElapsedSeconds.h"
#include "quasitriangulation/voids/VoidFinder.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

namespace Q {
namespace GeometryTier {

struct VoidFinder::CutDiagram {
    CutDiagram() : copy(new CoreTier::BallSetVoronoiDiagramCore()) {}
    ~CutDiagram() { copy->release(); }
    CutDiagram(const CutDiagram&) = delete;
    CutDiagram& operator=(const CutDiagram&) = delete;

    CoreTier::BallSetVoronoiDiagramCore* copy;
    BlockedVertices blockedVertices;
    BlockedEdges blockedEdges;
};

}  // namespace GeometryTier
}  // namespace Q
