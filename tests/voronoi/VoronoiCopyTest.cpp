// Complete copies and sub-diagrams: the result is isomorphic to its source (same ids, links and rings),
// no link leaves the result, and generators are new objects with equal data.
#include <algorithm>
#include <list>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "quasitriangulation/subdiagram/SubVoronoiDiagramBody.h"
#include "support/BallSetFixtures.h"
#include "support/IncrementalDiagrams.h"
#include "support/VoronoiFixtures.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

using namespace Q::CoreTier;
using namespace VoronoiFixtures;

namespace {

// Stands for a null link when ids are compared. A null on one side then matches only a null on the
// other, provided no entity carries this id.
const int NONE = -1000;

template <class T>
int idOf(const T* entity)
{
    return entity != nullptr ? entity->getId() : NONE;
}

// Entries: a core's entity list or a query's std::list.
template <class Entries>
std::vector<int> idsOf(const Entries& entities)
{
    // Deleted entities are not skipped, unlike in liveIds. Comparing the two therefore also fails
    // when a copy holds an entity that its source had marked as deleted.
    std::vector<int> ids;
    for (const auto* e : entities) {
        ids.push_back(idOf(e));
    }
    return ids;
}

template <class T>
std::vector<int> liveIds(const EntityPointerList<T>& entities)
{
    // Keeps the list order, so the result shows the order a copy should have once the deleted
    // entities are dropped.
    std::vector<int> ids;
    for (const T* e : entities) {
        if (!e->isDeleted()) {
            ids.push_back(e->getId());
        }
    }
    return ids;
}

template <class T>
std::map<int, const T*> byId(const EntityPointerList<T>& entities)
{
    // Live entities must have distinct ids: two with the same id would share one entry, and the
    // map would be smaller than the list.
    std::map<int, const T*> map;
    for (const T* e : entities) {
        if (!e->isDeleted()) {
            map[e->getId()] = e;
        }
    }
    return map;
}

// Every live entity of `source` has a counterpart with its id in `copy` (and no more), linked to the
// counterparts of its links, with the same flags, spheres, dual links and generator data. A sub-diagram lists
// the faces of a cell in the order it met them, so only a copy is required to keep that order.
void expectIsomorphicById(const VoronoiDiagramCore& source, const VoronoiDiagramCore& copy, bool sameCellFaceOrder)
{
    const VDEntityStore& s = source.getEntityStore();
    const VDEntityStore& c = copy.getEntityStore();
    const auto cells = byId(c.getCells());
    const auto faces = byId(c.getFaces());
    const auto loops = byId(c.getLoops());
    const auto partialEdges = byId(c.getPartialEdges());
    const auto edges = byId(c.getEdges());
    const auto vertices = byId(c.getVertices());
    // Equal sizes together with the lookups below make the match one to one: if every source id is
    // found and the counts agree, the copy can have no extra entity. An id missing from a later
    // map makes at() throw, which also fails the test.
    ASSERT_EQ(cells.size(), byId(s.getCells()).size());
    ASSERT_EQ(faces.size(), byId(s.getFaces()).size());
    ASSERT_EQ(loops.size(), byId(s.getLoops()).size());
    ASSERT_EQ(partialEdges.size(), byId(s.getPartialEdges()).size());
    ASSERT_EQ(edges.size(), byId(s.getEdges()).size());
    ASSERT_EQ(vertices.size(), byId(s.getVertices()).size());
    for (const auto& entry : byId(s.getCells())) {
        ASSERT_EQ(cells.count(entry.first), 1u);
        // The store lists cells by their topology type, so the cast is needed to reach the dual
        // and the generator. Vertices are cast further down for their dual and tangent sphere.
        const VCellCore* a = dynamic_cast<const VCellCore*>(entry.second);
        const VCellCore* b = dynamic_cast<const VCellCore*>(cells.at(entry.first));
        EXPECT_NE(a, b);
        std::vector<int> facesA = idsOf(a->getFaceList());
        std::vector<int> facesB = idsOf(b->getFaceList());
        // Sorting drops the order but keeps repeated ids, so a face listed twice on one side only
        // still shows as a difference.
        if (!sameCellFaceOrder) {
            std::sort(facesA.begin(), facesA.end());
            std::sort(facesB.begin(), facesB.end());
        }
        EXPECT_EQ(facesA, facesB);
        // Duals are compared as addresses, not by id: the copied cell points to the same dual
        // object as its source.
        EXPECT_EQ(a->getDual(), b->getDual());
        // A cell may have no generator, but then its counterpart must have none either. The fatal
        // form stops before the block below would use a null pointer from the copy.
        ASSERT_EQ(a->getGenerator() == nullptr, b->getGenerator() == nullptr);
        if (a->getGenerator() != nullptr) {
            const auto* ga = dynamic_cast<const BallGeneratorCore*>(a->getGenerator());
            const auto* gb = dynamic_cast<const BallGeneratorCore*>(b->getGenerator());
            EXPECT_NE(ga, gb);
            // The back link has to lead to the copied cell. A generator still pointing to the
            // source's cell would tie the copy to the source's lifetime.
            EXPECT_EQ(gb->getCell(), b);
            EXPECT_EQ(ga->getBall().centre, gb->getBall().centre);
            EXPECT_EQ(ga->getBall().radius, gb->getBall().radius);
            EXPECT_EQ(ga->getUserData(), gb->getUserData());
            EXPECT_EQ(ga->getBallId(), gb->getBallId());
        }
    }
    for (const auto& entry : byId(s.getFaces())) {
        const PFace* a = entry.second;
        const PFace* b = faces.at(entry.first);
        EXPECT_EQ(idOf(a->getFirstCell()), idOf(b->getFirstCell()));
        EXPECT_EQ(idOf(a->getSecondCell()), idOf(b->getSecondCell()));
        EXPECT_EQ(idOf(a->getOuterLoop()), idOf(b->getOuterLoop()));
        // The order of the inner loops is compared in both modes, as only a cell's face list is
        // ever sorted.
        EXPECT_EQ(idsOf(a->getInnerLoopList()), idsOf(b->getInnerLoopList()));
        EXPECT_EQ(a->getDual(), b->getDual());
    }
    for (const auto& entry : byId(s.getLoops())) {
        const PLoop* a = entry.second;
        const PLoop* b = loops.at(entry.first);
        EXPECT_EQ(idOf(a->getFace()), idOf(b->getFace()));
        // The loop must also start at the same partial edge, so walks around it list their entries
        // in the same sequence in both diagrams.
        EXPECT_EQ(idOf(a->getFirstPartialEdge()), idOf(b->getFirstPartialEdge()));
    }
    for (const auto& entry : byId(s.getPartialEdges())) {
        const PPartialEdge* a = entry.second;
        const PPartialEdge* b = partialEdges.at(entry.first);
        EXPECT_EQ(idOf(a->getEdge()), idOf(b->getEdge()));
        EXPECT_EQ(idOf(a->getLoop()), idOf(b->getLoop()));
        EXPECT_EQ(a->getOrientation(), b->getOrientation());
        // These three links carry the rings: one leads around the edge, the other two run both
        // ways along the loop. Comparing them through idOf lets open chains pass, where both sides
        // have a null neighbour.
        EXPECT_EQ(idOf(a->getNextAroundEdge()), idOf(b->getNextAroundEdge()));
        EXPECT_EQ(idOf(a->getPreviousInLoop()), idOf(b->getPreviousInLoop()));
        EXPECT_EQ(idOf(a->getNextInLoop()), idOf(b->getNextInLoop()));
    }
    for (const auto& entry : byId(s.getEdges())) {
        const PEdge* a = entry.second;
        const PEdge* b = edges.at(entry.first);
        EXPECT_EQ(idOf(a->getStartVertex()), idOf(b->getStartVertex()));
        EXPECT_EQ(idOf(a->getEndVertex()), idOf(b->getEndVertex()));
        EXPECT_EQ(idOf(a->getPartialEdge()), idOf(b->getPartialEdge()));
        EXPECT_EQ(a->getDual(), b->getDual());
    }
    for (const auto& entry : byId(s.getVertices())) {
        const VVertexCore* a = dynamic_cast<const VVertexCore*>(entry.second);
        const VVertexCore* b = dynamic_cast<const VVertexCore*>(vertices.at(entry.first));
        // The edges around a vertex must keep their order, for a sub-diagram as well as for a
        // copy.
        EXPECT_EQ(idsOf(a->getEdgeList()), idsOf(b->getEdgeList()));
        EXPECT_EQ(a->getTangentSphere().centre, b->getTangentSphere().centre);
        EXPECT_EQ(a->getTangentSphere().radius, b->getTangentSphere().radius);
        EXPECT_EQ(a->getDual(), b->getDual());
    }
}

void expectSameListOrders(const VoronoiDiagramCore& source, const VoronoiDiagramCore& copy)
{
    const VDEntityStore& s = source.getEntityStore();
    const VDEntityStore& c = copy.getEntityStore();
    // Ids stand for the entities here, so an equal sequence means the same entities in the same
    // order. The source side leaves out the deleted ones and the copy side does not.
    EXPECT_EQ(liveIds(s.getCells()), idsOf(c.getCells()));
    EXPECT_EQ(liveIds(s.getFaces()), idsOf(c.getFaces()));
    EXPECT_EQ(liveIds(s.getLoops()), idsOf(c.getLoops()));
    EXPECT_EQ(liveIds(s.getPartialEdges()), idsOf(c.getPartialEdges()));
    EXPECT_EQ(liveIds(s.getEdges()), idsOf(c.getEdges()));
    EXPECT_EQ(liveIds(s.getVertices()), idsOf(c.getVertices()));
}

// No entity of the result is an entity of the source, and the result passes the topology check (which
// also rejects any link to an entity outside the result).
void expectSelfContained(const VoronoiDiagramCore& source, const VoronoiDiagramCore& result, DiagramShape shape)
{
    const TopologyCheck check = validate(result, shape);
    EXPECT_TRUE(check.valid) << check.firstFault;
    // Addresses of different entity types go into one set. Both diagrams are alive during the
    // check, so an address found in both means a shared object and not reused memory.
    std::set<const void*> sourceEntities;
    const VDEntityStore& s = source.getEntityStore();
    for (const PCell* e : s.getCells()) sourceEntities.insert(e);
    for (const PFace* e : s.getFaces()) sourceEntities.insert(e);
    for (const PEdge* e : s.getEdges()) sourceEntities.insert(e);
    for (const PVertex* e : s.getVertices()) sourceEntities.insert(e);
    for (const Generator* g : source.getGenerators()) sourceEntities.insert(g);
    const VDEntityStore& r = result.getEntityStore();
    for (const PCell* e : r.getCells()) EXPECT_EQ(sourceEntities.count(e), 0u);
    for (const PFace* e : r.getFaces()) EXPECT_EQ(sourceEntities.count(e), 0u);
    for (const PEdge* e : r.getEdges()) EXPECT_EQ(sourceEntities.count(e), 0u);
    for (const PVertex* e : r.getVertices()) EXPECT_EQ(sourceEntities.count(e), 0u);
    for (const Generator* g : result.getGenerators()) EXPECT_EQ(sourceEntities.count(g), 0u);
    for (const PCell* e : r.getCells()) EXPECT_FALSE(e->isDeleted());
}

// Only the addresses of these elements matter: they give four distinct values to use as dual
// pointers.
int dualTargets[4];

}  // namespace

