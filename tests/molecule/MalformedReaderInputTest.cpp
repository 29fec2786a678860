// Malformed input against the PDB and mol2 readers: a table of broken files that once produced
// non-finite values, and random damage of valid fixtures; every read ends and leaves finite numbers.
// Names that are no regular file (a folder, a pipe, devices) are refused by all four readers unopened; a
// watchdog ends the program within seconds should a reader block on the pipe or read a device on.
#include "MoleculeTestFiles.h"
#include "molecule/CfgReader.h"
#include "molecule/DatReader.h"
#include "molecule/ListWalk.h"
#include "molecule/Mol2Reader.h"
#include "molecule/PDBReader.h"
#include "support/HangWatchdog.h"
#include "support/ScratchFiles.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Q::GeometryTier;

namespace {

// PDB fields are found by column, so an edit must keep the widths. The text holds alternate
// positions A and B of one atom, a water, a second model and CONECT records, which gives the
// random damage many kinds of line to hit.
const std::string PDB_FIXTURE =
    "HEADER    HYDROLASE                               17-DEC-26   1ABC\n"
    "EXPDTA    X-RAY DIFFRACTION\n"
    "REMARK   2 RESOLUTION.    1.80 ANGSTROMS.\n"
    "CRYST1   51.234   62.345   73.456  90.00 100.00  90.00 P 1 21 1      2\n"
    "MODEL        1\n"
    "ATOM      1  N   ALA A   1      11.104   6.134  -6.504  1.00 20.00           N\n"
    "ATOM      2  CA  ALA A   1      11.639   6.071  -5.147  1.00 20.00           C\n"
    "ATOM      3  C   ALA A   1      13.135   5.858  -5.168  1.00 20.00           C\n"
    "ATOM      4  O   ALA A   1      13.763   5.467  -6.159  1.00 20.00           O\n"
    "ATOM      5  CB AALA A   1      11.306   7.345  -4.405  0.50 20.00           C\n"
    "ATOM      6  CB BALA A   1      11.406   7.445  -4.505  0.50 20.00           C\n"
    "ATOM      7  N   GLY A   2      13.698   6.103  -4.009  1.00 20.00           N\n"
    "ATOM      8  CA  GLY A   2      15.128   5.953  -3.890  1.00 20.00           C\n"
    "ATOM      9  OXT GLY A   2      15.528   5.653  -2.890  1.00 20.00           O\n"
    "HETATM   10  O   HOH A   3      17.000   8.000  -1.000  1.00 30.00           O\n"
    "ENDMDL\n"
    "MODEL        2\n"
    "ATOM      1  N   ALA A   1      11.204   6.234  -6.604  1.00 20.00           N\n"
    "ENDMDL\n"
    "CONECT    1    2\n"
    "CONECT    2    1    3    5\n"
    "END\n";

// The counts line announces 4 atoms and 3 bonds and has to agree with the records below. The
// fields are split on blanks, so the columns do not matter here as they do in the PDB text.
const std::string MOL2_FIXTURE = "@<TRIPOS>MOLECULE\n"
                                 "LIG\n"
                                 " 4 3 1 0 0\n"
                                 "SMALL\n"
                                 "USER_CHARGES\n"
                                 "\n"
                                 "@<TRIPOS>ATOM\n"
                                 "      1 N    0.0 0.0 0.0 N.am 1 ALA1 -0.4\n"
                                 "      2 CA   1.4 0.0 0.0 C.3  1 ALA1 0.1\n"
                                 "      3 HA   1.8 1.0 0.0 H    1 ALA1 0.1\n"
                                 "      4 O1   0.0 1.0 0.5 O.3  2 LIG2 -0.3\n"
                                 "@<TRIPOS>BOND\n"
                                 "     1 1 2 am\n"
                                 "     2 2 3 1\n"
                                 "     3 2 4 1\n";

// An atom line with the given x, occupancy and temperature factor columns (y = 6.134, z = -6.504).
std::string atomLine(const char* record, const char* x, const char* occupancy = "1.00", const char* temperature = "20.00")
{
    // A line built from fields that fit their widths takes 79 characters with the line end. The
    // widths in the format are minimums: a longer text is not cut but pushes the later columns to
    // the right, so the x texts must stay within 8 characters, as "-1.0e308" does.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%-6s%5d %4s %3s %c%4d    %8s%8s%8s%6s%6s          %2s\n", record, 1, " N  ",
                  "ALA", 'A', 1, x, "6.134", "-6.504", occupancy, temperature, " N");
    return buffer;
}

