// Beta-spans with known answers: the four balls on a regular tetrahedron (one finite cell, everything
// on the hull), a ball hidden inside another, triangles without cells, and the span helpers.
#include "quasitriangulation/betacomplex/BetaSpanComputation.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <list>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/TangentSpheresInCenterPlane.h"
#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"
#include "support/VoronoiFixtures.h"
#include "voronoi/cores/BallGeneratorCore.h"

using namespace Q::CoreTier;

namespace {

const double TOLERANCE = 1e-9;
// Stands for the open ends of a span. A span of n states has n + 1 bounds, the first -M and the
// last M, and state i holds from bound i up to but not including bound i + 1.
const double M = DBL_MAX;

// The open ends have to match exactly and the computed bounds within TOLERANCE. The size check has
// to come before the loop, which indexes span.bounds by the expected count; a failed ASSERT leaves
// only this helper, so the calling test runs on.
void expectSpan(const BetaSpan& span, const std::vector<int>& states, const std::vector<double>& bounds,
                const char* what)
{
    ASSERT_EQ(span.states, states) << what;
    ASSERT_EQ(span.bounds.size(), bounds.size()) << what;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        if (std::fabs(bounds[i]) == M) {
            EXPECT_EQ(span.bounds[i], bounds[i]) << what << " bound " << i;
        } else {
            EXPECT_NEAR(span.bounds[i], bounds[i], TOLERANCE) << what << " bound " << i;
        }
    }
}

// Base is deduced from the list and Core is named by the caller, which also fixes which isReal
// overload or function fits. The order of the list is kept.
template <class Core, class Base>
std::vector<Core*> realOnes(const std::list<Base*>& all, bool (*isReal)(const Core*))
{
    std::vector<Core*> out;
    for (Base* b : all) {
        Core* c = dynamic_cast<Core*>(b);
        // The null test comes first so that isReal is never called for an element that is not a
        // Core.
        if (c != nullptr && isReal(c)) {
            out.push_back(c);
        }
    }
    return out;
}

// The three balls of the tetrahedron fixture: radius 0.5 at alternate corners of the cube [-1, 1]^3.
const double CELL_RADIUS = std::sqrt(3.0) - 0.5;
// The centres are 2 * sqrt(2) apart, and an equilateral triangle's circumradius is its side over
// sqrt(3): 1.633 - 0.5 gives about 1.133. This lies below CELL_RADIUS, about 1.232, so a face
// enters before the cell does.
const double FACE_RADIUS = 2.0 * std::sqrt(2.0) / std::sqrt(3.0) - 0.5;
// Half the distance between two centres less the ball radius, 1.414 - 0.5, about 0.914: the beta
// at which two grown balls first touch. It is the smallest of the three thresholds.
const double HALF_GAP = std::sqrt(2.0) - 0.5;

// A triangle on three balls, without cells, with its edges running around it.
struct LooseTriangle {
    // The vertices, edges and face are all made through this core, so use the face pointer only
    // while the LooseTriangle exists.
    QuasiTriangulationCore core;
    QTFaceCore* face = nullptr;

    // Builds from the bottom up, as each edge needs its two vertices and the face its three edges.
    // No cell is ever set on the face, which is what sends computeFaceBetaSpan to the tangent
    // spheres in the centres' plane.
    explicit LooseTriangle(const Sphere balls[3])
    {
        QTVertexCore* v[3];
        for (int i = 0; i < 3; ++i) {
            BallGeneratorCore* g = dynamic_cast<BallGeneratorCore*>(core.createGenerator());
            g->setBall(balls[i]);
            QTVertexCore proto(i);
            proto.setGenerator(g);
            v[i] = core.createVertex(proto);
        }
        QTFaceCore proto(0);
        for (int i = 0; i < 3; ++i) {
            QTEdgeCore edge(i);
            edge.setStartVertex(v[i]);
            // The modulo closes the ring: the edges run 0 to 1, 1 to 2 and 2 to 0.
            edge.setEndVertex(v[(i + 1) % 3]);
            proto.setEdge(i, core.createEdge(edge));
        }
        face = core.createFace(proto);
    }
};

}  // namespace

