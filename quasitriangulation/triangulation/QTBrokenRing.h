// Report of a quasi-triangulation walk (a ring of faces around an edge) that did not close; the walk
// stops there and the query returns what it met so far.
#pragma once

namespace Q {
namespace CoreTier {

void reportBrokenQuasiTriangulationRing(int edgeId);

}  // namespace CoreTier
}  // namespace Q
