// Beta order and beta-complex queries on small hand-built cores whose spans are set directly.
#include "quasitriangulation/betacomplex/BetaComplexView.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <list>
#include <vector>

#include <gtest/gtest.h>

#include "quasitriangulation/betacomplex/BetaOrder.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "support/BetaSpanOfStates.h"
#include "voronoi/cores/BallGeneratorCore.h"

using namespace Q::CoreTier;

namespace {

const double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
const double INFINITE = std::numeric_limits<double>::infinity();

// A core with real vertices (ball generators), plus a virtual vertex, and helpers to add simplexes.
class HandBuiltCore {
public:
    QuasiTriangulationCore core;
    // Index i is the vertex whose generator ball has its centre at x = i and radius 1, so tests
    // can name vertices by number.
    std::vector<QTVertexCore*> real;
    // Has no generator, unlike the entries of real. Cells and faces that use it are kept out of
    // the sorted arrays.
    QTVertexCore* virtualVertex = nullptr;

    explicit HandBuiltCore(int realVertices)
    {
        for (int i = 0; i < realVertices; ++i) {
            BallGeneratorCore* g = dynamic_cast<BallGeneratorCore*>(core.createGenerator());
            g->setBall(Sphere(i, 0, 0, 1.0));
            QTVertexCore proto(i);
            proto.setGenerator(g);
            real.push_back(core.createVertex(proto));
        }
        virtualVertex = core.createVertex(QTVertexCore(realVertices));
    }

    // Fills a prototype and returns the cell the core creates from it; tests must use that
    // pointer, not the prototype. The vector needs at least four entries, since slots 0 to 3 are
    // read without a check. Faces stay unset until a test links them.
    QTCellCore* addCell(const std::vector<QTVertexCore*>& vertices, const BetaSpan& span)
    {
        QTCellCore proto(nextCellId++);
        for (int slot = 0; slot < 4; ++slot) {
            proto.setVertex(slot, vertices[slot]);
        }
        proto.setBetaSpan(span);
        return core.createCell(proto);
    }

    QTEdgeCore* addEdge(QTVertexCore* a, QTVertexCore* b, const BetaSpan& span)
    {
        QTEdgeCore proto(nextEdgeId++);
        proto.setStartVertex(a);
        proto.setEndVertex(b);
        proto.setBetaSpan(span);
        return core.createEdge(proto);
    }

    // A triangle on three vertices with its three edges (exterior everywhere), no cells.
    QTFaceCore* addFace(QTVertexCore* a, QTVertexCore* b, QTVertexCore* c, const BetaSpan& span)
    {
        // The edges close the loop a-b, b-c, c-a. They are created anew on every call, so two
        // faces with a common side do not share an edge object.
        QTFaceCore proto(nextFaceId++);
        proto.setEdge(0, addEdge(a, b, BetaSpan()));
        proto.setEdge(1, addEdge(b, c, BetaSpan()));
        proto.setEdge(2, addEdge(c, a, BetaSpan()));
        proto.setBetaSpan(span);
        return core.createFace(proto);
    }

private:
    int nextCellId = 0;
    int nextEdgeId = 0;
    int nextFaceId = 0;
};

std::vector<QTVertexCore*> fourOf(const HandBuiltCore& h, int a, int b, int c, int d)
{
    return {h.real[a], h.real[b], h.real[c], h.real[d]};
}

}  // namespace

