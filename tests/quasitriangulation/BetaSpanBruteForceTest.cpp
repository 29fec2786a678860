// Beta-spans of traced random ball sets against brute force at a table of betas: faces by sampling their
// dual Voronoi edges, edges by sampling the circle where their two grown balls meet, edge attachment by
// the overlap of the minimum sphere, vertices by sampling their grown spheres; and the atom counts.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <list>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/betacomplex/BetaSpanComputation.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"
#include "support/BallSetFixtures.h"
#include "support/EdgeSamples.h"
#include "support/QuasiTriangulationOfBalls.h"
#include "voronoi/edgegeometry/EdgeFrame.h"

using namespace Q::CoreTier;
using Q::GeometryTier::EdgeFrame;

namespace {

const double PI = 4.0 * std::atan(1.0);
// Betas closer than this to a change of the brute-force answer are not compared.
const double TRANSITION_MARGIN = 0.02;
// Distances within this of a ball surface count as neither inside nor outside.
const double SURFACE_MARGIN = 1e-4;
const double BETAS[] = {-0.3, 0.0, 0.2, 0.5, 0.8, 1.1, 1.4, 2.0, 3.0};

struct TracedComplex {
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    std::vector<const Sphere*> balls;  // the generators' balls (centres as traced)
    int state = 0;