// Every number the reader left in the molecule is finite, and every link points into it.
void expectSoundMolecule(const Molecule& m)
{
    EXPECT_TRUE(isFinite(m.centre));
    EXPECT_TRUE(isFinite(m.enclosingSphere.centre));
    EXPECT_TRUE(std::isfinite(m.enclosingSphere.radius));
    EXPECT_TRUE(std::isfinite(m.resolution));
    for (float value : m.cell)
        EXPECT_TRUE(std::isfinite(value));
    // The checks run for each atom in the list, and the serial in the first message tells which
    // one failed.
    forEachEntry(m.atoms, [&](const Atom& a) {
        EXPECT_TRUE(isFinite(a.ball.centre)) << "atom " << a.serial;
        EXPECT_TRUE(std::isfinite(a.ball.radius));
        EXPECT_TRUE(std::isfinite(a.atomCode.occupancy));
        EXPECT_TRUE(std::isfinite(a.atomCode.temperatureFactor));
        EXPECT_TRUE(std::isfinite(a.atomCode.charge));
        // In the lambda this assertion leaves only the call for the current atom, and the walk
        // goes on with the next. It keeps the line below from following a null residue.
        ASSERT_NE(a.residue, nullptr);
        EXPECT_EQ(a.residue->chain != nullptr, true);
    });
}

// Reads model 1 of the text through a scratch file, since the reader takes a path. The same file
// name is used for each call, so one text replaces the last.
bool readPDBText(const std::string& text, Molecule& m)
{
    const std::string path = writeScratchFile("malformed.pdb", text);
    // Broken input may print messages, which are collected and dropped. GoogleTest allows one
    // capture of stderr at a time, so it has to be ended before the next read starts one.
    testing::internal::CaptureStderr();
    const bool ok = readPDBModel(1, path, m);
    testing::internal::GetCapturedStderr();
    return ok;
}

// Works as readPDBText does, for the first molecule of a mol2 text, and with a scratch file of its
// own.
bool readMol2Text(const std::string& text, Molecule& m)
{
    const std::string path = writeScratchFile("malformed.mol2", text);
    testing::internal::CaptureStderr();
    const bool ok = readMol2File(1, path, m);
    testing::internal::GetCapturedStderr();
    return ok;
}

// One malformed input: the reader's expected result and atom count.
struct ReaderCase {
    const char* what;
    // A std::string rather than a character pointer, because some cases hold NUL bytes that would
    // end a C string.
    std::string text;
    bool result;
    // The count is checked after a refused read as well.
    int atoms;
};

// Reads every case and expects its result, its atom count and a sound molecule.
template <std::size_t N>
void expectCases(const ReaderCase (&cases)[N], bool (*read)(const std::string&, Molecule&))
{
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new molecule for each case keeps the atoms of one input from being counted for the
        // next.
        Molecule m;
        EXPECT_EQ(read(c.text, m), c.result);
        EXPECT_EQ(m.atoms.size, c.atoms);
        expectSoundMolecule(m);
    }
}

// A copy of text with random damage: lines cut short, bytes overwritten by random bytes (NUL, CR and
// high bytes among them), digits replaced by long runs of nines, lines dropped or doubled.
std::string damaged(const std::string& text, std::mt19937& random)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // If the last line has no line end, find gives npos. The substr call then takes the rest
        // of the text, and the start is set to its size, which ends the loop.
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    std::uniform_int_distribution<int> kind(0, 5), byte(0, 255);
    // Between one and six damages are done to a copy. They may hit the same line again, and the
    // loop ends early if all lines have been dropped.
    const int damages = 1 + static_cast<int>(random() % 6);
    for (int d = 0; d < damages && !lines.empty(); ++d) {
        std::string& line = lines[random() % lines.size()];
        // An empty line gets position 0, because a remainder by its size would divide by zero.
        const std::size_t at = line.empty() ? 0 : random() % line.size();
        switch (kind(random)) {
        case 0:
            // Position 0 leaves an empty line, and any other position a line that breaks off in
            // the middle of a field or between two.
            line.resize(at);
            break;
        case 1:
            // An empty line has no byte to overwrite. The random byte can also be a line feed,
            // which splits the line in two once the text is joined again.
            if (!line.empty())
                line[at] = static_cast<char>(byte(random));
            break;
        case 2:
            // Twenty nines are more than a 64-bit integer can hold. They go in before the byte at
            // this position, so in a PDB line the later fields also move out of their columns.
            line.insert(at, "99999999999999999999");
            break;
        case 3:
            line.insert(at, "\r");
            break;
        case 4:
            // The address difference gives the index of the line. The reference is no longer valid
            // after the erase and must not be used again in this round.
            lines.erase(lines.begin() + static_cast<long>(&line - &lines[0]));
            break;
        default:
            // The double is put at the end of the text, behind the last record, and not next to
            // its original. The vector may move its lines here, which also ends the use of the
            // reference.
            lines.push_back(line);
            break;
        }
    }
    std::string out;
    // Each line gets a line end, including a last line that had none.
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