// Checks that the search returns the index of the last cell whose key is not above beta. The keys
// 3, 2, 1, 2 sort to 1, 2, 2, 3; beta 2.0 and 2.9 both end at index 2, the later of the equal
// keys, giving three cells. Below the smallest key the last index is -1, which stands for an empty
// range.
TEST(BetaComplexView, CellSearchByKeys)
{
    HandBuiltCore h(5);
    const double keys[] = {3.0, 2.0, 1.0, 2.0};
    for (double key : keys) {
        // The first list holds states and the second the beta values between them, so there is one
        // state more than keys. This cell is exterior (1) below its key and interior (4) from the
        // key on, the key itself included.
        h.addCell(fourOf(h, 0, 1, 2, 3), betaSpanOf({1, 4}, {key}));
    }
    h.addCell({h.real[0], h.real[1], h.real[2], h.virtualVertex}, BetaSpan());
    // Sorting comes after the last cell is added, because the searches work on the sorted arrays.
    h.core.sortSimplexesByBeta();
    ASSERT_EQ(h.core.getBetaSortedCells().size(), 4u) << "virtual cells stay out of the array";

    struct Case {
        double beta;
        int last;
        int cells;
    } cases[] = {{0.5, -1, 0}, {1.0, 0, 1}, {1.5, 0, 1}, {2.0, 2, 3}, {2.9, 2, 3}, {3.0, 3, 4}, {10.0, 3, 4}};
    for (const Case& c : cases) {
        BetaComplexView view(&h.core, c.beta);
        // Starting from -7, a value the search does not return, exposes an output that was left
        // unwritten.
        int first = -7;
        int last = -7;
        view.findLastCellAtBeta(first, last);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(last, c.last) << "beta " << c.beta;
        std::list<QTCellCore*> cells;
        EXPECT_EQ(view.collectCells(cells), c.cells) << "beta " << c.beta;
        for (const QTCellCore* cell : cells) {
            EXPECT_EQ(cell->getBetaSpan().stateAt(c.beta), BETA_INTERIOR);
        }
    }
}

TEST(BetaComplexView, SearchOnEmptyArraysFindsNothing)
{
    HandBuiltCore h(0);
    h.core.sortSimplexesByBeta();
    BetaComplexView view(&h.core, 1.0);
    // The start value 5 shows that the search writes -1 even when there is nothing to look
    // through. The core still holds its virtual vertex, which must not turn up among the boundary
    // vertices.
    int first = 5;
    int last = 5;
    view.findLastCellAtBeta(first, last);
    EXPECT_EQ(last, -1);
    view.findLastFaceAtBeta(first, last);
    EXPECT_EQ(last, -1);
    view.findLastEdgeAtBeta(first, last);
    EXPECT_EQ(last, -1);
    std::list<QTVertexCore*> vertices;
    EXPECT_EQ(view.collectBoundaryVertices(vertices), 0);
}

TEST(BetaComplexView, NonFiniteBetaAnswersNothing)
{
    HandBuiltCore h(4);
    QTCellCore* cell = h.addCell(fourOf(h, 0, 1, 2, 3), betaSpanOf({1, 4}, {1.0}));
    QTFaceCore* face = h.addFace(h.real[0], h.real[1], h.real[2], betaSpanOf({1, 2, 4}, {0.5, 1.0}));
    for (QTVertexCore* v : h.real) {
        v->setBetaSpan(betaSpanOf({2, 3, 4}, {0.2, 0.4}));
    }
    h.core.sortSimplexesByBeta();

    // NaN compares false with every number, and positive infinity lies above every key, so an
    // unguarded search could return arbitrary or full ranges. The queries are expected to give -1
    // or 0 for these values, including those that start from a given cell or face.
    for (double beta : {NOT_A_NUMBER, INFINITE, -INFINITE}) {
        BetaComplexView view(&h.core, beta);
        int first = 0;
        int last = 0;
        view.findLastCellAtBeta(first, last);
        EXPECT_EQ(last, -1) << beta;
        view.findLastFaceAtBeta(first, last);
        EXPECT_EQ(last, -1) << beta;
        std::list<QTCellCore*> cells;
        EXPECT_EQ(view.collectCells(cells), 0) << beta;
        std::list<QTFaceCore*> faces;
        EXPECT_EQ(view.collectBoundaryFaces(faces), 0) << beta;
        std::list<QTVertexCore*> vertices;
        EXPECT_EQ(view.collectBoundaryVertices(vertices), 0) << beta;
        EXPECT_EQ(view.collectInteriorVertices(vertices), 0) << beta;
        EXPECT_EQ(view.getBoundaryVertices(vertices), 0) << beta;
        EXPECT_EQ(view.collectFacesOfCell(cell, faces), 0) << beta;
        EXPECT_EQ(view.collectVerticesOfFace(face, vertices), 0) << beta;
        EXPECT_EQ(view.getRealCellsOfFaceInState(face, BETA_EXTERIOR, cells), 0) << beta;
    }
    // The same core answers at a finite beta.
    BetaComplexView view(&h.core, 2.0);
    std::list<QTVertexCore*> interior;
    // Serves as the control: the four spans turn interior at 0.4, so the zeros above come from
    // beta and not from the data.
    EXPECT_EQ(view.collectInteriorVertices(interior), 4);
}

