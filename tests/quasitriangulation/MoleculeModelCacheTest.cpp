// The ".qtf" cache of the molecule model: a file written by a build validates against its source and
// atoms and gives the same counts, degenerate molecules (atoms on one line, one atom, an atom holding the
// others, flat molecules) included; stale, foreign, truncated or edited files and a folder of that name
// are not used: the model builds again, reports the same counts and (where it can) rewrites the file.
// A pipe or a device under the name is not opened at all, so neither blocks nor floods the model (a
// watchdog ends the program within seconds should either happen).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/model/BallToAtomPairing.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/model/QTFileCacheCheck.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/volumearea/ModelVolumeArea.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"
#include "support/HangWatchdog.h"
#include "support/ProgramRun.h"
#include "support/ProteinBallComplexes.h"
#include "support/SphereTangencyResidual.h"
#include "support/VoronoiDiagramFingerprint.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VVertexCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

using Q::CoreTier::QuasiTriangulationCore;
using Q::GeometryTier::MoleculeModel;

namespace {

const double PROBES[] = {0.0, 0.8, 1.4, 2.0};

std::vector<int> countsOf(MoleculeModel& model)
{
    std::vector<int> counts;
    for (double probe : PROBES) {
        counts.push_back(model.countBoundaryAtoms(probe));
        counts.push_back(model.countBuriedAtoms(probe));
    }
    return counts;
}

// The first atoms of ubiquitin: small enough to build quickly under the sanitizers.
std::string smallProtein(int atomLines)
{
    std::ifstream in(std::string(NORVAN_TEST_DATA_DIR) + "/1ubq.pdb");
    std::string text;
    int kept = 0;
    for (std::string line; std::getline(in, line) && kept < atomLines;) {
        if (line.compare(0, 4, "ATOM") == 0) {
            text += line + "\n";
            ++kept;
        }
    }
    return text + "END\n";
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Computed {
    bool ok;
    MoleculeModel::StructureStatus status;
    std::vector<int> counts;
};

Computed loadAndCompute(const std::string& source)
{
    MoleculeModel* model = new MoleculeModel();
    EXPECT_TRUE(model->loadMolecule(source));
    Computed result;
    result.ok = model->computeStructures(true, true, "", "");
    result.status = model->getStructureStatus();
    result.counts = countsOf(*model);
    model->release();
    return result;
}

bool isValidCacheOf(const std::string& qtName, const std::string& source)
{
    return Q::GeometryTier::qtFileHeaderMatchesSource(qtName, source) &&
           Q::GeometryTier::qtFileEndsWithEndModel(qtName);
}

}  // namespace

TEST(MoleculeModelCache, AWrittenFileReadsBackOntoTheSameAtoms)
{
    const std::string folder = makeScratchFolder("cache_round_trip");
    const std::string source = folder + "/p.pdb";
    writeText(source, smallProtein(160));
    const Computed built = loadAndCompute(source);
    ASSERT_TRUE(built.ok);
    EXPECT_EQ(built.status, MoleculeModel::StructureStatus::Built);
    ASSERT_TRUE(isValidCacheOf(folder + "/p.a.qtf", source));

    // The reader accepts the file and every ball goes back to its own record.
    MoleculeModel* model = new MoleculeModel();
    ASSERT_TRUE(model->loadMolecule(source));
    QuasiTriangulationCore* qt = new QuasiTriangulationCore();
    EXPECT_TRUE(qt->constructFromQTFile(folder + "/p.a.qtf", 1, false));
    EXPECT_TRUE(Q::GeometryTier::pairBallsWithAtomRecords(qt->getGeneratorList(), model->getAtoms()));
    qt->release();
    model->release();

    const Computed again = loadAndCompute(source);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.status, MoleculeModel::StructureStatus::ReadFromFile);
    EXPECT_EQ(again.counts, built.counts);
    EXPECT_TRUE(isValidCacheOf(folder + "/p.a.qtf", source));
}