#ifdef __SANITIZE_ADDRESS__
// Reads run slower under the address sanitizer, so fewer copies are tried there.
constexpr int DAMAGED_COPIES = 60;
#else
constexpr int DAMAGED_COPIES = 300;
#endif

} // namespace

TEST(MalformedReaderInput, PDBCasesLeaveFiniteValues)
{
    // A valid line, put behind or before a broken one to show that the reader still takes the good
    // atom.
    const std::string atom = atomLine("ATOM", "11.104");
    // The x field fills columns 31 to 38, so the line cut to 34 characters keeps only "  11" of it
    // and gives no atom. Literals such as "\x7f" "ELF" are split because E and A are hexadecimal
    // digits and would be taken into the escape. NUL bytes are added as single characters, since a
    // string built from a literal stops at the first one.
    const ReaderCase cases[] = {
        {"empty file", "", false, 0},
        {"only a record name", "ATOM", false, 0},
        {"record name and serial", "ATOM      1", false, 0},
        {"cut inside the x column", atom.substr(0, 34), false, 0},
        {"coordinate beyond float range kept double in ATOM", atomLine("ATOM", "1.0e+99"), true, 1},
        {"coordinate beyond float range kept double in HETATM", atomLine("HETATM", "1.0e+99") + atom, true, 2},
        {"distances beyond double range", atomLine("HETATM", "1.0e+308") + atomLine("HETATM", "-1.0e308"), true, 2},
        {"occupancy beyond float range", atomLine("ATOM", "11.104", "1e+99"), true, 1},
        {"temperature factor beyond float range", atomLine("ATOM", "11.104", "1.00", "1e+99"), true, 1},
        {"cell beyond float range", "CRYST1 1.00e+99   62.345   73.456  90.00 100.00  90.00 P 1 21 1      2\n" + atom, true, 1},
        {"resolution beyond float range", "REMARK   2 RESOLUTION. 1e+99 ANGSTROMS.\n" + atom, true, 1},
        {"largest serial and sequence number", "ATOM  99999  N   ALA A9999      11.104   6.134  -6.504  1.00 20.00           N\n", true, 1},
        {"CRLF only", "\r\n\r\n\r\n", false, 0},
        {"CR inside the record name", "AT\rM      1  N   ALA A   1      11.104   6.134  -6.504\n", false, 0},
        {"NUL bytes in the line", std::string("ATOM      1  N ") + '\0' + "ALA A   1      11.104   6.134  -6.504\n", true, 1},
        {"binary garbage", std::string("\x7f" "ELF\x02\x01\x01") + '\0' + '\0' + "\xff\xfe\n\x80\x81" "ATOM\n", false, 0},
        {"CONECT naming unknown atoms", atom + "CONECT99999    1    2\nCONECT    1    1\n", true, 1},
        {"MODEL without number then ENDMDL only", "MODEL\nENDMDL\nENDMDL\n", false, 0},
    };
    expectCases(cases, readPDBText);
}

