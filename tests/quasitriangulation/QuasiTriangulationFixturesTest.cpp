// The quasi-triangulation built from hand-made Voronoi diagrams with known duals: the five-cell diagram
// (one finite cell, four virtual ones), a lens (one isolated triangle) and an annulus (a gate edge whose
// further ring is an isolated triangle).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <set>

#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "support/QuasiTriangulationChecks.h"
#include "support/VoronoiFixtures.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/PPartialEdge.h"
#include "voronoi/topology/VFaceCore.h"

using namespace Q::CoreTier;
using namespace VoronoiFixtures;
using QuasiTriangulationChecks::ballIdsOf;

namespace {

void buildDual(const BallSetVoronoiDiagramCore& vd, QuasiTriangulationCore& qt)
{
    // The build comes first because hull marking and world numbering work on the entities it
    // creates. Tests that read isOnHull or getWorldNumber depend on all three calls.
    qt.buildFromVoronoiDiagram(vd);
    qt.markHull();
    qt.numberWorlds();
}

// The five-cell diagram and its quasi-triangulation.
struct FiveCellDual {
    // The order of these members matters. vd must exist before the initialiser of d fills it, and
    // qt is built last from both. On destruction qt goes first, while the diagram it is linked to
    // is still there.
    BallSetVoronoiDiagramCore vd;
    FiveCellDiagram d;
    QuasiTriangulationCore qt;

    FiveCellDual() : d(buildFiveCellDiagram(vd)) { buildDual(vd, qt); }
    // The cell dual to the finite vertex.
    QTCellCore* finiteCell() const
    {
        // The finite Voronoi vertex gets its dual only when buildDual runs, so this is meant for a
        // fully constructed object.
        return dynamic_cast<QTCellCore*>(d.vertex[FiveCellDiagram::FINITE_VERTEX]->getDual());
    }
};

// Checks the dual of the lens: three vertices (the balls 100 and 101 and the virtual one), three edges and
// one triangle, dual to the closed edge, in the big world and the start face of every edge, in a sound
// structure. Returns the triangle, null when the closed edge has none.
QTFaceCore* checkLensDual(QuasiTriangulationCore& qt, const LensDiagram& d)
{
    const TriangulationEntityStore& store = qt.getEntityStore();
    EXPECT_EQ(store.getVertices().size(), 3u);
    EXPECT_EQ(store.getEdges().size(), 3u);
    EXPECT_EQ(store.getFaces().size(), 1u);
    QTFaceCore* triangle = dynamic_cast<QTFaceCore*>(d.circle->getDual());
    // ASSERT macros can only be used in functions that return void, so the failure is recorded by
    // hand and null is returned. Callers must test the result before they use the triangle.
    if (triangle == nullptr) {
        ADD_FAILURE() << "the closed edge has no dual triangle";
        return nullptr;
    }
    // The virtual vertex has no ball and appears in the list as -1.
    EXPECT_EQ(ballIdsOf(triangle), (std::vector<int>{-1, 100, 101}));
    EXPECT_EQ(triangle->getWorldNumber(), 0);
    for (DEdge* edge : store.getEdges()) {
        EXPECT_EQ(edge->getStartFace(), triangle);
    }
    const std::vector<std::string> faults = QuasiTriangulationChecks::findStructureFaults(qt);
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    return triangle;
}

// Copies the entries of a list into a vector so that they can be indexed, rotated and compared.
// For lists of pointers the entities themselves are shared, not copied.
template <class Entries>
std::vector<typename Entries::value_type> asVector(const Entries& list)
{
    return std::vector<typename Entries::value_type>(list.begin(), list.end());
}

}  // namespace

