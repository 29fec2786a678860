// Report of a ring walk of the quasi-triangulation that met a broken structure.
#include "quasitriangulation/triangulation/QTBrokenRing.h"

#include <iostream>

namespace Q {
namespace CoreTier {

void reportBrokenQuasiTriangulationRing(int edgeId)
{
    std::cerr << "Error: broken quasi-triangulation topology: the faces around edge " << edgeId
              << " do not close into a ring; the walk stopped.\n";
}

}  // namespace CoreTier
}  // namespace Q
