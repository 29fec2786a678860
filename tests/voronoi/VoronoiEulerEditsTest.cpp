// Euler edits of the Voronoi topology on the hand-built diagrams; the diagram is checked after each edit.
#include <algorithm>
#include <list>
#include <vector>

#include <gtest/gtest.h>

#include "support/VoronoiFixtures.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

using namespace Q::CoreTier;
using namespace VoronoiFixtures;

namespace {

// The do-while makes the macro a single statement that is usable after an if without braces. It
// expects rather than asserts, so a test goes on after an invalid diagram. Edited is the shape
// passed while split vertices, added edges or entities marked as deleted are present, Complete
// once they are gone.
#define EXPECT_DIAGRAM(core, shape)                             \
    do {                                                        \
        const TopologyCheck check_ = validate((core), (shape)); \
        EXPECT_TRUE(check_.valid) << check_.firstFault;         \
    } while (false)

// The length is counted in partial edges, not in different edges: an edge that the loop runs along
// on both sides counts twice.
int loopLength(const PLoop* loop)
{
    std::list<PPartialEdge*> partialEdges;
    return loop->getPartialEdges(partialEdges);
}

// A snapshot of the numbers of stored entities. Equal snapshots show that as many entities exist
// as before, not that they are the same ones; after a merge it is compared only once purgeDeleted
// has run.
struct StoreCounts {
    int cells, faces, loops, partialEdges, edges, vertices;
    explicit StoreCounts(const VoronoiDiagramCore& core)
    {
        const VDEntityStore& s = core.getEntityStore();
        cells = s.countCells();
        faces = s.countFaces();
        loops = s.countLoops();
        partialEdges = s.countPartialEdges();
        edges = s.countEdges();
        vertices = s.countVertices();
    }
    bool operator==(const StoreCounts& o) const
    {
        return cells == o.cells && faces == o.faces && loops == o.loops && partialEdges == o.partialEdges &&
               edges == o.edges && vertices == o.vertices;
    }
};

class FiveCellEdits : public ::testing::Test {
protected:
    void SetUp() override { d = buildFiveCellDiagram(core); }
    // The edge passed in lives on as the half at its old start vertex, so the pointers in d stay
    // usable after a split. The check is an EXPECT because the ASSERT macros cannot be used in a
    // function that returns a value.
    VVertexCore* splitEdgeAtNewVertex(VEdgeCore* edge)
    {
        VVertexCore* v = core.createVertex(0);
        VEdgeCore* first = nullptr;
        VEdgeCore* second = nullptr;
        EXPECT_TRUE(core.splitEdge(edge, v, first, second));
        EXPECT_DIAGRAM(core, DiagramShape::Edited);
        return v;
    }
    BallSetVoronoiDiagramCore core;
    FiveCellDiagram d;
};

}  // namespace

