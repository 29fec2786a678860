// The text of the ".qtf" file: the three header variants (AUTHOR matched by pattern), a golden model of
// a small hand-made store, the number formats, and the record faces of the store.
#include <filesystem>
#include <gtest/gtest.h>

#include <fstream>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "molecule/RadiusSetNames.h"
#include "quasitriangulation/qtfile/QTFileKeywords.h"
#include "quasitriangulation/qtfile/QTFileWriter.h"
#include "quasitriangulation/qtfile/QuasiTriangulationCoreInMinIWDS.h"
#include "support/QTFileRoundTrip.h"
#include "support/ScratchFiles.h"
#include "voronoi/cores/BallGeneratorCore.h"

using namespace Q::CoreTier;
using QTFileRoundTrip::splitLines;

namespace {

// "AUTHOR\tKEMU\t" and a ctime() text such as "Thu Dec 17 01:02:03 2026" (pattern: A upper case, a lower
// case, 9 digit, _ blank or digit, other characters literal).
bool isAuthorLine(const std::string& line)
{
    const std::string prefix = "AUTHOR\tKEMU\t";
    const std::string pattern = "Aaa Aaa _9 99:99:99 9999";
    // The exact length test comes before the loop because the loop indexes line without a bounds
    // check. The prefix has 12 characters and the pattern 24, so a passing line has exactly 36,
    // with no newline at its end.
    if (line.compare(0, prefix.size(), prefix) != 0 || line.size() != prefix.size() + pattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = line[prefix.size() + i];
        const char p = pattern[i];
        // The blank-or-digit case is needed for the day of the month, which ctime() pads with a
        // blank: both "Dec  7" and "Dec 17" have to pass.
        const bool ok = p == 'A' ? (c >= 'A' && c <= 'Z')
                        : p == 'a' ? (c >= 'a' && c <= 'z')
                        : p == '9' ? (c >= '0' && c <= '9')
                        : p == '_' ? (c == ' ' || (c >= '0' && c <= '9'))
                                   : c == p;
        if (!ok) {
            return false;
        }
    }
    return true;
}

const std::vector<std::string> GENERATOR_LINES = {"VDGENERATOR\tKEMU_VDBALL3D_EDGETRACE_1.0", "QTGENERATOR\tKEMU_1.0",
                                                  "QTFORMATVERSION\t1.0"};

// One finite cell of four balls with its four virtual neighbours and one isolated triangle on a gate.
struct SmallStore {
    QuasiTriangulationCoreInMinIWDS store;
    // Slot 0 is the virtual vertex and slots 1 to 4 are the balls, so a ball's slot equals its
    // record id.
    MinIWDSVertex* vertices[5];
    MinIWDSCell* finite;
    MinIWDSCell* triangle;

    SmallStore()
    {
        MinIWDSVertex virtualVertex;
        vertices[0] = store.getStore().addVertex(virtualVertex);
        const Sphere balls[4] = {Sphere(1234.5678, 0, 0, 1.5), Sphere(0, 2, 0, 1.25), Sphere(0, 0, 3, 1),
                                 Sphere(0.5, 0.5, 0.5, 0.75)};
        for (int i = 0; i < 4; ++i) {
            BallGeneratorCore* generator = dynamic_cast<BallGeneratorCore*>(store.createGenerator());
            generator->setBall(balls[i]);
            // Ball ids run from 10 to 13 while record ids run from 1 to 4, so the golden text
            // would show it if the writer mixed up the two.
            generator->setBallId(10 + i);
            MinIWDSVertex proto;
            proto.id = i + 1;
            proto.generator = generator;
            vertices[i + 1] = store.getStore().addVertex(proto);
            // The generator is linked to the record that the store returned, not to proto, which
            // dies at the end of this pass.
            generator->setFileRecord(vertices[i + 1]);
        }
        MinIWDSCell cell;
        cell.id = 1;
        for (int k = 0; k < 4; ++k) {
            cell.vertices[k] = vertices[k + 1];
        }
        // The coordinates exercise the four-decimal format: 2.5 is padded to 2.5000, -0.00001
        // rounds to -0.0000 and keeps its sign, and a third is cut to 0.3333.
        cell.x = 2.5;
        cell.y = -0.00001;
        cell.z = 1.0 / 3.0;
        finite = store.getStore().addCell(cell);
        // The fourth vertex and all neighbours stay at their defaults, which is what makes this
        // record a triangle. The golden line shows -1 for that vertex and for the four neighbours.
        MinIWDSCell three;
        three.id = 2;
        three.vertices[0] = vertices[1];
        three.vertices[1] = vertices[2];
        three.vertices[2] = vertices[3];
        triangle = store.getStore().addCell(three);
        for (int k = 0; k < 4; ++k) {
            MinIWDSCell outside;
            outside.id = 3 + k;
            outside.vertices[0] = vertices[0];
            for (int j = 1, corner = 1; j < 4; ++j, ++corner) {
                // Skips the corner that the new cell lies opposite. For k = 1 the corners taken
                // are 1, 3 and 4; for k = 3 they are 1, 2 and 3, and the skip is never reached.
                corner += corner == k + 1 ? 1 : 0;
                outside.vertices[j] = vertices[corner];
            }
            // Slot k of a cell's neighbours lies across from slot k of its vertices. The virtual
            // vertex is in slot 0, so the finite cell goes there, and the way back is slot k of
            // the finite cell. This relies on the pointer in finite staying valid while more cells
            // are added.
            outside.neighbours[0] = finite;
            MinIWDSCell* added = store.getStore().addCell(outside);
            finite->neighbours[k] = added;
        }
        for (int i = 1; i <= 4; ++i) {
            vertices[i]->cell = finite;
        }
        // The gate joins balls 1 and 2, an edge that the finite cell and the triangle share. The
        // finite cell goes in the gate's own cell field and the triangle in its list, so the
        // golden line ends in the cell ids 1 and 2.
        MinIWDSGate gate;
        gate.id = 1;
        gate.startVertex = vertices[1];
        gate.endVertex = vertices[2];
        gate.cell = finite;
        gate.cells.push_back(triangle);
        store.getStore().addGate(gate);
    }
};

}  // namespace