    explicit TracedComplex(const std::vector<Sphere>& input)
    {
        state = buildQuasiTriangulationOfBalls(input, vd, qt);
        if (state != BallSetVoronoiDiagramCore::CONSTRUCTION_OK) {
            return;
        }
        qt.getStepTimes().assign(QuasiTriangulationCore::STEP_COUNT, 0.0);
        qt.computeBetaSpans();
        qt.sortSimplexesByBeta();
        for (const QTVertexCore* v : qt.getBetaSortedVertices()) {
            balls.push_back(ballOfVertex(v));
        }
    }
};

#define BUILD_OR_FAIL(complex) ASSERT_EQ((complex).state, BallSetVoronoiDiagramCore::CONSTRUCTION_OK)

template <class Core, class Base>
std::vector<Core*> realOnes(const std::list<Base*>& all, bool (*isReal)(const Core*))
{
    std::vector<Core*> out;
    for (Base* b : all) {
        Core* c = dynamic_cast<Core*>(b);
        if (isReal(c)) {
            out.push_back(c);
        }
    }
    return out;
}

// The faces and the edges of the quasi-triangulation that are real (isRealFace, isRealEdge).
std::vector<QTFaceCore*> realFacesOf(const QuasiTriangulationCore& qt)
{
    std::list<DFace*> all;
    qt.getFaces(all);
    return realOnes<QTFaceCore>(all, isRealFace);
}

std::vector<QTEdgeCore*> realEdgesOf(const QuasiTriangulationCore& qt)
{
    std::list<DEdge*> all;
    qt.getEdges(all);
    return realOnes<QTEdgeCore>(all, isRealEdge);
}

// Brute force answers at beta - margin, beta and beta + margin agree.
template <class Answer>
bool isStableAt(double beta, Answer answer)
{
    const int here = answer(beta);
    return answer(beta - TRANSITION_MARGIN) == here && answer(beta + TRANSITION_MARGIN) == here;
}

bool isBoundary(int state)
{
    return state == BETA_SINGULAR || state == BETA_REGULAR;
}

// ---- faces ----

// The samples of the face's Voronoi edge: conic points whose tangent sphere no other ball enters.
struct FaceEdgeSamples {
    std::vector<double> radii;
    int runs = 0;
};

FaceEdgeSamples sampleFaceEdge(const Sphere* triple[3], const std::vector<const Sphere*>& balls)
{
    FaceEdgeSamples out;
    EdgeFrame frame(*triple[0], *triple[1], *triple[2]);
    if (!frame.compute()) {
        return out;
    }
    const std::vector<EdgeSample> samples = sampleEdgeInOrder(frame, 300);
    const bool closed = frame.type == EdgeFrame::CIRCLE || frame.type == EdgeFrame::ELLIPSE;
    std::vector<bool> empty;
    for (const EdgeSample& s : samples) {
        bool free = true;
        for (const Sphere* b : balls) {
            if (b == triple[0] || b == triple[1] || b == triple[2]) {
                continue;
            }
            if (s.point.distance(b->centre) - b->radius < s.radius - 1e-7) {
                free = false;
                break;
            }
        }
        empty.push_back(free);
        if (free) {
            out.radii.push_back(s.radius);
        }
    }
    const int n = static_cast<int>(empty.size());
    for (int i = 0; i < n; ++i) {
        const bool previous = i > 0 ? empty[i - 1] : (closed ? empty[n - 1] : false);
        if (empty[i] && !previous) {
            ++out.runs;
        }
    }
    if (closed && out.runs == 0 && !out.radii.empty()) {
        out.runs = 1;  // the whole closed conic
    }
    return out;
}

int faceStateByBruteForce(const QTFaceCore& face, const FaceEdgeSamples& edge, double beta)
{
    const double minRadius = *std::min_element(edge.radii.begin(), edge.radii.end());
    const double maxRadius = *std::max_element(edge.radii.begin(), edge.radii.end());
    const bool anyCovered = minRadius <= beta;
    const QTCellCore* cells[2] = {face.getFirstCellCore(), face.getSecondCellCore()};
    if (cells[0] == nullptr && cells[1] == nullptr) {
        return maxRadius <= beta ? BETA_INTERIOR : anyCovered ? BETA_SINGULAR : BETA_EXTERIOR;
    }
    int realCells = 0;
    int coveredEnds = 0;
    for (const QTCellCore* c : cells) {
        if (isRealCell(c)) {
            ++realCells;
            coveredEnds += c->getTangentSphere().radius <= beta ? 1 : 0;
        }
    }
    if (realCells == 2 && coveredEnds == 2 && maxRadius <= beta) {
        return BETA_INTERIOR;
    }
    if (realCells - coveredEnds == 1 && coveredEnds == 1) {
        return BETA_REGULAR;
    }
    if (realCells == 1 && coveredEnds == 1) {
        return BETA_REGULAR;
    }
    if (coveredEnds == 2 || anyCovered) {
        return BETA_SINGULAR;
    }
    return BETA_EXTERIOR;
}

// ---- edges ----

// State of the edge between balls a and b from the circle where their grown spheres meet: boundary when
// some point of it lies outside every other grown ball; otherwise interior when its dual Voronoi face is
// bounded and covered (its cells are in the complex), else exterior. 0: undecided.
int edgeStateByBruteForce(QTEdgeCore& edge, const std::vector<const Sphere*>& balls, double beta)
{
    const Sphere& a = *ballOfVertex(edge.getStartVertexCore());
    const Sphere& b = *ballOfVertex(edge.getEndVertexCore());
    const Sphere ga(a.centre, a.radius + beta);
    const Sphere gb(b.centre, b.radius + beta);
    if (ga.radius <= 0.0 || gb.radius <= 0.0) {
        return 0;
    }
    const double d = a.centre.distance(b.centre);
    if (d >= ga.radius + gb.radius) {
        return BETA_EXTERIOR;
    }
    if (d <= std::fabs(ga.radius - gb.radius)) {
        return 0;
    }
    const zq_Point3D axis = (b.centre - a.centre).getUnitVector();
    const double along = (d * d + ga.radius * ga.radius - gb.radius * gb.radius) / (2.0 * d);
    const double circleRadius = std::sqrt(std::max(0.0, ga.radius * ga.radius - along * along));
    const zq_Point3D centre = a.centre + along * axis;
    zq_Point3D u = crossProduct(axis, zq_Point3D(1, 0, 0));
    if (u.magnitude() < 0.5) {
        u = crossProduct(axis, zq_Point3D(0, 1, 0));
    }
    u = u.getUnitVector();
    const zq_Point3D v = crossProduct(axis, u);
    const int samples = 720;
    bool anyOutside = false;
    bool allInside = true;
    for (int k = 0; k < samples && !anyOutside; ++k) {
        const double angle = 2.0 * PI * k / samples;
        const zq_Point3D p = centre + circleRadius * (std::cos(angle) * u + std::sin(angle) * v);
        double nearest = DBL_MAX;
        for (const Sphere* other : balls) {
            if (other == &a || other == &b) {
                continue;
            }
            nearest = std::min(nearest, p.distance(other->centre) - other->radius - beta);
        }
        anyOutside = nearest > SURFACE_MARGIN;
        allInside = allInside && nearest < -SURFACE_MARGIN;
    }
    if (anyOutside) {
        return BETA_SINGULAR;  // stands for either boundary state
    }
    if (!allInside) {
        return 0;
    }
    std::list<QTCellCore*> cells;
    edge.getIncidentCells(cells);
    if (cells.empty()) {
        return 0;
    }
    for (const QTCellCore* c : cells) {
        if (!isRealCell(c)) {
            return BETA_EXTERIOR;
        }
    }
    return cells.front()->getTangentSphere().radius <= beta ? BETA_INTERIOR : BETA_EXTERIOR;
}

// Another edge joins the same two vertices.
bool hasTwin(const QTEdgeCore& edge, const std::vector<QTEdgeCore*>& edges)
{
    for (const QTEdgeCore* other : edges) {
        if (other != &edge && other->hasEnd(edge.getStartVertex()) && other->hasEnd(edge.getEndVertex())) {
            return true;
        }
    }
    return false;
}

// ---- vertices ----

// Boundary (2) when some point of the grown sphere lies outside every other grown ball, interior (4) when
// every sampled point lies inside one, 0 when undecided.
// Besides an even spread of directions, the directions towards the vertex's Voronoi vertices (the
// tangent-sphere centres of its cells) are sampled: a Voronoi cell is star-shaped about its ball's centre,
// so a thin cell reaching beyond the grown sphere shows there even when the even spread misses it.
int vertexStateByBruteForce(const Sphere& ball, const std::vector<zq_Point3D>& towards,
                            const std::vector<const Sphere*>& balls, double beta)
{
    const double grown = ball.radius + beta;
    if (grown <= 0.0) {
        return 0;
    }
    std::vector<const Sphere*> near;
    for (const Sphere* other : balls) {
        if (other != &ball && ball.centre.distance(other->centre) < grown + other->radius + beta) {
            near.push_back(other);
        }
    }
    const int samples = 1500;
    const double golden = PI * (3.0 - std::sqrt(5.0));
    std::vector<zq_Point3D> directions;
    for (int k = 0; k < samples; ++k) {
        const double z = 1.0 - 2.0 * (k + 0.5) / samples;
        const double r = std::sqrt(1.0 - z * z);
        directions.push_back(zq_Point3D(r * std::cos(golden * k), r * std::sin(golden * k), z));
    }
    for (const zq_Point3D& target : towards) {
        if (target.distance(ball.centre) > 0.0) {
            directions.push_back((target - ball.centre).getUnitVector());
        }
    }
    bool allInside = true;
    for (const zq_Point3D& dir : directions) {
        const zq_Point3D p = ball.centre + grown * dir;
        double nearest = DBL_MAX;
        for (const Sphere* other : near) {
            nearest = std::min(nearest, p.distance(other->centre) - other->radius - beta);
        }
        if (nearest > SURFACE_MARGIN) {
            return BETA_SINGULAR;
        }
        allInside = allInside && nearest < -SURFACE_MARGIN;
    }
    return allInside ? BETA_INTERIOR : 0;
}

class BetaSpanBruteForce : public ::testing::TestWithParam<unsigned> {
protected:
    // 40 balls of the seed in a box of 10.
    std::vector<Sphere> seededBalls() const { return randomBalls(GetParam(), 40, 10.0, 0.8, 2.0); }
};

}  // namespace