TEST_F(FiveCellEdits, SplittingAnEdgeLengthensEachLoopOnTheSideOfItsFlag)
{
    VEdgeCore* edge = d.edge[0][1];
    // The dual is only compared as an address in this test, so any distinct pointer will do.
    int dualTarget = 0;
    edge->setDual(reinterpret_cast<DFace*>(&dualTarget));
    std::list<PPartialEdge*> ring;
    edge->PEdge::getPartialEdges(ring);
    // The ring is copied before the split so that each old partial edge can be matched with the
    // new one made for it.
    const std::vector<PPartialEdge*> old(ring.begin(), ring.end());
    const int trueFlags = static_cast<int>(std::count_if(old.begin(), old.end(), [](PPartialEdge* x) { return x->getOrientation(); }));
    // With three partial edges and one or two true flags, both directions occur, so both branches
    // of the last check below are exercised.
    EXPECT_TRUE(trueFlags == 1 || trueFlags == 2);
    // The end vertex is read before the split, because afterwards the edge ends at v.
    PVertex* end = edge->getEndVertex();
    const std::list<PEdge*> endEdgesBefore = end->getEdgeList();

    VVertexCore* v = core.createVertex(0);
    VEdgeCore* first = nullptr;
    VEdgeCore* second = nullptr;
    ASSERT_TRUE(core.splitEdge(edge, v, first, second));
    EXPECT_DIAGRAM(core, DiagramShape::Edited);
    EXPECT_EQ(first, edge);
    EXPECT_EQ(first->getEndVertex(), v);
    EXPECT_EQ(second->getStartVertex(), v);
    EXPECT_EQ(second->getEndVertex(), end);
    EXPECT_EQ(second->getDual(), edge->getDual());
    EXPECT_EQ(v->getEdgeList(), (std::list<PEdge*>{first, second}));
    std::list<PEdge*> endEdgesAfter = endEdgesBefore;
    // The second half must take over the exact position of the old edge in the end vertex's list.
    // The casts give both values the list's own element type, which std::replace needs to deduce a
    // single type.
    std::replace(endEdgesAfter.begin(), endEdgesAfter.end(), static_cast<PEdge*>(edge), static_cast<PEdge*>(second));
    EXPECT_EQ(end->getEdgeList(), endEdgesAfter);
    std::list<PPartialEdge*> newRing;
    ASSERT_EQ(second->PEdge::getPartialEdges(newRing), 3);
    // The ring of the second half runs in the same order as the old ring, so stepping through both
    // pairs each partial edge with its continuation.
    auto added = newRing.begin();
    for (PPartialEdge* x : old) {
        PPartialEdge* y = *added++;
        EXPECT_EQ(y->getLoop(), x->getLoop());
        EXPECT_EQ(y->getOrientation(), x->getOrientation());
        EXPECT_EQ(loopLength(x->getLoop()), 4);
        // With a true flag the loop runs from start to end, so it passes the old half and then the
        // new one: 0 to v, v to 1. With a false flag it comes from the end, 1 to v and then v to
        // 0, and the new half comes before the old one.
        EXPECT_EQ(x->getOrientation() ? x->getNextInLoop() : x->getPreviousInLoop(), y);
    }
}

TEST_F(FiveCellEdits, MergingTheTwoHalvesRestoresTheCompleteDiagram)
{
    const StoreCounts before(core);
    VEdgeCore* edge = d.edge[2][4];
    VVertexCore* v = core.createVertex(0);
    VEdgeCore* first = nullptr;
    VEdgeCore* second = nullptr;
    ASSERT_TRUE(core.splitEdge(edge, v, first, second));
    VEdgeCore* merged = nullptr;
    // The first argument ends at the vertex, the second starts there, and the first is the one
    // that survives.
    ASSERT_TRUE(VoronoiDiagramCore::mergeEdges(first, second, v, merged));
    EXPECT_EQ(merged, first);
    // The merge only marks the vertex and the second edge as deleted. They are looked at here,
    // before the purge, and not used after it.
    EXPECT_TRUE(v->isDeleted());
    EXPECT_TRUE(second->isDeleted());
    EXPECT_DIAGRAM(core, DiagramShape::Edited);
    core.purgeDeleted();
    EXPECT_DIAGRAM(core, DiagramShape::Complete);
    EXPECT_TRUE(StoreCounts(core) == before);
    EXPECT_EQ(first->getStartVertex(), d.vertex[2]);
    EXPECT_EQ(first->getEndVertex(), d.vertex[4]);
    // All ten loops are measured, not only the three that contained the edge, so a change that
    // spread to another loop would show up.
    for (int a = 0; a < 5; ++a) {
        for (int b = a + 1; b < 5; ++b) {
            EXPECT_EQ(loopLength(d.loop[a][b]), 3);
        }
    }
}

