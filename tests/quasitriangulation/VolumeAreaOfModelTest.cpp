// Volume and area through the molecule model, as the voids report runs them: a view of the model's
// quasi-triangulation at the probe radius, the counted result wrapped in a VolumeArea whose atoms are the
// model's boundary atoms; the result handle is reused without leaking, and a view without a core or with
// a beta that is not a number measures nothing.
#include <cmath>
#include <ctime>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/volumearea/ModelVolumeArea.h"
#include "quasitriangulation/volumearea/VolumeArea.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"
#include "support/AtomBallsFromPdb.h"

using namespace Q::CoreTier;
using namespace Q::GeometryTier;

TEST(VolumeAreaOfModel, AtomsOfTheResultAreTheModelsBoundaryAtoms)
{
    MoleculeModel* model = new MoleculeModel();
    ASSERT_TRUE(model->loadMolecule(testDataPath("1aoj.pdb")));
    ASSERT_TRUE(model->computeStructures(false, false, "", ""));
    const double probe = 1.4;

    const clock_t start = clock();
    BetaComplexView view(model->getQuasiTriangulation(), probe);
    VolumeAreaResult work;
    VolumeAreaResult* result = nullptr;
    computeVolumeAndArea(work, result, &view);
    model->setLastStepSeconds((clock() - start) / (double)CLOCKS_PER_SEC);
    VolumeArea* volumeArea = new VolumeArea(result);
    result->release();

    EXPECT_EQ(volumeArea->getResult().getReferenceCount(), 1);
    EXPECT_EQ(volumeArea->getVolume(), work.getVolume());
    EXPECT_EQ(volumeArea->getArea(), work.getArea());
    EXPECT_GT(volumeArea->getVolume(), 0.0);
    EXPECT_EQ(static_cast<int>(volumeArea->getAtomMap().size()), model->countBoundaryAtoms(probe));
    std::set<const AtomRecord*> records;
    for (const AtomRecord& atom : model->getAtoms())
        records.insert(&atom);
    double sum = 0.0;
    for (const auto& entry : volumeArea->getAtomMap()) {
        EXPECT_EQ(records.count(entry.first), 1u);
        sum += volumeArea->getResult().getVertexAreas().at(entry.second);
    }
    EXPECT_NEAR(sum, volumeArea->getArea(), 1e-10 * volumeArea->getArea());

    volumeArea->release();
    model->release();
}

TEST(VolumeAreaOfModel, HandleIsReusedAndDegenerateViewsMeasureNothing)
{
    MoleculeModel* model = new MoleculeModel();
    ASSERT_TRUE(model->loadMolecule(testDataPath("1ubq.pdb")));
    ASSERT_TRUE(model->computeStructures(false, false, "", ""));
    VolumeAreaResult work;
    VolumeAreaResult* result = nullptr;
    BetaComplexView view(model->getQuasiTriangulation(), 1.4);
    const double first = computeVolumeAndArea(work, result, &view)->getVolume();
    // A second run on the same handle replaces (and releases) the first result.
    EXPECT_EQ(computeVolumeAndArea(work, result, &view)->getVolume(), first);

    BetaComplexView notANumber(model->getQuasiTriangulation(), std::numeric_limits<double>::quiet_NaN());
    const BetaComplexView* degenerateViews[] = {nullptr, &notANumber};
    for (const BetaComplexView* degenerate : degenerateViews) {
        computeVolumeAndArea(work, result, degenerate);
        EXPECT_EQ(result->getVolume(), 0.0);
        EXPECT_EQ(result->getArea(), 0.0);
        EXPECT_TRUE(result->getVertexAreas().empty());
        EXPECT_EQ(work.getVolume(), 0.0);
    }
    result->release();
    model->release();
}
