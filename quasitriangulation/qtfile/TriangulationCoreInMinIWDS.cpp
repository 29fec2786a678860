// Records and generators of the compact ".qtf" store.
#include "quasitriangulation/qtfile/TriangulationCoreInMinIWDS.h"

#include "voronoi/cores/Generator.h"

namespace Q {
namespace CoreTier {

TriangulationCoreInMinIWDS::~TriangulationCoreInMinIWDS()
{
    deleteRecordsAndGenerators();
}

void TriangulationCoreInMinIWDS::clear()
{
    deleteRecordsAndGenerators();
}

void TriangulationCoreInMinIWDS::deleteRecordsAndGenerators()
{
    m_store.deleteAll();
    for (Generator* generator : m_generators) {
        delete generator;
    }
    m_generators.clear();
}

}  // namespace CoreTier
}  // namespace Q