TEST(QuasiTriangulationFromFixtures, FiveCellDiagramGivesOneFiniteCellAndFourVirtualOnes)
{
    FiveCellDual dual;
    const TriangulationEntityStore& store = dual.qt.getEntityStore();
    // Each of the five vertices is joined to all the others, so the counts are binomials: 10
    // pairs, 10 triples and 5 quadruples. The alternating sum 5 - 10 + 10 - 5 gives the Euler
    // characteristic 0 expected below.
    EXPECT_EQ(store.getVertices().size(), 5u);
    EXPECT_EQ(store.getEdges().size(), 10u);
    EXPECT_EQ(store.getFaces().size(), 10u);
    EXPECT_EQ(store.getCells().size(), 5u);
    EXPECT_EQ(QuasiTriangulationChecks::eulerCharacteristic(dual.qt), 0);
    const std::vector<std::string> faults = QuasiTriangulationChecks::findStructureFaults(dual.qt);
    EXPECT_TRUE(faults.empty()) << faults.front();

    // Ids and dual links both ways.
    auto vdCells = asVector(dual.vd.getEntityStore().getCells());
    auto qtVertices = asVector(store.getVertices());
    // Pairs the two lists by position, so this also pins down that dual vertices are created in
    // the order of the Voronoi cells.
    for (std::size_t i = 0; i < vdCells.size(); ++i) {
        EXPECT_EQ(vdCells[i]->getDual(), qtVertices[i]);
        EXPECT_EQ(qtVertices[i]->getDual(), vdCells[i]);
        EXPECT_EQ(qtVertices[i]->getId(), vdCells[i]->getId());
    }
    for (const PEdge* e : dual.vd.getEntityStore().getEdges()) {
        // An ASSERT, because the next line follows the link.
        ASSERT_NE(e->getDual(), nullptr);
        EXPECT_EQ(e->getDual()->getDual(), e);
    }
    for (const PVertex* v : dual.vd.getEntityStore().getVertices()) {
        ASSERT_NE(v->getDual(), nullptr);
        EXPECT_EQ(v->getDual()->getDual(), v);
        EXPECT_EQ(dynamic_cast<QTCellCore*>(v->getDual())->getTangentSphere().centre,
                  dynamic_cast<const VVertexCore*>(v)->getTangentSphere().centre);
    }
    for (const PFace* f : dual.vd.getEntityStore().getFaces()) {
        ASSERT_NE(f->getDual(), nullptr);
        EXPECT_EQ(f->getDual()->getDual(), f);
    }

    // Generators: copies of their own, one virtual vertex.
    const QTVertexCore* virtualVertex = dual.qt.findVirtualVertex();
    ASSERT_NE(virtualVertex, nullptr);
    EXPECT_EQ(virtualVertex->getDual(), vdCells[FiveCellDiagram::INFINITY_CELL]);
    int withoutGenerator = 0;
    for (const DVertex* v : store.getVertices()) {
        const QTVertexCore* vertex = dynamic_cast<const QTVertexCore*>(v);
        if (vertex->getGenerator() == nullptr) {
            // Only the virtual vertex may lack a generator. Counting, instead of just skipping,
            // lets the check after the loop catch a real vertex that lost its own.
            ++withoutGenerator;
            continue;
        }
        const BallGeneratorCore* copy = dynamic_cast<const BallGeneratorCore*>(vertex->getGenerator());
        const BallGeneratorCore* source =
            dynamic_cast<const BallGeneratorCore*>(dynamic_cast<const VCellCore*>(vertex->getDual())->getGenerator());
        // The dual must own a separate generator object that carries the same ball id, user data
        // and centre, and whose back link points to the dual vertex.
        EXPECT_NE(copy, source);
        EXPECT_EQ(copy->getBallId(), source->getBallId());
        EXPECT_EQ(copy->getUserData(), source->getUserData());
        EXPECT_EQ(copy->getBall().centre, source->getBall().centre);
        EXPECT_EQ(copy->getQTVertex(), vertex);
    }
    EXPECT_EQ(withoutGenerator, 1);

    // Hull: every real vertex, the four faces of the finite cell and their six edges.
    const DCell* finite = nullptr;
    for (const DCell* cell : store.getCells()) {
        // The four virtual cells all contain the virtual vertex, so only the finite cell passes
        // this test.
        if (!cell->hasVertex(virtualVertex)) {
            finite = cell;
        }
    }
    ASSERT_NE(finite, nullptr);
    EXPECT_EQ(ballIdsOf(finite), (std::vector<int>{100, 101, 102, 103}));
    for (const DVertex* v : store.getVertices()) {
        EXPECT_EQ(dynamic_cast<const QTVertexCore*>(v)->isOnHull(), v != virtualVertex);
    }
    for (const DFace* f : store.getFaces()) {
        // Four of the ten faces belong to the finite cell; the other six contain the virtual
        // vertex and must not be marked as hull.
        const bool ofFinite = f == finite->getFace(0) || f == finite->getFace(1) || f == finite->getFace(2) ||
                              f == finite->getFace(3);
        EXPECT_EQ(dynamic_cast<const QTFaceCore*>(f)->isOnHull(), ofFinite);
        EXPECT_EQ(dynamic_cast<const QTFaceCore*>(f)->getWorldNumber(), 0);
    }
    for (const DEdge* e : store.getEdges()) {
        EXPECT_EQ(dynamic_cast<const QTEdgeCore*>(e)->isOnHull(), !e->hasEnd(virtualVertex));
    }
    // A gate edge has more than one ring of faces around it; here each edge has a single ring.
    EXPECT_EQ(QuasiTriangulationChecks::countGateEdges(dual.qt), 0);
}

