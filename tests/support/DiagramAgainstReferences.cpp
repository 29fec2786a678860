// Test helper: one ball set against the validator, the brute-force vertex tests, voronota and CGAL.
#include "support/DiagramAgainstReferences.h"

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"
#include "support/EmptyTangentSpheres.h"
#include "support/TracedVoronoiVertices.h"
#include "support/UnionOfBallsReference.h"
#include "support/VoronotaVertices.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <list>
#include <set>

using namespace Q::CoreTier;
namespace TracerState = Q::GeometryTier::TracerState;

namespace {

// Vertex centres are compared on a grid of this step (Angstrom)...
const double centreGrid = 1e-4;
// Tangency and emptiness of the traced vertices, on the perturbed balls the diagram was built on.
const double vertexTolerance = 1e-6;

typedef std::array<long long, 3> GridPoint;

GridPoint gridPointOf(double x, double y, double z)
{
    return {std::llround(x / centreGrid), std::llround(y / centreGrid), std::llround(z / centreGrid)};
}

// True when some point of the set lies within the tolerance of p (brute force: the sets are small).
bool hasNear(const std::set<GridPoint>& points, const GridPoint& p, double tolerance)
{
    const double reach = tolerance / centreGrid;
    for (const GridPoint& q : points) {
        const double dx = double(q[0] - p[0]), dy = double(q[1] - p[1]), dz = double(q[2] - p[2]);
        if (dx * dx + dy * dy + dz * dz <= reach * reach)
            return true;
    }
    return false;
}

// Every centre of one side without a centre of the other near it, up to five reported.
void expectSameCentres(const std::set<GridPoint>& traced, const std::set<GridPoint>& reference,
                       const ReferenceChecks& checks, const std::string& tag)
{
    int missing = 0;
    for (const GridPoint& p : traced)
        if (checks.voronotaBothWays && !hasNear(reference, p, checks.centreTolerance) && ++missing <= 5)
            ADD_FAILURE() << tag << ": traced centre " << p[0] * centreGrid << " " << p[1] * centreGrid << " "
                          << p[2] * centreGrid << " is no voronota vertex";
    for (const GridPoint& p : reference)
        if (!hasNear(traced, p, checks.centreTolerance) && ++missing <= 10)
            ADD_FAILURE() << tag << ": voronota centre " << p[0] * centreGrid << " " << p[1] * centreGrid << " "
                          << p[2] * centreGrid << " was not traced";
    EXPECT_EQ(0, missing) << tag;
}

void expectVoronotaCentres(const std::vector<Sphere>& balls, const std::vector<TracedVertex>& traced,
                           const ReferenceChecks& checks, const std::string& tag)
{
    std::vector<AtomBall> atoms;
    for (const Sphere& ball : balls)
        atoms.push_back({ball.centre.x, ball.centre.y, ball.centre.z, ball.radius});
    std::vector<VoronotaVertexSphere> reference;
    ASSERT_TRUE(computeVoronotaVertexSpheres(atoms, reference)) << "voronota could not be run";
    std::set<GridPoint> referenceCentres;
    for (const VoronotaVertexSphere& v : reference)
        if (v.r <= comparedVertexRadius)
            referenceCentres.insert(gridPointOf(v.x, v.y, v.z));
    std::set<GridPoint> tracedCentres;
    for (const TracedVertex& v : traced)
        if (v.sphere.radius <= comparedVertexRadius)
            tracedCentres.insert(gridPointOf(v.sphere.centre.x, v.sphere.centre.y, v.sphere.centre.z));
    expectSameCentres(tracedCentres, referenceCentres, checks, tag);
}

void expectUnionOfBallsCounts(const std::vector<Sphere>& balls, BallSetVoronoiDiagramCore& vd, const std::string& tag)
{
    if (!unionOfBallsReferenceIsAvailable())
        return;
    QuasiTriangulationCore qt;
    qt.convertFromVoronoiDiagram(vd);
    ASSERT_EQ(qt.getBetaSortedVertices().size(), balls.size()) << tag;
    std::vector<double> betas;
    for (int k = 0; k <= 10; ++k)
        betas.push_back(0.2 * k);
    std::vector<Sphere> sortedBalls;
    for (const QTVertexCore* v : qt.getBetaSortedVertices())
        sortedBalls.push_back(*ballOfVertex(v));
    const std::vector<UnionOfBallsCounts> expected = unionOfBallsReferenceCounts(sortedBalls, betas, tag);
    ASSERT_EQ(expected.size(), betas.size()) << tag << ": the CGAL reference failed";
    for (std::size_t i = 0; i < betas.size(); ++i) {
        BetaComplexView view(&qt, betas[i]);
        std::list<QTVertexCore*> boundary;
        std::list<QTVertexCore*> buried;
        EXPECT_EQ(expected[i].boundary, view.collectBoundaryVertices(boundary)) << tag << " probe " << betas[i];
        EXPECT_EQ(expected[i].buried, view.collectInteriorVertices(buried)) << tag << " probe " << betas[i];
    }
}

} // namespace

void expectDiagramAgreesWithReferences(const std::vector<Sphere>& balls, const std::string& tag,
                                       const ReferenceChecks& checks)
{
    BallSetVoronoiDiagramCore vd;
    ASSERT_EQ(TracerState::ok, constructDiagram(balls, vd)) << tag;
    const TopologyCheck topology = validate(vd);
    EXPECT_TRUE(topology.valid) << tag << ": " << topology.firstFault;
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
    if (checks.voronota)
        expectVoronotaCentres(balls, traced, checks, tag);
    if (checks.unionOfBalls)
        expectUnionOfBallsCounts(balls, vd, tag);
}
