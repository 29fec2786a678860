// norvan_showcase: a timed walk through every analysis of the library on the molecule in "1jd0.pdb":
// boundary and buried atoms, voids and channels at probe 1.4 with opening size 2.8. It prints nothing;
// its lasting effect is the ".qtf" cache next to the input.
#include <ctime>
#include <iostream>

#include "channels/finder/ChannelFinder.h"
#include "channels/results/ChannelGraphRef.h"
#include "channels/results/ChannelList.h"
#include "foundation/ElapsedSeconds.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/model/ProgramModelSetup.h"
#include "quasitriangulation/voids/ComputeVoids.h"
#include "quasitriangulation/voids/VoidList.h"

using namespace Q::GeometryTier;

namespace {

// One model goes through the atom, void and channel analyses in turn, and the first void and first
// channel are then looked at more closely. Every result is a counted object held until the end,
// where the model is released last, after all that was computed from it. An early exit must
// release just what exists by then.
const char* const INPUT_FILE = "1jd0.pdb";
const double PROBE = 1.4;
const double OPENING = 2.8;

}  // namespace

int main()
{
    MoleculeModel* model = new MoleculeModel();
    if (!loadModelForProgram(*model, INPUT_FILE, "norvan_showcase")) {
        model->release();
        return 1;
    }

    CountedList* boundaryAtoms = model->collectBoundaryAtoms(PROBE);
    CountedList* buriedAtoms = model->collectBuriedAtoms(PROBE);

    std::clock_t start = std::clock();
    VoidCoreList* voidCores = nullptr;
    computeVoids(voidCores, *model->getVoronoiDiagram(), *model->getQuasiTriangulation(), PROBE);
    if (voidCores == nullptr) {
        std::cerr << "norvan_showcase: no voids for " << INPUT_FILE << std::endl;
        // Both atom lists already exist here, so this exit has more to release than the one after
        // loading.
        buriedAtoms->release();
        boundaryAtoms->release();
        model->release();
        return 1;
    }
    VoidList* voids = new VoidList(*voidCores);
    model->setLastStepSeconds(secondsSince(start));
    voidCores->release();

    Void* biggestVoid = nullptr;
    if (voids->size() > 0) {
        biggestVoid = voids->getVoids().front();
        // The extra count pairs with the release at the end, which runs for the list's void and
        // for a newly made one alike.
        biggestVoid->addReference();
    } else {
        biggestVoid = new Void();
    }
    CountedList* voidAtoms = biggestVoid->sortedAtoms();

    start = std::clock();
    ChannelCoreList* channelCores = nullptr;
    findChannels(channelCores, model->getVoronoiDiagram(), 0, PROBE, OPENING);
    model->setLastStepSeconds(secondsSince(start));
    ChannelList* channels = new ChannelList(*channelCores);
    channelCores->release();

    Channel* firstChannel = nullptr;
    if (channels->size() > 0) {
        firstChannel = channels->getChannels().front();
        // The list's view goes from count 1 to 2, back to 1 at its release below, and to 0 with
        // the list. A new Channel starts at 1, so the same release deletes it.
        firstChannel->addReference();
    } else {
        firstChannel = new Channel();
    }
    CountedList* channelAtoms = firstChannel->sortedAtoms();

    // The graph is null for a newly made channel, which the reference accepts. Releasing the
    // reference leaves the graph with its channel record.
    ChannelGraphRef* graph = new ChannelGraphRef(firstChannel->getCore().getGraph());
    graph->release();

    channelAtoms->release();
    firstChannel->release();
    channels->release();
    voidAtoms->release();
    biggestVoid->release();
    voids->release();
    buriedAtoms->release();
    boundaryAtoms->release();
    model->release();
    return 0;
}
