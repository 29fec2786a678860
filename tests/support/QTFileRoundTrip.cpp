// Test helpers for reading ".qtf" files back and comparing quasi-triangulations by ball ids.
#include "support/QTFileRoundTrip.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "quasitriangulation/qtfile/QTFileLoader.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "support/QuasiTriangulationChecks.h"
#include "voronoi/cores/BallGeneratorCore.h"

using namespace Q::CoreTier;
using QuasiTriangulationChecks::ballIdsOf;

namespace QTFileRoundTrip {

// The build is tried only after a successful load. On false, the hull marks and world numbers have
// not been set, so qt is not ready for a fingerprint.
bool readWithoutSpans(const std::string& fileName, QuasiTriangulationCore& qt, bool useFileVoronoiVertices)
{
    qt.clear();
    QTFileLoader loader;
    if (!loader.load(fileName, 1, useFileVoronoiVertices) || !qt.buildFromFileStore(loader)) {
        return false;
    }
    qt.markHull();
    qt.numberWorlds();
    return true;
}

// Everything is collected in ordered sets of ball ids, so two triangulations that store the same
// topology in a different order get equal fingerprints.
Fingerprint fingerprintOf(const QuasiTriangulationCore& qt)
{
    Fingerprint print;
    for (DCell* cell : qt.getEntityStore().getCells()) {
        const std::vector<int> ids = ballIdsOf(cell);
        // The ids are in ascending order, so a look at the first is enough to tell a virtual cell,
        // which is left out here and appears only as a neighbour.
        if (ids.front() < 0) {
            continue;
        }
        print.cells.insert(ids);
        // A multiset, because a cell with two virtual neighbours must hold {-1} twice; a set would
        // lose the count.
        std::multiset<std::vector<int>> around;
        for (int i = 0; i < DCell::SLOTS; ++i) {
            const DFace* face = cell->getFace(i);
            const DCell* other = face == nullptr ? nullptr : face->getOtherCell(cell);
            // The -2 for a slot without a face or neighbour does not survive the next line, where
            // each tuple with a negative first id becomes {-1}. So {-1,3,5,8} turns into {-1},
            // while {2,3,5,8} is kept.
            const std::vector<int> otherIds = other == nullptr ? std::vector<int>{-2} : ballIdsOf(other);
            around.insert(otherIds.front() < 0 ? std::vector<int>{-1} : otherIds);
        }
        print.neighbourhoods.insert(std::make_pair(ids, around));
    }
    for (DEdge* edge : qt.getEntityStore().getEdges()) {
        if (edge->isGateEdge()) {
            std::vector<int> pair;
            for (DVertex* end : {edge->getStartVertex(), edge->getEndVertex()}) {
                const Generator* generator = static_cast<QTVertexCore*>(end)->getGenerator();
                // An end without a generator gets -1 and sorts first, so ball 7 and such an end
                // give {-1,7}.
                pair.push_back(generator == nullptr ? -1 : dynamic_cast<const BallGeneratorCore*>(generator)->getBallId());
            }
            std::sort(pair.begin(), pair.end());
            // The edge's own ring counts as one and each further start face adds another: two
            // further ones give 3.
            print.gates.insert(std::make_pair(pair, 1 + static_cast<int>(edge->getFurtherRingStartFaces().size())));
        }
    }
    for (DFace* face : qt.getEntityStore().getFaces()) {
        // A triangle without cells borders no tetrahedron, so the cell sets above would not show
        // its loss.
        if (!face->hasCells()) {
            print.isolatedTriangles.insert(ballIdsOf(face));
        }
    }
    return print;
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A final newline adds no empty line: "a\nb\n" and "a\nb" both give two lines, while empty lines
// in between are kept.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

std::string withoutAuthorTime(const std::string& text)
{
    std::string result;
    for (const std::string& line : splitLines(text)) {
        // The seven characters compared include the tab, so only that exact tag matches.
        // Everything after the tab is dropped, and two files written at different times can be
        // compared as text.
        result += line.compare(0, 7, "AUTHOR\t") == 0 ? std::string("AUTHOR") : line;
        result += "\n";
    }
    return result;
}

}  // namespace QTFileRoundTrip
