// Which quasi-triangulation simplexes are real (none of their vertices is the virtual vertex), and the
// ball of a real vertex. Only real simplexes carry beta-spans and enter the beta-complex.
#pragma once

#include "foundation/Sphere.h"

namespace Q {
namespace CoreTier {

class QTVertexCore;
class QTEdgeCore;
class QTFaceCore;
class QTCellCore;

// A vertex with a generator; false for null.
bool isRealVertex(const QTVertexCore* v);
// Both ends real.
bool isRealEdge(const QTEdgeCore* e);
// Three edge slots filled and every vertex real.
bool isRealFace(const QTFaceCore* f);
// Four vertices, all real.
bool isRealCell(const QTCellCore* c);
// The ball of a real vertex; null for the virtual vertex or a generator that is not a ball.
const Sphere* ballOfVertex(const QTVertexCore* v);

}  // namespace CoreTier
}  // namespace Q
