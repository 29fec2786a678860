// The atom record behind a quasi-triangulation vertex: the user data of the vertex's ball generator.
// Null for the virtual vertex and for generators that carry no record.
#pragma once

#include "quasitriangulation/model/AtomRecord.h"

namespace Q {
namespace CoreTier {
class QTVertexCore;
}  // namespace CoreTier

namespace GeometryTier {

AtomRecord* atomRecordOfVertex(const CoreTier::QTVertexCore* vertex);

}  // namespace GeometryTier
}  // namespace Q
