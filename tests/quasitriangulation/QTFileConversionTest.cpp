// Conversion of small hand-written ".qtf" models: the virtual cells rebuilt around one tetrahedron, a
// gate whose first ring is an isolated triangle, an isolated triangle that no gate names, models without
// finite cells (a triangle at the virtual vertex, a triangle between two virtual cells, a lone ball),
// finite cells without a hull, and stores that contradict themselves.
#include <gtest/gtest.h>

#include <list>
#include <string>

#include "quasitriangulation/qtfile/QTFileWriter.h"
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

// Three balls and the triangle between the two virtual cells at the ends of their edge.
const std::string THREE_BALLS_IN_A_PLANE =
    "MODEL\t1\t3\t1\t0\n"
    "QTVTX\t1\t1\t0\t0\t0\t1\t100\n"
    "QTVTX\t2\t1\t1.5\t0\t0\t1\t101\n"
    "QTVTX\t3\t1\t0\t1.5\t0\t1\t102\n"
    "QTCELL\t1\t1\t2\t3\t-1\t0\t0\t0\t0\t\n";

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

// Models without finite cells. Two balls: one triangle with the virtual vertex as a corner, whose three
// edges start there. Three balls whose centres span a plane: the triangle between two virtual cells,
// which are neighbours across all four of their faces. One ball: two vertices and nothing else.
TEST(QTFileConversion, ModelsWithoutFiniteCellsKeepTheirVirtualVertex)
{
    const std::string twoBalls = "MODEL\t1\t2\t1\t0\n"
                                 "QTVTX\t1\t0\t0\t0\t0\t1\t100\n"
                                 "QTVTX\t2\t0\t1.5\t0\t0\t1\t101\n"
                                 "QTCELL\t1\t1\t2\t0\t-1\t-1\t-1\t-1\t-1\t\n"
                                 "ENDMODEL\n";
    const std::string oneBall = "MODEL\t1\t1\t0\t0\nQTVTX\t1\t0\t0\t0\t0\t1\t100\nENDMODEL\n";
    const struct {
        const char* what;
        std::string text;
        std::size_t cells, faces, edges, vertices;
    } cases[] = {
        {"two balls", twoBalls, 0, 1, 3, 3},
        {"three balls in a plane", THREE_BALLS_IN_A_PLANE + "ENDMODEL\n", 2, 4, 6, 4},
        {"one ball", oneBall, 0, 0, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QuasiTriangulationCore qt;
        ASSERT_TRUE(readText(c.text, qt));
        EXPECT_TRUE(QuasiTriangulationChecks::findStructureFaults(qt).empty());
        const TriangulationEntityStore& store = qt.getEntityStore();
        EXPECT_EQ(store.getCells().size(), c.cells);
        EXPECT_EQ(store.getFaces().size(), c.faces);
        EXPECT_EQ(store.getEdges().size(), c.edges);
        EXPECT_EQ(store.getVertices().size(), c.vertices);
        QTVertexCore* virtualVertex = qt.findVirtualVertex();
        ASSERT_NE(virtualVertex, nullptr);
        for (DVertex* v : store.getVertices()) {
            EXPECT_EQ(v->getStartEdge() != nullptr, c.edges > 0) << v->getId();
            EXPECT_EQ(static_cast<QTVertexCore*>(v)->isOnHull(), v != virtualVertex) << v->getId();
        }
        for (DCell* cell : store.getCells()) {
            EXPECT_GE(cell->findVertexSlot(virtualVertex), 0);
            for (int k = 0; k < DCell::SLOTS; ++k) {
                EXPECT_EQ(cell->getFace(k)->getOtherCell(cell), store.getCells().front() == cell ? store.getCells().back()
                                                                                                : store.getCells().front());
            }
        }
    }
}

// Eight balls nearly on one line, as the tracer gives them: two finite cells of the same four balls, each
// the other's neighbour across all four faces, and isolated triangles at the virtual vertex, but no
// virtual cell. The virtual vertex lies on a triangle, the cells make a small world behind a gate whose
// start ring is theirs, and the model written again is the model read.
TEST(QTFileConversion, FiniteCellsWithoutAHullKeepTheVirtualVertexOnATriangle)
{
    const std::string model =
        "MODEL\t1\t8\t7\t5\n"
        "QTVTX\t1\t7\t4.862964700403048e-07\t-0.024514111959427567\t-0.029573548672063462\t1.55\t0\n"
        "QTVTX\t2\t1\t1.4750585186478107\t0.05076931127650288\t0.003207270967031321\t1.75\t1\n"
        "QTVTX\t3\t1\t3.62232974171206\t-0.1178435023413734\t-0.10615359779533053\t1.52\t2\n"
        "QTVTX\t4\t1\t4.586528576481514\t-0.08714445134423082\t0.11558544994019536\t1.55\t3\n"
        "QTVTX\t5\t1\t5.839185095927404\t0.02363437326731145\t-0.050514253063573426\t1.98\t4\n"
        "QTVTX\t6\t5\t7.42585685312283\t-0.08572759300363748\t-0.12119273966128438\t1.75\t5\n"
        "QTVTX\t7\t0\t9.489803697284467\t-0.12076223167228352\t-0.03747538812512583\t1.98\t6\n"
        "QTVTX\t8\t4\t11.525324087855818\t-0.005210725573200005\t-0.10052420239333515\t1.55\t7\n"
        "QTCELL\t1\t5\t4\t2\t3\t2\t2\t2\t2\t\n"
        "QTCELL\t2\t5\t3\t2\t4\t1\t1\t1\t1\t\n"
        "QTCELL\t3\t5\t7\t0\t-1\t-1\t-1\t-1\t-1\t\n"
        "QTCELL\t4\t8\t7\t0\t-1\t-1\t-1\t-1\t-1\t\n"
        "QTCELL\t5\t7\t5\t6\t-1\t-1\t-1\t-1\t-1\t\n"
        "QTCELL\t6\t2\t5\t0\t-1\t-1\t-1\t-1\t-1\t\n"
        "QTCELL\t7\t0\t2\t1\t-1\t-1\t-1\t-1\t-1\t\n"
        "QTGATE\t1\t5\t2\t1\t6\t\n"
        "QTGATE\t2\t5\t7\t3\t5\t\n"
        "QTGATE\t3\t7\t0\t3\t4\t\n"
        "QTGATE\t4\t0\t5\t3\t6\t\n"
        "QTGATE\t5\t0\t2\t6\t7\t\n"
        "VDVTX\t1\t3.1246\t-8.8086\t4.1574\n"
        "VDVTX\t2\t3.4477\t4.0025\t1.6819\n"
        "ENDMODEL\n";
    QuasiTriangulationCore qt;
    ASSERT_TRUE(readWithoutSpans(writeScratchFile("qtf_conversion_case.qtf", model), qt, true));
    EXPECT_TRUE(QuasiTriangulationChecks::findStructureFaults(qt).empty());
    EXPECT_EQ(qt.getEntityStore().getCells().size(), 2u);
    const QTVertexCore* virtualVertex = qt.findVirtualVertex();
    ASSERT_NE(virtualVertex, nullptr);
    ASSERT_NE(virtualVertex->getStartEdge(), nullptr);
    EXPECT_FALSE(virtualVertex->getStartEdge()->getStartFace()->hasCells());
    // The cells lie behind the gate between balls 5 and 2, whose start ring is theirs and whose further
    // ring is a triangle at the virtual vertex: a small world of number 1 inside the triangles' big world.
    for (DFace* face : qt.getEntityStore().getFaces()) {
        const int world = static_cast<QTFaceCore*>(face)->getWorldNumber();
        if (face->hasCells()) {
            EXPECT_EQ(world, 1) << "face " << face->getId();
        } else {
            EXPECT_GE(world, 0) << "face " << face->getId();
        }
    }
    const std::string path = writeScratchFile("qtf_conversion_again.qtf", "");
    ASSERT_TRUE(writeQTFile(path, qt, "", 1, 0));
    const std::string again = QTFileRoundTrip::readWholeFile(path);
    EXPECT_EQ(again.substr(again.find("MODEL\t")), model);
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
        {"two gates naming one edge",
         TETRAHEDRON_BALLS + cell + "QTGATE\t1\t1\t2\t1\t\nQTGATE\t2\t2\t1\t1\t\nENDMODEL\n"},
        {"a vertex naming a cell without it",
         TETRAHEDRON_BALLS + "QTVTX\t5\t1\t9\t9\t9\t1\t104\n" + cell + "ENDMODEL\n"},
        {"two tetrahedra that disagree",
         TETRAHEDRON_BALLS + "QTVTX\t5\t2\t5\t5\t5\t1\t104\n" + "QTCELL\t1\t1\t2\t3\t4\t2\t0\t0\t0\t\n" +
             "QTCELL\t2\t5\t2\t3\t4\t0\t0\t0\t0\t\nENDMODEL\n"},
        {"no ENDMODEL", TETRAHEDRON_BALLS + cell},
        {"a cell at the virtual vertex", TETRAHEDRON_BALLS + "QTCELL\t1\t0\t2\t3\t4\t0\t0\t0\t0\t\nENDMODEL\n"},
        {"a triangle with missing and virtual neighbours",
         TETRAHEDRON_BALLS + "QTCELL\t1\t1\t2\t3\t-1\t-1\t0\t0\t0\t\nENDMODEL\n"},
        {"a triangle between virtual cells at the virtual vertex",
         TETRAHEDRON_BALLS + "QTCELL\t1\t0\t2\t3\t-1\t0\t0\t0\t0\t\nENDMODEL\n"},
        {"a finite cell beside a triangle between virtual cells",
         TETRAHEDRON_BALLS + "QTCELL\t1\t1\t2\t3\t4\t2\t0\t0\t0\t\nQTCELL\t2\t2\t3\t4\t-1\t0\t0\t0\t0\t\n" +
             "ENDMODEL\n"},
        {"a gate from the virtual vertex to itself",
         TETRAHEDRON_BALLS + cell + "QTGATE\t1\t0\t0\t1\t\nENDMODEL\n"},
    };
    for (const auto& c : cases) {
        QuasiTriangulationCore qt;
        EXPECT_FALSE(readText(c.text, qt)) << c.what;
        EXPECT_TRUE(qt.getEntityStore().getCells().empty()) << c.what;
    }
    // The Voronoi vertices taken from the file: a triangle between virtual cells has none.
    QuasiTriangulationCore qt;
    const std::string path = writeScratchFile("qtf_conversion_case.qtf",
                                              THREE_BALLS_IN_A_PLANE + "VDVTX\t1\t0.0\t0.0\t1.0\nENDMODEL\n");
    EXPECT_FALSE(readWithoutSpans(path, qt, true));
    EXPECT_TRUE(qt.getEntityStore().getCells().empty());
}
