// The compact ".qtf" store of a quasi-triangulation of balls: numbered vertex, cell and gate records and
// ball generators, built from a quasi-triangulation for writing (the reader fills it as a QTFileLoader).
#pragma once

#include <vector>

#include "quasitriangulation/qtfile/TriangulationCoreInMinIWDS.h"

namespace Q {
namespace CoreTier {

class BallGeneratorCore;
class QuasiTriangulationCore;

class QuasiTriangulationCoreInMinIWDS : public TriangulationCoreInMinIWDS {
public:
    QuasiTriangulationCoreInMinIWDS() = default;
    ~QuasiTriangulationCoreInMinIWDS() override;

    // The base clear, then the sorted generators emptied.
    void clear() override;
    // A new BallGeneratorCore (null links, zero ball, ball id -1) owned by the store.
    Generator* createGenerator() override;
    // The generators by ball, larger radius first, then larger x, y, z (exact keys, ties in list order).
    void sortGenerators();
    const std::vector<BallGeneratorCore*>& getSortedGenerators() const { return m_sortedGenerators; }

    // Clears the store, then makes one record per cell, vertex and isolated triangle of qt, links them,
    // copies tangent spheres and generators and numbers the records for writing. False (and an empty
    // store) when qt is not complete enough to be written: a cell with a missing face or vertex.
    bool buildFromQuasiTriangulation(const QuasiTriangulationCore& qt);

private:
    std::vector<BallGeneratorCore*> m_sortedGenerators;
};

}  // namespace CoreTier
}  // namespace Q
