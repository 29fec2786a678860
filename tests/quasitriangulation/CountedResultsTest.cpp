// Counted result handles: sharing and release order, empty results, the volume order of voids and the
// atom maps built from the measures of a real quasi-triangulation.
#include <cmath>
#include <limits>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quasitriangulation/model/CountedList.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/voids/Void.h"
#include "quasitriangulation/voids/VoidCoreList.h"
#include "quasitriangulation/voids/VoidList.h"
#include "quasitriangulation/volumearea/VolumeArea.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

using namespace Q::GeometryTier;
using Q::CoreTier::DVertex;
using Q::CoreTier::QTCellCore;
using Q::CoreTier::QTVertexCore;

TEST(CountedResults, AFreshVoidHasNoAtomsAndZeroMeasures)
{
    // No core is passed in, so this covers the state in which a handle has nothing measured yet;
    // the getters must answer zero.
    Void* view = new Void();
    EXPECT_EQ(view->getAtomCount(), 0);
    EXPECT_EQ(view->getVolume(), 0.0);
    EXPECT_EQ(view->getArea(), 0.0);
    // The returned list carries a reference for the caller, so it is released here separately from
    // the void.
    CountedList* atoms = view->sortedAtoms();
    EXPECT_EQ(atoms->size(), 0);
    atoms->release();
    view->release();
}

TEST(CountedResults, VoidListOfAnEmptyCoreListIsEmpty)
{
    VoidCoreList* cores = new VoidCoreList();
    VoidList* voids = new VoidList(*cores);
    EXPECT_EQ(voids->size(), 0);
    voids->release();
    cores->release();
}

TEST(CountedResults, SharedRecordsLiveUntilTheirLastHolderReleasesThem)
{
    // The core's count runs 1 on creation, 2 once appended, 1 after the creator lets go, 2 while a
    // view holds it, and back to 1 when that view is gone.
    VoidCore* core = new VoidCore();
    VoidCoreList* cores = new VoidCoreList();
    cores->append(core);
    // The pointer stays usable after this only because the list holds the core.
    core->release();
    EXPECT_EQ(core->getReferenceCount(), 1) << "the list's reference";

    VoidList* voids = new VoidList(*cores);
    ASSERT_EQ(voids->size(), 1);
    Void* view = voids->getVoids().front();
    // The view refers to the very same core rather than to a copy of it.
    EXPECT_EQ(&view->getCore(), core);
    EXPECT_EQ(core->getReferenceCount(), 2);
    // Without this reference, releasing the list would end the view, and the reads of its count
    // below would touch a dead object.
    view->addReference();  // a second handle on the same view
    voids->release();
    EXPECT_EQ(view->getReferenceCount(), 1);
    view->release();
    EXPECT_EQ(core->getReferenceCount(), 1) << "the void core survives in its list";
    cores->release();
}

TEST(CountedResults, VoidCoresSortByVolumeLargestFirstWithNaNLast)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Two NaNs, so that the ordering also has to compare NaN with NaN. A plain "greater than"
    // would treat NaN as equal to every number, which is not a valid ordering for a standard sort.
    const std::vector<double> volumes = {1.0, nan, 3.0, 2.0, nan, 5.0};
    VoidCoreList* cores = new VoidCoreList();
    for (double volume : volumes) {
        VoidCore* core = new VoidCore();
        VolumeAreaResult* measures = new VolumeAreaResult(volume, 1.0, VertexAreaMap());
        core->setMeasures(measures);
        // The core keeps its own reference to the measures, as the list does to the core, so the
        // loop drops the ones it created.
        measures->release();
        cores->append(core);
        core->release();
    }
    cores->sortByVolume();
    std::vector<double> sorted;
    for (const VoidCore* core : cores->getCores())
        sorted.push_back(core->getVolume());
    ASSERT_EQ(sorted.size(), volumes.size());
    EXPECT_EQ(sorted[0], 5.0);
    EXPECT_EQ(sorted[1], 3.0);
    EXPECT_EQ(sorted[2], 2.0);
    EXPECT_EQ(sorted[3], 1.0);
    // NaN compares unequal even to itself, so the last two places need isnan.
    EXPECT_TRUE(std::isnan(sorted[4]) && std::isnan(sorted[5]));
    cores->release();
}

