// Test helper: the topology of a Voronoi diagram of balls written in ball ids, so that two diagrams of the
// same balls built in different ways (traced, or derived from a quasi-triangulation) can be compared.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/Sphere.h"
#include "voronoi/cores/VoronoiDiagramCore.h"

namespace VoronoiDiagramFingerprint {

// A vertex is named by the sorted ball ids of its cells (-1 for the cell at infinity); an edge by the sorted
// ball ids of its cells and the names of its two vertices, the smaller first; a partial edge by its edge,
// the sorted ball ids of its face's cells, the direction of its loop along the named edge as seen from the
// named face side, and the edges of its neighbours in the loop; a face by its two ball ids and the sorted
// sizes of its loops; a cell by its ball id and its number of faces. Names do not depend on which way
// round an edge or a face was built.
struct Fingerprint {
    std::map<std::vector<int>, std::vector<Sphere>> finiteVertexSpheres;  // sorted by radius
    std::multiset<std::vector<int>> vertices;
    std::multiset<std::vector<int>> edges;
    std::multiset<std::vector<int>> partialEdges;
    std::multiset<std::vector<int>> faces;
    std::multiset<std::vector<int>> cells;
};

Fingerprint fingerprintOf(const Q::CoreTier::VoronoiDiagramCore& vd);

// Empty when both name the same topology and the tangent spheres of the finite vertices agree within
// `tolerance`; otherwise the first difference found.
std::string differenceBetween(const Fingerprint& a, const Fingerprint& b, double tolerance);

}  // namespace VoronoiDiagramFingerprint