TEST(QuasiTriangulationFromFixtures, CellQueriesOfTheFiniteCell)
{
    FiveCellDual dual;
    QTCellCore* cell = dual.finiteCell();
    std::list<QTEdgeCore*> edges;
    EXPECT_EQ(cell->getEdges(edges), 6);
    const QTVertexCore* virtualVertex = dual.qt.findVirtualVertex();
    for (int i = 0; i < DCell::SLOTS; ++i) {
        std::list<DEdge*> atVertex;
        // In a tetrahedron three edges and three faces meet at each vertex. The face missing from
        // the three is the one in the vertex's own slot, which shows that face i lies opposite
        // vertex i.
        EXPECT_EQ(cell->collectEdgesAtVertex(cell->getVertex(i), atVertex), 3);
        std::list<DFace*> facesAtVertex;
        EXPECT_EQ(cell->getFacesAtVertex(cell->getVertex(i), facesAtVertex), 3);
        EXPECT_EQ(std::count(facesAtVertex.begin(), facesAtVertex.end(), cell->getFace(i)), 0);
    }
    std::list<DEdge*> none;
    // The cast is there only because the query takes a non-const pointer. A vertex outside the
    // cell gives a count of 0, not an error.
    EXPECT_EQ(cell->collectEdgesAtVertex(const_cast<QTVertexCore*>(virtualVertex), none), 0);
    for (QTEdgeCore* edge : edges) {
        std::list<DFace*> atEdge;
        // The order of the two faces carries meaning, so the checks below treat front and back
        // differently. Swapping them would reverse the walk around the edge.
        ASSERT_EQ(cell->getFacesAtEdge(edge, atEdge), 2);
        // The walk enters through the first and leaves through the second.
        DFace* first = atEdge.front();
        EXPECT_EQ(first->getCellEnteredAroundEdge(edge), cell);
        EXPECT_EQ(first->getNextFaceAroundEdge(edge, cell), atEdge.back());
        // The lookup must not depend on the direction in which the edge is stored, so both orders
        // of its ends are tried.
        EXPECT_EQ(cell->findEdge(edge->getStartVertex(), edge->getEndVertex()), edge);
        EXPECT_EQ(cell->findEdge(edge->getEndVertex(), edge->getStartVertex()), edge);
    }
    // Edges at the virtual vertex are not in the finite cell.
    for (DEdge* edge : dual.qt.getEntityStore().getEdges()) {
        if (edge->hasEnd(virtualVertex)) {
            DFace* a = nullptr;
            DFace* b = nullptr;
            EXPECT_EQ(cell->orderFacesAtEdge(edge, a, b), 0);
            EXPECT_FALSE(cell->containsEdge(edge));
            EXPECT_EQ(cell->findEdge(edge->getStartVertex(), edge->getEndVertex()), nullptr);
        }
    }
}

