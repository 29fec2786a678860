// Hand-made quasi-triangulations of isolated triangles: world numbers of nested small worlds behind gate
// edges and behind two edges joining one pair of vertices, in either edge-list order, and of gate edges
// that can never be reached, and the whole star of a vertex whose start lies in a small world.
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
    // The face's slot takes an edge of its own between the same two vertices.
    QTEdgeCore* separateEdge(QTFaceCore* face, int slot)
    {
        const DEdge* shared = face->getEdge(slot);
        QTEdgeCore proto(static_cast<int>(qt.getEntityStore().getEdges().size()));
        proto.setStartVertex(shared->getStartVertex());
        proto.setEndVertex(shared->getEndVertex());
        QTEdgeCore* edge = qt.createEdge(proto);
        face->setEdge(slot, edge);
        return edge;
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

// Two edges joining one pair of vertices are pieces of one face between two balls (an annulus around
// cells enclosed between them, whose hole the diagram holds as a face of its own): the piece away from the
// big world is a small world behind the pair, and a gate inside it leads one deeper, whichever of the
// two edges comes first in the edge list.
TEST(WorldNumbers, PiecesOfOneFaceBetweenTwoBallsNestLikeTheRingsOfAGate)
{
    for (bool pieceFirst : {true, false}) {
        TriangleComplex c("VABCD");
        QTFaceCore* piece = pieceFirst ? c.triangle("ABC") : nullptr;
        QTFaceCore* outer = c.triangle("ABV");
        if (pieceFirst) {
            c.separateEdge(outer, 0)->setStartFace(outer);
            c.edge("AB")->setStartFace(piece);
        } else {
            piece = c.triangle("ABC");
            c.edge("AB")->setStartFace(outer);
            c.separateEdge(piece, 0)->setStartFace(piece);
        }
        QTFaceCore* inner = c.triangle("BCD");
        c.edge("BC")->setStartFace(piece);
        c.edge("BC")->addFurtherRingStartFace(inner);
        testing::internal::CaptureStderr();
        c.qt.numberWorlds();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        const std::string order = pieceFirst ? "piece listed first" : "outer listed first";
        EXPECT_EQ(outer->getWorldNumber(), 0) << order;
        EXPECT_EQ(piece->getWorldNumber(), 1) << order;
        EXPECT_EQ(inner->getWorldNumber(), 2) << order;
    }
}

// A gate that no numbered ring reaches is reported; the part it lies in is numbered as a world of its own
// (0), and the ring behind the gate one deeper (1), as behind a gate of the big world.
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
    EXPECT_EQ(stray->getWorldNumber(), 0);
    EXPECT_EQ(behindStray->getWorldNumber(), 1);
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
