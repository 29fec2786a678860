// Forward declarations of the quasi-triangulation entities that Voronoi entities point to as duals,
// and of the quasi-triangulation records a generator refers to. They are defined with the dual.
#pragma once

namespace Q {
namespace CoreTier {
class DVertex;
class DEdge;
class DFace;
class DCell;
class QTVertexCore;
class QuasiTriangulationCore;
class MinIWDSVertex;
}  // namespace CoreTier
}  // namespace Q
