// Conversion of small hand-written ".qtf" models: the virtual cells rebuilt around one tetrahedron, a
// gate whose first ring is an isolated triangle, an isolated triangle that no gate names, and stores that
// contradict themselves.
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "support/QTFileRoundTrip.h"
#include "support/QuasiTriangulationChecks.h"
#include "support/ScratchFiles.h"

using namespace Q::CoreTier;
using QTFileRoundTrip::readWithoutSpans;

namespace {

const std::string TETRAHEDRON_BALLS =
    "MODEL\t1\t4\t1\t0\n"
    "QTVTX\t1\t1\t0\t0\t0\t1\t100\n"
    "QTVTX\t2\t1\t4\t0\t0\t1\t101\n"
    "QTVTX\t3\t1\t0\t4\t0\t1\t102\n"
    "QTVTX\t4\t1\t0\t0\t4\t1\t103\n";

bool readText(const std::string& text, QuasiTriangulationCore& qt)
{
    return readWithoutSpans(writeScratchFile("qtf_conversion_case.qtf", text), qt);
}

DFace* isolatedTriangleOf(const QuasiTriangulationCore& qt)
{
    for (DFace* face : qt.getEntityStore().getFaces()) {
        if (!face->hasCells()) {
            return face;
        }
    }
    return nullptr;
}

}  // namespace

TEST(QTFileConversion, OneTetrahedronGetsFourVirtualCellsAroundIt)
{
    // Vertex order (1, 2, 4, 3) orients the cell like the writer does; the reader checks orientation.
    for (const std::string cell : {"QTCELL\t1\t1\t2\t3\t4\t0\t0\t0\t0\t\n", "QTCELL\t1\t1\t2\t4\t3\t0\t0\t0\t0\t\n"}) {
        QuasiTriangulationCore qt;
        ASSERT_TRUE(readText(TETRAHEDRON_BALLS + cell + "ENDMODEL\n", qt)) << cell;
        EXPECT_TRUE(QuasiTriangulationChecks::findStructureFaults(qt).empty());
        const TriangulationEntityStore& store = qt.getEntityStore();
        EXPECT_EQ(store.getCells().size(), 5u);
        EXPECT_EQ(store.getFaces().size(), 10u);
        EXPECT_EQ(store.getEdges().size(), 10u);
        EXPECT_EQ(store.getVertices().size(), 5u);
        EXPECT_EQ(QuasiTriangulationChecks::eulerCharacteristic(qt), 0);
        QTVertexCore* virtualVertex = qt.findVirtualVertex();
        ASSERT_NE(virtualVertex, nullptr);
        EXPECT_EQ(virtualVertex->getId(), -1);
        EXPECT_FALSE(virtualVertex->isOnHull());
        for (DCell* c : store.getCells()) {
            if (c->getId() != 1) {
                EXPECT_EQ(c->getVertex(0), virtualVertex);
            }
        }
        for (DVertex* v : store.getVertices()) {
            EXPECT_NE(v->getStartEdge(), nullptr);
            EXPECT_NE(v->getStartCell(), nullptr);
        }
    }
}

TEST(QTFileConversion, GateWhoseFirstRingIsAnIsolatedTriangleGetsItsEdge)
{
    const std::string text = "MODEL\t1\t5\t2\t1\n"
                             "QTVTX\t1\t1\t0\t0\t0\t1\t100\n"
                             "QTVTX\t2\t1\t4\t0\t0\t1\t101\n"
                             "QTVTX\t3\t1\t0\t4\t0\t1\t102\n"
                             "QTVTX\t4\t1\t0\t0\t4\t1\t103\n"
                             "QTVTX\t5\t2\t2\t-3\t0\t1\t104\n"
                             "QTCELL\t1\t1\t2\t3\t4\t0\t0\t0\t0\t\n"
                             "QTCELL\t2\t1\t2\t5\t-1\t-1\t-1\t-1\t-1\t\n"
                             "QTGATE\t1\t1\t2\t2\t1\t\n"
                             "ENDMODEL\n";
    QuasiTriangulationCore qt;
    ASSERT_TRUE(readText(text, qt));
    DFace* triangle = isolatedTriangleOf(qt);
    ASSERT_NE(triangle, nullptr);
    std::list<QTEdgeCore*> gates;
    ASSERT_EQ(qt.getGateEdges(gates), 1);
    QTEdgeCore* gate = gates.front();
    EXPECT_EQ(gate->getStartFace(), triangle);
    ASSERT_EQ(gate->getFurtherRingStartFaces().size(), 1u);
    EXPECT_TRUE(gate->getFurtherRingStartFaces().front()->hasCells());
    EXPECT_GE(triangle->findEdgeSlot(gate), 0);
    std::list<DFace*> faces;
    static_cast<DEdge*>(gate)->getIncidentFaces(faces);
    EXPECT_EQ(faces.size(), 4u);  // the triangle, then the two faces of the tetrahedron and the two virtual ones
    for (int k = 0; k < DFace::EDGE_SLOTS; ++k) {
        ASSERT_NE(triangle->getEdge(k), nullptr);
    }
    std::list<DVertex*> corners;
    triangle->getVertices(corners);
    EXPECT_EQ(corners.size(), 3u);
    for (DVertex* v : qt.getEntityStore().getVertices()) {
        EXPECT_NE(v->getStartEdge(), nullptr) << v->getId();
        EXPECT_TRUE(v->getStartEdge()->hasEnd(v));
    }
    // No edge of the triangle duplicates another edge's ends.
    int edgesBetweenGateEnds = 0;
    for (DEdge* edge : qt.getEntityStore().getEdges()) {
        edgesBetweenGateEnds += edge->hasEnd(gate->getStartVertex()) && edge->hasEnd(gate->getEndVertex()) ? 1 : 0;
    }
    EXPECT_EQ(edgesBetweenGateEnds, 1);
}

