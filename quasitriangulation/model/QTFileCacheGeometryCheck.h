// Whether a quasi-triangulation read from a ".qtf" cache is that of its balls, checked locally as the
// geometric validity of a regular triangulation is: each finite cell's tangent sphere (its Voronoi vertex)
// is empty of the balls of the cells next to it, and each hull face faces outward (the plane touching
// its three balls on the outer side has the balls of the cells next to its virtual cell on its inner
// side). A ball counts as reaching into a sphere or through a plane beyond the edge tracer's band. One
// pass over the cells and their neighbours: linear in the size of the quasi-triangulation.
#pragma once

#include <string>

namespace Q {
namespace CoreTier {
class QuasiTriangulationCore;
}  // namespace CoreTier

namespace GeometryTier {

// True when every finite cell and every hull face passes; otherwise false with the first fault found
// (which cell, which ball, by how much) in `fault`.
bool quasiTriangulationFitsItsBalls(const CoreTier::QuasiTriangulationCore& qt, std::string& fault);

}  // namespace GeometryTier
}  // namespace Q
