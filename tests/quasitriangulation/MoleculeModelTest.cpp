// The molecule model: default cache names, reader choice and water removal, models without
// structures, ball-to-record pairing with repeated serials, and the counts against the atom lists.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "quasitriangulation/model/AtomRecordOfVertex.h"
#include "quasitriangulation/model/BallToAtomPairing.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/qtfile/QTFileName.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "support/ProgramRun.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/UnbuildableMolecule.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

using Q::CoreTier::BallGeneratorCore;
using Q::CoreTier::BallSetVoronoiDiagramCore;
using Q::CoreTier::Generator;
using Q::GeometryTier::AtomRecord;
using Q::GeometryTier::CountedList;
using Q::GeometryTier::MoleculeModel;

namespace {

// Prints one fixed-column atom record, as HETATM for residue "HOH" and ATOM for any other.
// Coordinates get three decimals in eight columns, so 1.5 becomes "   1.500" and anything finer is
// rounded away. Occupancy and temperature factor are the same for every atom.
std::string pdbAtom(int serial, const char* name, const char* residue, char chain, int sequence, double x, double y,
                    double z, const char* element)
{
    // With arguments that keep to their columns a record takes 80 characters and the newline, 82
    // bytes with the terminator. The widths in the format are minimums, so a wider value lengthens
    // the line and shifts the columns after it.
    char line[100];
    std::snprintf(line, sizeof line, "%-6s%5d %-4s %3s %c%4d    %8.3f%8.3f%8.3f  1.00 10.00          %2s  \n",
                  std::string(residue) == "HOH" ? "HETATM" : "ATOM", serial, name, residue, chain, sequence, x, y, z,
                  element);
    return line;
}

// Twelve carbon atoms of a small glycine-like cluster and, when asked, three water oxygens.
// Eight carbon atoms on the corners of a cube.
std::string cubePdb()
{
    std::string text;
    // The three bits of i choose the corner: i = 5 is binary 101 and gives (3, 0, 3). The eight
    // corners lie on one sphere about the cube's centre, which is the degeneracy the failed trace
    // below relies on.
    for (int i = 0; i < 8; ++i)
        text += pdbAtom(i + 1, "CA", "GLY", 'A', i + 1, (i & 1) * 3.0, ((i >> 1) & 1) * 3.0, ((i >> 2) & 1) * 3.0, "C");
    return text;
}

// The carbons take serials 1 to 12 and the waters 20 to 22, so the first and last serial of a
// loaded model show whether a water was kept.
std::string clusterPdb(bool withWater)
{
    std::string text;
    const double points[12][3] = {{0, 0, 0},   {1.5, 0, 0},  {0, 1.5, 0},   {0, 0, 1.5},  {1.5, 1.5, 0},  {1.5, 0, 1.5},
                                  {0, 1.5, 1.5}, {1.5, 1.5, 1.5}, {0.7, 0.8, 3}, {3, 0.7, 0.9}, {0.8, 3, 0.6}, {-1.4, 0.6, 0.7}};
    for (int i = 0; i < 12; ++i)
        text += pdbAtom(i + 1, "CA", "GLY", 'A', i + 1, points[i][0], points[i][1], points[i][2], "C");
    // The waters follow the carbons in the file, at x = 10, 13 and 16, away from the cluster,
    // whose largest coordinate is 3.
    if (withWater)
        for (int i = 0; i < 3; ++i)
            text += pdbAtom(20 + i, "O", "HOH", 'A', 100 + i, 10.0 + 3 * i, 0, 0, "O");
    return text + "END\n";
}

std::string writeIn(const std::string& folder, const std::string& name, const std::string& text)
{
    const std::string path = folder + "/" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and a
    // caller can load the path at once. An existing file of that name is replaced.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Tests whether the file opens for reading, so a file that is there but may not be read counts as
// absent.
bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace

TEST(MoleculeModelNames, DefaultCacheNameFollowsTheLastPathComponent)
{
    // Only the lower-case endings pdb, mol2 and ent give ".a.qtf"; any other ending, or none,
    // gives ".z.qtf". A dot in a folder name is no extension: "data.new/protein" keeps its whole
    // path. The atom count enters the name only when the source is empty, as in TEMP_123.
    const struct {
        const char* source;
        int atoms;
        const char* expected;
    } cases[] = {
        {"1aoj.pdb", 5, "1aoj.a.qtf"},
        {"x.mol2", 5, "x.a.qtf"},
        {"x.ent", 5, "x.a.qtf"},
        {"x.cfg", 5, "x.z.qtf"},
        {"x.dat", 5, "x.z.qtf"},
        {"X.PDB", 5, "X.z.qtf"},
        {"protein", 5, "protein.z.qtf"},
        {"data.new/protein", 5, "data.new/protein.z.qtf"},
        {"data.new/protein.pdb", 5, "data.new/protein.a.qtf"},
        {"", 123, "TEMP_123.z.qtf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Q::GeometryTier::qtFileNameOf(c.source, c.atoms), c.expected) << c.source;
}

TEST(MoleculeModelLoading, ReaderByExactExtensionAndWaterLeftOut)
{
    const std::string folder = makeScratchFolder("model_loading");
    // One model serves all three loads, so each load must also clear what the previous one left.
    MoleculeModel* model = new MoleculeModel();

    EXPECT_TRUE(model->loadMolecule(writeIn(folder, "c.pdb", clusterPdb(true))));
    // The file holds fifteen atom records; the three waters are missing from the count.
    EXPECT_EQ(model->getAtomCount(), 12);
    for (const AtomRecord& atom : model->getAtoms()) {
        EXPECT_NE(atom.residueCode, 51);
        EXPECT_EQ(atom.chainId, "A");
        EXPECT_EQ(atom.residueName(), "GLY");
    }
    // The first and last serials show that the atoms keep the order of the file and that none of
    // the waters, 20 to 22, was appended.
    EXPECT_EQ(model->getAtoms().front().serial, 1);
    EXPECT_EQ(model->getAtoms().back().serial, 12);

    // Upper-case extension: no reader, an empty but successful load.
    EXPECT_TRUE(model->loadMolecule(writeIn(folder, "C.PDB", clusterPdb(false))));
    // The count drops from 12 to 0, so the atoms of the earlier load are gone even though no
    // reader ran.
    EXPECT_EQ(model->getAtomCount(), 0);
    EXPECT_EQ(model->getSourceFileName(), folder + "/C.PDB");

    // A missing file with a known extension fails, whereas the unknown extension above succeeded
    // with no atoms.
    EXPECT_FALSE(model->loadMolecule(folder + "/missing.pdb"));
    EXPECT_EQ(model->getAtomCount(), 0);
    model->release();
}

// A failed load names its cause: a file that does not open (missing, a folder, no read permission) or one
// that opened and gave no molecule, for every reader.
TEST(MoleculeModelLoading, AFailedLoadTellsAFileThatDoesNotOpenFromOneWithoutAMolecule)
{
    using Q::GeometryTier::ReadFailure;
    const std::string folder = makeScratchFolder("model_load_failures");
    const char* const extensions[] = {"pdb", "mol2", "cfg", "dat"};
    // What is put at the path before the load; Nothing leaves the path absent.
    enum class Make { Nothing, Folder, File, UnreadableFile };
    const struct {
        const char* what;
        Make make;
        const char* text;
        ReadFailure cause;
    } cases[] = {
        {"missing", Make::Nothing, "", ReadFailure::NotOpened},
        {"folder", Make::Folder, "", ReadFailure::NotOpened},
        {"unreadable", Make::UnreadableFile, "not a molecule\n", ReadFailure::NotOpened},
        {"empty", Make::File, "", ReadFailure::NothingRead},
        {"no atom", Make::File, "REMARK nothing here\n", ReadFailure::NothingRead},
    };
    MoleculeModel* model = new MoleculeModel();
    for (const char* extension : extensions) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(extension) + ", " + c.what);
            // Case name and extension together give each of the twenty loads its own path, so
            // mkdir never meets an entry made by an earlier case.
            const std::string path = folder + "/" + c.what + "." + extension;
            if (c.make == Make::Folder) {
                ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
            }
            if (c.make == Make::File || c.make == Make::UnreadableFile)
                writeIn(folder, std::string(c.what) + "." + extension, c.text);
            // The permissions go only after the text is written, since the file could not be
            // opened for writing with mode 0.
            if (c.make == Make::UnreadableFile) {
                ASSERT_EQ(::chmod(path.c_str(), 0), 0);
                if (std::ifstream(path).is_open())
                    continue;  // a user who reads regardless of permissions (root): nothing to tell apart
            }
            // Starts at a cause that no case expects, so a load that fails without setting the
            // cause is caught by the comparison below.
            ReadFailure failure = ReadFailure::InvalidExtension;
            EXPECT_FALSE(model->loadMolecule(path, &failure));
            EXPECT_EQ(model->getAtomCount(), 0);
            EXPECT_EQ(static_cast<int>(failure), static_cast<int>(c.cause));
        }
    }
    model->release();
}

TEST(MoleculeModelStructures, NothingIsBuiltOrWrittenWithoutAtomsOrAfterAFailedTrace)
{
    const std::string folder = makeScratchFolder("model_failures");
    const struct {
        const char* name;
        std::string text;
        MoleculeModel::StructureStatus status;
        // Separates the two BuildFailed cases, which share a status but stop the tracer for
        // different reasons.
        int tracerState;
    } cases[] = {
        {"only_water.pdb", pdbAtom(1, "O", "HOH", 'A', 1, 0, 0, 0, "O") + "END\n",
         MoleculeModel::StructureStatus::NoAtoms, BallSetVoronoiDiagramCore::CONSTRUCTION_NOT_BUILT},
        {"unknown.xyz", clusterPdb(false), MoleculeModel::StructureStatus::NoAtoms,
         BallSetVoronoiDiagramCore::CONSTRUCTION_NOT_BUILT},
        // A chain of iodines and hydrogens: neither a vertex nor an end at infinity to start from, and
        // more atoms than a set without ends is searched for a start.
        {"chain.pdb", unbuildableChainPdb(), MoleculeModel::StructureStatus::BuildFailed,
         BallSetVoronoiDiagramCore::CONSTRUCTION_NO_INITIAL_VERTEX},
        {"cube.pdb", cubePdb(), MoleculeModel::StructureStatus::BuildFailed,
         BallSetVoronoiDiagramCore::CONSTRUCTION_DEGENERATE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without perturbation the eight atoms of the cube share one empty sphere in every attempt.
        PerturbationGuard unperturbed(7u, 0.0);
        // A new model for each case, so the construction state of one case cannot pass for that of
        // the next.
        MoleculeModel* model = new MoleculeModel();
        model->loadMolecule(writeIn(folder, c.name, c.text));
        // Writing the cache is asked for here, so the missing .qtf checked below comes from the
        // failure and not from the flag.
        EXPECT_FALSE(model->computeStructures(true, true, "", ""));
        EXPECT_EQ(model->getStructureStatus(), c.status);
        EXPECT_EQ(model->getConstructionState(), c.tracerState);
        EXPECT_FALSE(model->hasStructures());
        EXPECT_FALSE(fileExists(model->makeQTFileName()));
        for (double probe : {0.0, 1.4}) {
            EXPECT_EQ(model->countBoundaryAtoms(probe), 0);
            EXPECT_EQ(model->countBuriedAtoms(probe), 0);
            // Without structures the lists are still objects, only empty, and the caller releases
            // them as it would filled ones.
            CountedList* boundary = model->collectBoundaryAtoms(probe);
            CountedList* buried = model->collectBuriedAtoms(probe);
            EXPECT_EQ(boundary->size(), 0);
            EXPECT_EQ(buried->size(), 0);
            boundary->release();
            buried->release();
        }
        model->release();
    }
}

// Ethyne and a hydrogen held between two iodines, bent off their line as a PDB file gives them: no vertex
// and no end at infinity, yet the model builds, writes its .qtf and puts every atom on the boundary of the
// bare molecule.
TEST(MoleculeModelStructures, NearlyStraightMoleculesFromAFileBuild)
{
    const std::string folder = makeScratchFolder("model_nearly_straight");
    const struct {
        const char* name;
        std::string text;
        // Serves twice: as the number of records loaded and as the number of boundary atoms
        // expected at probe radius 0, which leaves none buried.
        int atoms;
    } cases[] = {
        {"ethyne.pdb",
         pdbAtom(1, "H1", "ETY", 'A', 1, -1.66, 0.012, 0, "H") + pdbAtom(2, "C1", "ETY", 'A', 1, -0.6, 0, 0, "C") +
             pdbAtom(3, "C2", "ETY", 'A', 1, 0.6, 0.004, 0.006, "C") +
             pdbAtom(4, "H2", "ETY", 'A', 1, 1.66, 0.006, 0.01, "H") + "END\n",
         4},
        {"hydrogen_between_iodines.pdb",
         pdbAtom(1, "I", "IOD", 'A', 1, 0, 0, 0, "I") + pdbAtom(2, "I", "IOD", 'A', 2, 3, 0, 0, "I") +
             pdbAtom(3, "H", "HHH", 'A', 3, 1.5, 0.3, 0, "H") + "END\n",
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoleculeModel* model = new MoleculeModel();
        ASSERT_TRUE(model->loadMolecule(writeIn(folder, c.name, c.text)));
        ASSERT_EQ(model->getAtomCount(), c.atoms);
        EXPECT_TRUE(model->computeStructures(true, true, "", ""));
        EXPECT_EQ(model->getConstructionState(), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
        EXPECT_TRUE(model->hasStructures());
        EXPECT_TRUE(fileExists(model->makeQTFileName()));
        EXPECT_EQ(model->countBoundaryAtoms(0.0), c.atoms);
        EXPECT_EQ(model->countBuriedAtoms(0.0), 0);
        model->release();
    }
}

TEST(MoleculeModelStructures, CountsAgreeWithTheAtomListsOnAProtein)
{
    const std::string folder = makeScratchFolder("model_counts");
    // The cache name is derived from the source path, so working on a copy keeps the check for a
    // .qtf inside the scratch folder.
    ASSERT_TRUE(copyFile(std::string(NORVAN_TEST_DATA_DIR) + "/1ubq.pdb", folder + "/1ubq.pdb"));
    MoleculeModel* model = new MoleculeModel();
    ASSERT_TRUE(model->loadMolecule(folder + "/1ubq.pdb"));
    // Guards against a nearly empty load, with which the comparisons below would hold trivially.
    ASSERT_GT(model->getAtomCount(), 500);
    ASSERT_TRUE(model->computeStructures(true, false, "", ""));
    EXPECT_TRUE(model->hasStructures());
    EXPECT_FALSE(fileExists(model->makeQTFileName())) << "writeQT false writes nothing";

    // Addresses rather than values: the lists must point at the model's own records, and a copy
    // with equal contents would not be found here.
    std::set<const AtomRecord*> ownRecords;
    for (const AtomRecord& atom : model->getAtoms())
        ownRecords.insert(&atom);
    for (double probe : {0.0, 0.6, 1.4, 2.0}) {
        SCOPED_TRACE(probe);
        CountedList* boundary = model->collectBoundaryAtoms(probe);
        CountedList* buried = model->collectBuriedAtoms(probe);
        EXPECT_EQ(boundary->size(), model->countBoundaryAtoms(probe));
        EXPECT_EQ(buried->size(), model->countBuriedAtoms(probe));
        // Shared by both lists of one probe radius, so the insert fails for an atom listed twice
        // in one list as well as for one in both.
        std::set<const AtomRecord*> seen;
        for (const CountedList* list : {boundary, buried})
            for (const AtomRecord* atom : list->getAtoms()) {
                EXPECT_EQ(ownRecords.count(atom), 1u);
                EXPECT_TRUE(seen.insert(atom).second) << "an atom in both lists";
            }
        // Together with the checks in the loop, equal sizes mean that the two lists split the
        // atoms: each record is in exactly one of them.
        EXPECT_EQ(seen.size(), ownRecords.size());
        boundary->release();
        buried->release();
    }
    model->release();
}

TEST(MoleculeModelRelinking, EveryBallFindsItsOwnRecordWhenAllSerialsRepeat)
{
    MoleculeModel* model = new MoleculeModel();
    ASSERT_TRUE(model->loadMolecule(std::string(NORVAN_TEST_DATA_DIR) + "/1ubq.pdb"));
    // Equal serials leave only the coordinates to tell the atoms apart. They are set before the
    // build so that the balls carry 7 too, as a ball whose id differs from the serial does not
    // pair.
    for (AtomRecord& atom : model->getAtoms())
        atom.serial = 7;
    // With the second flag false no .qtf is written, which matters here because the source is read
    // straight from the test data folder.
    ASSERT_TRUE(model->computeStructures(false, false, "", ""));

    // Forget the links the build made, then pair again.
    for (Generator* generator : model->getQuasiTriangulation()->getGeneratorList())
        dynamic_cast<BallGeneratorCore&>(*generator).setUserData(nullptr);
    EXPECT_TRUE(model->relinkGeneratorsToAtoms());
    std::set<const AtomRecord*> used;
    for (Generator* generator : model->getQuasiTriangulation()->getGeneratorList()) {
        const auto& ball = dynamic_cast<const BallGeneratorCore&>(*generator);
        const auto* atom = static_cast<const AtomRecord*>(ball.getUserData());
        // Must stop the test on a null link, since the lines below read through the pointer.
        ASSERT_NE(atom, nullptr);
        EXPECT_TRUE(used.insert(atom).second);
        // The tolerance is ten times the largest perturbation, 1e-6, yet far below 0.001, the
        // smallest step between coordinates in a PDB file, so a neighbouring atom's record cannot
        // pass.
        EXPECT_NEAR(atom->ball.centre.x, ball.getBall().centre.x, 1e-5);
        EXPECT_NEAR(atom->ball.centre.y, ball.getBall().centre.y, 1e-5);
        EXPECT_NEAR(atom->ball.centre.z, ball.getBall().centre.z, 1e-5);
    }
    // No record was used twice, so an equal count means that none was left over either.
    EXPECT_EQ(used.size(), model->getAtoms().size());

    // One record too few: the pairing is no longer one to one.
    model->getAtoms().pop_back();
    // The ball of the removed record now has no partner, and one unmatched ball is enough to make
    // the whole pairing fail. The test follows no ball's link after this point.
    EXPECT_FALSE(model->relinkGeneratorsToAtoms());
    model->release();
}

TEST(BallToAtomPairing, MatchesToThePrintedPrecisionOnly)
{
    // Only x and the serial vary. The rounded value lies 4e-7 above the atom's and the perturbed
    // one 9e-7, both under 1e-6; the moved one is off by a thousand times that limit.
    const struct {
        const char* name;
        double fileX;
        int fileSerial;
        bool paired;
    } cases[] = {
        {"exact", 12.345, 3, true},
        {"rounded to 6 digits", 12.3450004, 3, true},
        {"perturbed", 12.345 + 9e-7, 3, true},
        {"moved by 0.001", 12.346, 3, false},
        {"other serial", 12.345, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::list<AtomRecord> atoms(1);
        atoms.front().serial = 3;
        atoms.front().ball = Sphere(12.345, -4.5, 100.25, 1.7);
        BallGeneratorCore generator;
        generator.setBall(Sphere(c.fileX, -4.5, 100.25, 1.7));
        generator.setBallId(c.fileSerial);
        const std::list<Generator*> generators{&generator};
        EXPECT_EQ(Q::GeometryTier::pairBallsWithAtomRecords(generators, atoms), c.paired);
        // A refused pairing must also leave the ball without a link, not just return false.
        EXPECT_EQ(generator.getUserData() != nullptr, c.paired);
    }
}

// A stored ball pairs with its atom only when its centre lies above the atom's by the tracer's
// perturbation alone, [0, 1e-6) per coordinate (give or take the rounding of the numbers), and its radius
// is the atom's: near the origin, near 100 A and as far out as the PDB columns reach.
TEST(BallToAtomPairing, AcceptsThePerturbationAloneNearAndFarFromTheOrigin)
{
    const struct {
        const char* what;
        // Offsets of the stored ball from the atom's, for the centre and the radius. An offset of
        // exactly 1e-6 pairs and 1.01e-6 does not, so the allowance for rounding stays below 1e-8;
        // downwards even 1e-9 is too much.
        double dx, dy, dz, dr;
        bool pairs;
    } cases[] = {
        {"the atom's ball", 0.0, 0.0, 0.0, 0.0, true},
        {"moved by the perturbation", 0.999e-6, 0.5e-6, 0.0, 0.0, true},
        {"moved by its largest amount", 1e-6, 1e-6, 1e-6, 0.0, true},
        {"moved a little beyond it", 0.0, 1.01e-6, 0.0, 0.0, false},
        {"moved back", 0.0, 0.0, -1e-9, 0.0, false},
        {"moved by an edit of the file", 0.001, 0.0, 0.0, 0.0, false},
        {"another radius", 0.0, 0.0, 0.0, 1e-9, false},
    };
    // 9999.999 and -999.999 are the extreme values that fit eight columns with three decimals.
    // Near 10,000 neighbouring doubles are about 2e-12 apart, so the offset of 1e-9 still survives
    // the addition there.
    for (double at : {0.0, 1.0, 100.0, 9999.999, -999.999}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(at));
            std::list<AtomRecord> atoms(1);
            atoms.front().serial = 7;
            // The y coordinate has the opposite sign, so each position other than 0 tries positive
            // and negative coordinates together.
            atoms.front().ball = Sphere(zq_Point3D(at, -at, at), 1.7);
            BallGeneratorCore stored;
            stored.setBallId(7);
            // The offset is added after the sign, so a positive dy raises y even where y is
            // negative, as the tracer's perturbation does.
            stored.setBall(Sphere(zq_Point3D(at + c.dx, -at + c.dy, at + c.dz), 1.7 + c.dr));
            const std::list<Generator*> generators = {&stored};
            EXPECT_EQ(Q::GeometryTier::pairBallsWithAtomRecords(generators, atoms), c.pairs);
            EXPECT_EQ(stored.getUserData() != nullptr, c.pairs);
        }
    }
}
