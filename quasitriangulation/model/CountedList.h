// A counted list of atom records (an atom list handed out by the model or a void). The records belong
// to the model, so the list is valid only while the model keeps its atoms.
#pragma once

#include <list>

#include "quasitriangulation/model/AtomRecord.h"

namespace Q {
namespace GeometryTier {

class CountedList {
public:
    // Empty list, count 1.
    CountedList() : m_referenceCount(1) {}
    CountedList(const CountedList&) = delete;
    CountedList& operator=(const CountedList&) = delete;

    // Appends a record; a null pointer is not added.
    void append(AtomRecord* atom);
    // Orders the records by ascending serial (records with equal serials in no fixed order).
    void sortBySerial();
    const std::list<AtomRecord*>& getAtoms() const { return m_atoms; }
    int size() const { return static_cast<int>(m_atoms.size()); }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below destroy.
    void release();

private:
    ~CountedList() = default;
    void destroy();

    std::list<AtomRecord*> m_atoms;
    int m_referenceCount;
};

// True when a's serial is smaller than b's.
bool compareAtomRecordsBySerial(const AtomRecord* a, const AtomRecord* b);

}  // namespace GeometryTier
}  // namespace Q
