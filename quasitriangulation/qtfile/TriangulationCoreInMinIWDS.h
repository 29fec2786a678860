// The compact ".qtf" store with the generators of its vertex records; lives for one write or one read.
#pragma once

#include <list>

#include "quasitriangulation/qtfile/MinIWDSStore.h"

namespace Q {
namespace CoreTier {

class Generator;

class TriangulationCoreInMinIWDS {
public:
    TriangulationCoreInMinIWDS() = default;
    virtual ~TriangulationCoreInMinIWDS();
    TriangulationCoreInMinIWDS(const TriangulationCoreInMinIWDS&) = delete;
    TriangulationCoreInMinIWDS& operator=(const TriangulationCoreInMinIWDS&) = delete;

    // Deletes every record and every generator.
    virtual void clear();
    // A generator of the store's kind, owned by the store.
    virtual Generator* createGenerator() = 0;

    MinIWDSStore& getStore() { return m_store; }
    const MinIWDSStore& getStore() const { return m_store; }
    const std::list<Generator*>& getGenerators() const { return m_generators; }

protected:
    void adoptGenerator(Generator* generator) { m_generators.push_back(generator); }

private:
    void deleteRecordsAndGenerators();

    MinIWDSStore m_store;
    std::list<Generator*> m_generators;
};

}  // namespace CoreTier
}  // namespace Q
