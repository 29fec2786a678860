// Rows of balls bent a little off their line whose finite cells are enclosed between two balls: the face
// of those two balls is an annulus around the cells, and the diagram holds its hole as a face of its own,
// so that the cells meet the big world only at the two balls and through no gate edge. Every face gets a
// world number, the same when the model is read back from its ".qtf" file, and the beta-complex agrees
// with the references.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "quasitriangulation/qtfile/QTFileWriter.h"
#include "quasitriangulation/triangulation/DCell.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "support/DiagramAgainstReferences.h"
#include "support/QTFileRoundTrip.h"
#include "support/QuasiTriangulationOfBalls.h"
#include "support/ScratchFiles.h"
#include "support/TracerPerturbationForTesting.h"

using namespace Q::CoreTier;

namespace {

struct EnclosedRow {
    std::string name;
    std::vector<Sphere> balls;
    // The deepest world: 1 for the enclosed cells, 2 for an isolated triangle behind a gate among them.
    int deepestWorld;
};

const std::vector<EnclosedRow>& enclosedRows()
{
    static const std::vector<EnclosedRow> rows = {
        {"two cells between balls 1 and 4",
         {Sphere(0, 0.0044350903074677423, -0.01500588838711742, 1.8),
          Sphere(1.8147750944973216, -0.0076806782812594747, 0.0059328262077035128, 1.98),
          Sphere(4.1035590263483881, -0.019849798092370696, 0.022436568268294762, 1.75),
          Sphere(5.1351174062439515, 0.020117570530748599, 0.0096520724470648498, 1.7),
          Sphere(7.121389403687151, -0.01386556819289431, 0.022437829435094189, 1.7),
          Sphere(9.3351440982201961, 0.017034226330831018, -0.0031952086483992542, 1.55)},
         1},
        {"two cells between balls 0 and 4 with a triangle behind a gate among them",
         {Sphere(0, -0.083053854718900588, 0.15279004359819026, 1.8),
          Sphere(1.1430326308503695, 0.16969775731834763, 0.08830937665327511, 1.2),
          Sphere(2.9149734862704668, 0.10859135973253775, -0.16271642587249974, 1.55),
          Sphere(3.9311943503421851, 0.12004271021964752, 0.088528840045886861, 1.55),
          Sphere(6.6340609085191602, 0.090285139195156738, -0.19724961372322294, 1.98),
          Sphere(7.7478766355140856, 0.14679904625081847, 0.092887616628551328, 1.55),
          Sphere(9.1569435507538408, 0.13526708685980382, 0.10243645461139382, 1.98)},
         2},
        {"two cells between balls 0 and 3 beside two triangles behind gates",
         {Sphere(0, -0.013117267929307466, 0.19662678211818591, 1.98),
          Sphere(2.7687896720301515, -0.10975491244747511, 0.12945235056761364, 1.7),
          Sphere(3.785730742037968, 0.18522213650252023, -0.13206056331120158, 1.55),
          Sphere(6.4903210647312477, -0.11928279059240687, -0.041922967533516722, 1.98),
          Sphere(9.3230478209208503, -0.18669292630068157, -0.078672147534401979, 1.55),
          Sphere(10.986992839891135, 0.009903377395320349, -0.093972378069297743, 1.98),
          Sphere(12.02799624254034, -0.080986286244601802, -0.15487448587843061, 1.2)},
         1},
        {"five cells between balls 2 and 6",
         {Sphere(0, -0.10077002660190801, -0.016615406754733018, 1.98),
          Sphere(2.708718692564704, -0.077238952841715364, 0.01667509400644298, 1.8),
          Sphere(4.8314721887654377, 0.014196245592809105, 0.092648828636974184, 1.98),
          Sphere(6.3809661853480488, 0.050429593387283617, -0.041756893918116128, 1.55),
          Sphere(8.2824471019416848, -0.02820931085444147, 0.071498197375614053, 1.52),
          Sphere(9.6638352167671684, -0.10198332977063898, -0.064225440162961708, 1.7),
          Sphere(10.694570037596403, 0.02296812734153092, 0.094936891402138901, 1.98)},
         1},
        {"five cells between balls 1 and 5 without any gate edge",
         {Sphere(0, 0.038574741060484974, -0.010950939678444047, 1.55),
          Sphere(2.2084331079494262, 0.044001176907557553, 0.014788581249770049, 1.7),
          Sphere(3.2570638638435545, -0.03243846104206146, 0.02157178161036831, 1.55),
          Sphere(4.6271692915077836, -0.0084372440115312412, -0.028528949362040694, 1.55),
          Sphere(5.5415220735678341, -0.045529697366055666, 0.016511123772298922, 1.55),
          Sphere(7.8314005599481611, -0.013437482862267433, -0.046903464364544407, 1.98)},
         1},
    };
    return rows;
}

// The faces of the cells at the virtual vertex and those reachable from them through cells.
std::set<const DFace*> facesAroundTheVirtualVertex(QuasiTriangulationCore& qt)
{
    const DVertex* virtualVertex = qt.findVirtualVertex();
    std::vector<const DFace*> stack;
    std::set<const DFace*> reached;
    for (const DFace* face : qt.getEntityStore().getFaces())
        if (face->hasVertex(virtualVertex) && face->hasCells() && reached.insert(face).second)
            stack.push_back(face);
    while (!stack.empty()) {
        const DFace* face = stack.back();
        stack.pop_back();
        for (const DCell* cell : {face->getFirstCell(), face->getSecondCell()})
            for (int slot = 0; cell != nullptr && slot < DCell::SLOTS; ++slot)
                if (reached.insert(cell->getFace(slot)).second)
                    stack.push_back(cell->getFace(slot));
    }
    return reached;
}

std::multiset<int> worldNumbers(const QuasiTriangulationCore& qt)
{
    std::multiset<int> worlds;
    for (const DFace* face : qt.getEntityStore().getFaces())
        worlds.insert(static_cast<const QTFaceCore*>(face)->getWorldNumber());
    return worlds;
}

}  // namespace