TEST(BetaSpanComputation, TetrahedronOfFourBalls)
{
    BallSetVoronoiDiagramCore vd;
    VoronoiFixtures::buildFiveCellDiagram(vd);
    QuasiTriangulationCore qt;
    // The spans are read below without a separate call to computeBetaSpans, so the conversion has
    // to leave them computed.
    qt.convertFromVoronoiDiagram(vd);

    std::list<DCell*> cells;
    qt.getCells(cells);
    const std::vector<QTCellCore*> realCells = realOnes<QTCellCore>(cells, isRealCell);
    ASSERT_EQ(realCells.size(), 1u);
    // The numbers in the expected lists are the state constants: 1 exterior, 2 singular, 3
    // regular, 4 interior.
    expectSpan(realCells[0]->getBetaSpan(), {1, 4}, {-M, CELL_RADIUS, M}, "finite cell");
    for (DCell* c : cells) {
        if (!isRealCell(dynamic_cast<QTCellCore*>(c))) {
            // A cell that is not real has no finite tangent sphere to enter at, so its span stays
            // empty.
            EXPECT_TRUE(dynamic_cast<QTCellCore*>(c)->getBetaSpan().isEmpty());
        }
    }

    std::list<DFace*> faces;
    qt.getFaces(faces);
    const std::vector<QTFaceCore*> realFaces = realOnes<QTFaceCore>(faces, isRealFace);
    ASSERT_EQ(realFaces.size(), 4u);
    for (const QTFaceCore* f : realFaces) {
        EXPECT_TRUE(f->isOnHull());
        // The face is singular from about 1.133, turns regular when its one real cell enters at
        // about 1.232, and never becomes interior because its other side lies outside the hull.
        expectSpan(f->getBetaSpan(), {1, 2, 3}, {-M, FACE_RADIUS, CELL_RADIUS, M}, "hull face, not attached");
    }

    std::list<DEdge*> edges;
    qt.getEdges(edges);
    const std::vector<QTEdgeCore*> realEdges = realOnes<QTEdgeCore>(edges, isRealEdge);
    ASSERT_EQ(realEdges.size(), 6u);
    for (const QTEdgeCore* e : realEdges) {
        // An edge enters when its two balls touch and turns regular when the first faces on it
        // enter. Being on the hull, it has no interior state either.
        expectSpan(e->getBetaSpan(), {1, 2, 3}, {-M, HALF_GAP, FACE_RADIUS, M}, "hull edge, not attached");
    }

    std::list<DVertex*> vertices;
    qt.getVertices(vertices);
    const std::vector<QTVertexCore*> realVertices = realOnes<QTVertexCore>(vertices, isRealVertex);
    ASSERT_EQ(realVertices.size(), 4u);
    for (const QTVertexCore* v : realVertices) {
        // A vertex has no exterior state: it is singular from the start and turns regular once an
        // edge on it enters.
        expectSpan(v->getBetaSpan(), {2, 3}, {-M, HALF_GAP, M}, "hull vertex");
    }

    // The complex, stage by stage.
    struct Stage {
        // The stages step 1e-9 past or short of a threshold, so each beta falls inside an interval
        // and not on its bound.
        double beta;
        // The face, edge and vertex counts take in singular and regular simplexes alike. That is
        // why the four faces are still counted after the cell enters and turns them from singular
        // to regular.
        int cells, faces, edges, boundaryVertices, interiorVertices;
    } stages[] = {
        {0.0, 0, 0, 0, 4, 0},
        {HALF_GAP + 1e-9, 0, 0, 6, 4, 0},
        {FACE_RADIUS + 1e-9, 0, 4, 6, 4, 0},
        {CELL_RADIUS - 1e-9, 0, 4, 6, 4, 0},
        {CELL_RADIUS + 1e-9, 1, 4, 6, 4, 0},
        {1e9, 1, 4, 6, 4, 0},
    };
    for (const Stage& s : stages) {
        BetaComplexView view(&qt, s.beta);
        std::list<QTCellCore*> inCells;
        std::list<QTFaceCore*> inFaces;
        std::list<QTEdgeCore*> inEdges;
        std::list<QTVertexCore*> boundary;
        std::list<QTVertexCore*> interior;
        EXPECT_EQ(view.collectCells(inCells), s.cells) << s.beta;
        EXPECT_EQ(view.collectBoundaryFaces(inFaces), s.faces) << s.beta;
        EXPECT_EQ(view.collectBoundaryEdges(inEdges), s.edges) << s.beta;
        EXPECT_EQ(view.collectBoundaryVertices(boundary), s.boundaryVertices) << s.beta;
        EXPECT_EQ(view.collectInteriorVertices(interior), s.interiorVertices) << s.beta;
    }
    // Below its tangent radius the cell's faces are singular, above it regular.
    BetaComplexView singular(&qt, 0.5 * (FACE_RADIUS + CELL_RADIUS));
    for (const QTFaceCore* f : realFaces) {
        EXPECT_EQ(f->getBetaSpan().stateAt(singular.beta), BETA_SINGULAR);
        // A bound belongs to the interval that starts there, so the face is already regular at
        // CELL_RADIUS itself.
        EXPECT_EQ(f->getBetaSpan().stateAt(CELL_RADIUS), BETA_REGULAR);
    }
}

