// Brute-force searches for empty tangent spheres of four balls and empty tangent circles of three.
#include "voronoi/edgetracing/EmptyTangentSearch.h"

#include "foundation/BallReachesIntoSphere.h"
#include "foundation/SphereTangentTo4Spheres.h"
#include "foundation/TangentSpheresInCenterPlane.h"
#include "voronoi/edgetracing/BallOnLine.h"
#include "voronoi/edgetracing/FlatTangentSphere.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace Q {
namespace GeometryTier {

namespace {

// True when the ball reaches into the sphere as tracing judges it, by more than the slack beyond that.
bool reachesInto(const Sphere& ball, const Sphere& sphere, double slack = 0.0)
{
    return reachesIntoTangentSphere(Sphere(ball.centre, ball.radius - slack), sphere);
}

// True when no ball but the given ones reaches into the sphere (by more than the slack).
bool isEmptyOf(const Sphere& sphere, const std::vector<BallGenerator*>& real, std::initializer_list<int> own,
               double slack = 0.0)
{
    for (std::size_t k = 0; k < real.size(); ++k)
        if (std::find(own.begin(), own.end(), static_cast<int>(k)) == own.end() &&
            reachesInto(real[k]->ball, sphere, slack))
            return false;
    return true;
}

// A first look at emptiness among the nearest balls, before the search over all balls: true when none
// of the first count of them but the four reaches into the sphere.
bool isEmptyOfNearest(const Sphere& sphere, const std::vector<BallGenerator*>& nearest, std::size_t count,
                      BallGenerator* const four[4])
{
    for (std::size_t k = 0; k < count; ++k)
        if (std::find(four, four + 4, nearest[k]) == four + 4 && reachesInto(nearest[k]->ball, sphere))
            return false;
    return true;
}

typedef std::initializer_list<const BallGenerator*> BallGroup;

// The line through the two centres of the group that lie farthest apart (origin, unit direction) and
// their distance; false when the centres coincide.
bool lineOfFarthestCentres(BallGroup group, zq_Point3D& origin, zq_Point3D& direction, double& span)
{
    span = 0.0;
    for (const BallGenerator* a : group)
        for (const BallGenerator* b : group)
            if (a->ball.centre.distance(b->ball.centre) > span) {
                span = a->ball.centre.distance(b->ball.centre);
                origin = a->ball.centre;
                direction = b->ball.centre - a->ball.centre;
            }
    if (!(span > 0.0))
        return false;
    direction = direction / span;
    return true;
}

// True when every centre lies within collinearTolerance of the line.
bool liesOnLine(BallGroup group, const zq_Point3D& origin, const zq_Point3D& direction)
{
    for (const BallGenerator* ball : group) {
        const zq_Point3D offset = ball->ball.centre - origin;
        if ((offset - dotProduct(offset, direction) * direction).magnitude() > collinearTolerance)
            return false;
    }
    return true;
}

// Balls on one line have no vertex.
bool liesOnOneLine(BallGroup group)
{
    zq_Point3D origin, direction;
    double span;
    return !lineOfFarthestCentres(group, origin, direction, span) || liesOnLine(group, origin, direction);
}

// True when the three centres lie on one line (within collinearTolerance) and their points (position,
// radius) give no circle at a finite distance, as in the diagram of balls on one line: the sphere the
// solver finds for them is the rounding of a circle at infinity.
bool isCircleAtInfinityOnLine(BallGroup three)
{
    zq_Point3D origin, direction;
    double span;
    if (!lineOfFarthestCentres(three, origin, direction, span))
        return true;
    if (!liesOnLine(three, origin, direction))
        return false;
    std::vector<BallOnLine> line;
    for (const BallGenerator* ball : three)
        line.push_back({dotProduct(ball->ball.centre - origin, direction), ball->ball.radius, nullptr});
    std::sort(line.begin(), line.end(), [](const BallOnLine& p, const BallOnLine& q) { return p.t < q.t; });
    double rho;
    return !radiusOfCircleOfThree(line[0], line[1], line[2], rho) || isFlatCircle(rho, span);
}

// Whether a group of ascending positions is searched: all of them, or those holding the position given.
template <std::size_t N>
bool holds(const std::array<int, N>& group, int with)
{
    return with < 0 || std::find(group.begin(), group.end(), with) != group.end();
}

} // namespace

bool hasEmptyTangentSphereOfFour(const std::vector<BallGenerator*>& real, int with)
{
    std::array<int, 4> four;
    Sphere sphere;
    return findEmptyTangentSphereOfFour(real, with, four, sphere);
}

bool findEmptyTangentSphereOfFour(const std::vector<BallGenerator*>& real, int with, std::array<int, 4>& four,
                                  Sphere& sphere)
{
    const int n = static_cast<int>(real.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k)
                for (int l = k + 1; l < n; ++l) {
                    if (!holds<4>({i, j, k, l}, with))
                        continue;
                    BallGenerator* const balls[4] = {real[i], real[j], real[k], real[l]};
                    const auto isEmpty = [&](const Sphere& s) { return isEmptyOf(s, real, {i, j, k, l}); };
                    if (findEmptyTangentSphereOf(balls, isEmpty, sphere)) {
                        four = {i, j, k, l};
                        return true;
                    }
                }
    return false;
}

bool findEmptyTangentSphereOf(BallGenerator* const four[4], const std::function<bool(const Sphere&)>& isEmpty,
                              Sphere& sphere)
{
    if (liesOnOneLine({four[0], four[1], four[2], four[3]}))
        return false;
    Sphere spheres[2];
    const int count =
        computeSphereTangentTo4Spheres(four[0]->ball, four[1]->ball, four[2]->ball, four[3]->ball, spheres);
    for (int s = 0; s < count; ++s)
        if (!isFlatTangentSphere(spheres[s], {four[0], four[1], four[2], four[3]}) && isEmpty(spheres[s])) {
            sphere = spheres[s];
            return true;
        }
    return false;
}

std::vector<BallGenerator*> nearestByGap(const BallGenerator* ball, const std::vector<BallGenerator*>& others,
                                         std::size_t count)
{
    std::vector<std::pair<double, BallGenerator*>> byGap;
    for (BallGenerator* other : others)
        if (other != ball)
            byGap.emplace_back(ball->ball.centre.distance(other->ball.centre) - ball->ball.radius - other->ball.radius,
                               other);
    count = std::min(count, byGap.size());
    std::partial_sort(byGap.begin(), byGap.begin() + count, byGap.end(),
                      [](const std::pair<double, BallGenerator*>& a, const std::pair<double, BallGenerator*>& b) {
                          if (std::isnan(a.first) != std::isnan(b.first))
                              return std::isnan(b.first);
                          return a.first < b.first || (!(b.first < a.first) && a.second->index < b.second->index);
                      });
    std::vector<BallGenerator*> nearest;
    for (std::size_t i = 0; i < count; ++i)
        nearest.push_back(byGap[i].second);
    return nearest;
}

bool findEmptyTangentSphereAmongNearest(BallGenerator* ball, const std::vector<BallGenerator*>& nearest,
                                        const std::function<bool(const Sphere&, BallGenerator* const[4])>& isEmpty,
                                        BallGenerator* four[4], Sphere& sphere)
{
    std::size_t searched = 0;
    for (const std::size_t round : nearestBallRounds) {
        const std::size_t count = std::min(round, nearest.size());
        // The fours met in an earlier round hold none of the balls this round adds, which come last.
        for (std::size_t k = std::max<std::size_t>(searched, 2); k < count; ++k)
            for (std::size_t i = 0; i < k; ++i)
                for (std::size_t j = i + 1; j < k; ++j) {
                    BallGenerator* const balls[4] = {ball, nearest[i], nearest[j], nearest[k]};
                    const auto isEmptyOfAll = [&](const Sphere& s) {
                        return isEmptyOfNearest(s, nearest, count, balls) && isEmpty(s, balls);
                    };
                    if (findEmptyTangentSphereOf(balls, isEmptyOfAll, sphere)) {
                        std::copy(balls, balls + 4, four);
                        return true;
                    }
                }
        searched = count;
    }
    return false;
}

bool hasNearlyEmptyTangentSphereWithThree(const std::vector<BallGenerator*>& real, const std::array<int, 3>& three,
                                          double slack)
{
    const int n = static_cast<int>(real.size());
    const int i = three[0];
    const int j = three[1];
    const int k = three[2];
    for (int l = 0; l < n; ++l) {
        if (l == i || l == j || l == k)
            continue;
        BallGenerator* const balls[4] = {real[i], real[j], real[k], real[l]};
        const auto isEmpty = [&](const Sphere& s) { return isEmptyOf(s, real, {i, j, k, l}, slack); };
        Sphere sphere;
        if (findEmptyTangentSphereOf(balls, isEmpty, sphere))
            return true;
    }
    return false;
}

std::set<std::array<int, 3>> triplesWithEmptyTangentCircle(const std::vector<BallGenerator*>& real, int with)
{
    std::set<std::array<int, 3>> found;
    const int n = static_cast<int>(real.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k) {
                if (!holds<3>({i, j, k}, with) || isCircleAtInfinityOnLine({real[i], real[j], real[k]}))
                    continue;
                Sphere spheres[2];
                const int count =
                    computeTangentSpheresInCenterPlane(real[i]->ball, real[j]->ball, real[k]->ball, spheres);
                for (int s = 0; s < count; ++s)
                    if (!isFlatTangentSphere(spheres[s], {real[i], real[j], real[k]}) &&
                        isEmptyOf(spheres[s], real, {i, j, k}))
                        found.insert({i, j, k});
            }
    return found;
}

} // namespace GeometryTier
} // namespace Q
