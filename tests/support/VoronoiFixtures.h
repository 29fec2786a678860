// Hand-built Voronoi diagrams with known topology, for the tests of the topology core and of the
// constructions: four balls with the cell at infinity, a lens of two balls, and an annular face.
#pragma once

#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace VoronoiFixtures {

using namespace Q::CoreTier;

// The diagram of four balls on the corners of a regular tetrahedron together with the cell at infinity:
// the dual of the boundary of a 4-simplex on the cell indices 0..4 (cell 4 is the cell at infinity, the
// others hold balls 0..3). Vertex i is where every cell but i meets (vertex 4 is the finite vertex, the
// others lie at infinity); edge {i, j} joins vertices i and j and is shared by the three cells other than
// i and j; face {a, b} separates cells a (first) and b (second) and is bounded by the edges among the
// vertices c, d, e not in {a, b}. 5 cells, 10 faces, 10 loops, 30 partial edges, 10 edges, 5 vertices.
struct FiveCellDiagram {
    static constexpr int SIZE = 5;
    static constexpr int INFINITY_CELL = 4;
    static constexpr int FINITE_VERTEX = 4;
    VCellCore* cell[SIZE] = {};
    VVertexCore* vertex[SIZE] = {};
    VEdgeCore* edge[SIZE][SIZE] = {};  // edge[i][j] == edge[j][i]; null on the diagonal
    VFaceCore* face[SIZE][SIZE] = {};  // face[a][b] == face[b][a]; null on the diagonal
    VLoopCore* loop[SIZE][SIZE] = {};  // the outer loop of face[a][b]
};

// Fills the empty core; entity ids follow creation order (cells 0..4, faces and edges in the
// lexicographic order of their index pairs). Generators carry ball ids 100..103 and user data pointing at
// ballUserData(i).
FiveCellDiagram buildFiveCellDiagram(BallSetVoronoiDiagramCore& core);
// The ball of cell i (i < 4) in the five-cell diagram.
Sphere fiveCellBall(int i);
// Distinct addresses used as user data of the fixtures' generators.
void* ballUserData(int i);

// Two overlapping balls A and B and the cell at infinity: the face between A and B is a disk bounded by one
// closed edge (a circle without vertices) shared with the faces of A and B towards infinity. Each face has
// one loop of one partial edge on the closed edge. Cells A (id 0), B (id 1), infinity (id 2).
struct LensDiagram {
    VCellCore* a = nullptr;
    VCellCore* b = nullptr;
    VCellCore* infinity = nullptr;
    VFaceCore* faceAB = nullptr;
    VFaceCore* faceAInfinity = nullptr;
    VFaceCore* faceBInfinity = nullptr;
    VEdgeCore* circle = nullptr;
};
LensDiagram buildLensDiagram(BallSetVoronoiDiagramCore& core);

// Balls A and B and a small ball C between them, inside their union: the face between A and B is an
// annulus whose outer loop is the closed edge towards infinity and whose further loop is the closed edge
// around C. Cells A, B, C, infinity (ids 0..3); faces AB, A-infinity, B-infinity, AC, BC.
struct AnnulusDiagram {
    VCellCore* a = nullptr;
    VCellCore* b = nullptr;
    VCellCore* c = nullptr;
    VCellCore* infinity = nullptr;
    VFaceCore* faceAB = nullptr;
    VEdgeCore* outerCircle = nullptr;
    VEdgeCore* innerCircle = nullptr;
};
AnnulusDiagram buildAnnulusDiagram(BallSetVoronoiDiagramCore& core);

}  // namespace VoronoiFixtures
