// The voids of a molecule at a probe radius: the void finder's parts, each measured (volume, boundary area
// and the area of each atom around it), sorted by volume, largest first.
#pragma once

namespace Q {
namespace CoreTier {
class BallSetVoronoiDiagramCore;
class QuasiTriangulationCore;
struct BetaComplexView;
}  // namespace CoreTier

namespace GeometryTier {

class SubVoronoiDiagram;
class VoidCore;
class VoidCoreList;

// Gives the handle a new list (count 1) of the voids of the diagram at the probe radius, measured on the
// quasi-triangulation whose spans the diagram's dual links reach; a list the handle held before is
// released. Voids of equal volume come in no fixed order. When the measures of a void are refused (see
// computeVoidVolumeAndArea, which says why on stderr), the handle is set to null instead: no void is
// handed out with measures that may be wrong.
void computeVoids(VoidCoreList*& result, CoreTier::BallSetVoronoiDiagramCore& diagram,
                  CoreTier::QuasiTriangulationCore& core, const double& probe);

// A new record (count 1) holding the void's part of the diagram and its measures at the view's beta; null
// when the measures are refused.
VoidCore* makeVoidCore(const CoreTier::BetaComplexView* view, const SubVoronoiDiagram& voidPart);

}  // namespace GeometryTier
}  // namespace Q