TEST(QuasiTriangulationFromFixtures, RingsAroundEdgesAreConsistentFromAnyFace)
{
    FiveCellDual dual;
    for (DEdge* edge : dual.qt.getEntityStore().getEdges()) {
        std::list<DFace*> faces;
        std::list<DCell*> cells;
        // An edge uses two of the five vertices. Each of the remaining three completes a face with
        // it, and each pair of those three completes a cell, so both counts are 3.
        EXPECT_EQ(edge->getIncidentFaces(faces), 3);
        EXPECT_EQ(edge->getIncidentCells(cells), 3);
        const std::vector<DFace*> ring = asVector(faces);
        for (std::size_t shift = 0; shift < ring.size(); ++shift) {
            std::list<DFace*> again;
            edge->getFacesOfRing(ring[shift], again);
            std::vector<DFace*> rotated = ring;
            // Starting from another face must give the same cyclic order, only shifted: for a ring
            // f0, f1, f2 and shift 1 the expected list is f1, f2, f0. A walk that ran the other
            // way would fail here.
            std::rotate(rotated.begin(), rotated.begin() + shift, rotated.end());
            EXPECT_EQ(asVector(again), rotated);
        }
    }
}

TEST(QuasiTriangulationFromFixtures, CellVolumeChangesSignWithVertexOrder)
{
    FiveCellDual dual;
    QTCellCore* cell = dual.finiteCell();
    const double volume = computeCellVolume(*cell);
    // The regular tetrahedron on alternate corners of the cube [-1, 1]^3.
    EXPECT_NEAR(std::fabs(volume), 8.0 / 3.0, 1e-12);
    // The swap is done on a copy so that the dual stays intact for the loop below. Both new
    // vertices are read from the original cell, since slot 0 of the copy has already been
    // overwritten when slot 1 is set.
    QTCellCore swapped(*cell);
    swapped.setVertex(0, cell->getVertex(1));
    swapped.setVertex(1, cell->getVertex(0));
    EXPECT_NEAR(computeCellVolume(swapped), -volume, 1e-12);
    for (DCell* c : dual.qt.getEntityStore().getCells()) {
        if (c != cell) {
            // Cells with the virtual vertex must give exactly 0.0, so no tolerance is used.
            EXPECT_EQ(computeCellVolume(*dynamic_cast<QTCellCore*>(c)), 0.0);
        }
    }
}

TEST(QuasiTriangulationFromFixtures, FaceVerticesSurviveReversingEveryEdge)
{
    FiveCellDual dual;
    DFace* face = dual.qt.getEntityStore().getFaces().front();
    std::list<DVertex*> before;
    face->getVertices(before);
    for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
        DEdge* edge = face->getEdge(slot);
        DVertex* start = edge->getStartVertex();
        edge->setStartVertex(edge->getEndVertex());
        edge->setEndVertex(start);
        // The flag records the direction in which the face runs along the edge, so it has to flip
        // together with the ends of the edge. Only this face's flags are changed; other faces that
        // share these edges no longer agree with them, so the dual should not be used for further
        // checks.
        face->setFlag(slot, !face->getFlag(slot));
    }
    std::list<DVertex*> after;
    face->getVertices(after);
    // The lists are compared entry by entry, so the starting vertex and the direction must survive
    // too, not just the set of corners.
    EXPECT_EQ(before, after);
}

TEST(QuasiTriangulationFromFixtures, LensGivesAnIsolatedTriangleInTheBigWorld)
{
    BallSetVoronoiDiagramCore vd;
    LensDiagram d = buildLensDiagram(vd);
    QuasiTriangulationCore qt;
    buildDual(vd, qt);
    QTFaceCore* triangle = checkLensDual(qt, d);
    // Stops the test here, since the triangle is dereferenced below.
    ASSERT_NE(triangle, nullptr);
    // Cells of the dual come from Voronoi vertices, and the lens has only a closed edge, so the
    // triangle stands alone.
    EXPECT_TRUE(qt.getEntityStore().getCells().empty());
    EXPECT_FALSE(triangle->hasCells());
    for (DEdge* edge : qt.getEntityStore().getEdges()) {
        std::list<DFace*> faces;
        std::list<DCell*> cells;
        // With no cell to step through, the walk around an edge ends at the face where it began:
        // one face and no cells.
        EXPECT_EQ(edge->getFacesOfRing(triangle, faces), 1);
        EXPECT_EQ(edge->getCellsOfRing(triangle, cells), 0);
    }
    QTVertexCore* a = dynamic_cast<QTVertexCore*>(d.a->getDual());
    std::list<DCell*> cells;
    EXPECT_EQ(a->collectCellsInComponent(triangle, cells), 0);
    std::list<DEdge*> edges;
    // The triangle has three edges, and the vertex of ball a is an end of two of them.
    EXPECT_EQ(a->collectEdgesInComponent(triangle, edges), 2);
    std::list<QTFaceCore*> faces;
    EXPECT_EQ(a->getIncidentFaces(faces), 1);
}

