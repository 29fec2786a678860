// Views of single channels and their lining atoms.
#include "channels/results/Channel.h"

#include "channels/collectors/VoronoiEntityCollectors.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

namespace Q {
namespace GeometryTier {

// A view holds one count on its channel record and maps the atoms found in the user data of the
// sub-diagram's generators. It starts on a fresh record, which ChannelFromCore swaps for the given
// one, and destroy gives the count back.
Channel::Channel() : m_core(new ChannelCore()), m_referenceCount(1) {}

Channel* Channel::ChannelFromCore(ChannelCore* core)
{
    Channel* view = new Channel();
    core->addReference();
    // The constructor's own record has count 1, so this release destroys it.
    view->m_core->release();
    view->m_core = core;
    std::list<CoreTier::BallGeneratorCore*> generators;
    getBallGenerators(*core->getSubDiagram().getDiagram(), generators);
    for (CoreTier::BallGeneratorCore* generator : generators) {
        auto* atom = static_cast<AtomRecord*>(generator->getUserData());
        // Generators without user data add no atom.
        if (atom != nullptr)
            view->m_atoms.emplace(atom, nullptr);
    }
    return view;
}

CountedList* Channel::sortedAtoms() const
{
    auto* atoms = new CountedList();
    for (const auto& entry : m_atoms)
        atoms->append(entry.first);
    atoms->sortBySerial();
    return atoms;
}

void Channel::release()
{
    if (--m_referenceCount <= 0)
        destroy();
}

void Channel::destroy()
{
    m_atoms.clear();
    m_core->release();
    delete this;
}

}  // namespace GeometryTier
}  // namespace Q