// The largest tangency residual of the finite Voronoi vertices against the balls of their four cells.
long double largestTangencyResidual(const Q::CoreTier::BallSetVoronoiDiagramCore& vd)
{
    long double largest = 0.0L;
    std::list<Q::CoreTier::VVertexCore*> vertices;
    vd.getVertices(vertices);
    for (const Q::CoreTier::VVertexCore* vertex : vertices) {
        std::list<Q::CoreTier::VCellCore*> cells;
        vertex->getIncidentCells(cells);
        long double residual = 0.0L;
        bool finite = cells.size() == 4u;
        for (const Q::CoreTier::VCellCore* cell : cells) {
            const auto* ball = dynamic_cast<const Q::CoreTier::BallGeneratorCore*>(cell->getGenerator());
            finite = finite && ball != nullptr;
            if (ball != nullptr) {
                residual = std::max(residual, sphereTangencyResidual(vertex->getTangentSphere(), ball->getBall()));
            }
        }
        if (finite) {
            largest = std::max(largest, residual);
        }
    }
    return largest;
}

TEST(MoleculeModelCache, TheVoronoiDiagramReadBackIsTheBuiltOne)
{
    const std::string folder = makeScratchFolder("cache_voronoi");
    const std::string source = folder + "/p.pdb";
    writeText(source, smallProtein(300));
    VoronoiDiagramFingerprint::Fingerprint prints[2];
    for (int run = 0; run < 2; ++run) {
        MoleculeModel* model = new MoleculeModel();
        ASSERT_TRUE(model->loadMolecule(source));
        ASSERT_TRUE(model->computeStructures(true, true, "", ""));
        EXPECT_EQ(model->getStructureStatus(), run == 0 ? MoleculeModel::StructureStatus::Built
                                                        : MoleculeModel::StructureStatus::ReadFromFile);
        const Q::CoreTier::TopologyCheck check = Q::CoreTier::validate(*model->getVoronoiDiagram());
        EXPECT_TRUE(check.valid) << check.firstFault;
        prints[run] = VoronoiDiagramFingerprint::fingerprintOf(*model->getVoronoiDiagram());
        if (run == 1) {
            // Recomputed from the balls of the file, which are the atoms' balls.
            EXPECT_LT(largestTangencyResidual(*model->getVoronoiDiagram()), 1e-9L);
        }
        model->release();
    }
    // The built vertices come from centres perturbed below 1e-6, which a nearly degenerate vertex (four
    // almost coplanar centres) amplifies by orders of magnitude: only the topology is compared.
    const double anySphere = HUGE_VAL;
    EXPECT_EQ(VoronoiDiagramFingerprint::differenceBetween(prints[0], prints[1], anySphere), "");
    EXPECT_GT(prints[0].finiteVertexSpheres.size(), 100u);
}

namespace {

std::string pdbAtom(int serial, double x, double y, double z, const char* element)
{
    char line[100];
    std::snprintf(line, sizeof line, "HETATM%5d %-4s LIG A   1    %8.3f%8.3f%8.3f  1.00 10.00          %2s  \n", serial,
                  element, x, y, z, element);
    return line;
}

// Atoms of the given elements at the given points along x.
std::string atomsAlongX(const std::vector<std::pair<const char*, double>>& atoms)
{
    std::string text;
    int serial = 1;
    for (const auto& atom : atoms) {
        text += pdbAtom(serial++, atom.second, 0.0, 0.0, atom.first);
    }
    return text + "END\n";
}

// The mol2 text with every atom's z set to 0.
std::string flattenedMol2(const std::string& fileName)
{
    std::istringstream in(readWholeFile(std::string(NORVAN_TEST_DATA_DIR) + "/" + fileName));
    std::string text;
    bool atoms = false;
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, 9, "@<TRIPOS>") == 0) {
            atoms = line.compare(0, 13, "@<TRIPOS>ATOM") == 0;
        } else if (atoms) {
            std::istringstream fields(line);
            std::string id, name, x, y, z, rest;
            fields >> id >> name >> x >> y >> z;
            std::getline(fields, rest);
            line = id + " " + name + " " + x + " " + y + " 0.0" + rest;
        }
        text += line + "\n";
    }
    return text;
}

// What a run of the model shows: the counts of boundary and buried atoms at the probes 0, 0.2, ..., 2.0,
// the volume and area at three of them, and what it printed on the standard error.
struct ModelRun {
    MoleculeModel::StructureStatus status;
    std::vector<int> counts;
    std::vector<double> measures;
    std::string printed;
};