TEST(CopyFrom, CopiesEveryListInOrderWithNewEntitiesAndGenerators)
{
    BallSetVoronoiDiagramCore source;
    const FiveCellDiagram d = buildFiveCellDiagram(source);
    // One entity of each kind that has a dual gets a marker. The pointers are only stored and
    // compared, so they need not lead to real dual entities.
    d.cell[0]->setDual(reinterpret_cast<DVertex*>(&dualTargets[0]));
    d.face[1][2]->setDual(reinterpret_cast<DEdge*>(&dualTargets[1]));
    d.edge[2][3]->setDual(reinterpret_cast<DFace*>(&dualTargets[2]));
    d.vertex[4]->setDual(reinterpret_cast<DCell*>(&dualTargets[3]));
    BallSetVoronoiDiagramCore copy;
    buildLensDiagram(copy);  // earlier content is replaced
    copy.copyFrom(source);
    expectSameListOrders(source, copy);
    expectIsomorphicById(source, copy, true);
    expectSelfContained(source, copy, DiagramShape::Complete);
    // Five cells but four generators, since the cell at infinity has none.
    EXPECT_EQ(copy.getGenerators().size(), 4u);
}

TEST(CopyFrom, ClosedEdgesAndFurtherLoopsSurviveTheCopy)
{
    for (int fixture = 0; fixture < 2; ++fixture) {
        BallSetVoronoiDiagramCore source;
        // The lens diagram supplies the closed edges, and the annulus diagram a face with an inner
        // loop.
        if (fixture == 0) {
            buildLensDiagram(source);
        } else {
            buildAnnulusDiagram(source);
        }
        BallSetVoronoiDiagramCore copy;
        copy.copyFrom(source);
        expectSameListOrders(source, copy);
        expectIsomorphicById(source, copy, true);
        expectSelfContained(source, copy, DiagramShape::Complete);
    }
}

