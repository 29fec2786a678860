// Local tetrahedralization of the directions from a degenerate Voronoi vertex to its tangent
// balls: a fan from one apex over the convex hull, found by an exact gift-wrapping walk.
#pragma once

#include <vector>

#include "foundation/zq_Point3D.h"
#include "foundation/zq_dList.h"
#include "voronoi/exact/ExactOrientation.h"
#include "voronoi/exact/GateForT3D.h"
#include "voronoi/exact/T3DTetrahedron.h"
#include "voronoi/exact/T3DVertex.h"

namespace Q {
namespace GeometryTier {

// Usage: one object per degenerate vertex; tetrahedralize() once, then read `tetrahedra`. Every
// tetrahedron has the apex as its first vertex and stands on one hull face that does not contain
// the apex. Ties among the points are broken by perturbing point i by eps (i, i^2, i^3), so the
// result is that of points in general position close to the input.
class T3D {
public:
    // Input order.
    zq_dList<T3DVertex> vertices;
    // Creation order.
    zq_dList<T3DTetrahedron> tetrahedra;

    // The largest point count accepted (the perturbation identities must stay small).
    static const int MAX_POINTS = MAX_PERTURBATION_IDENTITY + 1;

    T3D();
    ~T3D();
    T3D(const T3D&) = delete;
    T3D& operator=(const T3D&) = delete;

    // Builds the tetrahedralization of count unit directions. Mode 1: the first three points are
    // the start triangle, a hull face with every other point on its negative side; mode 0: the
    // start triangle is searched for. Returns true when the walk finished and used every point.
    // On false (another mode, fewer than four or more than MAX_POINTS points, a coordinate not
    // finite or out of range, two equal directions, a mode-1 triangle that is no hull face, points
    // not in convex position, a broken front) the tetrahedra list is left empty.
    bool tetrahedralize(const short& mode, const int& count, const zq_Point3D* points);

    // True when q lies on the positive side of the triangle (p0, p1, p2); exact, never a tie.
    bool orientation(const T3DVertex* const p[3], const T3DVertex& q) const;
    // No other vertex, whatever its state, lies on the positive side of (a, b, c).
    bool isHullFace(const T3DVertex* a, const T3DVertex* b, const T3DVertex* c) const;
    // First vertex in list order that is not closed, not a, b or excluded, and makes (a, b, v) a
    // hull face; null when there is none.
    T3DVertex* findHullVertex(const T3DVertex* a, const T3DVertex* b, const T3DVertex* excluded);

private:
    typedef zq_dList<GateForT3D> FrontLoop;
    typedef FrontLoop::Node GateNode;

    // Scaled coordinates by vertex id.
    std::vector<ScaledDirection> scaled;
    // Front loops still to walk; owned.
    zq_dList<FrontLoop*> pendingLoops;
    T3DVertex* apex;
    // Tetrahedra the walk may still build: a broken front cannot run on for ever.
    int remainingSteps;

    void destructorBody();
    void clear();
    bool setVertices(const int& count, const zq_Point3D* points);
    bool makeFirstLoop(const short& mode);
    bool buildApexLoop(T3DVertex* t0, T3DVertex* t1, T3DVertex* t2);
    bool walkFront();
    bool walkLoop(FrontLoop* loop);
    GateNode* advanceToNewVertex(FrontLoop* loop, GateNode* r, T3DVertex* s);
    GateNode* advanceToFrontVertex(FrontLoop* loop, GateNode* r, T3DVertex* s, bool& failed);
    bool everyVertexClosed() const;

    T3DTetrahedron* createTetrahedron(T3DVertex* s, T3DVertex* u, T3DVertex* w);
    // The tetrahedron (apex, s, u, w) on the gate r from u to w (the start of the gate after r), linked
    // across r to the tetrahedron behind it.
    T3DTetrahedron* buildOnGate(GateNode* r, T3DVertex* s);
    // The hull face behind the gate becomes the face of t through the gate's edge and end.
    static void moveGateOnto(GateForT3D& gate, T3DTetrahedron* t, T3DVertex* end);
    static void link(T3DTetrahedron* t, int slotInT, const GateForT3D& gate);
};

} // namespace GeometryTier
} // namespace Q
