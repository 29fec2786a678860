// The voids computation: run a void finder, measure every void it found, sort them by volume.
#include "quasitriangulation/voids/ComputeVoids.h"

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/voids/VoidCore.h"
#include "quasitriangulation/voids/VoidCoreList.h"
#include "quasitriangulation/voids/VoidFinder.h"
#include "quasitriangulation/volumearea/VoidVolumeArea.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

namespace Q {
namespace GeometryTier {

// Runs a finder at the probe radius and turns each part it found into a measured record, collected
// in a counted list and sorted at the end. The caller's handle is touched only as the last step,
// so the old list lives until the new outcome is known. A refused measurement drops the whole
// list, not just that void.
void computeVoids(VoidCoreList*& result, CoreTier::BallSetVoronoiDiagramCore& diagram,
                  CoreTier::QuasiTriangulationCore& core, const double& probe)
{
    const CoreTier::BetaComplexView view(&core, probe);
    VoidFinder* finder = new VoidFinder();
    finder->run(diagram, probe);
    auto* voids = new VoidCoreList();
    for (const SubVoronoiDiagram& part : std::list<SubVoronoiDiagram>(finder->getVoids())) {
        VoidCore* measured = makeVoidCore(&view, part);
        if (measured == nullptr) {
            // Releasing the list also releases the records already appended, so nothing of the
            // partial result stays behind.
            voids->release();
            voids = nullptr;
            break;
        }
        voids->append(measured);
        // The append raised the count from 1 to 2; dropping the creator's reference leaves the
        // list as sole owner.
        measured->release();
    }
    if (voids != nullptr)
        voids->sortByVolume();
    finder->release();
    if (result != nullptr)
        result->release();
    result = voids;
}

VoidCore* makeVoidCore(const CoreTier::BetaComplexView* view, const SubVoronoiDiagram& voidPart)
{
    VolumeAreaResult work;
    VolumeAreaResult* measures = nullptr;
    if (computeVoidVolumeAndArea(work, measures, view, voidPart) == nullptr)
        return nullptr;
    auto* record = new VoidCore();
    record->getSubDiagram() = voidPart;
    record->setMeasures(measures);
    // The record took its own reference in setMeasures, so the one held here is given up.
    measures->release();
    return record;
}

}  // namespace GeometryTier
}  // namespace Q