TEST(CopyFrom, LeavesDeletedEntitiesBehind)
{
    BallSetVoronoiDiagramCore source;
    const FiveCellDiagram d = buildFiveCellDiagram(source);
    VVertexCore* v = source.createVertex(0);
    VEdgeCore* first = nullptr;
    VEdgeCore* second = nullptr;
    // Splitting puts v on the edge and merging takes it out again. The live topology returns to
    // that of the fixture while the lists still hold what was marked as deleted on the way.
    source.splitEdge(d.edge[1][3], v, first, second);
    VEdgeCore* merged = nullptr;
    ASSERT_TRUE(VoronoiDiagramCore::mergeEdges(first, second, v, merged));
    // Not purged: the marked vertex, edge and partial edges are still in the source's lists.
    BallSetVoronoiDiagramCore copy;
    copy.copyFrom(source);
    // These are the fixture's own numbers: 5 vertices, 10 edges and 3 partial edges for each edge,
    // 30 in all. Copying a marked entity would raise one of them.
    EXPECT_EQ(copy.getEntityStore().countVertices(), 5);
    EXPECT_EQ(copy.getEntityStore().countEdges(), 10);
    EXPECT_EQ(copy.getEntityStore().countPartialEdges(), 30);
    expectSameListOrders(source, copy);
    expectIsomorphicById(source, copy, true);
    expectSelfContained(source, copy, DiagramShape::Complete);
}