TEST(MalformedReaderInput, Mol2CasesLeaveFiniteValues)
{
    // The header announces one atom and no bonds and ends with the ATOM tag, so a case only has to
    // add its atom line.
    const std::string head = "@<TRIPOS>MOLECULE\nT\n 1 0\nSMALL\nNO_CHARGES\n\n@<TRIPOS>ATOM\n";
    // The two overflows are treated differently: a coordinate of 1e999 makes the read fail, while
    // a charge of 1e999 keeps the atom, whose charge must still come out finite. The 1.0e+99 of
    // the PDB cases is no overflow for a coordinate, because it fits in a double.
    const ReaderCase cases[] = {
        {"empty file", "", false, 0},
        {"tag only", "@<TRIPOS>MOLECULE", false, 0},
        {"title is the last line", "@<TRIPOS>MOLECULE\nT", false, 0},
        {"counts beyond int range", "@<TRIPOS>MOLECULE\nT\n99999999999999999999 1\n@<TRIPOS>ATOM\n 1 C1 0 0 0 C.3\n", false, 0},
        {"negative counts", "@<TRIPOS>MOLECULE\nT\n-3 -1\n@<TRIPOS>ATOM\n 1 C1 0 0 0 C.3\n", false, 0},
        {"coordinate beyond double range", head + " 1 C1 1e999 0 0 C.3 1 L 0\n", false, 0},
        {"charge beyond double range", head + " 1 C1 0 0 0 C.3 1 L 1e999\n", true, 1},
        {"CRLF line ends", "@<TRIPOS>MOLECULE\r\nT\r\n 1 0\r\n@<TRIPOS>ATOM\r\n 1 C1 0 0 0 C.3 1 L 0\r\n", true, 1},
        {"NUL bytes in the atom line", head + " 1 C1 0 0 0 C.3 1 L" + '\0' + " 0\n", true, 1},
        {"binary garbage", std::string("@<TRIPOS>MOLECULE\n\xff\xfe") + '\0' + "\n\x80 1\n@<TRIPOS>ATOM\n\x01\x02\n", false, 0},
        {"empty sybyl type", head + " 1 C1 0 0 0 . 1 L 0\n", true, 1},
    };
    expectCases(cases, readMol2Text);
}

TEST(MalformedReaderInput, DamagedFixturesLeaveFiniteValues)
{
    // Both fixtures must read well undamaged. Otherwise the damaged copies could be refused for a
    // fault of the fixture and the test would show nothing.
    Molecule intact;
    ASSERT_TRUE(readPDBText(PDB_FIXTURE, intact));
    ASSERT_TRUE(readMol2Text(MOL2_FIXTURE, intact));
    // One generator serves all copies, so a given copy comes up again only when the run starts
    // from the first one.
    std::mt19937 random(20261217);
    for (int copy = 0; copy < DAMAGED_COPIES; ++copy) {
        const std::string pdb = damaged(PDB_FIXTURE, random);
        const std::string mol2 = damaged(MOL2_FIXTURE, random);
        // The trace carries both texts, so a failure shows the input that caused it.
        SCOPED_TRACE("copy " + std::to_string(copy) + "\n" + pdb + "\n" + mol2);
        Molecule fromPDB, fromMol2;
        // The result is ignored, since damage may leave a file readable or not. What counts is
        // that the read ends and leaves finite numbers.
        readPDBText(pdb, fromPDB);
        readMol2Text(mol2, fromMol2);
        expectSoundMolecule(fromPDB);
        expectSoundMolecule(fromMol2);
        // Stops at the first copy that fails, which keeps the output to one pair of texts.
        if (HasFailure())
            break;
    }
}