TEST(QTFileHeader, WithoutSourceHasFiveLines)
{
    std::ostringstream out;
    writeQTFileHeader(out);
    const std::vector<std::string> lines = splitLines(out.str());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "SOURCE");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 4), GENERATOR_LINES);
    EXPECT_TRUE(isAuthorLine(lines[4])) << lines[4];
    // Checked on the raw text, since the author pattern covers only the characters within the
    // line.
    EXPECT_EQ(out.str().back(), '\n');
}

TEST(QTFileHeader, WithSourceNamesTheFileItsSizeAndTheRadiusSet)
{
    const std::string source = writeScratchFile("qtf_header_source.pdb", std::string(1234, 'x'));
    struct Case {
        int radiusSet;
        std::vector<std::string> leading;
    };
    // Of these radius sets only 2 adds a DEFINE line; 0 and 7 must give the same two leading
    // lines.
    const Case cases[] = {
        {0, {"SOURCE\t\"" + source + "\"", "PDBFILESIZE\t1234"}},
        {2, {"SOURCE\t\"" + source + "\"", "PDBFILESIZE\t1234", "DEFINE\tRADIUS\tIONIC_RADII_SHANNON_1976"}},
        {7, {"SOURCE\t\"" + source + "\"", "PDBFILESIZE\t1234"}},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        writeQTFileHeaderWithSource(out, source, c.radiusSet);
        const std::vector<std::string> lines = splitLines(out.str());
        // Four lines follow the leading ones: three generator lines and the author line, so set 2
        // gives 7 lines and the others 6. This has to be an ASSERT because the slices below step
        // through lines by these counts.
        ASSERT_EQ(lines.size(), c.leading.size() + 4) << "radius set " << c.radiusSet;
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.leading.size()), c.leading);
        EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end() - 1), GENERATOR_LINES);
        EXPECT_TRUE(isAuthorLine(lines.back())) << lines.back();
    }
    // A source that cannot be found does not stop the header: its size is written as 0.
    std::ostringstream missing;
    writeQTFileHeaderWithSource(missing, "no/such/file.pdb", 0);
    EXPECT_EQ(splitLines(missing.str())[1], "PDBFILESIZE\t0");
}

TEST(QTFileModel, GoldenTextOfASmallStore)
{
    SmallStore small;
    std::ostringstream out;
    writeQTModel(out, 1, small.store);
    // Only the four balls, the finite cell and the triangle are counted and listed. The virtual
    // vertex and cells 3 to 6 get no lines, and the finite cell names each virtual neighbour as 0.
    // Ball coordinates keep all their digits, where a stream's default six would turn 1234.5678
    // into 1234.57. The triangle has no VDVTX line.
    const std::string expected =
        "MODEL\t1\t4\t2\t1\n"
        "QTVTX\t1\t1\t1234.5678\t0\t0\t1.5\t10\n"
        "QTVTX\t2\t1\t0\t2\t0\t1.25\t11\n"
        "QTVTX\t3\t1\t0\t0\t3\t1\t12\n"
        "QTVTX\t4\t1\t0.5\t0.5\t0.5\t0.75\t13\n"
        "QTCELL\t1\t1\t2\t3\t4\t0\t0\t0\t0\t\n"
        "QTCELL\t2\t1\t2\t3\t-1\t-1\t-1\t-1\t-1\t\n"
        "QTGATE\t1\t1\t2\t1\t2\t\n"
        "VDVTX\t1\t2.5000\t-0.0000\t0.3333\n"
        "ENDMODEL\n";
    EXPECT_EQ(out.str(), expected);
}

