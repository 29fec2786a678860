// Builders of the hand-made Voronoi diagrams of the tests.
#include "support/VoronoiFixtures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "voronoi/cores/BallGeneratorCore.h"

namespace VoronoiFixtures {

namespace {

const double TETRAHEDRON_BALL_RADIUS = 0.5;
// Distance at which the vertices at infinity are placed (their clipped positions).
const double CLIPPING_DISTANCE = 10.0;

// Ordered so that the hand-made orientation of the faces agrees with the traced diagrams' (the orientation
// that tells the outer side of a hull face: a virtual first cell lies on the negative side of the plane of
// the dual triangle's vertex order).
const zq_Point3D TETRAHEDRON_CORNERS[4] = {zq_Point3D(1, 1, 1), zq_Point3D(1, -1, -1), zq_Point3D(-1, -1, 1),
                                           zq_Point3D(-1, 1, -1)};

int userDataTargets[8];

bool isEvenPermutation(const std::vector<int>& sequence)
{
    int inversions = 0;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        for (std::size_t j = i + 1; j < sequence.size(); ++j) {
            inversions += sequence[i] > sequence[j] ? 1 : 0;
        }
    }
    return inversions % 2 == 0;
}

void giveGenerator(BallSetVoronoiDiagramCore& core, VCellCore* cell, const Sphere& ball, int index)
{
    BallGeneratorCore* generator = dynamic_cast<BallGeneratorCore*>(core.createGenerator());
    generator->setBall(ball);
    generator->setBallId(100 + index);
    generator->setUserData(ballUserData(index));
    generator->setCell(cell);
    cell->setGenerator(generator);
}

VFaceCore* makeFace(BallSetVoronoiDiagramCore& core, VCellCore* first, VCellCore* second)
{
    VFaceCore* face = core.createFace(0);
    face->setFirstCell(first);
    face->setSecondCell(second);
    first->addFace(face);
    second->addFace(face);
    return face;
}

// A closed edge used once by each face in `uses` (face, flag), each use in a loop of its own that becomes
// the face's outer loop when it has none yet, else a further loop.
VEdgeCore* makeClosedEdge(BallSetVoronoiDiagramCore& core, const std::vector<std::pair<VFaceCore*, bool>>& uses)
{
    VEdgeCore* edge = core.createEdge(0);
    std::vector<VPartialEdgeCore*> ring;
    for (const auto& use : uses) {
        VLoopCore* loop = core.createLoop(0);
        loop->setFace(use.first);
        if (use.first->getOuterLoop() == nullptr) {
            use.first->setOuterLoop(loop);
        } else {
            use.first->addInnerLoop(loop);
        }
        VPartialEdgeCore* x = core.createPartialEdge(0);
        x->setEdge(edge);
        x->setLoop(loop);
        x->setOrientation(use.second);
        linkInLoop(x, x);
        loop->setFirstPartialEdge(x);
        ring.push_back(x);
    }
    for (std::size_t i = 0; i < ring.size(); ++i) {
        ring[i]->setNextAroundEdge(ring[(i + 1) % ring.size()]);
    }
    edge->setPartialEdge(ring.front());
    return edge;
}

// The faces of two overlapping balls A and B towards each other and towards infinity, and the closed edge
// where the three meet. Sides: AB flag true -> B, A-infinity flag false -> A, B-infinity flag true -> infinity.
struct TwoBallFaces {
    VFaceCore* ab = nullptr;
    VFaceCore* aInfinity = nullptr;
    VFaceCore* bInfinity = nullptr;
    VEdgeCore* circle = nullptr;
};

TwoBallFaces makeTwoBallFaces(BallSetVoronoiDiagramCore& core, VCellCore* a, VCellCore* b, VCellCore* infinity)
{
    TwoBallFaces faces;
    faces.ab = makeFace(core, a, b);
    faces.aInfinity = makeFace(core, a, infinity);
    faces.bInfinity = makeFace(core, b, infinity);
    faces.circle = makeClosedEdge(core, {{faces.ab, true}, {faces.aInfinity, false}, {faces.bInfinity, true}});
    return faces;
}

}  // namespace

void* ballUserData(int i) { return &userDataTargets[i]; }

Sphere fiveCellBall(int i) { return Sphere(TETRAHEDRON_CORNERS[i], TETRAHEDRON_BALL_RADIUS); }

