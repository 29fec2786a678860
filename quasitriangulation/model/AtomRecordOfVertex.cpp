// The atom record behind a quasi-triangulation vertex.
#include "quasitriangulation/model/AtomRecordOfVertex.h"

#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "voronoi/cores/BallGeneratorCore.h"

namespace Q {
namespace GeometryTier {

AtomRecord* atomRecordOfVertex(const CoreTier::QTVertexCore* vertex)
{
    // Tested before getGenerator is called on the vertex.
    if (vertex == nullptr)
        return nullptr;
    // A null generator and one of another type both come out of the cast as null, so one test
    // covers both.
    const auto* generator = dynamic_cast<const CoreTier::BallGeneratorCore*>(vertex->getGenerator());
    if (generator == nullptr)
        return nullptr;
    // The user data is untyped; the cast relies on makeInputBalls and pairBallsWithAtomRecords
    // storing AtomRecord pointers there.
    return static_cast<AtomRecord*>(generator->getUserData());
}

}  // namespace GeometryTier
}  // namespace Q