ModelRun runModel(const std::string& source)
{
    ModelRun run;
    MoleculeModel* model = new MoleculeModel();
    EXPECT_TRUE(model->loadMolecule(source));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(model->computeStructures(true, true, "", ""));
    run.status = model->getStructureStatus();
    for (int step = 0; step <= 10; ++step) {
        run.counts.push_back(model->countBoundaryAtoms(0.2 * step));
        run.counts.push_back(model->countBuriedAtoms(0.2 * step));
    }
    for (double probe : {0.0, 0.6, 1.4}) {
        const Q::CoreTier::BetaComplexView view(model->getQuasiTriangulation(), probe);
        Q::GeometryTier::VolumeAreaResult work;
        Q::GeometryTier::VolumeAreaResult* result = nullptr;
        Q::GeometryTier::computeVolumeAndArea(work, result, &view);
        run.measures.push_back(work.getVolume());
        run.measures.push_back(work.getArea());
        if (result != nullptr)
            result->release();
    }
    run.printed = testing::internal::GetCapturedStderr();
    model->release();
    return run;
}

// The file text without the AUTHOR line, which holds the time of writing.
std::string withoutAuthorLine(const std::string& text)
{
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, 7, "AUTHOR\t") != 0) {
            kept += line + "\n";
        }
    }
    return kept;
}

}  // namespace

// Molecules whose quasi-triangulation has no finite cell on the hull, or no finite cell at all: a run that
// reads the file the build wrote uses it without a word, shows exactly what the build showed, and writes
// the same file again.
TEST(MoleculeModelCache, DegenerateMoleculesReadBackWhatTheBuildGave)
{
    const std::string folder = makeScratchFolder("cache_degenerate");
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"two_on_a_line.pdb", atomsAlongX({{"C", 0.0}, {"C", 1.5}})},
        {"three_on_a_line.pdb", atomsAlongX({{"C", 0.0}, {"O", 1.4}, {"N", 2.6}})},
        {"small_between_large.pdb", atomsAlongX({{"S", 0.0}, {"H", 1.9}, {"S", 3.8}})},
        {"many_on_a_line.pdb", atomsAlongX({{"C", 0.0}, {"N", 1.3}, {"O", 2.9}, {"H", 3.6}, {"S", 5.1}, {"C", 6.9},
                                            {"C", 8.4}, {"H", 9.3}, {"O", 11.6}, {"N", 12.8}})},
        {"one_atom.pdb", atomsAlongX({{"S", 0.0}})},
        {"atom_holding_two.pdb", atomsAlongX({{"NA", 0.0}, {"H", 0.4}, {"H", -0.5}})},
        {"aspirin_flat.mol2", flattenedMol2("aspirin.mol2")},
        {"caffeine_flat.mol2", flattenedMol2("obabel/caffeine.mol2")},
        {"porphin_flat.mol2", flattenedMol2("obabel/porphin.mol2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = folder + "/" + c.name;
        writeText(source, c.text);
        const ModelRun built = runModel(source);
        ASSERT_EQ(built.status, MoleculeModel::StructureStatus::Built);
        const std::string qtName = source.substr(0, source.rfind('.')) + ".a.qtf";
        const std::string written = readWholeFile(qtName);
        ASSERT_TRUE(isValidCacheOf(qtName, source));

        const ModelRun read = runModel(source);
        EXPECT_EQ(read.status, MoleculeModel::StructureStatus::ReadFromFile);
        EXPECT_EQ(read.printed, built.printed);
        EXPECT_EQ(read.counts, built.counts);
        ASSERT_EQ(read.measures.size(), built.measures.size());
        for (std::size_t i = 0; i < built.measures.size(); ++i) {
            EXPECT_NEAR(read.measures[i], built.measures[i], 1e-9 * std::max(1.0, std::fabs(built.measures[i]))) << i;
        }
        EXPECT_EQ(withoutAuthorLine(readWholeFile(qtName)), withoutAuthorLine(written));
    }
}