TEST_F(FiveCellEdits, MergingIsRefusedUnlessTheVertexHasExactlyTheTwoEdges)
{
    VEdgeCore* merged = nullptr;
    // A vertex of degree four.
    EXPECT_FALSE(VoronoiDiagramCore::mergeEdges(d.edge[0][1], d.edge[0][2], d.vertex[0], merged));
    // Two edges of a degree-two vertex, but the first one does not end there.
    VVertexCore* v = splitEdgeAtNewVertex(d.edge[0][1]);
    // The list of a split vertex holds the first half and then the second, so back() is the half
    // that starts at v.
    PEdge* second = v->getEdgeList().back();
    EXPECT_FALSE(VoronoiDiagramCore::mergeEdges(d.edge[2][3], dynamic_cast<VEdgeCore*>(second), v, merged));
    EXPECT_FALSE(VoronoiDiagramCore::mergeEdges(nullptr, d.edge[2][3], v, merged));
    // No refused call may write to the result, which has stayed null through all three.
    EXPECT_EQ(merged, nullptr);
    // A refusal must come before any change: nothing may be marked as deleted by an attempt that
    // failed.
    for (PEdge* e : core.getEntityStore().getEdges()) {
        EXPECT_FALSE(e->isDeleted());
    }
    EXPECT_FALSE(v->isDeleted());
    EXPECT_DIAGRAM(core, DiagramShape::Edited);
}

TEST_F(FiveCellEdits, ConnectingTwoVerticesOfOneLoopSplitsTheFace)
{
    VFaceCore* face = d.face[0][1];
    // Face {0, 1} is the triangle 2, 3, 4. Splitting two of its sides puts u and w on the loop,
    // which now has length 5.
    VVertexCore* u = splitEdgeAtNewVertex(d.edge[2][3]);
    VVertexCore* w = splitEdgeAtNewVertex(d.edge[2][4]);
    // The sizes are taken before the edit, since both cells beside the face have to gain exactly
    // one face.
    const std::size_t facesOf0 = d.cell[0]->getFaceList().size();
    const std::size_t facesOf1 = d.cell[1]->getFaceList().size();
    VEdgeCore* newEdge = nullptr;
    VFaceCore* face1 = nullptr;
    VFaceCore* face2 = nullptr;
    EXPECT_EQ(core.connectVerticesInFaceWithOutcome(face, u, w, newEdge, face1, face2), FaceConnection::FaceSplit);
    EXPECT_DIAGRAM(core, DiagramShape::Edited);
    ASSERT_NE(face2, nullptr);
    // The old face is kept as one part and only the other part is new, with its two cells in the
    // same order.
    EXPECT_EQ(face1, face);
    EXPECT_EQ(face2->getFirstCell(), face->getFirstCell());
    EXPECT_EQ(face2->getSecondCell(), face->getSecondCell());
    EXPECT_EQ(d.cell[0]->getFaceList().size(), facesOf0 + 1);
    EXPECT_EQ(d.cell[1]->getFaceList().size(), facesOf1 + 1);
    EXPECT_EQ(newEdge->getStartVertex(), u);
    EXPECT_EQ(newEdge->getEndVertex(), w);
    // The new edge lies inside the old face and so meets only its two parts, not three faces as
    // the original edges do.
    EXPECT_EQ(newEdge->countIncidentFaces(), 2);
    // The triangle 2, 3, 4 with two split sides: a triangle (u, 2, w) and a quadrilateral (u, w, 4, 3).
    const int first = loopLength(face->getOuterLoop());
    const int second = loopLength(face2->getOuterLoop());
    // The 5 partial edges are shared out and the new edge adds one to each part, so 5 + 2 = 7.
    // Which face gets the triangle is left open, hence the minimum.
    EXPECT_EQ(first + second, 7);
    EXPECT_EQ(std::min(first, second), 3);

    // The same case through the boolean form, between two vertices that share an edge.
    EXPECT_TRUE(core.connectVerticesInFace(d.face[0][2], d.vertex[3], d.vertex[4], newEdge, face1, face2));
    EXPECT_NE(face2, nullptr);
    EXPECT_DIAGRAM(core, DiagramShape::Edited);
}

