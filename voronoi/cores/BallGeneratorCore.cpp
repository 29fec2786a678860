// Data copy and distances of a ball generator.
#include "voronoi/cores/BallGeneratorCore.h"

namespace Q {
namespace CoreTier {

void BallGeneratorCore::copyFrom(const Generator& other)
{
    const BallGeneratorCore& source = dynamic_cast<const BallGeneratorCore&>(other);
    if (&source == this) {
        return;
    }
    m_ball = source.m_ball;
    m_userData = source.m_userData;
    m_ballId = source.m_ballId;
}

double BallGeneratorCore::distanceToBall(const Sphere& ball) const { return m_ball.distanceToSphere(ball); }

double BallGeneratorCore::distanceToPoint(const zq_Point3D& p) const { return m_ball.distanceToPoint(p); }

}  // namespace CoreTier
}  // namespace Q