// A pipe without a writer blocks whoever opens it, and /dev/zero never ends: neither may be opened. Each
// reader fails on them as on a missing file (the three with messages print "could not open"), and still
// reads a regular file through a symbolic link.
TEST(MalformedReaderInput, NamesThatAreNoRegularFileAreNotOpened)
{
    // The result of mkdir is not checked, because the folder may still be there from an earlier
    // run.
    const std::string folder = testing::TempDir() + "not_regular_files";
    ::mkdir(folder.c_str(), 0700);
    const std::string atom = atomLine("ATOM", "11.104");
    // The readers take different arguments, and two of them have no model or molecule number. The
    // wrappers give them one signature, so a single loop can serve all four. Each text describes
    // exactly one atom.
    const struct {
        const char* extension;
        std::string text;
        std::function<bool(const std::string&, Molecule&)> read;
        // The dat reader reports a failed open by its result alone, so its output is not compared.
        bool printsMessage;
    } readers[] = {
        {"pdb", atom, [](const std::string& name, Molecule& m) { return readPDBModel(1, name, m); }, true},
        {"mol2", "@<TRIPOS>MOLECULE\nT\n 1 0\nSMALL\nNO_CHARGES\n\n@<TRIPOS>ATOM\n 1 C1 0 0 0 C.3 1 L 0\n",
         [](const std::string& name, Molecule& m) { return readMol2File(1, name, m); }, true},
        {"cfg", "C1 S(Q)'s from MC-Simulation\n 1 molecules of type 1\n\n\n\n1.5 2.5 3.5\n", [](const std::string& name, Molecule& m) { return readCfgFile(name, m); }, true},
        {"dat", "C 1.1 2.2 3.3 0 0 0 0 0 0\nfooter one\nfooter two\n", [](const std::string& name, Molecule& m) { return readDatFile(name, m); }, false},
    };
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.extension);
        const std::string base = folder + "/input";
        const std::string regular = writeScratchFile(std::string("regular.") + reader.extension, reader.text);
        // Each entry creates its kind of name at the given path. The last one links to the regular
        // file of the current reader, which shows that links as such are not refused.
        const struct {
            const char* what;
            std::function<void(const std::string&)> make;
            bool reads;
        } names[] = {
            {"folder", [](const std::string& name) { ::mkdir(name.c_str(), 0700); }, false},
            {"pipe", [](const std::string& name) { ::mkfifo(name.c_str(), 0600); }, false},
            {"link to /dev/zero", [](const std::string& name) { EXPECT_EQ(::symlink("/dev/zero", name.c_str()), 0); }, false},
            {"link to /dev/null", [](const std::string& name) { EXPECT_EQ(::symlink("/dev/null", name.c_str()), 0); }, false},
            {"link to a regular file", [&](const std::string& name) { EXPECT_EQ(::symlink(regular.c_str(), name.c_str()), 0); }, true},
        };
        int number = 0;
        for (const auto& n : names) {
            SCOPED_TRACE(n.what);
            // The extension stays at the end, because a reader may refuse a name by its extension,
            // as the mol2 reader does, before it comes to the kind of file.
            const std::string name = base + std::to_string(++number) + "." + reader.extension;
            ::rmdir(name.c_str());
            // Clears what an earlier run left, whether folder, pipe or link. Otherwise symlink
            // would fail because the name exists. Removing a link leaves its target alone.
            std::remove(name.c_str());
            n.make(name);
            Molecule m;
            bool read = false;
            {
                // The block limits the life of the watchdog to the read, so that the checks behind
                // it are not timed.
                const HangWatchdog watchdog(std::string(reader.extension) + " reader on a " + n.what);
                testing::internal::CaptureStderr();
                read = reader.read(name, m);
            }
            const std::string printed = testing::internal::GetCapturedStderr();
            EXPECT_EQ(read, n.reads);
            // A refused name must leave the molecule without atoms, while the link to the regular
            // file gives its one atom.
            EXPECT_EQ(m.atoms.size, n.reads ? 1 : 0);
            if (!n.reads && reader.printsMessage) {
                EXPECT_EQ(printed, "Error: Could not open file!\n");
            }
        }
    }
}

// The watchdog of the test above ends the program, with its message, on the two faults it guards against:
// an open of a pipe that no one writes, and a line read from /dev/zero.
TEST(MalformedReaderInputDeathTest, TheWatchdogEndsAnOpenThatBlocksAndALineThatNeverEnds)
{
    const std::string pipe = testing::TempDir() + "watchdog_pipe";
    std::remove(pipe.c_str());
    // Without the pipe the first death test below would fail to open the name instead of blocking
    // on it, so the test stops here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const double seconds = 1.0;
    // The shift by 20 turns 256 into 256 MiB, or 268435456 bytes.
    const std::size_t extraBytes = std::size_t(256) << 20;
    // The statement runs in a child process, so the exit with code 1 ends only the child. Opening
    // a pipe for reading waits until a writer opens it, and there is none.
    EXPECT_EXIT(
        {
            const HangWatchdog watchdog("open of a pipe", seconds, extraBytes);
            std::ifstream in(pipe);
        },
        testing::ExitedWithCode(1), "HangWatchdog: \"open of a pipe\" did not finish");
    // The device gives no line end, so the string grows without limit. Whether the memory or the
    // time limit is reached first depends on the machine, and the pattern accepts both messages.
    // Its group and alternation need POSIX regular expressions, as GoogleTest's own simple syntax
    // has neither.
    EXPECT_EXIT(
        {
            const HangWatchdog watchdog("line of /dev/zero", seconds, extraBytes);
            std::ifstream in("/dev/zero");
            std::string line;
            std::getline(in, line);
        },
        testing::ExitedWithCode(1), "HangWatchdog: \"line of /dev/zero\" (grew|did not finish)");
    std::remove(pipe.c_str());
}
