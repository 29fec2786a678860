// Test helper: one ball set against the validator, the brute-force vertex tests, voronota and CGAL.
#include "support/DiagramAgainstReferences.h"

#include "foundation/SphereTangentTo4Spheres.h"
#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"
#include "support/DiagramEulerCharacteristic.h"
#include "support/EmptyTangentSpheres.h"
#include "support/ExposedBalls.h"
#include "support/ReferenceTools.h"
#include "support/TracedVoronoiVertices.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/UnionOfBallsOnOneLine.h"
#include "support/UnionOfBallsReference.h"
#include "support/VoronotaVertices.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cmath>
#include <list>
#include <map>
#include <set>

using namespace Q::CoreTier;
namespace TracerState = Q::GeometryTier::TracerState;

namespace {

// Vertex centres are compared on a grid of this step (Angstrom)...
const double centreGrid = 1e-4;
// Tangency and emptiness of the traced vertices, on the perturbed balls the diagram was built on.
const double vertexTolerance = 1e-6;

// A ball whose sphere comes this close to being covered (or uncovered) is not judged by the brute force:
// a contact of four grown balls at one probe radius, which rounding settles either way.
const double exposureTolerance = 1e-9;

// Five balls within this of one sphere form a near-degenerate site (the precision of molecule files).
const double nearDegenerateSiteTolerance = 1e-3;

typedef std::array<long long, 3> GridPoint;

GridPoint gridPointOf(double x, double y, double z)
{
    return {std::llround(x / centreGrid), std::llround(y / centreGrid), std::llround(z / centreGrid)};
}

// A vertex centre of one side of the comparison with the four balls it is tangent to.
struct ComparedVertex {
    Sphere sphere;
    BallQuadruple balls;
};

typedef std::map<GridPoint, ComparedVertex> CentreMap;

// True when some centre of the map lies within the tolerance of p (brute force: the maps are small).
bool hasNear(const CentreMap& centres, const GridPoint& p, double tolerance)
{
    const double reach = tolerance / centreGrid;
    for (const auto& entry : centres) {
        const GridPoint& q = entry.first;
        const double dx = double(q[0] - p[0]), dy = double(q[1] - p[1]), dz = double(q[2] - p[2]);
        if (dx * dx + dy * dy + dz * dz <= reach * reach)
            return true;
    }
    return false;
}

// True when five or more balls touch the sphere to within the near-degeneracy tolerance: the vertex
// is one of the splits of a site of balls nearly on one sphere, which the perturbed balls may split
// another way than the exact ones.
bool liesOnNearDegenerateSite(const std::vector<Sphere>& balls, const Sphere& sphere)
{
    int touching = 0;
    for (const Sphere& ball : balls)
        if (std::fabs(ball.centre.distance(sphere.centre) - ball.radius - sphere.radius) <= nearDegenerateSiteTolerance)
            ++touching;
    return touching >= 5;
}

// The sphere tangent to the four balls that lies nearest the given centre; false when they have none.
bool nearestTangentSphere(const std::vector<Sphere>& balls, const BallQuadruple& quadruple, const zq_Point3D& near,
                          Sphere& nearest)
{
    Sphere solutions[2];
    const int count = computeSphereTangentTo4Spheres(balls[quadruple[0]], balls[quadruple[1]], balls[quadruple[2]],
                                                     balls[quadruple[3]], solutions);
    for (int i = 0; i < count; ++i)
        if (i == 0 || solutions[i].centre.distance(near) < nearest.centre.distance(near))
            nearest = solutions[i];
    return count > 0;
}

// The four balls the sphere touches most closely.
BallQuadruple closestQuadruple(const std::vector<Sphere>& balls, const Sphere& sphere)
{
    std::vector<std::pair<double, int>> gaps;
    for (std::size_t i = 0; i < balls.size(); ++i)
        gaps.emplace_back(std::fabs(balls[i].centre.distance(sphere.centre) - balls[i].radius - sphere.radius),
                          static_cast<int>(i));
    std::partial_sort(gaps.begin(), gaps.begin() + 4, gaps.end());
    return sortedQuadruple(gaps[0].second, gaps[1].second, gaps[2].second, gaps[3].second);
}

// True when the vertex's four balls have no empty tangent sphere near it once their centres are those of
// the other side (the perturbed centres the diagram was built on for voronota's vertices, the centres as
// given for the traced ones). Four balls nearly on one circle have a tangent sphere that moves by far more
// than their centres: the perturbation then makes or unmakes the vertex, and the other side rightly has
// none (checked here by brute force).
bool vanishesWithTheOtherCentres(const std::vector<Sphere>& otherBalls, const ComparedVertex& vertex)
{
    Sphere moved;
    return !nearestTangentSphere(otherBalls, vertex.balls, vertex.sphere.centre, moved) ||
           largestOverlap(otherBalls, vertex.balls, moved) > vertexTolerance;
}

CentreMap centreMapOf(const std::vector<ComparedVertex>& vertices)
{
    CentreMap centres;
    for (const ComparedVertex& vertex : vertices)
        if (vertex.sphere.radius <= comparedVertexRadius)
            centres.emplace(gridPointOf(vertex.sphere.centre.x, vertex.sphere.centre.y, vertex.sphere.centre.z), vertex);
    return centres;
}

// Every centre of one side that has no centre of the other near it and is not explained by a
// near-degenerate site or an ill-conditioned quadruple; up to ten reported.
void expectSameCentres(const std::vector<Sphere>& balls, const std::vector<Sphere>& perturbed, const CentreMap& traced,
                       const CentreMap& reference, const ReferenceChecks& checks, const std::string& tag)
{
    int missing = 0;
    auto report = [&](const CentreMap& side, const CentreMap& other, const std::vector<Sphere>& otherBalls,
                      const char* what) {
        for (const auto& entry : side) {
            const GridPoint& p = entry.first;
            if (hasNear(other, p, checks.centreTolerance) || liesOnNearDegenerateSite(balls, entry.second.sphere) ||
                vanishesWithTheOtherCentres(otherBalls, entry.second))
                continue;
            if (++missing <= 10)
                ADD_FAILURE() << tag << ": " << what << " " << p[0] * centreGrid << " " << p[1] * centreGrid << " "
                              << p[2] * centreGrid << " has no counterpart";
        }
    };
    if (checks.voronotaBothWays)
        report(traced, reference, balls, "traced centre");
    report(reference, traced, perturbed, "voronota centre");
    EXPECT_EQ(0, missing) << tag;
}

void expectVoronotaCentres(const std::vector<Sphere>& balls, const std::vector<Sphere>& perturbed,
                           const std::vector<TracedVertex>& traced, const ReferenceChecks& checks,
                           const std::string& tag)
{
    std::vector<Sphere> referenceSpheres;
    ASSERT_TRUE(computeVoronotaVertexSpheres(balls, referenceSpheres)) << "voronota could not be run";
    std::vector<ComparedVertex> referenceVertices;
    for (const Sphere& sphere : referenceSpheres)
        referenceVertices.push_back({sphere, closestQuadruple(balls, sphere)});
    // The traced vertex's tangent sphere recomputed on the balls as given (the diagram was built on
    // perturbed centres, which move an ill-conditioned vertex by far more than the perturbation): the
    // solution nearest the traced one, or the traced sphere when the exact balls have none.
    std::vector<ComparedVertex> tracedVertices;
    for (const TracedVertex& v : traced) {
        ComparedVertex vertex{v.sphere, v.balls};
        nearestTangentSphere(balls, v.balls, v.sphere.centre, vertex.sphere);
        tracedVertices.push_back(vertex);
    }
    expectSameCentres(balls, perturbed, centreMapOf(tracedVertices), centreMapOf(referenceVertices), checks, tag);
}

void expectEveryEmptyTangentSphereTraced(const std::vector<Sphere>& perturbed, const std::vector<TracedVertex>& traced,
                                         const std::string& tag)
{
    std::multimap<BallQuadruple, Sphere> tracedByBalls;
    for (const TracedVertex& vertex : traced)
        tracedByBalls.emplace(vertex.balls, vertex.sphere);
    int missing = 0;
    for (const auto& reference : findEmptyTangentSpheres(perturbed)) {
        // A fifth ball touching the sphere within the tolerance makes a degenerate site: its vertex may be
        // split with other quadruples.
        if (reference.second.radius > comparedVertexRadius ||
            largestOverlap(perturbed, reference.first, reference.second) > -vertexTolerance)
            continue;
        const auto range = tracedByBalls.equal_range(reference.first);
        bool found = false;
        for (auto it = range.first; it != range.second && !found; ++it)
            found = it->second.centre.distance(reference.second.centre) <= vertexTolerance;
        if (!found && ++missing <= 5)
            ADD_FAILURE() << tag << ": empty tangent sphere of " << reference.first[0] << " " << reference.first[1]
                          << " " << reference.first[2] << " " << reference.first[3] << " (radius "
                          << reference.second.radius << ") is not traced";
    }
    EXPECT_EQ(0, missing) << tag;
}

// The probe radii 0, 0.2, ..., 2.0.
std::vector<double> unionProbes()
{
    std::vector<double> betas;
    for (int k = 0; k <= 10; ++k)
        betas.push_back(0.2 * k);
    return betas;
}

void expectUnionOfBallsCounts(const std::vector<Sphere>& balls, QuasiTriangulationCore& qt, bool onOneLine,
                              const std::string& tag)
{
    if (!onOneLine && !referenceToolIsAvailable(ReferenceTool::UnionOfBalls)) {
        EXPECT_FALSE(referenceToolsAreRequired()) << missingReferenceToolMessage(ReferenceTool::UnionOfBalls);
        return;
    }
    const std::vector<double> betas = unionProbes();
    std::vector<Sphere> sortedBalls;
    for (const QTVertexCore* v : qt.getBetaSortedVertices())
        sortedBalls.push_back(*ballOfVertex(v));
    std::string fileTag = tag;
    for (char& c : fileTag)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    const std::vector<UnionOfBallsCounts> expected = onOneLine ? unionOfBallsOnOneLineCounts(balls, betas)
                                                               : unionOfBallsReferenceCounts(sortedBalls, betas, fileTag);
    ASSERT_EQ(expected.size(), betas.size()) << tag << ": the CGAL reference failed";
    for (std::size_t i = 0; i < betas.size(); ++i) {
        BetaComplexView view(&qt, betas[i]);
        std::list<QTVertexCore*> boundary;
        std::list<QTVertexCore*> buried;
        EXPECT_EQ(expected[i].boundary, view.collectBoundaryVertices(boundary)) << tag << " probe " << betas[i];
        EXPECT_EQ(expected[i].buried, view.collectInteriorVertices(buried)) << tag << " probe " << betas[i];
    }
}

int ballIdOf(const QTVertexCore* vertex)
{
    const BallGeneratorCore* generator = dynamic_cast<const BallGeneratorCore*>(vertex->getGenerator());
    return generator == nullptr ? -1 : generator->getBallId();
}

// Every ball the beta-complex puts on its boundary has a point of its sphere outside all other balls, and
// every buried ball has none (decided by brute force on the balls the diagram was built on).
void expectBuriedBallsByBruteForce(const std::vector<Sphere>& perturbed, QuasiTriangulationCore& qt,
                                   const std::string& tag)
{
    for (const double beta : unionProbes()) {
        const std::vector<BallExposure> exposure = exposureOfBalls(perturbed, beta, exposureTolerance);
        BetaComplexView view(&qt, beta);
        std::list<QTVertexCore*> boundary;
        std::list<QTVertexCore*> buried;
        view.collectBoundaryVertices(boundary);
        view.collectInteriorVertices(buried);
        int faults = 0;
        auto expectAll = [&](const std::list<QTVertexCore*>& vertices, BallExposure wanted, const char* what) {
            for (const QTVertexCore* vertex : vertices) {
                const int id = ballIdOf(vertex);
                ASSERT_TRUE(id >= 0 && id < static_cast<int>(exposure.size())) << tag;
                if (exposure[id] != wanted && exposure[id] != BallExposure::undecided && ++faults <= 5)
                    ADD_FAILURE() << tag << " probe " << beta << ": ball " << id << " is " << what
                                  << " in the beta-complex, not by brute force";
            }
        };
        expectAll(boundary, BallExposure::exposed, "on the boundary");
        expectAll(buried, BallExposure::covered, "buried");
        EXPECT_EQ(0, faults) << tag << " probe " << beta;
    }
}

} // namespace