// The faces of the cells around the virtual vertex are the big world (0), the faces of the enclosed cells
// a small world (1), a triangle behind a gate among them one deeper; no face is left without a
// number, in the built model and in the model read back, whose file is written again unchanged.
TEST(EnclosedWorldsOfBentRows, EveryFaceGetsTheDepthOfItsWorld)
{
    PerturbationGuard guard(20261217u, 1e-6);
    for (const EnclosedRow& row : enclosedRows()) {
        BallSetVoronoiDiagramCore vd;
        QuasiTriangulationCore qt;
        ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK, buildQuasiTriangulationOfBalls(row.balls, vd, qt))
            << row.name;
        const std::set<const DFace*> bigWorld = facesAroundTheVirtualVertex(qt);
        int enclosedFaces = 0;
        for (const DFace* face : qt.getEntityStore().getFaces()) {
            const int world = static_cast<const QTFaceCore*>(face)->getWorldNumber();
            EXPECT_GE(world, 0) << row.name << ", face " << face->getId();
            if (bigWorld.count(face) != 0) {
                EXPECT_EQ(0, world) << row.name << ", face " << face->getId();
            } else if (face->hasCells()) {
                ++enclosedFaces;
                EXPECT_EQ(1, world) << row.name << ", face " << face->getId();
            }
        }
        EXPECT_GT(enclosedFaces, 0) << row.name << ": no cells enclosed between two balls";
        EXPECT_EQ(row.deepestWorld, *worldNumbers(qt).rbegin()) << row.name;

        const std::string path = writeScratchFile("enclosed_worlds.qtf", "");
        ASSERT_TRUE(writeQTFile(path, qt, "", 1, 0)) << row.name;
        QuasiTriangulationCore read;
        ASSERT_TRUE(QTFileRoundTrip::readWithoutSpans(path, read, true)) << row.name;
        EXPECT_EQ(worldNumbers(qt), worldNumbers(read)) << row.name;
        const std::string again = writeScratchFile("enclosed_worlds_again.qtf", "");
        ASSERT_TRUE(writeQTFile(again, read, "", 1, 0)) << row.name;
        EXPECT_EQ(QTFileRoundTrip::withoutAuthorTime(QTFileRoundTrip::readWholeFile(path)),
                  QTFileRoundTrip::withoutAuthorTime(QTFileRoundTrip::readWholeFile(again)))
            << row.name;
    }
}

// The beta-complex of each row counts the boundary and buried balls of the CGAL union of balls at every
// probe, and its vertices are the brute force's and voronota's.
TEST(EnclosedWorldsOfBentRows, BetaComplexAgreesWithTheReferences)
{
    PerturbationGuard guard(20261217u, 1e-6);
    ReferenceChecks checks;
    checks.bruteForceComplete = true;
    for (const EnclosedRow& row : enclosedRows())
        expectDiagramAgreesWithReferences(row.balls, row.name, checks);
}
