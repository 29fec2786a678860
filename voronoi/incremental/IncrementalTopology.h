// Small walks over the incremental builder's topology: the typed entities behind the core's links,
// loops and rings walked with a bound, and the far vertices of the start topology.
#pragma once

#include <algorithm>
#include <vector>

#include "voronoi/incremental/TOI_VoronoiDiagram3D.h"
#include "voronoi/topology/BoundedWalk.h"
#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PFace.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/PPartialEdge.h"

namespace Q {
namespace GeometryTier {
namespace IncrementalTopology {

typedef TOI_VoronoiDiagram3D::Cell Cell;
typedef TOI_VoronoiDiagram3D::Face Face;
typedef TOI_VoronoiDiagram3D::Edge Edge;
typedef TOI_VoronoiDiagram3D::Vertex Vertex;

// Every entity of the builder is made by its create slots, so the links hold its own classes.
inline Cell* asCell(CoreTier::PCell* c) { return static_cast<Cell*>(c); }
inline Face* asFace(CoreTier::PFace* f) { return static_cast<Face*>(f); }
inline Edge* asEdge(CoreTier::PEdge* e) { return static_cast<Edge*>(e); }
inline Vertex* asVertex(CoreTier::PVertex* v) { return static_cast<Vertex*>(v); }

// Only the four far vertices of the start topology border the unbounded cell: no insertion reaches
// them, and they are the vertices whose tangent sphere has an infinite radius.
bool isFarVertex(const CoreTier::VVertexCore* v);
// An end of the edge is a far vertex (the edge runs to infinity or borders the unbounded cell).
bool touchesFarVertex(const Edge* e);

// The cell on the other side of the face from the given one.
inline Cell* otherCellOfFace(const CoreTier::PFace* face, const CoreTier::PCell* cell)
{
    return asCell(face->getFirstCell() == cell ? face->getSecondCell() : face->getFirstCell());
}
// The ball of a cell (null for no cell or a cell without a ball generator).
const CoreTier::BallGeneratorCore* ballOfCell(const CoreTier::PCell* cell);

// The ball generators of the cells around the edge, in ring order, cells without a generator left out
// (getBallGeneratorsOfEdge without its lists); returns how many there are, at most 4 (more than three);
// 0 when the ring is broken. Every generator of the builder is a ball generator.
int ballGeneratorsOfEdge(const CoreTier::PEdge* edge, CoreTier::BallGeneratorCore* balls[3]);
// The same for an edge of the builder, remembered on the edge while it keeps its own partial edge and
// its ends, so that neither its ring nor the cells around it are read again.
int ballGeneratorsOfEdge(const Edge* edge, CoreTier::BallGeneratorCore* balls[3]);

// The other end of e seen from v (v itself for an edge from v to v; null for a closed edge).
inline Vertex* otherEnd(const Edge* e, const Vertex* v)
{
    return asVertex(e->getStartVertex() == v ? e->getEndVertex() : e->getStartVertex());
}

// Visits the partial edges of a loop in loop order, of the ring around an edge in ring order, without
// building a list; false when the links are broken (a null link or a cycle that misses the start).
template <class Visit>
bool visitLoop(const CoreTier::PLoop* loop, Visit visit)
{
    if (loop == nullptr) {
        return false;
    }
    return CoreTier::walkLinks(
               loop->getFirstPartialEdge(), [](CoreTier::PPartialEdge* x) { return x->getNextInLoop(); },
               visit) == CoreTier::WalkEnd::Closed;
}
template <class Visit>
bool visitRing(const CoreTier::PEdge* edge, Visit visit)
{
    return CoreTier::walkLinks(
               edge->getPartialEdge(), [](CoreTier::PPartialEdge* x) { return x->getNextAroundEdge(); },
               visit) == CoreTier::WalkEnd::Closed;
}
// Visits the vertices of a loop as PLoop::getVertices lists them (the end of each partial edge in loop
// order; none on a loop of a closed edge), without building a list.
template <class Visit>
void forEachLoopVertex(const CoreTier::PLoop* loop, Visit visit)
{
    const CoreTier::PPartialEdge* first = loop->getFirstPartialEdge();
    if (first == nullptr || first->getEdge() == nullptr || first->getEdge()->isClosed()) {
        return;
    }
    loop->visitForward([&visit](CoreTier::PPartialEdge* x) {
        if (CoreTier::PVertex* v = x->getEndVertexInLoop()) {
            visit(asVertex(v));
        }
    });
}
// Visits the boundary vertices of a face as PFace::getBoundaryVertices lists them (the further loops,
// then the outer loop), without building a list.
template <class Visit>
void forEachBoundaryVertex(const CoreTier::PFace* face, Visit visit)
{
    face->visitLoopsInQueryOrder([&visit](CoreTier::PLoop* loop) { forEachLoopVertex(loop, visit); });
}
// The same walks into a list (cleared first).
bool partialEdgesOfLoop(const CoreTier::PLoop* loop, std::vector<CoreTier::PPartialEdge*>& out);
bool partialEdgesAroundEdge(const CoreTier::PEdge* edge, std::vector<CoreTier::PPartialEdge*>& out);
// The faces around the edge, in ring order.
void facesAroundEdge(const CoreTier::PEdge* edge, std::vector<Face*>& out);
// The faces around the vertex's edges, each once, in the order first met.
void facesAroundVertex(const Vertex* v, std::vector<Face*>& out);
// The partial edge of the edge whose loop lies on the face (first in ring order), or null.
CoreTier::PPartialEdge* partialEdgeInFace(const CoreTier::PEdge* edge, const CoreTier::PFace* face);
// The ring member just before x (null when the ring is broken).
CoreTier::PPartialEdge* previousAroundEdge(CoreTier::PPartialEdge* x);

template <class T>
void appendOnce(std::vector<T*>& out, T* item)
{
    if (std::find(out.begin(), out.end(), item) == out.end()) {
        out.push_back(item);
    }
}

}  // namespace IncrementalTopology
}  // namespace GeometryTier
}  // namespace Q