TEST(BetaComplexView, BoundaryAndInteriorVerticesSplitTheRealVertices)
{
    HandBuiltCore h(4);
    h.real[0]->setBetaSpan(betaSpanOf({2, 3}, {1.0}));          // on the hull: never interior
    h.real[1]->setBetaSpan(betaSpanOf({2, 3, 4}, {0.5, 1.5}));
    h.real[2]->setBetaSpan(betaSpanOf({2, 3, 4}, {0.2, 0.3}));
    h.real[3]->setBetaSpan(betaSpanOf({4}, {}));                // a ball inside another ball
    h.core.sortSimplexesByBeta();
    ASSERT_EQ(h.core.getBetaSortedVertices().size(), 4u);

    // The two counts add up to four at each beta. At 0.3 vertex 2 has just turned interior and
    // joins vertex 3, which is interior throughout, giving 2 and 2. At 1.5 vertex 1 follows, and
    // only the hull vertex 0 remains on the boundary, however large beta gets.
    struct Case {
        double beta;
        int boundary;
        int interior;
    } cases[] = {{-100.0, 3, 1}, {0.0, 3, 1}, {0.3, 2, 2}, {1.5, 1, 3}, {1e6, 1, 3}};
    for (const Case& c : cases) {
        BetaComplexView view(&h.core, c.beta);
        std::list<QTVertexCore*> boundary;
        std::list<QTVertexCore*> interior;
        EXPECT_EQ(view.collectBoundaryVertices(boundary), c.boundary) << c.beta;
        EXPECT_EQ(view.collectInteriorVertices(interior), c.interior) << c.beta;
        for (const QTVertexCore* v : interior) {
            EXPECT_NE(v, h.real[0]) << "a hull vertex is never interior";
        }
    }
}

TEST(BetaComplexView, EmptyFaceSpanSortsFirstAndIsNeverListed)
{
    HandBuiltCore h(4);
    QTFaceCore* degenerate = h.addFace(h.real[0], h.real[1], h.real[2], BetaSpan());
    QTFaceCore* ordinary = h.addFace(h.real[1], h.real[2], h.real[3], betaSpanOf({1, 2, 3}, {0.5, 1.0}));
    // Its key of 0.1 lies below that of the ordinary face, so if virtual faces were let in it
    // would show up in the boundary count at 0.7.
    h.addFace(h.real[0], h.real[1], h.virtualVertex, betaSpanOf({1, 2}, {0.1}));
    h.core.sortSimplexesByBeta();
    const std::vector<QTFaceCore*>& faces = h.core.getBetaSortedFaces();
    ASSERT_EQ(faces.size(), 2u) << "faces at the virtual vertex are not real";
    EXPECT_EQ(faces[0], degenerate);
    EXPECT_EQ(faces[1], ordinary);
    for (double beta : {-1e300, 0.0, 0.7, 5.0}) {
        BetaComplexView view(&h.core, beta);
        std::list<QTFaceCore*> boundary;
        view.collectBoundaryFaces(boundary);
        for (const QTFaceCore* f : boundary) {
            EXPECT_NE(f, degenerate);
        }
        // The ordinary face is on the boundary from 0.5 on, first in state 2 and from 1.0 in state
        // 3. Having no interior state, it is still listed at 5.0.
        EXPECT_EQ(boundary.size(), beta >= 0.5 ? 1u : 0u) << beta;
    }
}

