// Atom map of a set of measures.
#include "quasitriangulation/model/AtomVertexMap.h"

#include "quasitriangulation/model/AtomRecordOfVertex.h"

namespace Q {
namespace GeometryTier {

AtomVertexMap buildAtomVertexMap(const VolumeAreaResult& measures)
{
    AtomVertexMap atoms;
    for (const auto& entry : measures.getVertexAreas()) {
        AtomRecord* atom = atomRecordOfVertex(entry.first);
        if (atom != nullptr)
            atoms.emplace(atom, entry.first);
    }
    return atoms;
}

}  // namespace GeometryTier
}  // namespace Q