TEST(QTFileConversion, LoneIsolatedTriangleGetsThreeEdgesOfItsOwn)
{
    const std::string text = TETRAHEDRON_BALLS + "QTVTX\t5\t2\t2\t-3\t0\t1\t104\n"
                                                 "QTVTX\t6\t2\t2\t-6\t0\t1\t105\n"
                                                 "QTCELL\t1\t1\t2\t3\t4\t0\t0\t0\t0\t\n"
                                                 "QTCELL\t2\t1\t5\t6\t-1\t-1\t-1\t-1\t-1\t\n"
                                                 "ENDMODEL\n";
    QuasiTriangulationCore qt;
    ASSERT_TRUE(readText(text, qt));
    DFace* triangle = isolatedTriangleOf(qt);
    ASSERT_NE(triangle, nullptr);
    for (int k = 0; k < DFace::EDGE_SLOTS; ++k) {
        ASSERT_NE(triangle->getEdge(k), nullptr);
        EXPECT_EQ(triangle->getEdge(k)->getStartFace(), triangle);
        EXPECT_TRUE(triangle->getFlag(k));
    }
}

TEST(QTFileConversion, ContradictoryModelsFail)
{
    const std::string cell = "QTCELL\t1\t1\t2\t3\t4\t0\t0\t0\t0\t\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no hull cell", TETRAHEDRON_BALLS + "QTCELL\t1\t1\t2\t3\t4\t1\t1\t1\t1\t\nENDMODEL\n"},
        {"a missing neighbour", TETRAHEDRON_BALLS + "QTCELL\t1\t1\t2\t3\t4\t-1\t0\t0\t0\t\nENDMODEL\n"},
        {"a repeated vertex", TETRAHEDRON_BALLS + "QTCELL\t1\t1\t2\t3\t3\t0\t0\t0\t0\t\nENDMODEL\n"},
        {"a vertex out of range", TETRAHEDRON_BALLS + "QTCELL\t1\t1\t2\t3\t5\t0\t0\t0\t0\t\nENDMODEL\n"},
        {"a repeated vertex line", TETRAHEDRON_BALLS + "QTVTX\t4\t1\t0\t0\t4\t1\t103\n" + cell + "ENDMODEL\n"},
        {"a short vertex line", TETRAHEDRON_BALLS + "QTVTX\t5\t1\t0\t0\n" + cell + "ENDMODEL\n"},
        {"a gate on an edge the cell lacks", TETRAHEDRON_BALLS + cell + "QTGATE\t1\t1\t2\t7\t\nENDMODEL\n"},
        {"a gate naming one ring twice", TETRAHEDRON_BALLS + cell + "QTGATE\t1\t1\t2\t1\t1\t\nENDMODEL\n"},
        {"a vertex naming a cell without it",
         TETRAHEDRON_BALLS + "QTVTX\t5\t1\t9\t9\t9\t1\t104\n" + cell + "ENDMODEL\n"},
        {"two tetrahedra that disagree",
         TETRAHEDRON_BALLS + "QTVTX\t5\t2\t5\t5\t5\t1\t104\n" + "QTCELL\t1\t1\t2\t3\t4\t2\t0\t0\t0\t\n" +
             "QTCELL\t2\t5\t2\t3\t4\t0\t0\t0\t0\t\nENDMODEL\n"},
        {"no ENDMODEL", TETRAHEDRON_BALLS + cell},
    };
    for (const auto& c : cases) {
        QuasiTriangulationCore qt;
        EXPECT_FALSE(readText(c.text, qt)) << c.what;
        EXPECT_TRUE(qt.getEntityStore().getCells().empty()) << c.what;
    }
}
