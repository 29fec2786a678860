// Filling, ordering and releasing counted atom lists.
#include "quasitriangulation/model/CountedList.h"

#include <algorithm>
#include <vector>

namespace Q {
namespace GeometryTier {

void CountedList::append(AtomRecord* atom)
{
    if (atom != nullptr)
        m_atoms.push_back(atom);
}

void CountedList::sortBySerial()
{
    // std::sort needs random access, which a list lacks, so the pointers are ordered in a vector
    // and copied back.
    std::vector<AtomRecord*> ordered(m_atoms.begin(), m_atoms.end());
    std::sort(ordered.begin(), ordered.end(), compareAtomRecordsBySerial);
    m_atoms.assign(ordered.begin(), ordered.end());
}

void CountedList::release()
{
    // With count 1 a single release deletes the list, so the caller must not touch the pointer
    // afterwards.
    if (--m_referenceCount <= 0)
        destroy();
}

void CountedList::destroy()
{
    m_atoms.clear();
    delete this;
}

bool compareAtomRecordsBySerial(const AtomRecord* a, const AtomRecord* b) { return a->serial < b->serial; }

}  // namespace GeometryTier
}  // namespace Q