void expectDiagramAgreesWithReferences(const std::vector<Sphere>& balls, const std::string& tag,
                                       const ReferenceChecks& checks)
{
    BallSetVoronoiDiagramCore vd;
    {
        PerturbationGuard guard(checks.perturbationSeed, 1e-6);
        ASSERT_EQ(TracerState::ok, constructDiagram(balls, vd)) << tag;
    }
    const TopologyCheck topology = validate(vd);
    EXPECT_TRUE(topology.valid) << tag << ": " << topology.firstFault;
    EXPECT_EQ("", eulerRelationFault(vd)) << tag;
    const std::vector<TracedVertex> traced = finiteVertices(vd);
    if (checks.bruteForce) {
        const std::vector<Sphere> perturbed = generatorBalls(vd);
        int faults = 0;
        for (const TracedVertex& vertex : traced) {
            const double residual = tangencyResidual(perturbed, vertex.balls, vertex.sphere);
            const double overlap = largestOverlap(perturbed, vertex.balls, vertex.sphere);
            if ((residual > vertexTolerance || overlap > vertexTolerance) && ++faults <= 5)
                ADD_FAILURE() << tag << ": vertex " << vertex.balls[0] << " " << vertex.balls[1] << " "
                              << vertex.balls[2] << " " << vertex.balls[3] << " residual " << residual
                              << ", overlap " << overlap;
        }
        EXPECT_EQ(0, faults) << tag;
    }
    if (checks.bruteForceComplete)
        expectEveryEmptyTangentSphereTraced(generatorBalls(vd), traced, tag);
    if (checks.voronota)
        expectVoronotaCentres(balls, generatorBalls(vd), traced, checks, tag);
    if (!checks.unionOfBalls && !checks.buriedByBruteForce)
        return;
    QuasiTriangulationCore qt;
    qt.convertFromVoronoiDiagram(vd);
    ASSERT_EQ(qt.getBetaSortedVertices().size(), balls.size()) << tag;
    if (checks.unionOfBalls)
        expectUnionOfBallsCounts(balls, qt, checks.ballsOnOneLine, tag);
    if (checks.buriedByBruteForce)
        expectBuriedBallsByBruteForce(generatorBalls(vd), qt, tag);
}

ReferenceChecks nearlyPlanarChecks()
{
    ReferenceChecks checks;
    checks.bruteForceComplete = true;
    checks.voronotaBothWays = false;
    checks.centreTolerance = 1e-3;
    return checks;
}

ReferenceChecks completeByBruteForce(bool ballsOnOneLine)
{
    ReferenceChecks checks;
    checks.bruteForceComplete = true;
    checks.voronota = false;
    checks.ballsOnOneLine = ballsOnOneLine;
    return checks;
}
