// Boundary and buried atom counts of real proteins at probe radii 0, 0.2, ..., 2.0 against an independent
// union-of-balls computation on the same balls: the CGAL program in tests/reference (regular
// triangulation with weights (r + beta)^2 and its fixed alpha shape at alpha 0). Skipped when the CGAL
// headers are not installed.
#include <iomanip>
#include <iostream>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "molecule/Molecule.h"
#include "molecule/PDBReader.h"
#include "molecule/Residue.h"
#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"
#include "support/ReferenceTools.h"
#include "support/UnionOfBallsReference.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/cores/InputBall.h"

using namespace Q::CoreTier;

namespace {

const int WATER_RESIDUE_CODE = 51;

// The balls of the protein's first model, water left out, as the PDB reader made them.
std::list<InputBall> proteinBalls(const std::string& name, std::size_t limit)
{
    // The limit counts the balls kept, not the atoms read, so skipped water does not use it up. A
    // file that cannot be read gives an empty list, which the test reports as a failure under the
    // file's name.
    Q::GeometryTier::Molecule molecule;
    std::list<InputBall> balls;
    if (!Q::GeometryTier::readPDBModel(1, std::string(NORVAN_TEST_DATA_DIR) + "/" + name, molecule)) {
        return balls;
    }
    molecule.atoms.resetCursor();
    while (molecule.atoms.advanceCursor() && balls.size() < limit) {
        const Q::GeometryTier::Atom* atom = molecule.atoms.getEntity();
        // An atom without a residue is kept, and the null test has to come before the code is
        // read.
        if (atom->residue != nullptr && atom->residue->residueCode == WATER_RESIDUE_CODE) {
            continue;
        }
        InputBall ball;
        ball.x = atom->ball.centre.x;
        ball.y = atom->ball.centre.y;
        ball.z = atom->ball.centre.z;
        ball.r = atom->ball.radius;
        ball.id = atom->serial;
        balls.push_back(ball);
    }
    return balls;
}

// The fixture holds nothing of its own; it only carries the file name that GetParam() returns.
class BoundaryAtomsOfProteins : public ::testing::TestWithParam<const char*> {
};

}  // namespace

TEST_P(BoundaryAtomsOfProteins, CountsEqualThoseOfTheUnionOfBalls)
{
    REQUIRE_REFERENCE_TOOL(ReferenceTool::UnionOfBalls);
#ifdef __SANITIZE_ADDRESS__
    const std::size_t limit = 1500;  // keep the sanitizer run short
#else
    // Minus one converted to the unsigned type is its largest value, so the whole protein is
    // taken.
    const std::size_t limit = static_cast<std::size_t>(-1);
#endif
    const std::list<InputBall> balls = proteinBalls(GetParam(), limit);
    ASSERT_FALSE(balls.empty()) << GetParam();
    BallSetVoronoiDiagramCore vd;
    const int state = vd.constructFromBalls(balls, BallSetVoronoiDiagramCore::BY_EDGE_TRACING);
    ASSERT_EQ(state, BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    QuasiTriangulationCore qt;
    qt.convertFromVoronoiDiagram(vd);
    // One vertex for every input ball: the sum of boundary and buried counts at the end of the
    // loop relies on it.
    ASSERT_EQ(qt.getBetaSortedVertices().size(), balls.size());

    std::vector<double> betas;
    for (int k = 0; k <= 10; ++k) {
        // Multiplying afresh for each step keeps rounding errors from adding up, as they would in
        // a running sum; k = 10 gives 2.0.
        betas.push_back(0.2 * k);
    }
    // The reference gets the balls held by the vertices themselves, so both sides measure the same
    // geometry. Their order differs from the input's, which does not matter because only totals
    // are compared.
    std::vector<Sphere> sortedBalls;
    for (const QTVertexCore* v : qt.getBetaSortedVertices()) {
        sortedBalls.push_back(*ballOfVertex(v));
    }
    const std::vector<UnionOfBallsCounts> expected = unionOfBallsReferenceCounts(sortedBalls, betas, GetParam());
    // Stops here on a short answer, since the loop below indexes expected by the position of the
    // beta.
    ASSERT_EQ(expected.size(), betas.size());

    std::cout << GetParam() << " (" << balls.size() << " balls)  beta: boundary/buried, reference\n";
    for (std::size_t i = 0; i < betas.size(); ++i) {
        // One triangulation serves all the probe radii; only the view is made anew for each beta.
        BetaComplexView view(&qt, betas[i]);
        std::list<QTVertexCore*> boundary;
        std::list<QTVertexCore*> buried;
        const int nBoundary = view.collectBoundaryVertices(boundary);
        const int nBuried = view.collectInteriorVertices(buried);
        std::cout << "  " << std::setw(3) << betas[i] << ": " << nBoundary << "/" << nBuried << "  "
                  << expected[i].boundary << "/" << expected[i].buried << '\n';
        EXPECT_EQ(nBoundary, expected[i].boundary) << GetParam() << " beta " << betas[i];
        EXPECT_EQ(nBuried, expected[i].buried) << GetParam() << " beta " << betas[i];
        // Independent of the reference: a ball that falls in neither list, or in both, upsets this
        // sum.
        EXPECT_EQ(nBoundary + nBuried, static_cast<int>(balls.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(DataFolder, BoundaryAtomsOfProteins,
                         ::testing::Values("1aoj.pdb", "1a0q.pdb", "1tii.pdb", "4jsv.pdb"));