TEST_P(BetaSpanBruteForce, FacesAgreeWithTheirSampledVoronoiEdges)
{
    TracedComplex complex(seededBalls());
    BUILD_OR_FAIL(complex);
    int compared = 0;
    for (QTFaceCore* face : realFacesOf(complex.qt)) {
        std::list<QTVertexCore*> vertices;
        face->getVertices(vertices);
        const Sphere* triple[3];
        int i = 0;
        for (const QTVertexCore* v : vertices) {
            triple[i++] = ballOfVertex(v);
        }
        if (!isRealCell(face->getFirstCellCore()) && !isRealCell(face->getSecondCellCore()) && face->hasCells()) {
            continue;
        }
        const FaceEdgeSamples edge = sampleFaceEdge(triple, complex.balls);
        if (edge.runs != 1) {
            continue;  // no sampled conic, or more than one Voronoi edge of these three balls
        }
        for (double beta : BETAS) {
            auto answer = [&](double b) { return faceStateByBruteForce(*face, edge, b); };
            if (!isStableAt(beta, answer)) {
                continue;
            }
            ++compared;
            EXPECT_EQ(face->getBetaSpan().stateAt(beta), answer(beta))
                << "face " << face->getId() << " beta " << beta << " hull " << face->isOnHull();
        }
    }
    EXPECT_GT(compared, 100);
}