TEST(BetaComplexView, NeighbourQueriesKeepWhatIsNotExterior)
{
    HandBuiltCore h(4);
    QTFaceCore* face = h.addFace(h.real[0], h.real[1], h.real[2], betaSpanOf({1, 3, 4}, {1.0, 2.0}));
    QTCellCore* near = h.addCell(fourOf(h, 0, 1, 2, 3), betaSpanOf({1, 4}, {1.0}));
    QTCellCore* far = h.addCell({h.real[0], h.real[1], h.real[2], h.virtualVertex}, BetaSpan());
    // The links are set by hand in both directions: the face needs its two cells for the cell
    // query, and the cell needs the face in a slot for the face query. Slot 3 matches the one
    // vertex of the cell that the face does not use; the other three slots stay null.
    face->setFirstCell(near);
    face->setSecondCell(far);
    near->setFace(3, face);
    h.real[0]->setBetaSpan(betaSpanOf({2, 3}, {0.5}));
    h.real[1]->setBetaSpan(betaSpanOf({2, 3}, {0.5}));
    h.real[2]->setBetaSpan(betaSpanOf({2, 3}, {0.5}));
    h.core.sortSimplexesByBeta();

    BetaComplexView before(&h.core, 0.9);
    std::list<QTCellCore*> cells;
    // The state asked for is that of the cells, not of the face. At 0.9 the near cell is still
    // below its key of 1.0 and therefore exterior. The far cell has an empty span, so its state
    // alone would not rule it out.
    EXPECT_EQ(before.getRealCellsOfFaceInState(face, BETA_EXTERIOR, cells), 1);
    EXPECT_EQ(cells.front(), near) << "the virtual cell is not real";
    cells.clear();
    EXPECT_EQ(before.getRealCellsOfFaceInState(face, BETA_INTERIOR, cells), 0);

    // Beta equals the key exactly, so both the near cell and the face have already left the
    // exterior state.
    BetaComplexView after(&h.core, 1.0);
    EXPECT_EQ(after.getRealCellsOfFaceInState(face, BETA_INTERIOR, cells), 1);
    std::list<QTVertexCore*> vertices;
    EXPECT_EQ(after.collectVerticesOfFace(face, vertices), 3);
    std::list<QTVertexCore*> realVertices;
    EXPECT_EQ(after.getRealVerticesOfCell(far, realVertices), 3) << "the virtual vertex has an empty span";
    std::list<QTFaceCore*> faces;
    EXPECT_EQ(after.collectFacesOfCell(near, faces), 1) << "null face slots and exterior faces are left out";
}

// Sorting needs a strict weak ordering, and a plain less-than breaks it for NaN, which would
// appear equivalent to every number. Placing NaN after the numbers, and not before itself,
// restores it. There is no tolerance: keys only 1e-15 apart are still ordered, so near-equal
// values are not merged.
TEST(BetaOrder, ComparatorIsExactWithNanLast)
{
    const double nan = NOT_A_NUMBER;
    EXPECT_TRUE(isSortKeyBefore(1.0, 1.0 + 1e-15));
    EXPECT_FALSE(isSortKeyBefore(1.0, 1.0));
    EXPECT_TRUE(isSortKeyBefore(1e300, nan));
    EXPECT_FALSE(isSortKeyBefore(nan, 1.0));
    EXPECT_FALSE(isSortKeyBefore(nan, nan));
    EXPECT_TRUE(isSortKeyBefore(-DBL_MAX, -1e300));
}

// Sorting rebuilds the arrays instead of appending to them, so it can be repeated after changes.
// Four vertices are listed although the core holds five, as the virtual one is left out. Clearing
// the core must empty the arrays too, since they hold pointers to its simplexes.
TEST(BetaOrder, SortingTwiceKeepsOneEntryPerSimplex)
{
    HandBuiltCore h(4);
    h.addCell(fourOf(h, 0, 1, 2, 3), betaSpanOf({1, 4}, {1.0}));
    h.core.sortSimplexesByBeta();
    h.core.sortSimplexesByBeta();
    EXPECT_EQ(h.core.getBetaSortedCells().size(), 1u);
    EXPECT_EQ(h.core.getBetaSortedVertices().size(), 4u);
    h.core.clear();
    EXPECT_TRUE(h.core.getBetaSortedCells().empty());
}
