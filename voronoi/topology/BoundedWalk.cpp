// Report of a topology walk that met a broken ring.
#include "voronoi/topology/BoundedWalk.h"

#include <iostream>

namespace Q {
namespace CoreTier {

void reportBrokenWalk(const char* what, int id)
{
    std::cerr << "Error: broken Voronoi topology: the " << what << " " << id
              << " does not close into a ring; the walk stopped.\n";
}

}  // namespace CoreTier
}  // namespace Q
