// Realness of simplexes: every vertex carries a ball generator.
#include "quasitriangulation/triangulation/RealSimplex.h"

#include "quasitriangulation/triangulation/CoreCast.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "voronoi/cores/BallGeneratorCore.h"

namespace Q {
namespace CoreTier {

// Realness is settled at the vertices: one with a generator is real, and an edge, face or cell is
// real when its vertices are. Edges ask about their two ends, faces go through their edges, and
// cells go straight to their vertices. A null simplex or empty slot yields false, or null from the
// ball lookup, so callers may pass unfilled links.
const Sphere* ballOfVertex(const QTVertexCore* v)
{
    if (v == nullptr) {
        return nullptr;
    }
    // isRealVertex accepts a generator of another kind, so a real vertex can still get null here;
    // test the pointer, not the realness.
    const BallGeneratorCore* generator = coreCast<const BallGeneratorCore>(v->getGenerator());
    return generator != nullptr ? &generator->getBall() : nullptr;
}

bool isRealVertex(const QTVertexCore* v)
{
    return v != nullptr && v->getGenerator() != nullptr;
}

bool isRealEdge(const QTEdgeCore* e)
{
    return e != nullptr && isRealVertex(e->getStartVertexCore()) && isRealVertex(e->getEndVertexCore());
}

bool isRealFace(const QTFaceCore* f)
{
    if (f == nullptr) {
        return false;
    }
    // Neighbouring edges share an end, so a vertex may be tested twice; an empty slot fails in
    // isRealEdge's null test.
    for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
        if (!isRealEdge(f->getEdgeCore(slot))) {
            return false;
        }
    }
    return true;
}

bool isRealCell(const QTCellCore* c)
{
    if (c == nullptr) {
        return false;
    }
    for (int slot = 0; slot < DCell::SLOTS; ++slot) {
        if (!isRealVertex(c->getVertexCore(slot))) {
            return false;
        }
    }
    return true;
}

}  // namespace CoreTier
}  // namespace Q
