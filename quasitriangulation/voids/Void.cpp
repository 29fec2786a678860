// Views of single voids and their sorted atoms.
#include "quasitriangulation/voids/Void.h"

namespace Q {
namespace GeometryTier {

// Wraps a void record in a counted view with a map of its atoms; the view holds one reference on
// the record and gives it back when its own count runs out.
Void::Void() : m_core(new VoidCore()), m_referenceCount(1) {}

Void* Void::VoidFromCore(VoidCore* core)
{
    Void* view = new Void();
    core->addReference();
    // The constructor's empty record has count 1, so this release destroys it before the given
    // record takes its place.
    view->m_core->release();
    view->m_core = core;
    view->m_atoms = buildAtomVertexMap(core->getMeasures());
    return view;
}

CountedList* Void::sortedAtoms() const
{
    auto* atoms = new CountedList();
    for (const auto& entry : m_atoms)
        atoms->append(entry.first);
    atoms->sortBySerial();
    return atoms;
}

void Void::release()
{
    if (--m_referenceCount <= 0)
        destroy();
}

void Void::destroy()
{
    m_atoms.clear();
    m_core->release();
    delete this;
}

}  // namespace GeometryTier
}  // namespace Q