// All balls grow by the same beta, so containment does not depend on beta. Here the centres are
// 0.173 apart, and 0.173 + 0.2 is less than 0.5.
TEST(BetaSpanComputation, BallInsideAnotherBallIsBuriedAtEveryBeta)
{
    BallSetVoronoiDiagramCore vd;
    VoronoiFixtures::buildFiveCellDiagram(vd);
    int id = 0;
    VCellCore* hiddenCell = vd.createCell(id);
    BallGeneratorCore* hidden = dynamic_cast<BallGeneratorCore*>(vd.createGenerator());
    hidden->setBall(Sphere(0.9, 0.9, 0.9, 0.2));  // inside the ball at (1, 1, 1) of radius 0.5
    // Cell and generator are linked in both directions. The cell gets no faces, as a hidden ball
    // has no Voronoi region.
    hidden->setCell(hiddenCell);
    hiddenCell->setGenerator(hidden);

    QuasiTriangulationCore qt;
    qt.convertFromVoronoiDiagram(vd);
    const QTVertexCore* buried = nullptr;
    for (QTVertexCore* v : qt.getBetaSortedVertices()) {
        // The radius identifies the ball, since the four balls of the fixture have radius 0.5.
        if (ballOfVertex(v)->radius == 0.2) {
            buried = v;
        }
    }
    ASSERT_NE(buried, nullptr);
    // The four fixture balls plus the hidden one: a ball without a region still has to get a
    // vertex, or it would drop out of the counts below.
    ASSERT_EQ(qt.getBetaSortedVertices().size(), 5u);
    for (double beta : {-10.0, 0.0, 0.5, HALF_GAP, 1.0, CELL_RADIUS, 100.0}) {
        EXPECT_EQ(buried->getBetaSpan().stateAt(beta), BETA_INTERIOR) << beta;
        BetaComplexView view(&qt, beta);
        std::list<QTVertexCore*> boundary;
        std::list<QTVertexCore*> interior;
        const int nBoundary = view.collectBoundaryVertices(boundary);
        const int nInterior = view.collectInteriorVertices(interior);
        // Each ball is counted once, as boundary or as interior, even at beta -10 where every
        // grown radius is negative.
        EXPECT_EQ(nBoundary + nInterior, 5) << beta;
        for (const QTVertexCore* v : boundary) {
            EXPECT_NE(v, buried) << beta;
        }
    }
}

