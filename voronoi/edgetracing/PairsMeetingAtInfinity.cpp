// The pairs of balls whose cells meet at infinity, found by the directions of equal reach.
#include "voronoi/edgetracing/PairsMeetingAtInfinity.h"

#include "voronoi/edgetracing/FlatTangentSphere.h"

#include <algorithm>
#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// A ball reaching farther than the pair by at most this leaves their circle of equal reach free.
const double freeCircleTolerance = 1e-10;

// The directions in which the two balls reach equally far (c . d + r) are the unit vectors d with
// d . u = along, u the unit vector from b's centre to a's; false when one ball holds the other.
bool coneOfEqualReach(const Sphere& a, const Sphere& b, zq_Point3D& u, double& along)
{
    const zq_Point3D apart = a.centre - b.centre;
    const double distance = apart.magnitude();
    if (!(distance > 0.0))
        return false;
    u = apart / distance;
    along = (b.radius - a.radius) / distance;
    return std::fabs(along) < 1.0;
}

// How much farther than ball a the ball k reaches in the direction d, and the width within which that
// matches a's reach: the direction turns with the pair's centres, so a ball lying farther from the pair
// than they lie apart is matched within as much more.
double reachBeyond(const Sphere& a, const Sphere& k, const zq_Point3D& d)
{
    return dotProduct(d, k.centre - a.centre) + k.radius - a.radius;
}

double matchingWidth(const Sphere& a, const Sphere& k, double pairSpan)
{
    return flatSagitta * std::max(1.0, k.centre.distance(a.centre) / pairSpan);
}

} // namespace

// A direction in which the two balls reach equally far (c . d + r); false when one holds the other.
bool directionOfEqualReach(const Sphere& a, const Sphere& b, zq_Point3D& direction)
{
    zq_Point3D u;
    double along;
    if (!coneOfEqualReach(a, b, u, along))
        return false;
    // Any unit vector across u: the axis least aligned with it, made perpendicular.
    zq_Point3D axis(1.0, 0.0, 0.0);
    if (std::fabs(u.y) <= std::fabs(u.x) && std::fabs(u.y) <= std::fabs(u.z))
        axis = zq_Point3D(0.0, 1.0, 0.0);
    else if (std::fabs(u.z) <= std::fabs(u.x))
        axis = zq_Point3D(0.0, 0.0, 1.0);
    zq_Point3D across = axis - dotProduct(axis, u) * u;
    across = across / across.magnitude();
    direction = along * u + std::sqrt(1.0 - along * along) * across;
    return true;
}

// The pairs of balls that meet at infinity: in a direction in which both reach equally far, no other
// ball reaches farther. Those whose reach another ball matches within the width of a flat tangent
// sphere are set apart as undecided: equal balls on one line reach equally far across it.
void findPairsMeetingAtInfinity(const std::vector<BallGenerator*>& real, std::set<std::array<int, 2>>& meeting,
                                std::set<std::array<int, 2>>& undecided)
{
    const int n = static_cast<int>(real.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            zq_Point3D d;
            if (!directionOfEqualReach(real[i]->ball, real[j]->ball, d))
                continue;
            const Sphere& a = real[i]->ball;
            const double pairSpan = a.centre.distance(real[j]->ball.centre);
            bool farthest = true, tied = false;
            for (int k = 0; k < n && farthest; ++k) {
                if (k == i || k == j)
                    continue;
                const double ahead = reachBeyond(a, real[k]->ball, d);
                const double width = matchingWidth(a, real[k]->ball, pairSpan);
                farthest = ahead <= width;
                tied = tied || ahead >= -width;
            }
            if (farthest)
                (tied ? undecided : meeting).insert({i, j});
        }
}

int meetsAlongLineOfCentres(const std::vector<BallGenerator*>& real, int i, int j)
{
    zq_Point3D d;
    if (!directionOfEqualReach(real[i]->ball, real[j]->ball, d))
        return -1;
    const Sphere& a = real[i]->ball;
    const zq_Point3D& other = real[j]->ball.centre;
    const double pairSpan = a.centre.distance(other);
    const zq_Point3D along = (other - a.centre) / pairSpan;
    bool between = false;
    for (int k = 0; k < static_cast<int>(real.size()); ++k) {
        if (k == i || k == j)
            continue;
        const Sphere& ball = real[k]->ball;
        const double ahead = reachBeyond(a, ball, d);
        const double width = matchingWidth(a, ball, pairSpan);
        if (ahead < -width)
            continue;
        if (ahead > width || !arePointsCollinear(a.centre, other, ball.centre, CENTRE_COLLINEARITY_TOLERANCE))
            return -1;
        const double position = dotProduct(along, ball.centre - a.centre);
        between = between || (position > 0.0 && position < pairSpan);
    }
    return between ? 0 : 1;
}

bool isCircleOfEqualReachFree(const Sphere& a, const Sphere& b, const std::vector<BallGenerator*>& others)
{
    // The circle: unit directions d with d . u = along.
    zq_Point3D u;
    double along;
    if (!coneOfEqualReach(a, b, u, along))
        return false;
    const double across = std::sqrt(1.0 - along * along);
    for (const BallGenerator* other : others) {
        if (&other->ball == &a || &other->ball == &b)
            continue;
        const zq_Point3D offset = other->ball.centre - a.centre;
        const double onAxis = dotProduct(offset, u);
        const double offAxis = (offset - onAxis * u).magnitude();
        if (!(along * onAxis + across * offAxis + other->ball.radius - a.radius <= freeCircleTolerance))
            return false;
    }
    return true;
}

} // namespace GeometryTier
} // namespace Q