TEST_F(FiveCellEdits, ConnectingAVertexOffTheFaceAddsADanglingEdge)
{
    VFaceCore* face = d.face[0][1];
    // Both argument orders are tried. The new edge has to start at the vertex on the face either
    // way, whichever was passed first.
    for (bool faceVertexFirst : {true, false}) {
        VVertexCore* q = core.createVertex(0);
        VVertexCore* onFace = d.vertex[2];
        VEdgeCore* newEdge = nullptr;
        VFaceCore* face1 = nullptr;
        VFaceCore* face2 = nullptr;
        // The length is measured anew in each pass because the edge from the first pass stays: the
        // loop grows from 3 to 5 and then to 7.
        const int loopBefore = loopLength(face->getOuterLoop());
        const FaceConnection outcome =
            faceVertexFirst ? core.connectVerticesInFaceWithOutcome(face, onFace, q, newEdge, face1, face2)
                            : core.connectVerticesInFaceWithOutcome(face, q, onFace, newEdge, face1, face2);
        EXPECT_EQ(outcome, FaceConnection::DanglingEdge);
        EXPECT_DIAGRAM(core, DiagramShape::Edited);
        EXPECT_EQ(face1, face);
        EXPECT_EQ(face2, nullptr);
        ASSERT_NE(newEdge, nullptr);
        EXPECT_EQ(newEdge->getStartVertex(), onFace);
        EXPECT_EQ(newEdge->getEndVertex(), q);
        // The loop goes out along the new edge and back again, so a single edge adds two partial
        // edges.
        EXPECT_EQ(loopLength(face->getOuterLoop()), loopBefore + 2);
        EXPECT_EQ(q->getEdgeList(), (std::list<PEdge*>{newEdge}));
    }
    VVertexCore* q = core.createVertex(0);
    VEdgeCore* newEdge = nullptr;
    VFaceCore* face1 = nullptr;
    VFaceCore* face2 = nullptr;
    // A caller of the boolean form that gets false has to look at newEdge to tell a dangling edge
    // from a refusal, which leaves it null.
    EXPECT_FALSE(core.connectVerticesInFace(face, d.vertex[3], q, newEdge, face1, face2));
    EXPECT_NE(newEdge, nullptr);  // the boolean form says false although the edge was added
    EXPECT_DIAGRAM(core, DiagramShape::Edited);
}

TEST_F(FiveCellEdits, ConnectingVerticesOffTheFaceChangesNothing)
{
    const StoreCounts before(core);
    VEdgeCore* newEdge = nullptr;
    VFaceCore* face1 = nullptr;
    VFaceCore* face2 = nullptr;
    // Vertices 0 and 1 are not on face {0, 1}; a vertex is never connected to itself.
    EXPECT_EQ(core.connectVerticesInFaceWithOutcome(d.face[0][1], d.vertex[0], d.vertex[1], newEdge, face1, face2),
              FaceConnection::Refused);
    // The face passed in is handed back even on a refusal, so a non-null face1 is no sign of
    // success.
    EXPECT_EQ(face1, d.face[0][1]);
    EXPECT_EQ(core.connectVerticesInFaceWithOutcome(d.face[0][1], d.vertex[2], d.vertex[2], newEdge, face1, face2),
              FaceConnection::Refused);
    // The two specialised edits refuse as well: vertex 0 is not on the face, and vertices 3 and 2
    // are on one and the same loop, so there are no two loops to join.
    EXPECT_FALSE(core.splitFace(d.face[0][1], d.vertex[0], d.vertex[2], newEdge, face1, face2));
    EXPECT_FALSE(core.joinLoopsInFace(d.face[0][1], d.vertex[3], d.vertex[2], newEdge, face1, face2));
    EXPECT_EQ(newEdge, nullptr);
    EXPECT_TRUE(StoreCounts(core) == before);
    EXPECT_DIAGRAM(core, DiagramShape::Complete);
}

