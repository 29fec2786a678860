// The geometric check of a ".qtf" cache read by the model: the caches that builds of the bundled proteins
// and of jittered lattices write pass it under every perturbation, and caches tampered with so that their
// cells are no longer those of their balls (two balls exchanged, a cell's vertex or neighbour changed, a
// tetrahedron turned inside out) are not used: the model says so on stderr, builds anew and prints the
// built counts.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/model/QTFileCacheGeometryCheck.h"
#include "quasitriangulation/qtfile/QTFileWriter.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "support/AtomBallsFromPdb.h"
#include "support/LatticeBalls.h"
#include "support/ProgramRun.h"
#include "support/ProteinBallComplexes.h"
#include "support/QTFileRoundTrip.h"
#include "support/QuasiTriangulationOfBalls.h"
#include "support/TracerPerturbationForTesting.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

using Q::CoreTier::BallSetVoronoiDiagramCore;
using Q::GeometryTier::MoleculeModel;

namespace {

const double PROBES[] = {0.0, 0.6, 1.4, 2.0};

struct ModelRun {
    MoleculeModel::StructureStatus status = MoleculeModel::StructureStatus::NotComputed;
    std::vector<int> counts;
    std::string printed;
    bool checkPassed = false;
    std::string fault;
};

// Loads the source and computes its structures (reading its cache when there is one), writing the cache.
ModelRun runModel(const std::string& source)
{
    ModelRun run;
    MoleculeModel* model = new MoleculeModel();
    EXPECT_TRUE(model->loadMolecule(source));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(model->computeStructures(true, true, "", ""));
    run.printed = testing::internal::GetCapturedStderr();
    run.status = model->getStructureStatus();
    for (double probe : PROBES) {
        run.counts.push_back(model->countBoundaryAtoms(probe));
        run.counts.push_back(model->countBuriedAtoms(probe));
    }
    run.checkPassed = Q::GeometryTier::quasiTriangulationFitsItsBalls(*model->getQuasiTriangulation(), run.fault);
    model->release();
    return run;
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> tabFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

std::string joinTabs(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i == 0 ? "" : "\t") + fields[i];
    return line;
}

// The file text with the fields of every line `keyword` handed to `edit` with its id (field 0 is the
// keyword).
std::string editLines(const std::string& text, const std::string& keyword,
                      const std::function<void(std::vector<std::string>&, int)>& edit)
{
    std::istringstream in(text);
    std::string edited;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields = tabFields(line);
        if (fields.size() > 1 && fields[0] == keyword) {
            // A trailing tab leaves no empty last field: put it back.
            const bool trailingTab = !line.empty() && line.back() == '\t';
            edit(fields, std::stoi(fields[1]));
            line = joinTabs(fields) + (trailingTab ? "\t" : "");
        }
        edited += line + "\n";
    }
    return edited;
}

// Two "QTVTX" lines exchange their balls: x, y, z, radius and ball id (each ball still matches its atom).
std::string withBallsExchanged(const std::string& text, int a, int b)
{
    std::vector<std::string> ballOf[2];
    editLines(text, "QTVTX", [&](std::vector<std::string>& fields, int id) {
        if (id == a || id == b)
            ballOf[id == a ? 0 : 1].assign(fields.begin() + 3, fields.end());
    });
    return editLines(text, "QTVTX", [&](std::vector<std::string>& fields, int id) {
        if ((id == a || id == b) && fields.size() == 8) {
            const std::vector<std::string>& other = ballOf[id == a ? 1 : 0];
            std::copy(other.begin(), other.end(), fields.begin() + 3);
        }
    });
}

// Field `field` of "QTCELL" `cell` (2..5 the vertices, 6..9 the neighbours) set to `value`, or exchanged
// with field `other` when value is empty.
std::string withCellField(const std::string& text, int cell, int field, const std::string& value, int other = 0)
{
    return editLines(text, "QTCELL", [&](std::vector<std::string>& fields, int id) {
        if (id != cell)
            return;
        if (value.empty())
            std::swap(fields[field], fields[other]);
        else
            fields[field] = value;
    });
}

std::string cacheNameOf(const std::string& source) { return source.substr(0, source.rfind('.')) + ".a.qtf"; }

// The fields of "QTCELL" `cell` (empty when there is none).
std::vector<std::string> cellLine(const std::string& text, int cell)
{
    std::vector<std::string> found;
    editLines(text, "QTCELL", [&](std::vector<std::string>& fields, int id) {
        if (id == cell)
            found = fields;
    });
    return found;
}