TEST(QuasiTriangulationFromFixtures, FacesWhoseOnlyLoopIsAFurtherLoopGiveTheSameIsolatedTriangle)
{
    BallSetVoronoiDiagramCore vd;
    LensDiagram d = buildLensDiagram(vd);
    for (VFaceCore* face : {d.faceAB, d.faceAInfinity, d.faceBInfinity}) {
        // The loop is fetched before the outer slot is cleared, because it is the same loop that
        // is then added as an inner one. The topology stays the same and only the role of the loop
        // changes.
        PLoop* loop = face->getOuterLoop();
        face->setOuterLoop(nullptr);
        face->addInnerLoop(loop);
    }
    QuasiTriangulationCore qt;
    buildDual(vd, qt);
    ASSERT_NE(checkLensDual(qt, d), nullptr);
    for (DEdge* edge : qt.getEntityStore().getEdges()) {
        // A face's only loop must supply the start ring, even when it is stored as an inner loop.
        // If it were filed as a further ring instead, the edge would look like a gate.
        EXPECT_TRUE(edge->getFurtherRingStartFaces().empty());
    }
}

TEST(QuasiTriangulationFromFixtures, AnnulusGivesAGateEdgeWithASmallWorldBehindIt)
{
    BallSetVoronoiDiagramCore vd;
    AnnulusDiagram d = buildAnnulusDiagram(vd);
    QuasiTriangulationCore qt;
    buildDual(vd, qt);
    std::list<QTEdgeCore*> gates;
    // An ASSERT, because gates.front() needs at least one entry.
    ASSERT_EQ(qt.getGateEdges(gates), 1);
    QTEdgeCore* gate = gates.front();
    EXPECT_EQ(gate->getDual(), d.faceAB);
    QTFaceCore* outer = dynamic_cast<QTFaceCore*>(d.outerCircle->getDual());
    QTFaceCore* inner = dynamic_cast<QTFaceCore*>(d.innerCircle->getDual());
    // The face between A and B has two loops. The outer one gives the edge its start face, and the
    // inner one is kept as a further ring.
    EXPECT_EQ(gate->getStartFace(), outer);
    EXPECT_EQ(gate->getFurtherRingStartFaces(), (std::list<DFace*>{inner}));
    // The triangle of the outer ring is in the big world, number 0. The inner one is reached only
    // through the gate, and so gets the next number, 1.
    EXPECT_EQ(outer->getWorldNumber(), 0);
    EXPECT_EQ(inner->getWorldNumber(), 1);
    std::list<QTFaceCore*> rings;
    EXPECT_EQ(gate->getIncidentFaces(rings), 2);
    // Faces of the start ring come before those of further rings, so the order is fixed and front
    // and back can be told apart.
    EXPECT_EQ(rings.front(), outer);
    EXPECT_EQ(rings.back(), inner);
    std::list<DFace*> extra;
    // Extra faces are those beyond the start ring, so just the inner triangle counts.
    EXPECT_EQ(gate->getExtraFaces(extra), 1);

    // A's whole star reaches both triangles; C's only the inner one.
    QTVertexCore* a = dynamic_cast<QTVertexCore*>(d.a->getDual());
    std::list<QTFaceCore*> faces;
    a->getIncidentFaces(faces);
    EXPECT_EQ(std::set<QTFaceCore*>(faces.begin(), faces.end()), (std::set<QTFaceCore*>{outer, inner}));
    QTVertexCore* c = dynamic_cast<QTVertexCore*>(d.c->getDual());
    std::list<QTFaceCore*> facesOfC;
    c->getIncidentFaces(facesOfC);
    EXPECT_EQ(facesOfC, (std::list<QTFaceCore*>{inner}));
    // Ball C belongs to the small world only, so it is not on the hull although it is a real
    // vertex.
    EXPECT_FALSE(c->isOnHull());
}