TEST(ClosedEdgeEdits, SplittingAClosedEdgeGivesTwoEdgesAndLoopsOfTwo)
{
    BallSetVoronoiDiagramCore core;
    const LensDiagram d = buildLensDiagram(core);
    const StoreCounts before(core);
    VVertexCore* v = core.createVertex(0);
    VEdgeCore* first = nullptr;
    VEdgeCore* second = nullptr;
    ASSERT_TRUE(core.splitEdge(d.circle, v, first, second));
    EXPECT_DIAGRAM(core, DiagramShape::Edited);
    EXPECT_EQ(first, d.circle);
    // A closed edge cut at one point would still be a single edge, from v back to v. The split
    // therefore adds a second vertex w of its own, and the halves run from v to w and from w to v.
    PVertex* w = first->getEndVertex();
    EXPECT_EQ(first->getStartVertex(), v);
    EXPECT_EQ(second->getStartVertex(), w);
    EXPECT_EQ(second->getEndVertex(), v);
    EXPECT_EQ(v->getEdgeList(), (std::list<PEdge*>{first, second}));
    EXPECT_EQ(w->getEdgeList(), (std::list<PEdge*>{first, second}));
    // Each of the three loops consisted of the circle alone and now has one partial edge for each
    // half.
    for (VFaceCore* f : {d.faceAB, d.faceAInfinity, d.faceBInfinity}) {
        EXPECT_EQ(loopLength(f->getOuterLoop()), 2);
    }

    // Merging at w: the other ends of both edges are v, so the edge closes again and v goes too.
    VEdgeCore* merged = nullptr;
    ASSERT_TRUE(VoronoiDiagramCore::mergeEdges(first, second, dynamic_cast<VVertexCore*>(w), merged));
    EXPECT_TRUE(first->isClosed());
    EXPECT_TRUE(v->isDeleted());
    EXPECT_TRUE(w->isDeleted());
    EXPECT_DIAGRAM(core, DiagramShape::Edited);
    core.purgeDeleted();
    EXPECT_DIAGRAM(core, DiagramShape::Complete);
    // The counts match only because both vertices are gone, v from the caller as well as w from
    // the split.
    EXPECT_TRUE(StoreCounts(core) == before);
}

TEST(ClosedEdgeEdits, AnEdgeFromAVertexBackToItselfClosesWhenNothingElseUsesTheVertex)
{
    BallSetVoronoiDiagramCore core;
    const LensDiagram d = buildLensDiagram(core);
    VVertexCore* v = core.createVertex(0);
    VEdgeCore* first = nullptr;
    VEdgeCore* second = nullptr;
    core.splitEdge(d.circle, v, first, second);
    VVertexCore* w = dynamic_cast<VVertexCore*>(first->getEndVertex());
    VEdgeCore* merged = nullptr;
    // Merge at v, keeping the edges open: both edges end at w, which keeps them.
    ASSERT_TRUE(VoronoiDiagramCore::mergeEdges(second, first, v, merged));
    // The joined edge would run from w back to w. Nothing else is attached to w, so the edge
    // becomes closed and w is marked as deleted too.
    EXPECT_TRUE(merged->isClosed());
    EXPECT_TRUE(w->isDeleted());
    core.purgeDeleted();
    EXPECT_DIAGRAM(core, DiagramShape::Complete);

    // The self-loop case: one edge from u back to u.
    VVertexCore* u = core.createVertex(0);
    ASSERT_TRUE(core.splitEdge(merged, u, first, second));
    VVertexCore* other = dynamic_cast<VVertexCore*>(first->getEndVertex());
    EXPECT_FALSE(VoronoiDiagramCore::mergeEdges(first, first, u, merged));  // first ends at other, not u twice
    EXPECT_TRUE(VoronoiDiagramCore::mergeEdges(first, second, other, merged));
    // The edge first now ran from u to u after the merge at the other vertex, and it closes
    // because u has no further edge.
    EXPECT_TRUE(first->isClosed());
    core.purgeDeleted();
    EXPECT_DIAGRAM(core, DiagramShape::Complete);
}