// The first "QTCELL" whose four neighbours are written cells (none on the hull); 0 when there is none.
int firstInnerCell(const std::string& text)
{
    int inner = 0;
    editLines(text, "QTCELL", [&](std::vector<std::string>& fields, int id) {
        const bool onHull =
            fields.size() < 10 || std::find(fields.begin() + 6, fields.begin() + 10, "0") != fields.begin() + 10;
        if (inner == 0 && !onHull && fields[5] != "-1")
            inner = id;
    });
    return inner;
}

}  // namespace

// The caches that builds of the bundled proteins write pass the check under every perturbation: each
// build draws its own (two from the random device, two fixed seeds), and the run that reads the cache
// uses it without a word. 6zu5_chainL50 (52,573 atoms) with NORVAN_HEAVY_TESTS.
TEST(QTFileCacheGeometryCheck, CachesOfBuiltProteinsPassUnderEveryPerturbation)
{
    const std::string folder = makeScratchFolder("cache_geometry_proteins");
    std::vector<std::string> proteins = {"1ubq.pdb", "1aoj.pdb"};
    if (heavyTestsEnabled())
        proteins.push_back("6zu5_chainL50.pdb");
    for (const std::string& protein : proteins) {
        const std::string source = folder + "/" + protein;
        ASSERT_TRUE(copyFile(testDataPath(protein), source));
        const int draws = protein == "6zu5_chainL50.pdb" ? 3 : 4;
        for (int draw = 0; draw < draws; ++draw) {
            SCOPED_TRACE(protein + " draw " + std::to_string(draw));
            std::remove(cacheNameOf(source).c_str());
            {
                std::unique_ptr<PerturbationGuard> seeded;
                if (draw >= 2)
                    seeded.reset(new PerturbationGuard(static_cast<std::uint32_t>(7919 * draw), 1e-6));
                const ModelRun built = runModel(source);
                ASSERT_EQ(built.status, MoleculeModel::StructureStatus::Built);
                EXPECT_TRUE(built.checkPassed) << built.fault;
            }
            const ModelRun read = runModel(source);
            EXPECT_EQ(read.status, MoleculeModel::StructureStatus::ReadFromFile);
            EXPECT_EQ(read.printed, "");
            EXPECT_TRUE(read.checkPassed) << read.fault;
        }
    }
}

// Caches of 1ubq whose cells are not those of their balls, although each ball still matches an atom:
// the model says the file is not used, builds anew and prints the built counts, and the cache it writes
// is used by the next run. Two balls exchanged pass the reader and are caught by the geometric check
// (before it, 390/211 atoms at 1.4 became 391/210, 395/206 and others); a cell's vertices or neighbours
// changed, on the hull or inside, are caught by the reader's own checks of the neighbours.
TEST(QTFileCacheGeometryCheck, TamperedCachesOfAProteinAreRebuilt)
{
    const std::string folder = makeScratchFolder("cache_geometry_tampered");
    const std::string source = folder + "/1ubq.pdb";
    ASSERT_TRUE(copyFile(testDataPath("1ubq.pdb"), source));
    const ModelRun reference = runModel(source);
    ASSERT_EQ(reference.status, MoleculeModel::StructureStatus::Built);
    const std::string written = readWholeFile(cacheNameOf(source));
    ASSERT_FALSE(written.empty());
    // A cell on the hull and one inside, another cell far from both in the file, and a vertex of neither.
    const int hullCell = 40;
    const int innerCell = firstInnerCell(written);
    ASSERT_GT(innerCell, 0);
    ASSERT_EQ(cellLine(written, hullCell).size(), 10u);
    const std::string farCell = "900";
    std::string farVertex = "300";
    for (int cell : {hullCell, innerCell}) {
        const std::vector<std::string> fields = cellLine(written, cell);
        for (int k = 2; k < 6; ++k)
            farVertex = fields[k] == farVertex ? std::to_string(std::stoi(farVertex) + 1) : farVertex;
    }

    const char* const BALLS = "does not match its balls";
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"balls of vertices 1 and 2 exchanged", withBallsExchanged(written, 1, 2), BALLS},
        {"balls of vertices 10 and 20 exchanged", withBallsExchanged(written, 10, 20), BALLS},
        {"balls of vertices 100 and 400 exchanged", withBallsExchanged(written, 100, 400), BALLS},
        {"balls of vertices 5 and 6 exchanged", withBallsExchanged(written, 5, 6), BALLS},
        {"two vertices of a hull cell exchanged", withCellField(written, hullCell, 2, "", 3), "not used"},
        {"a vertex of a hull cell replaced", withCellField(written, hullCell, 2, farVertex), "not used"},
        {"a neighbour of a hull cell redirected", withCellField(written, hullCell, 6, farCell), "not used"},
        {"two neighbours of a hull cell exchanged", withCellField(written, hullCell, 6, "", 7), "not used"},
        {"two vertices of an inner cell exchanged", withCellField(written, innerCell, 2, "", 3), "not used"},
        {"a vertex of an inner cell replaced", withCellField(written, innerCell, 5, farVertex), "not used"},
        {"a neighbour of an inner cell redirected", withCellField(written, innerCell, 9, farCell), "not used"},
        {"two neighbours of an inner cell exchanged", withCellField(written, innerCell, 8, "", 9), "not used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.text, written);
        writeText(cacheNameOf(source), c.text);
        const ModelRun run = runModel(source);
        EXPECT_EQ(run.status, MoleculeModel::StructureStatus::Built);
        EXPECT_NE(run.printed.find(c.message), std::string::npos) << run.printed;
        EXPECT_EQ(run.counts, reference.counts);
        const ModelRun next = runModel(source);
        EXPECT_EQ(next.status, MoleculeModel::StructureStatus::ReadFromFile);
        EXPECT_EQ(next.printed, "");
        EXPECT_EQ(next.counts, reference.counts);
    }
}

