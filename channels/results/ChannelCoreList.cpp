// Filling, ordering and releasing a channel list.
#include "channels/results/ChannelCoreList.h"

#include <algorithm>
#include <array>
#include <map>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

namespace Q {
namespace GeometryTier {

// The list keeps one count on each appended record and returns it when the list itself goes, so a
// caller's own count on the record stays the caller's to release. Sorting compares graph sizes
// first and the generators' balls only on a tie.
void ChannelCoreList::append(ChannelCore* core)
{
    core->addReference();
    m_cores.push_back(core);
}

namespace {

// The balls of the channel's generators, centre then radius, in ascending order.
std::vector<std::array<double, 4>> sortedBallsOf(const ChannelCore& core)
{
    std::vector<std::array<double, 4>> balls;
    const CoreTier::BallSetVoronoiDiagramCore* diagram = core.getSubDiagram().getDiagram();
    // A record without a diagram gets an empty sequence, which comes before any non-empty one in a
    // tie.
    if (diagram == nullptr)
        return balls;
    for (const CoreTier::Generator* generator : diagram->getGenerators()) {
        const auto* ball = dynamic_cast<const CoreTier::BallGeneratorCore*>(generator);
        if (ball != nullptr) {
            const Sphere& s = ball->getBall();
            balls.push_back({s.centre.x, s.centre.y, s.centre.z, s.radius});
        }
    }
    std::sort(balls.begin(), balls.end());
    return balls;
}

}  // namespace

void ChannelCoreList::sortByGraphSize()
{
    // The balls are gathered once per record, because the comparison runs many times.
    std::map<const ChannelCore*, std::vector<std::array<double, 4>>> balls;
    for (const ChannelCore* core : m_cores)
        balls[core] = sortedBallsOf(*core);
    std::sort(m_cores.begin(), m_cores.end(), [&balls](const ChannelCore* a, const ChannelCore* b) {
        if (compareChannelsByGraphSize(a, b))
            return true;
        if (compareChannelsByGraphSize(b, a))
            return false;
        // Reached only for equal link counts, such as 9 and 9. Both keys are already in the map,
        // so the lookup inserts nothing.
        return balls[a] < balls[b];
    });
}

void ChannelCoreList::release()
{
    if (--m_referenceCount > 0)
        return;
    for (ChannelCore* core : m_cores)
        core->release();
    delete this;
}

}  // namespace GeometryTier
}  // namespace Q
