// Structural checks of a quasi-triangulation core for the tests: links, rings, cell shapes, duals and the
// Euler relation, each failure described in words.
#pragma once

#include <string>
#include <vector>

#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"

namespace QuasiTriangulationChecks {

// Every broken invariant of a complete quasi-triangulation, one line each (empty when sound): four
// distinct vertices per cell, face i of a cell holding the other three vertices and that cell among its
// cells, two cells per face (none for an isolated triangle), rings around every edge closing on their
// start faces and meeting the edge's faces, start links incident to their vertices.
std::vector<std::string> findStructureFaults(const Q::CoreTier::QuasiTriangulationCore& qt);

// Every vertex's traversals against the cells and faces that hold it (found from the cells' and faces'
// own vertices): the whole star gives exactly those, each once; the component of the start face gives a
// part of them, clears its marks, and its neighbours are the other vertices of its cells.
std::vector<std::string> findStarFaults(Q::CoreTier::QuasiTriangulationCore& qt);

// vertices - edges + faces - cells, over all entities (the virtual ones included) except the vertices
// without edges (balls inside other balls, which take no part in the complex).
int eulerCharacteristic(const Q::CoreTier::QuasiTriangulationCore& qt);
int countVerticesWithoutEdges(const Q::CoreTier::QuasiTriangulationCore& qt);

// Counts of gate edges and of isolated triangles.
int countGateEdges(const Q::CoreTier::QuasiTriangulationCore& qt);
int countIsolatedTriangles(const Q::CoreTier::QuasiTriangulationCore& qt);

// The vertices' generator ball ids of a cell or face, sorted (-1 for the virtual vertex).
std::vector<int> ballIdsOf(const Q::CoreTier::DCell* cell);
std::vector<int> ballIdsOf(const Q::CoreTier::DFace* face);

}  // namespace QuasiTriangulationChecks