FiveCellDiagram buildFiveCellDiagram(BallSetVoronoiDiagramCore& core)
{
    const int n = FiveCellDiagram::SIZE;
    FiveCellDiagram d;
    for (int i = 0; i < n; ++i) {
        d.cell[i] = core.createCell(0);
    }
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            d.face[a][b] = d.face[b][a] = makeFace(core, d.cell[a], d.cell[b]);
        }
    }
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            d.loop[a][b] = d.loop[b][a] = core.createLoop(0);
            d.loop[a][b]->setFace(d.face[a][b]);
            d.face[a][b]->setOuterLoop(d.loop[a][b]);
        }
    }
    // Partial edges, edge by edge: the ring around edge {i, j} visits the faces {p, q}, {q, r}, {p, r} of its
    // cells p < q < r.
    VPartialEdgeCore* use[n][n][n][n] = {};  // use[i][j][a][b]: the partial edge of edge {i, j} on face {a, b}
    std::vector<std::pair<int, int>> edgeOrder;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            edgeOrder.emplace_back(i, j);
            std::vector<int> cells;
            for (int c = 0; c < n; ++c) {
                if (c != i && c != j) {
                    cells.push_back(c);
                }
            }
            const std::pair<int, int> ringFaces[3] = {
                {cells[0], cells[1]}, {cells[1], cells[2]}, {cells[0], cells[2]}};
            for (const auto& f : ringFaces) {
                VPartialEdgeCore* x = core.createPartialEdge(0);
                use[i][j][f.first][f.second] = use[j][i][f.first][f.second] = x;
                use[i][j][f.second][f.first] = use[j][i][f.second][f.first] = x;
            }
            for (int k = 0; k < 3; ++k) {
                const auto& f = ringFaces[k];
                const auto& g = ringFaces[(k + 1) % 3];
                use[i][j][f.first][f.second]->setNextAroundEdge(use[i][j][g.first][g.second]);
            }
        }
    }
    for (const auto& e : edgeOrder) {
        VEdgeCore* edge = core.createEdge(0);
        d.edge[e.first][e.second] = d.edge[e.second][e.first] = edge;
    }
    for (int i = 0; i < n; ++i) {
        d.vertex[i] = core.createVertex(0);
    }
    for (const auto& e : edgeOrder) {
        const int i = e.first;
        const int j = e.second;
        VEdgeCore* edge = d.edge[i][j];
        edge->setStartVertex(d.vertex[i]);
        edge->setEndVertex(d.vertex[j]);
        std::vector<int> cells;
        for (int c = 0; c < n; ++c) {
            if (c != i && c != j) {
                cells.push_back(c);
            }
        }
        edge->setPartialEdge(use[i][j][cells[0]][cells[1]]);
        for (const auto& f : {std::make_pair(cells[0], cells[1]), std::make_pair(cells[1], cells[2]),
                              std::make_pair(cells[0], cells[2])}) {
            use[i][j][f.first][f.second]->setEdge(edge);
        }
    }
    for (int c = 0; c < n; ++c) {
        for (int x = 0; x < n; ++x) {
            if (x != c) {
                d.vertex[c]->addEdge(d.edge[c][x]);
            }
        }
    }
    // Loop of face {a, b}: its vertices c, d, e in the cyclic order that makes (a, b, c, d, e) an even
    // permutation; this orients every ring so that its three partial edges have three distinct cells.
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            std::vector<int> others;
            for (int c = 0; c < n; ++c) {
                if (c != a && c != b) {
                    others.push_back(c);
                }
            }
            if (!isEvenPermutation({a, b, others[0], others[1], others[2]})) {
                std::swap(others[1], others[2]);
            }
            VPartialEdgeCore* members[3];
            for (int k = 0; k < 3; ++k) {
                const int from = others[k];
                const int to = others[(k + 1) % 3];
                members[k] = use[from][to][a][b];
                members[k]->setLoop(d.loop[a][b]);
                members[k]->setOrientation(from < to);
            }
            for (int k = 0; k < 3; ++k) {
                linkInLoop(members[k], members[(k + 1) % 3]);
            }
            d.loop[a][b]->setFirstPartialEdge(members[0]);
        }
    }
    for (int i = 0; i < 4; ++i) {
        giveGenerator(core, d.cell[i], fiveCellBall(i), i);
    }
    const double circumradius = std::sqrt(3.0) - TETRAHEDRON_BALL_RADIUS;
    d.vertex[FiveCellDiagram::FINITE_VERTEX]->setTangentSphere(Sphere(0, 0, 0, circumradius));
    for (int i = 0; i < 4; ++i) {
        const zq_Point3D away = (-CLIPPING_DISTANCE) * TETRAHEDRON_CORNERS[i];
        d.vertex[i]->setTangentSphere(Sphere(away, 0.0));
    }
    return d;
}

LensDiagram buildLensDiagram(BallSetVoronoiDiagramCore& core)
{
    LensDiagram d;
    d.a = core.createCell(0);
    d.b = core.createCell(0);
    d.infinity = core.createCell(0);
    const TwoBallFaces faces = makeTwoBallFaces(core, d.a, d.b, d.infinity);
    d.faceAB = faces.ab;
    d.faceAInfinity = faces.aInfinity;
    d.faceBInfinity = faces.bInfinity;
    d.circle = faces.circle;
    giveGenerator(core, d.a, Sphere(0, 0, 0, 1.0), 0);
    giveGenerator(core, d.b, Sphere(1.5, 0, 0, 1.0), 1);
    return d;
}

AnnulusDiagram buildAnnulusDiagram(BallSetVoronoiDiagramCore& core)
{
    AnnulusDiagram d;
    d.a = core.createCell(0);
    d.b = core.createCell(0);
    d.c = core.createCell(0);
    d.infinity = core.createCell(0);
    const TwoBallFaces faces = makeTwoBallFaces(core, d.a, d.b, d.infinity);
    d.faceAB = faces.ab;
    d.outerCircle = faces.circle;
    VFaceCore* faceAC = makeFace(core, d.a, d.c);
    VFaceCore* faceBC = makeFace(core, d.b, d.c);
    // Sides: AB false -> A, AC true -> C, BC false -> B.
    d.innerCircle = makeClosedEdge(core, {{d.faceAB, false}, {faceAC, true}, {faceBC, false}});
    giveGenerator(core, d.a, Sphere(0, 0, 0, 1.0), 0);
    giveGenerator(core, d.b, Sphere(1.6, 0, 0, 1.0), 1);
    giveGenerator(core, d.c, Sphere(0.8, 0, 0, 0.3), 2);
    return d;
}

}  // namespace VoronoiFixtures
