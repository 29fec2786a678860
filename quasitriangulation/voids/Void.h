// A counted view of one void: its record and the atoms around it (each atom with the vertex that carries
// its boundary area on the void).
#pragma once

#include "quasitriangulation/model/AtomVertexMap.h"
#include "quasitriangulation/model/CountedList.h"
#include "quasitriangulation/voids/VoidCore.h"

namespace Q {
namespace GeometryTier {

class Void {
public:
    // Count 1, a fresh empty void record and no atoms.
    Void();
    Void(const Void&) = delete;
    Void& operator=(const Void&) = delete;

    // A new view with count 1 on the given record (its count raised), with the atoms of its measures.
    static Void* VoidFromCore(VoidCore* core);

    // A new list with count 1 holding the void's atoms by ascending serial.
    CountedList* sortedAtoms() const;

    const VoidCore& getCore() const { return *m_core; }
    const AtomVertexMap& getAtomMap() const { return m_atoms; }
    int getAtomCount() const { return static_cast<int>(m_atoms.size()); }
    double getVolume() const { return m_core->getVolume(); }
    double getArea() const { return m_core->getArea(); }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below destroy.
    void release();

private:
    ~Void() = default;
    // Clears the atoms, releases the record and deletes the view.
    void destroy();

    VoidCore* m_core;
    AtomVertexMap m_atoms;
    int m_referenceCount;
};

}  // namespace GeometryTier
}  // namespace Q