TEST(QTFileWriting, ReplacesTheFileOnlyAfterACompleteWrite)
{
    QuasiTriangulationCore empty;
    const std::string folder = testing::TempDir() + "qtf_writing";
    // Leftovers of an earlier run would make the is_empty checks below fail, so the folder starts
    // from nothing.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/written.qtf";
    ASSERT_TRUE(writeQTFile(path, empty, "", 1, 0));
    const std::vector<std::string> lines = splitLines(QTFileRoundTrip::readWholeFile(path));
    // Five header lines, then MODEL and ENDMODEL, which are written even when the core holds
    // nothing.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[5], "MODEL\t1\t0\t0\t0");
    EXPECT_EQ(lines[6], "ENDMODEL");
    // With the finished file gone, whatever is still in the folder must have been left by the
    // writer.
    std::filesystem::remove(path);
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no temporary file is left";

    // A failed write says why, with the operating system's reason, and leaves nothing behind.
    const std::string blocked = folder + "/blocked";
    // A directory already stands at the target path, so the temporary file can be created beside
    // it and only the last step fails. The second call below fails earlier, as its folder does not
    // exist.
    std::filesystem::create_directory(blocked);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writeQTFile(blocked, empty, "", 1, 0));
    EXPECT_FALSE(writeQTFile(folder + "/no_such_folder/x.qtf", empty, "", 1, 0));
    // The messages are compared in call order, and their endings are the system's own texts, so
    // this expectation depends on the platform's wording.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: quasi-triangulation file \"" + blocked + "\" not written: cannot put it in place: Is a directory\n"
              "Error: quasi-triangulation file \"" + folder + "/no_such_folder/x.qtf\" not written: cannot create a "
              "temporary file in its folder: No such file or directory\n");
    std::filesystem::remove(blocked);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(MinIWDSFaces, OrientedOrderAndMirror)
{
    MinIWDSVertex a, b, c, d, e;
    MinIWDSCell first;
    MinIWDSCell second;
    MinIWDSVertex* q[4] = {&a, &b, &c, &d};
    for (int k = 0; k < 4; ++k) {
        first.vertices[k] = q[k];
    }
    // The neighbour across the face opposite b holds a, c, d and e.
    second.vertices[0] = &e;
    second.vertices[1] = &a;
    second.vertices[2] = &c;
    second.vertices[3] = &d;
    // Each link sits in the slot of the vertex that the other cell lacks: b is in slot 1 of first,
    // e in slot 0 of second.
    first.neighbours[1] = &second;
    second.neighbours[0] = &first;

    struct Case {
        MinIWDSVertex* opposite;
        MinIWDSVertex* order[3];
    };
    // Putting the opposite vertex in front of its three corners gives an even permutation of a, b,
    // c, d in every case, for example b, a, d, c. All four faces are therefore seen from the same
    // side, which plain ascending order would not give for b and d.
    const Case cases[] = {{&a, {&b, &c, &d}}, {&b, {&a, &d, &c}}, {&c, {&a, &b, &d}}, {&d, {&a, &c, &b}}};
    for (const Case& k : cases) {
        MinIWDSVertex* order[3];
        MinIWDSFace(&first, k.opposite).getVertices(order);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(order[i], k.order[i]);
        }
    }
    const MinIWDSFace mirror = MinIWDSFace(&first, &b).mirror();
    EXPECT_EQ(mirror.cell, &second);
    EXPECT_EQ(mirror.vertex, &e);
    MinIWDSVertex* seen[3];
    mirror.getVertices(seen);
    std::set<MinIWDSVertex*> corners(seen, seen + 3);
    // Compared as a set, because the mirror lists the shared corners in the order of its own cell.
    EXPECT_EQ(corners, (std::set<MinIWDSVertex*>{&a, &c, &d}));
    // No neighbour was set across from a, so the mirror has no cell.
    EXPECT_EQ(MinIWDSFace(&first, &a).mirror().cell, nullptr);

    MinIWDSCell triangle;
    triangle.vertices[0] = &c;
    triangle.vertices[1] = &a;
    triangle.vertices[2] = &b;
    MinIWDSVertex* order[3];
    // A triangle record has no opposite vertex, so null stands for the record's single face, and
    // its corners come out in slot order.
    MinIWDSFace(&triangle, nullptr).getVertices(order);
    EXPECT_EQ(order[0], &c);
    EXPECT_EQ(order[2], &b);
}
