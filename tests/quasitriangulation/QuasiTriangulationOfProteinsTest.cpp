// The quasi-triangulation of real proteins: sound structure, the Euler relation where it applies, every
// ball a vertex, hull marks exactly on the virtual cells' vertices, and the star traversals against the
// cells and faces that hold each vertex.
#include <gtest/gtest.h>

#include <ctime>
#include <iostream>
#include <set>

#include "quasitriangulation/triangulation/DCell.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "support/AtomBallsFromPdb.h"
#include "support/QuasiTriangulationChecks.h"
#include "support/QuasiTriangulationOfBalls.h"

using namespace Q::CoreTier;

namespace {

#ifdef __SANITIZE_ADDRESS__
// When the address sanitizer macro is defined the suite has one instance instead of four.
const std::vector<std::string> proteins = {"1aoj.pdb"};
#else
const std::vector<std::string> proteins = {"1aoj.pdb", "1a0q.pdb", "1tii.pdb", "4jsv.pdb"};
#endif

}  // namespace

// The parameter is a file name that testDataPath turns into a path, so a new protein needs only an
// entry in the list above.
class QuasiTriangulationOfProteins : public ::testing::TestWithParam<std::string> {};

TEST_P(QuasiTriangulationOfProteins, StructureHullAndStars)
{
    const std::vector<AtomBall> atoms = readAtomBallsFromPdb(testDataPath(GetParam()));
    // Stops here on an empty list, because the loops further down would have no balls to check.
    ASSERT_FALSE(atoms.empty());
    std::vector<Sphere> balls;
    for (const AtomBall& atom : atoms) {
        balls.push_back(Sphere(atom.x, atom.y, atom.z, atom.r));
    }
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    const int state = buildQuasiTriangulationOfBalls(balls, vd, qt);
    // An assertion rather than an expectation, since everything below walks the finished
    // triangulation.
    ASSERT_EQ(state, BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    // Times a second construction from the same diagram, in the order build, hull marks, world
    // numbers. The copy is never checked and serves only the printed figure. std::clock gives
    // processor time, not elapsed time.
    const std::clock_t start = std::clock();
    QuasiTriangulationCore again;
    again.buildFromVoronoiDiagram(vd);
    again.markHull();
    again.numberWorlds();
    const double seconds = (std::clock() - start) / (double)CLOCKS_PER_SEC;

    const std::vector<std::string> faults = QuasiTriangulationChecks::findStructureFaults(qt);
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
    const int gates = QuasiTriangulationChecks::countGateEdges(qt);
    const int isolated = QuasiTriangulationChecks::countIsolatedTriangles(qt);
    const int euler = QuasiTriangulationChecks::eulerCharacteristic(qt);
    // The relation is asserted only without gate edges and isolated triangles; otherwise the value
    // is just printed.
    if (gates == 0 && isolated == 0) {
        EXPECT_EQ(euler, 0);
    }
    const TriangulationEntityStore& store = qt.getEntityStore();
    // The extra one is the virtual vertex: 100 balls must give 101 vertices.
    EXPECT_EQ(store.getVertices().size(), balls.size() + 1);

    const QTVertexCore* virtualVertex = qt.findVirtualVertex();
    ASSERT_NE(virtualVertex, nullptr);
    std::set<const DVertex*> onVirtualCells;
    int hullFaces = 0;
    for (const DCell* cell : store.getCells()) {
        if (cell->hasVertex(virtualVertex)) {
            for (int slot = 0; slot < DCell::SLOTS; ++slot) {
                onVirtualCells.insert(cell->getVertex(slot));
            }
        }
    }
    // The virtual vertex belongs to each collected cell and so entered the set itself. With it
    // erased, the loop below expects it to carry no hull mark.
    onVirtualCells.erase(virtualVertex);
    int hullVertices = 0;
    for (const DVertex* vertex : store.getVertices()) {
        const bool marked = dynamic_cast<const QTVertexCore*>(vertex)->isOnHull();
        hullVertices += marked ? 1 : 0;
        // Comparing the two flags catches both errors: a vertex of a virtual cell left unmarked,
        // and a marked vertex that touches no virtual cell.
        EXPECT_EQ(marked, onVirtualCells.count(vertex) == 1) << "vertex " << vertex->getId();
    }
    int smallWorldFaces = 0;
    for (const DFace* face : store.getFaces()) {
        const QTFaceCore* core = dynamic_cast<const QTFaceCore*>(face);
        hullFaces += core->isOnHull() ? 1 : 0;
        // World 0 is not counted as small; the hull and small-world totals are only printed, while
        // the range of each number is checked.
        smallWorldFaces += core->getWorldNumber() > 0 ? 1 : 0;
        EXPECT_GE(core->getWorldNumber(), 0);
    }
    const std::vector<std::string> starFaults = QuasiTriangulationChecks::findStarFaults(qt);
    EXPECT_TRUE(starFaults.empty()) << starFaults.size() << " faults, first: " << starFaults.front();

    std::cout << GetParam() << ": " << balls.size() << " balls; " << store.getVertices().size() << " vertices, "
              << store.getEdges().size() << " edges, " << store.getFaces().size() << " faces, "
              << store.getCells().size() << " cells; Euler " << euler << "; " << gates << " gate edges, "
              << isolated << " isolated triangles, " << smallWorldFaces << " faces in small worlds, "
              << QuasiTriangulationChecks::countVerticesWithoutEdges(qt) << " vertices without edges; "
              << hullVertices << " hull vertices, " << hullFaces << " hull faces; dual built in " << seconds
              << " s" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Proteins, QuasiTriangulationOfProteins, ::testing::ValuesIn(proteins));
