// Record ownership of the compact ".qtf" store.
#include "quasitriangulation/qtfile/MinIWDSStore.h"

namespace Q {
namespace CoreTier {

// Owns the records of the store as heap copies of prototypes, listed by pointer, so their
// addresses stay valid as the lists grow and records can refer to one another until deleteAll.
MinIWDSCell* MinIWDSStore::addCell(const MinIWDSCell& proto)
{
    m_cells.push_back(new MinIWDSCell(proto));
    return m_cells.back();
}

MinIWDSVertex* MinIWDSStore::addVertex(const MinIWDSVertex& proto)
{
    m_vertices.push_back(new MinIWDSVertex(proto));
    return m_vertices.back();
}

MinIWDSGate* MinIWDSStore::addGate(const MinIWDSGate& proto)
{
    m_gates.push_back(new MinIWDSGate(proto));
    return m_gates.back();
}

void MinIWDSStore::deleteAll()
{
    for (MinIWDSCell* cell : m_cells) {
        delete cell;
    }
    for (MinIWDSVertex* vertex : m_vertices) {
        delete vertex;
    }
    for (MinIWDSGate* gate : m_gates) {
        delete gate;
    }
    // Emptied because the destructor calls this again and would otherwise delete the records
    // twice.
    m_cells.clear();
    m_vertices.clear();
    m_gates.clear();
}

}  // namespace CoreTier
}  // namespace Q