TEST_P(BetaSpanBruteForce, EdgesAgreeWithTheCircleOfTheirGrownBalls)
{
    TracedComplex complex(seededBalls());
    BUILD_OR_FAIL(complex);
    const std::vector<QTEdgeCore*> edges = realEdgesOf(complex.qt);
    int compared = 0;
    for (QTEdgeCore* edge : edges) {
        if (hasTwin(*edge, edges)) {
            continue;  // the circle of the two grown balls is shared by both Voronoi faces between them
        }
        for (double beta : BETAS) {
            auto answer = [&](double b) { return edgeStateByBruteForce(*edge, complex.balls, b); };
            const int expected = answer(beta);
            if (expected == 0 || !isStableAt(beta, answer)) {
                continue;
            }
            ++compared;
            const int state = edge->getBetaSpan().stateAt(beta);
            if (expected == BETA_SINGULAR) {
                EXPECT_TRUE(isBoundary(state)) << "edge " << edge->getId() << " beta " << beta << " state " << state;
            } else {
                EXPECT_EQ(state, expected) << "edge " << edge->getId() << " beta " << beta;
            }
        }
    }
    EXPECT_GT(compared, 100);
}

TEST_P(BetaSpanBruteForce, EdgeIsAttachedExactlyWhenAnotherBallOverlapsItsMinimumSphere)
{
    TracedComplex complex(seededBalls());
    BUILD_OR_FAIL(complex);
    int compared = 0;
    for (QTEdgeCore* edge : realEdgesOf(complex.qt)) {
        if (edge->isGateEdge()) {
            continue;
        }
        const Sphere* a = ballOfVertex(edge->getStartVertexCore());
        const Sphere* b = ballOfVertex(edge->getEndVertexCore());
        const Sphere s = computeMinimumSphereOfTwoBalls(*a, *b);
        double deepest = DBL_MAX;
        for (const Sphere* other : complex.balls) {
            if (other != a && other != b) {
                deepest = std::min(deepest, s.centre.distance(other->centre) - other->radius - s.radius);
            }
        }
        if (std::fabs(deepest) < 1e-3) {
            continue;
        }
        const BetaSpan& span = edge->getBetaSpan();
        const bool attachedBySpan = !(span.states.size() >= 3 && span.states[1] == BETA_SINGULAR &&
                                      span.bounds[1] == s.radius);
        EXPECT_EQ(attachedBySpan, deepest < 0.0) << "edge " << edge->getId();
        ++compared;
    }
    EXPECT_GT(compared, 50);
}

TEST_P(BetaSpanBruteForce, VerticesAreInteriorExactlyWhenTheirGrownSphereIsCovered)
{
    TracedComplex complex(seededBalls());
    BUILD_OR_FAIL(complex);
    int compared = 0;
    for (QTVertexCore* vertex : complex.qt.getBetaSortedVertices()) {
        const Sphere& ball = *ballOfVertex(vertex);
        std::list<QTCellCore*> cells;
        vertex->getIncidentCells(cells);
        std::vector<zq_Point3D> towards;
        for (const QTCellCore* c : cells) {
            towards.push_back(c->getTangentSphere().centre);
        }
        for (double beta : BETAS) {
            auto answer = [&](double b) { return vertexStateByBruteForce(ball, towards, complex.balls, b); };
            const int expected = answer(beta);
            if (expected == 0 || !isStableAt(beta, answer)) {
                continue;
            }
            ++compared;
            const int state = vertex->getBetaSpan().stateAt(beta);
            if (expected == BETA_INTERIOR) {
                EXPECT_EQ(state, BETA_INTERIOR) << "vertex " << vertex->getId() << " beta " << beta;
            } else {
                EXPECT_TRUE(isBoundary(state)) << "vertex " << vertex->getId() << " beta " << beta << " state " << state;
            }
        }
    }
    EXPECT_GT(compared, 100);
}