TEST(CopyFrom, CopyingItselfChangesNothing)
{
    BallSetVoronoiDiagramCore core;
    buildFiveCellDiagram(core);
    core.copyFrom(core);
    // The 70 entities are 5 cells, 10 faces, 10 loops, 30 partial edges, 10 edges and 5 vertices.
    // A copy that cleared its target before reading would leave none, as source and target are the
    // same object.
    EXPECT_EQ(core.getEntityStore().countAll(), 70);
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
}

// Incremental insertion makes its entities in blocks of its store: the copy has entities of its own,
// which outlive the source and its blocks.
TEST(CopyFrom, ADiagramMadeInBlocksOutlivesItsSourceInTheCopy)
{
    // Declared outside the inner block so that the source is destroyed first. The validation after
    // the block then walks the copy's links when the source's entities no longer exist.
    BallSetVoronoiDiagramCore copy;
    {
        BallSetVoronoiDiagramCore source;
        ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK,
                  constructIncrementally(randomBalls(5, 40, 8, 0.5, 1.5), source));
        copy.copyFrom(source);
        expectSameListOrders(source, copy);
        expectIsomorphicById(source, copy, true);
        expectSelfContained(source, copy, DiagramShape::Complete);
    }
    const TopologyCheck check = validate(copy);
    EXPECT_TRUE(check.valid) << check.firstFault;
    // Guards against a trivial pass: the 40 balls must have given a diagram of real size.
    EXPECT_GT(copy.getEntityStore().countVertices(), 100);
}

