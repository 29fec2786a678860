// The owning lists of the compact ".qtf" store's records: cells, vertices and gates.
#pragma once

#include <list>

#include "quasitriangulation/qtfile/MinIWDSRecords.h"

namespace Q {
namespace CoreTier {

class MinIWDSStore {
public:
    MinIWDSStore() = default;
    ~MinIWDSStore() { deleteAll(); }
    MinIWDSStore(const MinIWDSStore&) = delete;
    MinIWDSStore& operator=(const MinIWDSStore&) = delete;

    // A new record copied from the prototype, appended to its list.
    MinIWDSCell* addCell(const MinIWDSCell& proto);
    MinIWDSVertex* addVertex(const MinIWDSVertex& proto);
    MinIWDSGate* addGate(const MinIWDSGate& proto);

    // Deletes every record and empties the lists.
    void deleteAll();

    std::list<MinIWDSCell*>& getCells() { return m_cells; }
    const std::list<MinIWDSCell*>& getCells() const { return m_cells; }
    std::list<MinIWDSVertex*>& getVertices() { return m_vertices; }
    const std::list<MinIWDSVertex*>& getVertices() const { return m_vertices; }
    std::list<MinIWDSGate*>& getGates() { return m_gates; }
    const std::list<MinIWDSGate*>& getGates() const { return m_gates; }

private:
    std::list<MinIWDSCell*> m_cells;
    std::list<MinIWDSVertex*> m_vertices;
    std::list<MinIWDSGate*> m_gates;
};

}  // namespace CoreTier
}  // namespace Q