TEST_P(BetaSpanBruteForce, BoundaryAndBuriedCountsCoverEveryBallAndBuriedNeverFalls)
{
    std::vector<Sphere> input = randomBalls(GetParam(), 60, 12.0, 0.8, 2.0);
    input.push_back(Sphere(input[0].centre, 0.5 * input[0].radius));  // a ball inside another
    TracedComplex complex(input);
    BUILD_OR_FAIL(complex);
    ASSERT_EQ(complex.balls.size(), input.size());
    int previousBuried = -1;
    for (int step = -10; step <= 40; ++step) {
        const double beta = 0.1 * step;
        BetaComplexView view(&complex.qt, beta);
        std::list<QTVertexCore*> boundary;
        std::list<QTVertexCore*> buried;
        const int nBoundary = view.collectBoundaryVertices(boundary);
        const int nBuried = view.collectInteriorVertices(buried);
        EXPECT_EQ(nBoundary + nBuried, static_cast<int>(input.size())) << beta;
        EXPECT_GE(nBuried, previousBuried) << beta;
        EXPECT_GE(nBuried, 1) << "the ball inside another is buried at " << beta;
        previousBuried = nBuried;
    }
}

TEST(BetaSpanOfGateFixture, AtomCountsAndGrownSpheresAroundAGateEdge)
{
    // Balls of radius 5 with a gap of 1 filled by a ball of radius 0.5: the face between the large balls is
    // an annulus and their edge a gate edge with a ring in a small world.
    const std::vector<Sphere> input = {Sphere(-5.5, 0, 0, 5), Sphere(5.5, 0, 0, 5), Sphere(0, 0, 0, 0.5),
                                       Sphere(0, 18, 1, 2),  Sphere(1, -17, 0, 1.5), Sphere(0, 2, 19, 2.5),
                                       Sphere(-1, 1, -18, 1)};
    TracedComplex complex(input);
    BUILD_OR_FAIL(complex);
    std::list<QTEdgeCore*> gates;
    complex.qt.getGateEdges(gates);
    ASSERT_FALSE(gates.empty());
    for (const QTEdgeCore* gate : gates) {
        EXPECT_FALSE(gate->getBetaSpan().isEmpty());
    }
    int previousBuried = -1;
    for (int step = 0; step <= 60; ++step) {
        const double beta = 0.25 * step;
        BetaComplexView view(&complex.qt, beta);
        std::list<QTVertexCore*> boundary;
        std::list<QTVertexCore*> buried;
        EXPECT_EQ(view.collectBoundaryVertices(boundary) + view.collectInteriorVertices(buried),
                  static_cast<int>(input.size()));
        EXPECT_GE(static_cast<int>(buried.size()), previousBuried);
        previousBuried = static_cast<int>(buried.size());
        for (const QTVertexCore* v : boundary) {
            const Sphere& ball = *ballOfVertex(v);
            std::vector<zq_Point3D> none;
            EXPECT_NE(vertexStateByBruteForce(ball, none, complex.balls, beta), BETA_INTERIOR) << beta;
        }
    }
    // The small ball is covered once the grown large balls close over it.
    const QTVertexCore* small = nullptr;
    for (const QTVertexCore* v : complex.qt.getBetaSortedVertices()) {
        if (ballOfVertex(v)->radius == 0.5) {
            small = v;
        }
    }
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->getBetaSpan().stateAt(-0.1), BETA_SINGULAR);
    EXPECT_TRUE(isBoundary(small->getBetaSpan().stateAt(0.0)));
    EXPECT_EQ(small->getBetaSpan().stateAt(10.0), BETA_INTERIOR);
}

INSTANTIATE_TEST_SUITE_P(RandomSets, BetaSpanBruteForce, ::testing::Values(11u, 23u, 37u));
