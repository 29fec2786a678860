// The atoms of a set of measures: each vertex with a boundary area gives its atom record as key, the
// vertex as value (the first vertex of an atom wins). Vertices without an atom record are left out.
#pragma once

#include <map>

#include "quasitriangulation/model/AtomRecord.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

namespace Q {
namespace GeometryTier {

using AtomVertexMap = std::map<AtomRecord*, CoreTier::QTVertexCore*>;

AtomVertexMap buildAtomVertexMap(const VolumeAreaResult& measures);

}  // namespace GeometryTier
}  // namespace Q
