// The ball generator of a Voronoi cell: the ball of an atom, the atom's record (user data) and its serial.
#pragma once

#include "foundation/Sphere.h"
#include "voronoi/cores/Generator.h"

namespace Q {
namespace CoreTier {

class BallGeneratorCore : public Generator {
public:
    BallGeneratorCore() : m_userData(nullptr), m_ballId(-1) {}
    ~BallGeneratorCore() override = default;

    zq_Point3D getCenter() const override { return m_ball.centre; }
    // Copies ball, user data and ball id from another ball generator; any other generator raises
    // std::bad_cast and nothing is copied.
    void copyFrom(const Generator& other) override;
    // The gap between the balls: d - r - b.r when that exceeds the touching tolerance, else 0.
    double distanceToBall(const Sphere& ball) const override;
    // |p - centre| - r (negative inside the ball).
    double distanceToPoint(const zq_Point3D& p) const override;

    const Sphere& getBall() const { return m_ball; }
    void setBall(const Sphere& ball) { m_ball = ball; }
    void* getUserData() const { return m_userData; }
    void setUserData(void* userData) { m_userData = userData; }
    int getBallId() const { return m_ballId; }
    void setBallId(int ballId) { m_ballId = ballId; }

private:
    Sphere m_ball;
    void* m_userData;
    int m_ballId;
};

}  // namespace CoreTier
}  // namespace Q
