// Pairs the ball generators of a quasi-triangulation read from a ".qtf" file with the model's atom
// records: a ball goes to a record with the same serial (its ball id), the same radius and a centre that
// lies above the atom's by the edge tracer's perturbation alone, [0, 1e-6) per coordinate, within the
// rounding of the numbers. Repeated serials are told apart by their balls; each record takes at most one
// ball.
#pragma once

#include <list>

#include "quasitriangulation/model/AtomRecord.h"

namespace Q {
namespace CoreTier {
class Generator;
}  // namespace CoreTier

namespace GeometryTier {

// Sets the user data of every ball generator to its paired record (null when it has none). True when
// the pairing is one to one and covers every generator and every record.
bool pairBallsWithAtomRecords(const std::list<CoreTier::Generator*>& generators, std::list<AtomRecord>& atoms);

}  // namespace GeometryTier
}  // namespace Q
