// Boundary and buried atom counts of real proteins at probe radii 0, 0.2, ..., 2.0 against an independent
// union-of-balls computation on the same balls: the CGAL program in tests/reference (regular
// triangulation with weights (r + beta)^2 and its fixed alpha shape at alpha 0), compiled here on first use
// and cached in the build folder. Skipped when the CGAL headers are not installed.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "molecule/Molecule.h"
#include "molecule/PDBReader.h"
#include "molecule/Residue.h"
#include "quasitriangulation/BetaComplexView.h"
#include "quasitriangulation/QTVertexCore.h"
#include "quasitriangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/RealSimplex.h"
#include "voronoi/BallSetVoronoiDiagramCore.h"
#include "voronoi/InputBall.h"

using namespace Q::CoreTier;

namespace {

const int WATER_RESIDUE_CODE = 51;

std::string sourceDir()
{
    return std::string(NORVAN_TEST_DATA_DIR) + "/..";
}

long modificationTime(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_mtime) : -1;
}

// The reference program's path, built when missing or older than its source; empty when it cannot be
// built.
std::string referenceProgram()
{
    const std::string source = sourceDir() + "/tests/reference/UnionOfBallsAtomCounts.cpp";
    const std::string folder = std::string(NORVAN_BINARY_DIR) + "/reference";
    const std::string binary = folder + "/UnionOfBallsAtomCounts";
    if (modificationTime(binary) >= modificationTime(source) && modificationTime(binary) >= 0) {
        return binary;
    }
    mkdir(folder.c_str(), 0755);
    // Built under a private name and renamed, so that tests running at once never see half a binary.
    const std::string partial = binary + "." + std::to_string(getpid());
    const std::string command = "g++ -std=c++17 -O2 -o '" + partial + "' '" + source + "' -lgmp -lmpfr";
    if (std::system(command.c_str()) != 0 || std::rename(partial.c_str(), binary.c_str()) != 0) {
        std::remove(partial.c_str());
        return "";
    }
    return binary;
}

// The balls of the protein's first model, water left out, as the PDB reader made them.
std::list<InputBall> proteinBalls(const std::string& name, std::size_t limit)
{
    Q::GeometryTier::Molecule molecule;
    std::list<InputBall> balls;
    if (!Q::GeometryTier::readPDBModel(1, std::string(NORVAN_TEST_DATA_DIR) + "/" + name, molecule)) {
        return balls;
    }
    molecule.atoms.resetCursor();
    while (molecule.atoms.advanceCursor() && balls.size() < limit) {
        const Q::GeometryTier::Atom* atom = molecule.atoms.getEntity();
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

struct Counts {
    int boundary = -1;
    int buried = -1;
};

std::vector<Counts> referenceCounts(const std::string& program, const QuasiTriangulationCore& qt,
                                    const std::vector<double>& betas, const std::string& tag)
{
    const std::string ballFile = std::string(NORVAN_BINARY_DIR) + "/reference/" + tag + "." +
                                 std::to_string(getpid()) + ".balls";
    {
        std::ofstream out(ballFile);
        out << std::setprecision(17);
        for (const QTVertexCore* v : qt.getBetaSortedVertices()) {
            const Sphere* ball = ballOfVertex(v);
            out << ball->centre.x << ' ' << ball->centre.y << ' ' << ball->centre.z << ' ' << ball->radius << '\n';
        }
    }
    std::string command = "'" + program + "' '" + ballFile + "'";
    for (double beta : betas) {
        std::ostringstream text;
        text << std::setprecision(17) << beta;
        command += " " + text.str();
    }
    std::vector<Counts> counts;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe != nullptr) {
        double beta = 0.0;
        Counts c;
        while (std::fscanf(pipe, "%lf %d %d", &beta, &c.boundary, &c.buried) == 3) {
            counts.push_back(c);
        }
        pclose(pipe);
    }
    std::remove(ballFile.c_str());
    return counts;
}

class BoundaryAtomsOfProteins : public ::testing::TestWithParam<const char*> {
};

}  // namespace

TEST_P(BoundaryAtomsOfProteins, CountsEqualThoseOfTheUnionOfBalls)
{
#if !__has_include(<CGAL/Fixed_alpha_shape_3.h>)
    GTEST_SKIP() << "CGAL is not installed";
#endif
#ifdef __SANITIZE_ADDRESS__
    const std::size_t limit = 1500;  // keep the sanitizer run short
#else
    const std::size_t limit = static_cast<std::size_t>(-1);
#endif
    const std::list<InputBall> balls = proteinBalls(GetParam(), limit);
    ASSERT_FALSE(balls.empty()) << GetParam();
    BallSetVoronoiDiagramCore vd;
    const int state = vd.constructFromBalls(balls, BallSetVoronoiDiagramCore::BY_EDGE_TRACING);
    if (state == BallSetVoronoiDiagramCore::CONSTRUCTION_NOT_BUILT) {
        GTEST_SKIP() << "edge tracing is not available in this build";
    }
    ASSERT_EQ(state, BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    QuasiTriangulationCore qt;
    qt.convertFromVoronoiDiagram(vd);
    ASSERT_EQ(qt.getBetaSortedVertices().size(), balls.size());

    const std::string program = referenceProgram();
    ASSERT_FALSE(program.empty()) << "the CGAL reference program did not build";
    std::vector<double> betas;
    for (int k = 0; k <= 10; ++k) {
        betas.push_back(0.2 * k);
    }
    const std::vector<Counts> expected = referenceCounts(program, qt, betas, GetParam());
    ASSERT_EQ(expected.size(), betas.size());

    std::cout << GetParam() << " (" << balls.size() << " balls)  beta: boundary/buried, reference\n";
    for (std::size_t i = 0; i < betas.size(); ++i) {
        BetaComplexView view(&qt, betas[i]);
        std::list<QTVertexCore*> boundary;
        std::list<QTVertexCore*> buried;
        const int nBoundary = view.collectBoundaryVertices(boundary);
        const int nBuried = view.collectInteriorVertices(buried);
        std::cout << "  " << std::setw(3) << betas[i] << ": " << nBoundary << "/" << nBuried << "  "
                  << expected[i].boundary << "/" << expected[i].buried << '\n';
        EXPECT_EQ(nBoundary, expected[i].boundary) << GetParam() << " beta " << betas[i];
        EXPECT_EQ(nBuried, expected[i].buried) << GetParam() << " beta " << betas[i];
        EXPECT_EQ(nBoundary + nBuried, static_cast<int>(balls.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(DataFolder, BoundaryAtomsOfProteins,
                         ::testing::Values("1aoj.pdb", "1a0q.pdb", "1tii.pdb", "4jsv.pdb"));
