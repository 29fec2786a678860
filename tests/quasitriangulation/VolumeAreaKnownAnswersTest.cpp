// Volume and area of small unions of balls against closed forms: an isolated ball, two overlapping balls
// (a singular edge: lens and caps), three overlapping balls (a singular face: caps and their common
// parts), and the volume of three balls from the closed-form area integrated over the probe radius; and
// a few balls of very different sizes whose quasi-triangulation has inverted cells, against exact chords
// and freesasa over a range of probe radii.
#include <cmath>
#include <list>
#include <vector>

#include <gtest/gtest.h>

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"

#include "quasitriangulation/triangulation/QTCellCore.h"
#include "support/BallSetFixtures.h"
#include "support/ClosedFormUnionOfBalls.h"
#include "support/FreesasaAreas.h"
#include "support/ReferenceTools.h"
#include "support/UnionOfBallsByChords.h"
#include "support/VolumeAreaOfBalls.h"

namespace {

const double PI = 3.14159265358979323846;

// Four balls far from the ones under test, so that the tracer finds vertices of four balls; each stays
// isolated at every probe radius used here.
std::vector<Sphere> withFarBalls(std::vector<Sphere> balls)
{
    balls.emplace_back(80.0, 0.0, 0.0, 1.0);
    balls.emplace_back(-80.0, 3.0, 0.0, 1.1);
    balls.emplace_back(0.0, 80.0, 5.0, 1.2);
    balls.emplace_back(4.0, -6.0, 80.0, 1.3);
    return balls;
}

// Number of boundary simplexes of the view that are singular.
template <class T>
int countSingular(const std::list<T*>& simplexes, double beta)
{
    int count = 0;
    for (const T* s : simplexes)
        count += s->getBetaSpan().stateAt(beta) == Q::CoreTier::BETA_SINGULAR ? 1 : 0;
    return count;
}

double ballVolume(double r) { return 4.0 * PI * r * r * r / 3.0; }
double sphereArea(double r) { return 4.0 * PI * r * r; }

// Volume and area of the far balls at beta.
void farBallMeasures(const std::vector<Sphere>& balls, std::size_t firstFar, double beta, double& volume, double& area)
{
    volume = 0.0;
    area = 0.0;
    for (std::size_t i = firstFar; i < balls.size(); ++i) {
        volume += ballVolume(balls[i].radius + beta);
        area += sphereArea(balls[i].radius + beta);
    }
}

// The union of the first n balls at beta by inclusion and exclusion: ball volumes less lens volumes plus,
// for three balls, the volume obtained by integrating the closed-form area from a probe radius at which
// they are apart.
double closedFormArea(const std::vector<Sphere>& cluster, double beta)
{
    double area = 0.0;
    for (double a : closedFormExposedAreas(grownBalls(cluster, beta)))
        area += a;
    return area;
}

double volumeByIntegratedArea(const std::vector<Sphere>& cluster, double apartBeta, double beta)
{
    double volume = 0.0;
    for (const Sphere& s : cluster)
        volume += ballVolume(s.radius + apartBeta);
    const int steps = 20000;  // composite Simpson; the area is smooth between the few contact events
    const double h = (beta - apartBeta) / steps;
    double sum = closedFormArea(cluster, apartBeta) + closedFormArea(cluster, beta);
    for (int k = 1; k < steps; ++k)
        sum += (k % 2 == 1 ? 4.0 : 2.0) * closedFormArea(cluster, apartBeta + k * h);
    return volume + sum * h / 3.0;
}

}  // namespace

TEST(VolumeAreaKnownAnswers, IsolatedBallKeepsItsWholeBallAndSphere)
{
    BallComplex complex(withFarBalls({Sphere(0.0, 0.0, 0.0, 1.0)}));
    ASSERT_TRUE(complex.isBuilt()) << complex.getState();
    const MeasuredUnion m = complex.measure(1.0);
    double farVolume = 0.0;
    double farArea = 0.0;
    farBallMeasures(complex.getBalls(), 1, 1.0, farVolume, farArea);
    EXPECT_NEAR(m.atomAreas[0], 50.26548245743669, 1e-12);
    EXPECT_NEAR(m.volume - farVolume, 33.510321638291124, 1e-11);
    EXPECT_NEAR(m.area - farArea, 50.26548245743669, 1e-11);
    EXPECT_EQ(m.atomCount, 5);
}

TEST(VolumeAreaKnownAnswers, TwoOverlappingBallsAreTwoBallsLessTheirLens)
{
    BallComplex complex(withFarBalls({Sphere(0.0, 0.0, 0.0, 1.6), Sphere(2.9, 0.4, -0.3, 1.3)}));
    ASSERT_TRUE(complex.isBuilt()) << complex.getState();
    const std::vector<Sphere> pair(complex.getBalls().begin(), complex.getBalls().begin() + 2);
    // Apart, touching nearly, overlapping a little, overlapping much.
    for (double beta : {-0.2, 0.1, 0.7, 1.4, 3.0}) {
        const std::vector<Sphere> grown = grownBalls(pair, beta);
        if (beta > 0.0) {
            // The two balls overlap and no face is in the complex: their edge is singular.
            std::list<Q::CoreTier::QTEdgeCore*> edges;
            Q::CoreTier::BetaComplexView(&complex.getQuasiTriangulation(), beta).collectBoundaryEdges(edges);
            ASSERT_EQ(edges.size(), 1u);
            EXPECT_EQ(countSingular(edges, beta), 1);
        }
        const MeasuredUnion m = complex.measure(beta);
        double farVolume = 0.0;
        double farArea = 0.0;
        farBallMeasures(complex.getBalls(), pair.size(), beta, farVolume, farArea);
        const double volume = ballVolume(grown[0].radius) + ballVolume(grown[1].radius) -
                              closedFormLensVolume(grown[0], grown[1]);
        const double area0 = sphereArea(grown[0].radius) - closedFormCapArea(grown[0], grown[1]);
        const double area1 = sphereArea(grown[1].radius) - closedFormCapArea(grown[1], grown[0]);
        EXPECT_NEAR(m.volume - farVolume, volume, 1e-10 * volume) << "beta " << beta;
        EXPECT_NEAR(m.area - farArea, area0 + area1, 1e-10 * (area0 + area1)) << "beta " << beta;
        EXPECT_NEAR(m.atomAreas[0], area0, 1e-9 * area0) << "beta " << beta;
        EXPECT_NEAR(m.atomAreas[1], area1, 1e-9 * area1) << "beta " << beta;
        EXPECT_NEAR(m.atomAreaSum, m.area, 1e-10 * m.area) << "beta " << beta;
    }
}

