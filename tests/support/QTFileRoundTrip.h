// Test helpers for the ".qtf" file: reading a file into a quasi-triangulation without the beta-complex
// steps, a structural fingerprint of a quasi-triangulation by ball ids, and file text helpers.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"

namespace QTFileRoundTrip {

// Loads model 1 of the file and rebuilds cells, faces, edges, hull marks and world numbers (no spans).
bool readWithoutSpans(const std::string& fileName, Q::CoreTier::QuasiTriangulationCore& qt,
                      bool useFileVoronoiVertices = false);

// The topology by ball ids: finite cells as sorted ball-id tuples, each with its four neighbours'
// tuples (virtual neighbours as {-1}), the gate edges as sorted id pairs with their ring counts, and the
// isolated triangles as sorted id triples.
struct Fingerprint {
    std::set<std::vector<int>> cells;
    std::set<std::pair<std::vector<int>, std::multiset<std::vector<int>>>> neighbourhoods;
    std::set<std::pair<std::vector<int>, int>> gates;
    std::set<std::vector<int>> isolatedTriangles;
};
Fingerprint fingerprintOf(const Q::CoreTier::QuasiTriangulationCore& qt);

std::string readWholeFile(const std::string& path);
std::vector<std::string> splitLines(const std::string& text);
// The text with the AUTHOR line's time removed.
std::string withoutAuthorTime(const std::string& text);

}  // namespace QTFileRoundTrip