// A tetrahedron of four atoms has one finite cell and no ball across any of its faces: only the hull
// can tell that two of its balls were exchanged, which turns it inside out (its hull faces then face
// inwards, the fourth ball of each outside the plane touching the other three).
TEST(QTFileCacheGeometryCheck, ATetrahedronTurnedInsideOutIsCaughtByItsHull)
{
    const std::string folder = makeScratchFolder("cache_geometry_tetrahedron");
    const std::string source = folder + "/t.pdb";
    writeText(source,
              "HETATM    1 C    LIG A   1       0.000   0.000   0.000  1.00 10.00           C  \n"
              "HETATM    2 O    LIG A   1       1.500   0.100   0.000  1.00 10.00           O  \n"
              "HETATM    3 N    LIG A   1       0.200   1.400   0.000  1.00 10.00           N  \n"
              "HETATM    4 C    LIG A   1       0.300   0.200   1.600  1.00 10.00           C  \n"
              "END\n");
    const ModelRun reference = runModel(source);
    ASSERT_EQ(reference.status, MoleculeModel::StructureStatus::Built);
    const std::string written = readWholeFile(cacheNameOf(source));
    ASSERT_EQ(runModel(source).status, MoleculeModel::StructureStatus::ReadFromFile);

    writeText(cacheNameOf(source), withBallsExchanged(written, 1, 2));
    const ModelRun run = runModel(source);
    EXPECT_EQ(run.status, MoleculeModel::StructureStatus::Built);
    EXPECT_NE(run.printed.find("does not match its balls (the outer side of the hull face"), std::string::npos)
        << run.printed;
    EXPECT_EQ(run.counts, reference.counts);
}

// Jittered lattices, whose sides are planes of balls moved off them by the jitter and the perturbation:
// the tracer takes the tangent spheres over them as planes, and the files of their builds pass the check
// under every perturbation. An hcp block jittered by 1e-5 has balls next to its hull faces that stand out
// of them by up to four times the flat sagitta, as the planes of three of its balls tilt; three balls of
// a row on an edge of a block make a hull face nearly on a line, whose plane turns freely about the row
// (balls next to it stood out by up to 5.9 A). Over six lattices, five jitters from 0 to 1e-3, two
// lattice constants and twelve perturbations each (720 builds) every file passed.
TEST(QTFileCacheGeometryCheck, FilesOfJitteredLatticesPassUnderEveryPerturbation)
{
    const std::string folder = makeScratchFolder("cache_geometry_lattices");
    int checked = 0;
    for (const LatticeCase& lattice : lattices) {
        for (double jitter : {1e-5, 1e-4}) {
            for (std::uint32_t seed = 1; seed <= 4; ++seed) {
                SCOPED_TRACE(std::string(lattice.name) + " jittered by " + std::to_string(jitter) + ", seed " +
                             std::to_string(seed));
                const PerturbationGuard perturbation(seed * 104729u, 1e-6);
                BallSetVoronoiDiagramCore vd;
                Q::CoreTier::QuasiTriangulationCore built;
                const std::vector<Sphere> balls = latticeBalls(lattice.lattice, 3, lattice.apart, jitter, seed);
                if (buildQuasiTriangulationOfBalls(balls, vd, built) != BallSetVoronoiDiagramCore::CONSTRUCTION_OK)
                    continue;
                const std::string path = folder + "/lattice.qtf";
                ASSERT_TRUE(Q::CoreTier::writeQTFile(path, built, "", 1, 0));
                Q::CoreTier::QuasiTriangulationCore read;
                ASSERT_TRUE(QTFileRoundTrip::readWithoutSpans(path, read));
                std::string fault;
                EXPECT_TRUE(Q::GeometryTier::quasiTriangulationFitsItsBalls(read, fault)) << fault;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 30);
}