TEST(VolumeAreaKnownAnswers, ThreeOverlappingBallsMatchCapsAndTheirCommonParts)
{
    // Pairwise overlaps from beta = -0.35 on, a common part of all three from about beta = -0.1 on.
    BallComplex complex(withFarBalls(
        {Sphere(0.0, 0.0, 0.0, 1.5), Sphere(2.5, 0.0, 0.1, 1.7), Sphere(1.2, 2.2, -0.2, 1.6)}));
    ASSERT_TRUE(complex.isBuilt()) << complex.getState();
    const std::vector<Sphere> triple(complex.getBalls().begin(), complex.getBalls().begin() + 3);
    const double apartBeta = -0.45;
    for (double beta : {-0.3, 0.0, 0.4, 1.0, 1.4}) {
        if (beta >= 0.0) {
            // The three balls have a common part and no cell is in the complex: their face is singular.
            std::list<Q::CoreTier::QTFaceCore*> faces;
            Q::CoreTier::BetaComplexView(&complex.getQuasiTriangulation(), beta).collectBoundaryFaces(faces);
            ASSERT_EQ(faces.size(), 1u);
            EXPECT_EQ(countSingular(faces, beta), 1);
        }
        const MeasuredUnion m = complex.measure(beta);
        double farVolume = 0.0;
        double farArea = 0.0;
        farBallMeasures(complex.getBalls(), triple.size(), beta, farVolume, farArea);
        const std::vector<double> areas = closedFormExposedAreas(grownBalls(triple, beta));
        double area = 0.0;
        for (std::size_t i = 0; i < triple.size(); ++i) {
            EXPECT_NEAR(m.atomAreas[i], areas[i], 1e-9 * areas[i] + 1e-10) << "beta " << beta << " ball " << i;
            area += areas[i];
        }
        EXPECT_NEAR(m.area - farArea, area, 1e-10 * area) << "beta " << beta;
        const double volume = volumeByIntegratedArea(triple, apartBeta, beta);
        EXPECT_NEAR(m.volume - farVolume, volume, 1e-8 * volume) << "beta " << beta;
        EXPECT_NEAR(m.atomAreaSum, m.area, 1e-10 * m.area) << "beta " << beta;
    }
}

TEST(VolumeAreaKnownAnswers, InvertedCellsAgreeWithExactChordsAndFreesasa)
{
    BallComplex complex(randomBalls(1, 8, 8.0, 0.3, 3.0));
    ASSERT_TRUE(complex.isBuilt()) << complex.getState();
    int inverted = 0;
    for (const Q::CoreTier::QTCellCore* cell : complex.getQuasiTriangulation().getBetaSortedCells())
        inverted += Q::CoreTier::computeCellVolume(*cell) < -1e-6 ? 1 : 0;
    ASSERT_GT(inverted, 0);
    // Without freesasa the rest of the test still runs; the test command, which requires the tools, fails.
    const bool withFreesasa = referenceToolIsAvailable(ReferenceTool::Freesasa);
    EXPECT_FALSE(!withFreesasa && referenceToolsAreRequired()) << missingReferenceToolMessage(ReferenceTool::Freesasa);
    // The inverted cells turn interior from beta = 3.5 on.
    for (double beta : {0.0, 0.8, 1.6, 2.4, 3.2, 3.6, 4.4, 6.0, 9.0}) {
        const MeasuredUnion m = complex.measure(beta);
        const std::vector<Sphere> grown = grownBalls(complex.getBalls(), beta);
        const double volume = unionVolumeByChords(grown, 0.01);
        EXPECT_NEAR(m.volume, volume, 2e-5 * volume) << "beta " << beta;
        EXPECT_NEAR(m.atomAreaSum, m.area, 1e-10 * m.area) << "beta " << beta;
        const double step = 1e-5;
        const double derivative = (complex.measure(beta + step).volume - complex.measure(beta - step).volume) / (2.0 * step);
        EXPECT_NEAR(derivative, m.area, 1e-5 * m.area) << "beta " << beta;
        if (withFreesasa) {
            const std::vector<double> reference = freesasaLeeRichardsAreas(complex.getBalls(), beta, 4000);
            ASSERT_EQ(reference.size(), complex.getBalls().size());
            for (std::size_t i = 0; i < reference.size(); ++i)
                EXPECT_NEAR(m.atomAreas[i], reference[i], 0.05) << "beta " << beta << " ball " << i;
        }
    }
}