TEST(BetaSpanComputation, TriangleWithoutCellsUsesTheRadiiItHas)
{
    // Two tangent spheres: exterior below the smaller, singular up to the larger, interior above.
    const Sphere twoSpheres[3] = {Sphere(0, 0, 0, 1.0), Sphere(2, 0, 0, 1.0), Sphere(1, 0.2, 0, 0.3)};
    Sphere tangent[2];
    // The centres of both spheres lie on x = 1, at y = -0.106 and y = 0.75, with radii of about
    // 0.0056 and 0.25. The expected span takes tangent[0] as the smaller one.
    ASSERT_EQ(computeTangentSpheresInCenterPlane(twoSpheres[0], twoSpheres[1], twoSpheres[2], tangent), 2);
    LooseTriangle closedEdge(twoSpheres);
    computeFaceBetaSpan(*closedEdge.face, VertexEdgeMap());
    expectSpan(closedEdge.face->getBetaSpan(), {1, 2, 4}, {-M, tangent[0].radius, tangent[1].radius, M},
               "two spheres");

    // One tangent sphere: its radius is both ends, never 0.
    const Sphere oneSphere[3] = {Sphere(0, 0, 0, 1.0), Sphere(4, 0, 0, 1.0), Sphere(0, 4, 0, 1.0)};
    ASSERT_EQ(computeTangentSpheresInCenterPlane(oneSphere[0], oneSphere[1], oneSphere[2], tangent), 1);
    LooseTriangle oneEnd(oneSphere);
    computeFaceBetaSpan(*oneEnd.face, VertexEdgeMap());
    // With equal radii the only centre is the circumcentre (2, 2), at distance 2 * sqrt(2) from
    // each ball's centre, so r is about 1.828.
    const double r = 2.0 * std::sqrt(2.0) - 1.0;
    // The singular interval [r, r) holds no beta, so the state goes straight from exterior to
    // interior at r.
    expectSpan(oneEnd.face->getBetaSpan(), {1, 2, 4}, {-M, r, r, M}, "one sphere");
    EXPECT_EQ(oneEnd.face->getBetaSpan().stateAt(0.5 * r), BETA_EXTERIOR);
    EXPECT_EQ(oneEnd.face->getBetaSpan().stateAt(r), BETA_INTERIOR);

    // No tangent sphere in the centres' plane: empty span.
    const Sphere none[3] = {Sphere(0, 0, 0, 1.0), Sphere(1, 0, 0, 1.0), Sphere(2, 0, 0, 1.0)};
    // Equal balls with centres in a line: touching the first two needs x = 0.5 and touching the
    // last two x = 1.5, so no sphere touches all three.
    LooseTriangle degenerate(none);
    computeFaceBetaSpan(*degenerate.face, VertexEdgeMap());
    EXPECT_TRUE(degenerate.face->getBetaSpan().isEmpty());
}

TEST(BetaSpanComputation, NonFiniteBoundLeavesTheSpanEmpty)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(makeBetaSpan({1, 4}, {-M, nan, M}).isEmpty());
    EXPECT_TRUE(makeBetaSpan({1, 4}, {-M, inf, M}).isEmpty());
    EXPECT_TRUE(makeBetaSpan({1, 4}, {-inf, 1.0, M}).isEmpty());
    // Two states need three bounds.
    EXPECT_TRUE(makeBetaSpan({1, 4}, {-M, M}).isEmpty()) << "one bound too few";
    EXPECT_FALSE(makeBetaSpan({1, 4}, {-M, M, M}).isEmpty()) << "+-DBL_MAX are finite bounds";

    // A cell whose tangent sphere is not finite stays exterior at every beta.
    QTCellCore cell(0);
    cell.setTangentSphere(Sphere(0, 0, 0, nan));
    computeCellBetaSpan(cell);
    EXPECT_TRUE(cell.getBetaSpan().isEmpty());
    // The same cell is used again, so the computation must replace the empty span left by the NaN
    // radius.
    cell.setTangentSphere(Sphere(0, 0, 0, 2.5));
    computeCellBetaSpan(cell);
    EXPECT_EQ(cell.getBetaSpan().stateAt(2.4999), BETA_EXTERIOR);
    EXPECT_EQ(cell.getBetaSpan().stateAt(2.5), BETA_INTERIOR);
}