TEST(CountedResults, SubDiagramHandlesShareTheirDiagram)
{
    SubVoronoiDiagram fresh;
    std::list<QTCellCore*> cells;
    EXPECT_EQ(fresh.collectLinkedQTCells(cells), 0);
    EXPECT_EQ(fresh.getBeta(), 0.0);

    SubVoronoiDiagram copy(fresh);
    EXPECT_EQ(copy.getDiagram(), fresh.getDiagram());
    EXPECT_EQ(fresh.getDiagram()->getReferenceCount(), 2);
    // Starts with a diagram of its own, which the assignment replaces by the shared one.
    SubVoronoiDiagram other;
    other = copy;
    // Self-assignment must neither drop the diagram nor count it twice: the three handles fresh,
    // copy and other leave the count at 3.
    other = other;
    EXPECT_EQ(other.getDiagram(), fresh.getDiagram());
    EXPECT_EQ(fresh.getDiagram()->getReferenceCount(), 3);
}

TEST(CountedResults, CountedListsSortBySerialAndSkipNull)
{
    // Sized once and never grown, because the list is given pointers into this vector.
    std::vector<AtomRecord> records(4);
    const int serials[] = {40, 10, 30, 20};
    CountedList* list = new CountedList();
    for (int i = 0; i < 4; ++i) {
        records[i].serial = serials[i];
        list->append(&records[i]);
    }
    // Must leave no entry behind: the loop below reads the serial of every atom without a null
    // test, and four serials are expected.
    list->append(nullptr);
    list->sortBySerial();
    std::vector<int> order;
    for (const AtomRecord* atom : list->getAtoms())
        order.push_back(atom->serial);
    EXPECT_EQ(order, (std::vector<int>{10, 20, 30, 40}));
    list->release();
}

TEST(CountedResults, AtomMapsTakeTheRecordsOfRealVerticesOnly)
{
    MoleculeModel* model = new MoleculeModel();
    ASSERT_TRUE(model->loadMolecule(std::string(NORVAN_TEST_DATA_DIR) + "/1ubq.pdb"));
    ASSERT_TRUE(model->computeStructures(false, false, "", ""));

    // Give every vertex (the virtual one included) an area, as a measure over the whole model would.
    std::list<DVertex*> vertices;
    model->getQuasiTriangulation()->getVertices(vertices);
    VertexAreaMap areas;
    for (DVertex* vertex : vertices)
        areas[static_cast<QTVertexCore*>(vertex)] = 1.0;
    // The total area equals the number of vertices, as each was given an area of 1.
    VolumeAreaResult* measures = new VolumeAreaResult(10.0, static_cast<double>(areas.size()), areas);
    VolumeArea* volumeArea = new VolumeArea(measures);
    // One reference is the test's, the other belongs to the volumeArea handle.
    EXPECT_EQ(measures->getReferenceCount(), 2);
    // The virtual vertex has an entry in areas but no atom, so it must drop out of the map rather
    // than appear under a null key.
    EXPECT_EQ(volumeArea->getAtomMap().size(), model->getAtoms().size());
    for (const auto& entry : volumeArea->getAtomMap())
        ASSERT_NE(entry.first, nullptr);

    VoidCore* core = new VoidCore();
    core->setMeasures(measures);
    // The measures live on through volumeArea and the core; the core in turn lives on through the
    // view once released.
    measures->release();
    Void* view = Void::VoidFromCore(core);
    core->release();
    EXPECT_EQ(view->getAtomCount(), model->getAtomCount());
    CountedList* atoms = view->sortedAtoms();
    EXPECT_EQ(atoms->size(), model->getAtomCount());
    const AtomRecord* previous = nullptr;
    for (const AtomRecord* atom : atoms->getAtoms()) {
        if (previous != nullptr) {
            // Equal serials are allowed; only a step backwards is a failure.
            EXPECT_LE(previous->serial, atom->serial);
        }
        previous = atom;
    }
    atoms->release();
    view->release();
    volumeArea->release();
    // Released last, after the handles whose atom pointers lead to the model's records.
    model->release();
}
