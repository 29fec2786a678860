// The measures of a void are never below zero: a pocket between four atoms that a probe barely enters
// measures zero, never a rounding below zero (which prints as "-0.000000"), and measures that a
// decomposition gives far below zero are refused with the reason instead of handed out.
#include <cfloat>
#include <cmath>
#include <iomanip>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/voids/ComputeVoids.h"
#include "quasitriangulation/voids/VoidCore.h"
#include "quasitriangulation/voids/VoidCoreList.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"
#include "support/BetaComplexOfBalls.h"
#include "support/TracerPerturbationForTesting.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VVertexCore.h"

using namespace Q::CoreTier;
using namespace Q::GeometryTier;

namespace {

// Four atoms around one cell: below the radius of the cell's empty tangent sphere, and above those of its
// four triangles, the grown balls close a pocket around the sphere's centre.
std::vector<Sphere> fourAtoms()
{
    return {Sphere(0.0, 0.0, 0.0, 1.7), Sphere(3.6, 0.1, 0.0, 1.65), Sphere(1.75, 3.1, -0.05, 1.72),
            Sphere(1.8, 1.05, 2.95, 1.68)};
}

double finiteVertexRadius(const BallSetVoronoiDiagramCore& vd)
{
    std::list<VVertexCore*> vertices;
    vd.getVertices(vertices);
    for (const VVertexCore* vertex : vertices)
        if (!vertex->isUnbounded())
            return vertex->getTangentSphere().radius;
    return 0.0;
}

std::string printedAsInTheTables(double value)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(6) << value;
    return text.str();
}

class FourAtomPocket : public ::testing::Test {
protected:
    FourAtomPocket() : guard(11u, 0.0) {}
    void SetUp() override
    {
        ASSERT_EQ(buildBetaComplexOfBalls(fourAtoms(), vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
        radius = finiteVertexRadius(vd);
        ASSERT_GT(radius, 0.0);
    }

    PerturbationGuard guard;
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    double radius = 0.0;
};

}  // namespace

TEST_F(FourAtomPocket, PocketsOfRoundingSizeMeasureZeroNeverBelow)
{
    // Probes from 1e-3 to 1e-9 of the sphere's radius below it: the pocket's volume falls from about 1e-9
    // to nothing, while the terms of its sum stay of several cubic angstroms.
    int measured = 0;
    for (int k = 0; k <= 40; ++k) {
        const double gap = radius * std::pow(10.0, -3.0 - 0.15 * k);
        SCOPED_TRACE(gap);
        VoidCoreList* voids = nullptr;
        computeVoids(voids, vd, qt, radius - gap);
        ASSERT_NE(voids, nullptr);
        ASSERT_EQ(voids->size(), 1);
        const VoidCore& pocket = *voids->getCores().front();
        ++measured;
        EXPECT_FALSE(std::signbit(pocket.getVolume())) << pocket.getVolume();
        EXPECT_FALSE(std::signbit(pocket.getArea())) << pocket.getArea();
        EXPECT_LT(pocket.getVolume(), 1e-6);
        EXPECT_EQ(printedAsInTheTables(pocket.getVolume()).front(), '0');
        EXPECT_EQ(pocket.getMeasures().getVertexAreas().size(), 4u);
        for (const auto& atom : pocket.getMeasures().getVertexAreas())
            EXPECT_FALSE(std::signbit(atom.second)) << atom.second;
        voids->release();
    }
    EXPECT_EQ(measured, 41);
}

TEST_F(FourAtomPocket, MeasuresFarBelowZeroAreRefusedWithTheReason)
{
    const double probe = radius - 0.05;
    VoidCoreList* voids = nullptr;
    computeVoids(voids, vd, qt, probe);
    ASSERT_NE(voids, nullptr);
    ASSERT_EQ(voids->size(), 1);
    EXPECT_GT(voids->getCores().front()->getVolume(), 0.0);

    // One atom taken as touching no other one at the probe: the decomposition takes its whole grown ball
    // from the pocket, and the pocket's volume comes out some 40 cubic angstroms below zero.
    std::list<DVertex*> vertices;
    qt.getVertices(vertices);
    QTVertexCore* atom = nullptr;
    for (DVertex* vertex : vertices)
        if (static_cast<QTVertexCore*>(vertex)->getGenerator() != nullptr)
            atom = static_cast<QTVertexCore*>(vertex);
    ASSERT_NE(atom, nullptr);
    BetaSpan& span = atom->getBetaSpan();
    span.states = {BETA_EXTERIOR, BETA_SINGULAR};
    span.bounds = {-DBL_MAX, 0.0, DBL_MAX};

    testing::internal::CaptureStderr();
    computeVoids(voids, vd, qt, probe);
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_EQ(voids, nullptr) << "the list held before is released and no list is handed out";
    EXPECT_NE(messages.find("the decomposition gave a negative measure (volume -"), std::string::npos) << messages;
    EXPECT_NE(messages.find("no result"), std::string::npos) << messages;
}