TEST(SubDiagram, OfOneEdgeHoldsItsRingLoopsFacesAndCellsWithOpenLoops)
{
    BallSetVoronoiDiagramCore source;
    const FiveCellDiagram d = buildFiveCellDiagram(source);
    SubVoronoiDiagramBody* body = new SubVoronoiDiagramBody();
    body->buildFromEdges(1.4, {d.edge[0][1]});
    // This reference leads into the body, so the body may be released only after the last use of
    // the diagram at the end of the test.
    const BallSetVoronoiDiagramCore& sub = *body->getDiagram();
    EXPECT_EQ(body->getBeta(), 1.4);
    const VDEntityStore& s = sub.getEntityStore();
    // One edge brings its two end vertices and its three partial edges. Each of those lies in a
    // loop of its own face, and the three faces lie between three cells.
    EXPECT_EQ(s.countVertices(), 2);
    EXPECT_EQ(s.countEdges(), 1);
    EXPECT_EQ(s.countPartialEdges(), 3);
    EXPECT_EQ(s.countLoops(), 3);
    EXPECT_EQ(s.countFaces(), 3);
    EXPECT_EQ(s.countCells(), 3);
    for (const PPartialEdge* x : s.getPartialEdges()) {
        // The neighbours in each loop belong to edges that were not chosen, so both links must be
        // null and not lead back into the source.
        EXPECT_EQ(x->getPreviousInLoop(), nullptr);
        EXPECT_EQ(x->getNextInLoop(), nullptr);
    }
    for (const PVertex* v : s.getVertices()) {
        // The vertex has further edges in the source, but its list here must hold the chosen edge
        // alone.
        EXPECT_EQ(v->getEdgeList(), (std::list<PEdge*>{s.getEdges().front()}));
    }
    EXPECT_EQ(idsOf(s.getCells()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(idsOf(s.getFaces()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(idsOf(s.getLoops()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(idsOf(s.getPartialEdges()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(idsOf(s.getEdges()), (std::vector<int>{0}));
    EXPECT_EQ(idsOf(s.getVertices()), (std::vector<int>{0, 1}));
    // Cells 2, 3 and the cell at infinity: two generators, sorted.
    EXPECT_EQ(sub.getGenerators().size(), 2u);
    EXPECT_EQ(sub.getSortedGenerators().size(), 2u);
    expectSelfContained(source, sub, DiagramShape::SubDiagram);
    body->release();
}

TEST(SubDiagram, OfTwoEdgesAtAVertexLinksTheirUsesInTheSharedFace)
{
    BallSetVoronoiDiagramCore source;
    const FiveCellDiagram d = buildFiveCellDiagram(source);
    BallSetVoronoiDiagramCore sub;
    // An edge is bounded by the three cells whose indices it does not name: edge 2-3 by cells 0, 1
    // and 4, edge 3-4 by cells 0, 1 and 2. Cells 0 and 1 are common to both, so the face between
    // them uses both edges.
    sub.buildFromEdges({d.edge[2][3], d.edge[3][4]});
    EXPECT_EQ(sub.getEntityStore().countVertices(), 3);  // vertex 3 once
    expectSelfContained(source, sub, DiagramShape::SubDiagram);
    // In face {0, 1} the two partial edges are neighbours.
    const auto faces = byId(sub.getEntityStore().getFaces());
    const PFace* face = faces.at(d.face[0][1]->getId());
    std::list<PPartialEdge*> uses;
    ASSERT_EQ(face->getOuterLoop()->getPartialEdges(uses), 2);
    // The loop is an open chain here, and getPartialEdges is expected to list it from its start,
    // so the front entry is the one that comes before the shared vertex.
    EXPECT_EQ(uses.front()->getNextInLoop(), uses.back());
    EXPECT_EQ(uses.back()->getPreviousInLoop(), uses.front());
}

TEST(SubDiagram, AFaceWhoseOuterLoopIsNotSpannedHasNone)
{
    BallSetVoronoiDiagramCore source;
    const AnnulusDiagram d = buildAnnulusDiagram(source);
    BallSetVoronoiDiagramCore sub;
    // Only the inner circle is chosen, so no partial edge of the face's outer loop is taken and
    // that loop must be absent, while the inner one stays in the inner list.
    sub.buildFromEdges({d.innerCircle});
    const auto faces = byId(sub.getEntityStore().getFaces());
    const PFace* face = faces.at(d.faceAB->getId());
    EXPECT_EQ(face->getOuterLoop(), nullptr);
    EXPECT_EQ(face->getInnerLoopList().size(), 1u);
    expectSelfContained(source, sub, DiagramShape::SubDiagram);
    std::list<PEdge*> edges;
    // The boundary query has to work without an outer loop and report just the inner circle.
    EXPECT_EQ(face->getBoundaryEdges(edges), 1);
}

TEST(SubDiagram, OfAllEdgesIsTheWholeDiagram)
{
    BallSetVoronoiDiagramCore source;
    const FiveCellDiagram d = buildFiveCellDiagram(source);
    std::list<VEdgeCore*> edges;
    source.getEdges(edges);
    // Taking the edge a second time would add entities and break the size comparisons in
    // expectIsomorphicById.
    edges.push_back(d.edge[0][1]);  // listed twice: taken once
    BallSetVoronoiDiagramCore sub;
    sub.buildFromEdges(edges);
    expectIsomorphicById(source, sub, false);
    // With every edge chosen all loops close again, so the result must pass the stricter check for
    // a complete diagram.
    expectSelfContained(source, sub, DiagramShape::Complete);
}