TEST(MoleculeModelCache, UnusableFilesAreRebuiltAndOverwritten)
{
    const std::string folder = makeScratchFolder("cache_unusable");
    const std::string protein = smallProtein(160);
    const std::string source = folder + "/p.pdb";
    const std::string cache = folder + "/p.a.qtf";
    writeText(source, protein);
    const Computed reference = loadAndCompute(source);
    ASSERT_TRUE(reference.ok);
    const std::string written = readWholeFile(cache);
    ASSERT_FALSE(written.empty());

    // A cache of another molecule under this header: its balls do not match the atoms.
    const std::string otherSource = folder + "/other.pdb";
    writeText(otherSource, smallProtein(120));
    ASSERT_TRUE(loadAndCompute(otherSource).ok);
    std::string foreign = readWholeFile(folder + "/other.a.qtf");
    foreign = written.substr(0, written.find("VDGENERATOR")) + foreign.substr(foreign.find("VDGENERATOR"));

    std::string editedBall = written;
    const std::size_t vertexLine = editedBall.find("QTVTX\t1\t");
    editedBall.replace(editedBall.find('\t', vertexLine + 8) + 1, 1, "9");

    const struct {
        const char* name;
        std::function<void()> spoil;
        bool readableWithOtherBalls;
    } cases[] = {
        {"another source name", [&] { writeText(cache, "SOURCE\t\"p.ent\"" + written.substr(written.find('\n'))); }, false},
        {"another source size", [&] { writeText(source, "REMARK   1 EDITED\n" + protein); }, false},
        {"truncated", [&] { writeText(cache, written.substr(0, written.size() / 2)); }, false},
        {"without ENDMODEL", [&] { writeText(cache, written.substr(0, written.rfind("ENDMODEL"))); }, false},
        {"foreign balls", [&] { writeText(cache, foreign); }, true},
        {"edited ball", [&] { writeText(cache, editedBall); }, true},
        {"random bytes", [&] { writeText(cache, std::string("\x01\xff QTVTX\t-5\t\x80\n", 14) + "ENDMODEL\n"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(source, protein);
        writeText(cache, written);
        c.spoil();
        if (c.readableWithOtherBalls) {
            // The reader accepts the file; only the comparison of its balls with the atoms rejects it.
            MoleculeModel* model = new MoleculeModel();
            ASSERT_TRUE(model->loadMolecule(source));
            QuasiTriangulationCore* qt = new QuasiTriangulationCore();
            EXPECT_TRUE(qt->constructFromQTFile(cache, 1, false));
            EXPECT_FALSE(Q::GeometryTier::pairBallsWithAtomRecords(qt->getGeneratorList(), model->getAtoms()));
            qt->release();
            model->release();
        }
        const Computed rebuilt = loadAndCompute(source);
        ASSERT_TRUE(rebuilt.ok);
        EXPECT_EQ(rebuilt.status, MoleculeModel::StructureStatus::Built);
        EXPECT_EQ(rebuilt.counts, reference.counts);
        EXPECT_TRUE(isValidCacheOf(cache, source)) << "the cache is rewritten for this source";
    }
}

TEST(MoleculeModelCache, AFolderInPlaceOfTheFileIsNeitherReadNorReplaced)
{
    const std::string folder = makeScratchFolder("cache_folder");
    const std::string source = folder + "/p.pdb";
    writeText(source, smallProtein(120));
    ASSERT_EQ(std::system(("mkdir '" + folder + "/p.a.qtf'").c_str()), 0);
    const Computed computed = loadAndCompute(source);
    EXPECT_TRUE(computed.ok);
    EXPECT_EQ(computed.status, MoleculeModel::StructureStatus::Built);
    EXPECT_FALSE(isValidCacheOf(folder + "/p.a.qtf", source));
}

TEST(MoleculeModelCache, APipeOrDeviceInPlaceOfTheFileIsNotOpened)
{
    const std::string folder = makeScratchFolder("cache_not_regular");
    const std::string source = folder + "/p.pdb";
    writeText(source, smallProtein(60));
    const Computed reference = loadAndCompute(source);
    ASSERT_TRUE(reference.ok);
    const std::string cache = folder + "/p.a.qtf";
    const struct {
        const char* what;
        std::function<int()> make;
    } cases[] = {
        {"pipe without a writer", [&] { return ::mkfifo(cache.c_str(), 0600); }},
        {"link to /dev/zero", [&] { return ::symlink("/dev/zero", cache.c_str()); }},
        {"link to /dev/null", [&] { return ::symlink("/dev/null", cache.c_str()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(cache.c_str());
        ASSERT_EQ(c.make(), 0);
        const HangWatchdog watchdog(std::string("cache checks, reading and writing over a ") + c.what);
        EXPECT_FALSE(isValidCacheOf(cache, source));
        QuasiTriangulationCore* qt = new QuasiTriangulationCore();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(qt->constructFromQTFile(cache, 1, false));
        EXPECT_NE(testing::internal::GetCapturedStderr().find("not a regular file"), std::string::npos);
        qt->release();
        const Computed computed = loadAndCompute(source);
        EXPECT_TRUE(computed.ok);
        EXPECT_EQ(computed.status, MoleculeModel::StructureStatus::Built);
        EXPECT_EQ(computed.counts, reference.counts);
        EXPECT_TRUE(isValidCacheOf(cache, source)) << "the written file takes the name's place";
    }
}

// A cache damaged anywhere: each byte of the file of 15 atoms flipped in one bit (a different bit from
// byte to byte) and the file cut short there. Every run gives the counts of the build, whether the model
// read the damaged file or built again; a damaged file is read back only where the damage leaves it the
// same quasi-triangulation (a digit beyond the precision of a ball, a blank for a tab). Every 17th byte
// in the normal suite (about 470 runs), every byte with NORVAN_HEAVY_TESTS (about 8000; under the
// sanitizers they all gave the built counts and no report).
TEST(MoleculeModelCache, EveryByteOfASmallCacheFlippedOrCutGivesTheBuiltCounts)
{
    const std::string folder = makeScratchFolder("cache_every_byte");
    const std::string source = folder + "/p.pdb";
    const std::string cache = folder + "/p.a.qtf";
    writeText(source, smallProtein(15));
    const Computed reference = loadAndCompute(source);
    ASSERT_TRUE(reference.ok);
    const std::string written = readWholeFile(cache);
    ASSERT_GT(written.size(), 1000u);
    const std::size_t stride = heavyTestsEnabled() ? 1 : 17;
    int runs = 0;
    int read = 0;
    for (std::size_t at = 0; at < written.size(); at += stride) {
        std::string flipped = written;
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << (at % 8)));
        for (const std::string& damaged : {flipped, written.substr(0, at)}) {
            writeText(cache, damaged);
            testing::internal::CaptureStderr();
            const Computed computed = loadAndCompute(source);
            testing::internal::GetCapturedStderr();
            ++runs;
            read += computed.status == MoleculeModel::StructureStatus::ReadFromFile ? 1 : 0;
            ASSERT_TRUE(computed.ok) << "byte " << at;
            ASSERT_EQ(computed.counts, reference.counts) << "byte " << at << (damaged.size() < written.size() ? " cut" : " flipped");
        }
    }
    RecordProperty("runs", runs);
    RecordProperty("read", read);
    EXPECT_GT(read, 0) << "a flip beyond a ball's precision leaves the file usable";
    EXPECT_LT(read, runs / 2);
}

TEST(MoleculeModelCache, HeaderChecksFollowTheSource)
{
    const std::string folder = makeScratchFolder("cache_header");
    const std::string source = folder + "/s.pdb";
    writeText(source, "12345");
    const std::string body = "MODEL\t1\t0\t0\t0\nENDMODEL\n";
    const struct {
        const char* name;
        std::string header;
        std::string sourceName;
        bool matches;
    } cases[] = {
        {"source and size", "SOURCE\t\"" + source + "\"\nPDBFILESIZE\t5\n", source, true},
        {"other size", "SOURCE\t\"" + source + "\"\nPDBFILESIZE\t6\n", source, false},
        {"no size", "SOURCE\t\"" + source + "\"\n", source, false},
        {"other source", "SOURCE\t\"" + folder + "/s.ent\"\nPDBFILESIZE\t5\n", source, false},
        {"unquoted source", "SOURCE\t" + source + "\nPDBFILESIZE\t5\n", source, false},
        {"no source name", "SOURCE\n", "", true},
        {"no source name but a size", "SOURCE\nPDBFILESIZE\t0\n", "", false},
        {"named source for a model without one", "SOURCE\t\"" + source + "\"\nPDBFILESIZE\t5\n", "", false},
        {"no header", "", source, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string qtName = folder + "/s.a.qtf";
        writeText(qtName, c.header + "VDGENERATOR\tKEMU_VDBALL3D_EDGETRACE_1.0\n" + body);
        EXPECT_EQ(Q::GeometryTier::qtFileHeaderMatchesSource(qtName, c.sourceName), c.matches);
    }
    const struct {
        const char* text;
        bool ends;
    } endings[] = {{"MODEL\nENDMODEL\n", true}, {"ENDMODEL", true}, {"MODEL\nENDMODEL\r\n\n", true},
                   {"MODEL\nENDMODEL\nVDVTX\t1\n", false}, {"MODEL\nXENDMODEL\n", false}, {"", false}};
    for (const auto& e : endings) {
        const std::string qtName = folder + "/e.qtf";
        writeText(qtName, e.text);
        EXPECT_EQ(Q::GeometryTier::qtFileEndsWithEndModel(qtName), e.ends) << e.text;
    }
}

namespace {

// The PDB text with every atom moved by `shift` in x, y and z and the atoms from `firstEdited` on moved
// by `edit` more in x (columns 31-54, as %8.3f, so that the file keeps its size).
std::string movedPdbText(const std::string& text, double shift, std::size_t firstEdited, double edit)
{
    std::istringstream in(text);
    std::string moved;
    std::size_t atom = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, 4, "ATOM") == 0 && line.size() >= 54) {
            const double dx = atom++ >= firstEdited ? edit : 0.0;
            char fields[25];
            std::snprintf(fields, sizeof(fields), "%8.3f%8.3f%8.3f", std::stod(line.substr(30, 8)) + shift + dx,
                          std::stod(line.substr(38, 8)) + shift, std::stod(line.substr(46, 8)) + shift);
            line.replace(30, 24, fields);
        }
        moved += line + "\n";
    }
    return moved;
}

}  // namespace

// An edit of the molecule that keeps the file's size leaves a cache whose balls are those of the old
// molecule: 0.001 A on one coordinate near 100 A, 0.08 A on every atom near 9,000 A. The model builds
// anew; the same molecule moved as far as the PDB columns reach reads its cache back.
TEST(MoleculeModelCache, EditsThatKeepTheFileSizeRebuildAndFarMoleculesReadBack)
{
    const std::string folder = makeScratchFolder("cache_edits");
    const std::string protein = smallProtein(120);
    const std::string source = folder + "/p.pdb";
    const struct {
        const char* what;
        double shift;
        std::size_t firstEdited;
        double edit;
        MoleculeModel::StructureStatus status;
    } cases[] = {
        {"one coordinate near 100 A edited by 0.001 A", 80.0, 119, 0.001, MoleculeModel::StructureStatus::Built},
        {"every atom near 9,000 A edited by 0.08 A", 9000.0, 0, 0.08, MoleculeModel::StructureStatus::Built},
        {"the same molecule near 100 A", 80.0, 0, 0.0, MoleculeModel::StructureStatus::ReadFromFile},
        {"the same molecule near 5,000 A", 5000.0, 0, 0.0, MoleculeModel::StructureStatus::ReadFromFile},
        {"the same molecule up to 9,999 A", 9960.0, 0, 0.0, MoleculeModel::StructureStatus::ReadFromFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = movedPdbText(protein, c.shift, 0, 0.0);
        writeText(source, original);
        std::remove((folder + "/p.a.qtf").c_str());
        ASSERT_EQ(loadAndCompute(source).status, MoleculeModel::StructureStatus::Built);
        const std::string edited = movedPdbText(protein, c.shift, c.firstEdited, c.edit);
        ASSERT_EQ(edited.size(), original.size());
        writeText(source, edited);
        const Computed fromEdited = loadAndCompute(source);
        EXPECT_TRUE(fromEdited.ok);
        EXPECT_EQ(fromEdited.status, c.status);
        if (c.status == MoleculeModel::StructureStatus::Built) {
            EXPECT_EQ(loadAndCompute(source).status, MoleculeModel::StructureStatus::ReadFromFile)
                << "the rebuilt cache holds the edited molecule";
        }
    }
}