TEST(ClosedEdgeEdits, JoiningTheLoopsOfAnAnnulusKeepsTheOuterLoopAndDeletesTheOther)
{
    BallSetVoronoiDiagramCore core;
    const AnnulusDiagram d = buildAnnulusDiagram(core);
    // Two closed circles have no vertex that a new edge could be attached to, so each gets one
    // through a split. The halves are not needed here, and the second split simply overwrites
    // them.
    VVertexCore* onOuter = core.createVertex(0);
    VVertexCore* onInner = core.createVertex(0);
    VEdgeCore* first = nullptr;
    VEdgeCore* second = nullptr;
    ASSERT_TRUE(core.splitEdge(d.outerCircle, onOuter, first, second));
    ASSERT_TRUE(core.splitEdge(d.innerCircle, onInner, first, second));
    EXPECT_DIAGRAM(core, DiagramShape::Edited);
    // Both loops are remembered beforehand, because the join takes the hole out of the face's
    // list.
    PLoop* outer = d.faceAB->getOuterLoop();
    PLoop* hole = d.faceAB->getInnerLoopList().front();

    VEdgeCore* newEdge = nullptr;
    VFaceCore* face1 = nullptr;
    VFaceCore* face2 = nullptr;
    EXPECT_EQ(core.connectVerticesInFaceWithOutcome(d.faceAB, onInner, onOuter, newEdge, face1, face2),
              FaceConnection::LoopsJoined);
    EXPECT_EQ(face1, d.faceAB);
    EXPECT_EQ(face2, nullptr);
    // The vertex on the hole was passed first, yet the outer loop is the one that survives and the
    // new edge starts on it. The roles of the loops decide this, not the order of the arguments.
    EXPECT_EQ(d.faceAB->getOuterLoop(), outer);
    EXPECT_TRUE(d.faceAB->getInnerLoopList().empty());
    EXPECT_TRUE(hole->isDeleted());
    // Each circle gives 2 partial edges after its split and the connecting edge is passed in both
    // directions: 2 + 2 + 2 = 6.
    EXPECT_EQ(loopLength(outer), 6);
    EXPECT_EQ(newEdge->getStartVertex(), onOuter);
    EXPECT_DIAGRAM(core, DiagramShape::Edited);
    core.purgeDeleted();
    // Purging removes the hole's loop but leaves the connecting edge and the split vertices, so
    // the shape is still Edited.
    EXPECT_DIAGRAM(core, DiagramShape::Edited);
}

TEST(ClosedEdgeEdits, MergingAnEdgeWithItselfClosesItOnlyWhenItIsAllTheVertexHas)
{
    BallSetVoronoiDiagramCore core;
    VVertexCore* u = core.createVertex(0);
    VEdgeCore* loopEdge = core.createEdge(0);
    VEdgeCore* other = core.createEdge(0);
    // These are bare entities without faces or partial edges, so no diagram is validated here.
    // Only the vertex's edge list and the ends of the edge matter.
    loopEdge->setStartVertex(u);
    loopEdge->setEndVertex(u);
    // The edge is entered twice, once for each of its ends at u. With the other edge the list has
    // three entries and the merge is refused.
    u->addEdge(loopEdge);
    u->addEdge(loopEdge);
    u->addEdge(other);
    VEdgeCore* merged = nullptr;
    EXPECT_FALSE(VoronoiDiagramCore::mergeEdges(loopEdge, loopEdge, u, merged));
    EXPECT_FALSE(u->isDeleted());
    // Once the other edge is gone, the two entries left are both ends of the same edge, and
    // closing it leaves the vertex without any use.
    u->removeEdge(other);
    EXPECT_TRUE(VoronoiDiagramCore::mergeEdges(loopEdge, loopEdge, u, merged));
    EXPECT_TRUE(loopEdge->isClosed());
    EXPECT_TRUE(u->isDeleted());
}