TEST(QuasiTriangulationFromFixtures, RingsRunningEitherWayGiveTheSameTriangles)
{
    // Reversing the ring around every Voronoi edge puts each face on the other side of its partial edge's
    // cell; the dual must still join every slot to the right vertices.
    BallSetVoronoiDiagramCore vd;
    buildFiveCellDiagram(vd);
    for (const PEdge* edge : vd.getEntityStore().getEdges()) {
        std::list<PPartialEdge*> ring;
        edge->getPartialEdges(ring);
        // The whole ring is copied before any link changes; following the links while they are
        // being rewritten would lose members.
        std::vector<PPartialEdge*> members(ring.begin(), ring.end());
        for (std::size_t k = 0; k < members.size(); ++k) {
            // Each member is made to point to its predecessor. A ring 0, 1, 2 becomes 0, 2, 1, and
            // the modulo closes it by linking member 0 to the last one.
            members[(k + 1) % members.size()]->setNextAroundEdge(members[k]);
        }
    }
    QuasiTriangulationCore qt;
    buildDual(vd, qt);
    const std::vector<std::string> faults = QuasiTriangulationChecks::findStructureFaults(qt);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(QuasiTriangulationChecks::eulerCharacteristic(qt), 0);
}

TEST(QuasiTriangulationFromFixtures, BallWithoutCellIsStillAVertexWithItsGenerator)
{
    BallSetVoronoiDiagramCore vd;
    buildFiveCellDiagram(vd);
    // This ball has a generator but no Voronoi cell at all, so its vertex can only come from the
    // generator list.
    BallGeneratorCore* hidden = dynamic_cast<BallGeneratorCore*>(vd.createGenerator());
    hidden->setBall(Sphere(1, 1, 1, 0.1));
    hidden->setBallId(104);
    // The second kind of hidden ball has a cell, but one without faces. Cell and generator are
    // linked in both directions by hand.
    VCellCore* faceless = vd.createCell(0);
    BallGeneratorCore* inside = dynamic_cast<BallGeneratorCore*>(vd.createGenerator());
    inside->setBall(Sphere(1, -1, -1, 0.1));
    inside->setBallId(105);
    inside->setCell(faceless);
    faceless->setGenerator(inside);
    QuasiTriangulationCore qt;
    buildDual(vd, qt);
    // Five vertices from the five-cell diagram and one for each of the two added balls.
    ASSERT_EQ(qt.getEntityStore().getVertices().size(), 7u);
    int found = 0;
    for (DVertex* v : qt.getEntityStore().getVertices()) {
        QTVertexCore* vertex = dynamic_cast<QTVertexCore*>(v);
        const BallGeneratorCore* g = dynamic_cast<const BallGeneratorCore*>(vertex->getGenerator());
        // Passes over the virtual vertex, which has no generator, and the diagram's own balls,
        // whose ids are 100 to 103.
        if (g == nullptr || g->getBallId() < 104) {
            continue;
        }
        ++found;
        // No face of the diagram borders these balls, so their vertices have no edge or cell to
        // start a walk from. Code that walks from a vertex must expect null here, as
        // getIncidentCells does when it returns 0.
        EXPECT_EQ(vertex->getStartEdge(), nullptr);
        EXPECT_EQ(vertex->getStartCell(), nullptr);
        EXPECT_FALSE(vertex->isOnHull());
        std::list<QTCellCore*> cells;
        EXPECT_EQ(vertex->getIncidentCells(cells), 0);
        EXPECT_EQ(g->getQTVertex(), vertex);
    }
    // Without this count the test would pass even if the loop skipped every vertex.
    EXPECT_EQ(found, 2);
    // A plain sum with seven vertices would be 7 - 10 + 10 - 5 = 2, so the expected 0 means that
    // the two vertices without edges are not counted.
    EXPECT_EQ(QuasiTriangulationChecks::eulerCharacteristic(qt), 0);
}