// The entry is where the first boundary interval holding a beta starts, and the exit is where the
// last one ends. Singular and regular both count as boundary, in either order.
TEST(BetaSpanComputation, EntryAndExitPassOverIntervalsThatHoldNoBeta)
{
    struct Case {
        std::vector<int> states;
        std::vector<double> bounds;
        double entry;
        double exit;
    } cases[] = {
        {{1, 2, 3, 4}, {-M, 1.0, 2.0, 3.0, M}, 1.0, 3.0},
        {{1, 3, 2, 4}, {-M, 2.0, 3.0, 5.0, M}, 2.0, 5.0},
        {{1, 3}, {-M, 2.0, M}, 2.0, M},
        // g below; the regular interval [M, -M) holds nothing, so the edge stays singular for good.
        {{1, 2, 3, 4}, {-M, -0.25, M, -M, M}, -0.25, M},
        // The singular interval [5, 3) is empty; the regular one starts where the exterior one ends.
        {{1, 2, 3, 4}, {-M, 5.0, 3.0, 7.0, M}, 5.0, 7.0},
        {{1, 4}, {-M, 1.0, M}, M, -M},
        {{}, {}, M, -M},
    };
    for (const Case& c : cases) {
        BetaSpan span;
        // The fields are set directly and not through makeBetaSpan, so the fold sees the
        // out-of-order bounds just as listed.
        span.states = c.states;
        span.bounds = c.bounds;
        // An inverted range, which means no boundary interval at all. The last two cases, with no
        // singular or regular state, expect this pair back.
        double entry = M;
        double exit = -M;
        foldBoundaryEntryExit(span, entry, exit);
        // In the case with bounds 5, 3, 7 the regular interval is listed as [3, 7), but the
        // exterior state holds up to 5, so the entry is 5 and not 3.
        EXPECT_EQ(entry, c.entry);
        EXPECT_EQ(exit, c.exit);
    }
}

TEST(BetaSpanComputation, MinimumSphereOfTwoBalls)
{
    const Sphere apart = computeMinimumSphereOfTwoBalls(Sphere(0, 0, 0, 1.0), Sphere(5, 0, 0, 2.0));
    // The gap is 5 - 1 - 2 = 2, so the radius is 1 and the centre lies 1 + 1 = 2 along the line
    // from the first ball.
    EXPECT_NEAR(apart.radius, 1.0, TOLERANCE);
    EXPECT_NEAR(apart.centre.x, 2.0, TOLERANCE);
    const Sphere overlapping = computeMinimumSphereOfTwoBalls(Sphere(0, 0, 0, 1.0), Sphere(0, 1.5, 0, 1.0));
    // Overlapping balls give a negative radius, (1.5 - 1 - 1) / 2 = -0.25, and the centre moves
    // back to 1 - 0.25 = 0.75.
    EXPECT_NEAR(overlapping.radius, -0.25, TOLERANCE);
    EXPECT_NEAR(overlapping.centre.y, 0.75, TOLERANCE);
    // Concentric balls define no direction between the centres. The test asks only for finite
    // values and fixes no particular result.
    const Sphere concentric = computeMinimumSphereOfTwoBalls(Sphere(1, 2, 3, 1.0), Sphere(1, 2, 3, 0.5));
    EXPECT_TRUE(std::isfinite(concentric.centre.x) && std::isfinite(concentric.radius));
}
