// Hand-made quasi-triangulations of isolated triangles: world numbers of nested small worlds behind gate
// edges in either edge-list order and of gate edges that can never be reached, and the whole star of a
// vertex whose start lies in a small world.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <set>
#include <string>

#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"

using namespace Q::CoreTier;

namespace {

// Vertices by name ('V' is the virtual vertex), edges by their two names, triangles without cells.
class TriangleComplex {
public:
    explicit TriangleComplex(const std::string& vertexNames)
    {
        for (char name : vertexNames) {
            QTVertexCore* vertex = qt.createVertex(QTVertexCore(static_cast<int>(vertices.size())));
            if (name != 'V') {
                vertex->setGenerator(qt.createGenerator());
            }
            vertices[name] = vertex;
        }
    }
    QTEdgeCore* edge(const std::string& ends)
    {
        auto found = edges.find(ends);
        if (found != edges.end()) {
            return found->second;
        }
        QTEdgeCore proto(static_cast<int>(edges.size()));
        proto.setStartVertex(vertices.at(ends[0]));
        proto.setEndVertex(vertices.at(ends[1]));
        return edges[ends] = qt.createEdge(proto);
    }
    // The triangle a -> b -> c with edge slots ab, bc, ca.
    QTFaceCore* triangle(const std::string& abc)
    {
        QTFaceCore* face = qt.createFace(QTFaceCore(static_cast<int>(qt.getEntityStore().getFaces().size())));
        const std::string slots[3] = {abc.substr(0, 2), abc.substr(1, 2), std::string{abc[2], abc[0]}};
        for (int slot = 0; slot < 3; ++slot) {
            face->setEdge(slot, edge(slots[slot]));
        }
        return face;
    }

    QuasiTriangulationCore qt;
    std::map<char, QTVertexCore*> vertices;
    std::map<std::string, QTEdgeCore*> edges;
};

}  // namespace

TEST(WorldNumbers, NestedSmallWorldsWhateverTheEdgeOrder)
{
    for (bool innerGateFirst : {true, false}) {
        TriangleComplex c("VABCD");
        if (innerGateFirst) {
            c.edge("BC");
        }
        QTFaceCore* outer = c.triangle("ABV");
        QTFaceCore* middle = c.triangle("ABC");
        QTFaceCore* inner = c.triangle("BCD");
        c.edge("AB")->setStartFace(outer);
        c.edge("AB")->addFurtherRingStartFace(middle);
        c.edge("BC")->setStartFace(middle);
        c.edge("BC")->addFurtherRingStartFace(inner);
        c.qt.numberWorlds();
        EXPECT_EQ(outer->getWorldNumber(), 0);
        EXPECT_EQ(middle->getWorldNumber(), 1);
        EXPECT_EQ(inner->getWorldNumber(), 2) << (innerGateFirst ? "inner gate listed first" : "outer first");
    }
}

TEST(WorldNumbers, WithoutGatesEveryFaceIsInTheBigWorld)
{
    TriangleComplex c("VABC");
    QTFaceCore* face = c.triangle("ABC");
    face->setWorldNumber(5);
    c.qt.numberWorlds();
    EXPECT_EQ(face->getWorldNumber(), 0);
}

TEST(WorldNumbers, AGateThatCanNeverBeReachedEndsThePass)
{
    TriangleComplex c("VABCDE");
    QTFaceCore* outer = c.triangle("ABV");
    QTFaceCore* middle = c.triangle("ABC");
    QTFaceCore* stray = c.triangle("CDE");
    QTFaceCore* behindStray = c.triangle("DEA");
    c.edge("AB")->setStartFace(outer);
    c.edge("AB")->addFurtherRingStartFace(middle);
    c.edge("DE")->setStartFace(stray);
    c.edge("DE")->addFurtherRingStartFace(behindStray);
    testing::internal::CaptureStderr();
    c.qt.numberWorlds();
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(outer->getWorldNumber(), 0);
    EXPECT_EQ(middle->getWorldNumber(), 1);
    EXPECT_EQ(stray->getWorldNumber(), -1);
    EXPECT_EQ(behindStray->getWorldNumber(), -1);
    EXPECT_NE(message.find("not reachable"), std::string::npos);
}

TEST(WholeStar, StartInASmallWorldStillReachesTheBigWorldThroughTheGatesStartFace)
{
    TriangleComplex c("VABC");
    QTFaceCore* outer = c.triangle("ABV");
    QTFaceCore* inner = c.triangle("ABC");
    c.edge("AB")->setStartFace(outer);
    c.edge("AB")->addFurtherRingStartFace(inner);
    for (const char* ends : {"BV", "VA"}) {
        c.edge(ends)->setStartFace(outer);
    }
    for (const char* ends : {"BC", "CA"}) {
        c.edge(ends)->setStartFace(inner);
    }
    QTVertexCore* a = c.vertices.at('A');
    a->setStartEdge(c.edge("CA"));
    std::list<DFace*> faces;
    EXPECT_EQ(a->collectIncidentFaces(faces), 2);
    EXPECT_EQ(std::set<DFace*>(faces.begin(), faces.end()), (std::set<DFace*>{outer, inner}));
    // The component form stays in its own ring.
    std::list<DEdge*> edges;
    EXPECT_EQ(a->collectEdgesInComponent(inner, edges), 2);
    std::list<DVertex*> neighbours;
    a->collectNeighbourVerticesInComponent(inner, neighbours);
    EXPECT_EQ(std::set<DVertex*>(neighbours.begin(), neighbours.end()),
              (std::set<DVertex*>{c.vertices.at('B'), c.vertices.at('C')}));
}
