// The per-channel steps of the finder: the links a channel keeps (with the dead-end branches of its inner
// nodes, never what lies beyond a mouth) and the relinking of a copied graph to the channel's own
// sub-diagram, which leaves nothing pointing into the outside part.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <vector>

#include "channels/collectors/VoronoiEntityCollectors.h"
#include "channels/finder/ChannelSteps.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "support/BallSetFixtures.h"
#include "support/QuasiTriangulationOfBalls.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VVertexCore.h"

using namespace Q::CoreTier;
using namespace Q::GeometryTier;

namespace {

ChannelLink* addLink(ChannelGraph& g, ChannelNode* a, ChannelNode* b, bool cut)
{
    ChannelLink* l = g.createLink(nullptr);
    l->firstNode = a;
    l->secondNode = b;
    l->cut = cut;
    a->links.push_back(l);
    b->links.push_back(l);
    return l;
}

bool hasAllGeneratedCells(const VVertexCore* v)
{
    std::list<VCellCore*> cells;
    return collectGeneratedCellsOfVertex(v, cells) == 4;
}

}  // namespace

TEST(ChannelSteps, ChannelLinksTakeInnerDeadEndsButNothingBeyondAMouth)
{
    // Mouth M - A, cycle A - B - C - A, dead-end chain A - D - E (cut), and beyond the mouth the cut
    // piece M - O with a further cut link O - F.
    ChannelGraph g;
    std::vector<ChannelNode*> n;
    for (int i = 0; i < 8; ++i)
        n.push_back(g.createNode(Sphere(), nullptr));
    enum { M, A, B, C, D, E, O, F };
    ChannelLink* mouth = addLink(g, n[M], n[A], false);
    ChannelLink* ab = addLink(g, n[A], n[B], false);
    ChannelLink* bc = addLink(g, n[B], n[C], false);
    ChannelLink* ca = addLink(g, n[C], n[A], false);
    ChannelLink* ad = addLink(g, n[A], n[D], true);
    ChannelLink* de = addLink(g, n[D], n[E], true);
    addLink(g, n[M], n[O], true);
    addLink(g, n[O], n[F], true);

    std::list<ChannelLink*> links = collectChannelLinks({mouth, ab, bc, ca});
    links.sort([](const ChannelLink* x, const ChannelLink* y) { return x->id < y->id; });
    EXPECT_EQ(links, (std::list<ChannelLink*>{mouth, ab, bc, ca, ad, de}));
}

TEST(ChannelSteps, RelinkingFindsOwnEntitiesAndClearsTheRest)
{
    const std::vector<Sphere> balls = randomBalls(11, 30, 10.0, 1.0, 1.8);
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    ASSERT_EQ(buildQuasiTriangulationOfBalls(balls, vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);

    // An edge whose start vertex lies among balls only; the part holds that vertex's edges.
    VEdgeCore* chosen = nullptr;
    std::list<VEdgeCore*> edges;
    vd.getEdges(edges);
    for (VEdgeCore* edge : edges) {
        const auto* start = static_cast<const VVertexCore*>(edge->getStartVertex());
        if (start != nullptr && edge->getEndVertex() != nullptr && !edge->isUnbounded() &&
            hasAllGeneratedCells(start) && !static_cast<const VVertexCore*>(edge->getEndVertex())->isUnbounded()) {
            chosen = edge;
            break;
        }
    }
    ASSERT_NE(chosen, nullptr);
    auto* start = static_cast<VVertexCore*>(chosen->getStartVertex());
    auto* end = static_cast<VVertexCore*>(chosen->getEndVertex());
    std::list<VEdgeCore*> partEdges;
    start->getIncidentEdges(partEdges);
    SubVoronoiDiagram part;
    part.buildPart(1.0, partEdges);

    VVertexCore* elsewhere = nullptr;
    std::list<VVertexCore*> vertices;
    vd.getVertices(vertices);
    for (VVertexCore* v : vertices)
        if (v != start && std::none_of(partEdges.begin(), partEdges.end(), [&](const VEdgeCore* e) {
                return e->getStartVertex() == v || e->getEndVertex() == v;
            }))
            elsewhere = v;
    ASSERT_NE(elsewhere, nullptr);

    ChannelGraph g;
    ChannelNode* a = g.createNode(start->getTangentSphere(), start);
    ChannelNode* b = g.createNode(end->getTangentSphere(), end);
    ChannelNode* c = g.createNode(elsewhere->getTangentSphere(), elsewhere);
    ChannelNode* mouth = g.createNode(Sphere(), nullptr);
    ChannelLink* link = addLink(g, a, b, false);
    link->edge = chosen;
    addLink(g, b, c, false);
    addLink(g, c, a, false);
    addLink(g, a, mouth, false);
    ChannelLink* far = g.getLinks().back();
    far->edge = *std::find_if(edges.begin(), edges.end(), [&](const VEdgeCore* e) {
        return std::find(partEdges.begin(), partEdges.end(), e) == partEdges.end();
    });

    relinkChannelGraph(part, g);

    const VDEntityStore& store = part.getDiagram()->getEntityStore();
    ASSERT_NE(a->vertex, nullptr);
    EXPECT_NE(std::find(store.getVertices().begin(), store.getVertices().end(), a->vertex), store.getVertices().end());
    EXPECT_EQ(a->vertex->getTangentSphere().centre.x, start->getTangentSphere().centre.x);
    // The end vertex has only one of its edges in the part, so its four balls do not find it: it is
    // found by its position. A vertex outside the part has no match and is cleared.
    ASSERT_NE(b->vertex, nullptr);
    EXPECT_NE(std::find(store.getVertices().begin(), store.getVertices().end(), b->vertex), store.getVertices().end());
    EXPECT_EQ(b->vertex->getTangentSphere().centre.z, end->getTangentSphere().centre.z);
    EXPECT_EQ(c->vertex, nullptr);
    EXPECT_EQ(mouth->vertex, nullptr);
    ASSERT_NE(link->edge, nullptr);
    EXPECT_NE(std::find(store.getEdges().begin(), store.getEdges().end(), link->edge), store.getEdges().end());
    EXPECT_EQ(far->edge, nullptr);
}
