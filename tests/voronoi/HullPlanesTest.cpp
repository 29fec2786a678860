// Whether a plane touching three balls bounds all of them: the answers of the grouped balls equal a check
// of every ball, on sheets (flat, turned, far from the origin), jittered lattices, two radii and a cloud,
// for planes of nearby and of far balls on both sides, and follow the balls when they move. The groups'
// bounds of heights and distances hold every ball: searches that pass over groups by them find what a
// check of every ball finds.
#include "support/LatticeBalls.h"
#include "foundation/TangentPlaneOf3Spheres.h"
#include "voronoi/edgetracing/FlatTangentSphere.h"
#include "voronoi/edgetracing/HullPlanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using Q::GeometryTier::BallGenerator;
using Q::GeometryTier::flatSagitta;
using Q::GeometryTier::BallGroups;
using Q::GeometryTier::HullPlanes;

namespace {

std::vector<Sphere> turned(std::vector<Sphere> balls)
{
    // A turn by about 0.5 rad about (1, 2, 3) / |(1, 2, 3)|.
    const double c = std::cos(0.5), s = std::sin(0.5);
    const double n = std::sqrt(14.0);
    const double x = 1 / n, y = 2 / n, z = 3 / n;
    for (Sphere& ball : balls) {
        const zq_Point3D p = ball.centre;
        const double dot = x * p.x + y * p.y + z * p.z;
        ball.centre = zq_Point3D(p.x * c + (y * p.z - z * p.y) * s + x * dot * (1 - c),
                                 p.y * c + (z * p.x - x * p.z) * s + y * dot * (1 - c),
                                 p.z * c + (x * p.y - y * p.x) * s + z * dot * (1 - c));
    }
    return balls;
}

std::vector<Sphere> moved(std::vector<Sphere> balls, const zq_Point3D& by)
{
    for (Sphere& ball : balls)
        ball.centre = ball.centre + by;
    return balls;
}

std::vector<Sphere> cloud(std::size_t count, unsigned seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> coordinate(0.0, 30.0);
    std::uniform_real_distribution<double> radius(1.0, 2.0);
    std::vector<Sphere> balls;
    for (std::size_t i = 0; i < count; ++i)
        balls.emplace_back(zq_Point3D(coordinate(engine), coordinate(engine), coordinate(engine)), radius(engine));
    return balls;
}

// The rule checked ball by ball: no ball reaches beyond the plane by more than flatSagitta times the
// larger of 1 and its distance from the first of the three (by number) over their span.
bool boundsByEveryBall(const zq_dList<BallGenerator>& balls, const BallGenerator* const three[3], const double plane[4])
{
    const BallGenerator* first = *std::min_element(
        three, three + 3, [](const BallGenerator* a, const BallGenerator* b) { return a->index < b->index; });
    double span = 0.0;
    for (int i = 0; i < 3; ++i)
        span = std::max(span, three[i]->ball.centre.distance(three[(i + 1) % 3]->ball.centre));
    const zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next) {
        if (node->entity.index < 0)
            continue;
        const Sphere& ball = node->entity.ball;
        const double reach = plane[0] * ball.centre.x + plane[1] * ball.centre.y + plane[2] * ball.centre.z + plane[3] +
                             ball.radius;
        if (reach > flatSagitta && reach > flatSagitta * ball.centre.distance(first->ball.centre) / span)
            return false;
    }
    return span > 0.0;
}

struct Answers {
    int bounding = 0;
    int crossed = 0;
};

// Planes of random triples (half of them among near neighbours) on both sides, asked of the grouped balls
// and checked ball by ball.
Answers compareAnswers(const zq_dList<BallGenerator>& balls, const HullPlanes& hull, unsigned seed)
{
    std::vector<const BallGenerator*> list;
    const zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        list.push_back(&node->entity);
    std::mt19937 engine(seed);
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    Answers answers;
    for (int trial = 0; trial < 600; ++trial) {
        const BallGenerator* three[3] = {list[pick(engine)], nullptr, nullptr};
        if (trial % 2 == 0) {
            std::vector<const BallGenerator*> near = list;
            std::sort(near.begin(), near.end(), [&](const BallGenerator* a, const BallGenerator* b) {
                return a->ball.centre.distance(three[0]->ball.centre) < b->ball.centre.distance(three[0]->ball.centre);
            });
            std::uniform_int_distribution<std::size_t> neighbour(1, std::min<std::size_t>(8, near.size() - 1));
            three[1] = near[neighbour(engine)];
            three[2] = near[neighbour(engine)];
        } else {
            three[1] = list[pick(engine)];
            three[2] = list[pick(engine)];
        }
        if (three[0] == three[1] || three[1] == three[2] || three[0] == three[2])
            continue;
        for (int side = 0; side < 2; ++side) {
            Sphere spheres[3] = {three[0]->ball, three[side == 0 ? 1 : 2]->ball, three[side == 0 ? 2 : 1]->ball};
            double plane[4];
            if (!computeTangentPlaneOf3Spheres(spheres, plane))
                continue;
            const bool expected = boundsByEveryBall(balls, three, plane);
            EXPECT_EQ(hull.bounds(three, plane), expected) << "balls " << three[0]->index << " " << three[1]->index
                                                           << " " << three[2]->index << " side " << side;
            ++(expected ? answers.bounding : answers.crossed);
        }
    }
    return answers;
}

void fill(zq_dList<BallGenerator>& list, const std::vector<Sphere>& balls)
{
    for (std::size_t i = 0; i < balls.size(); ++i)
        list.add(BallGenerator(balls[i], static_cast<int>(i), nullptr, static_cast<int>(i)));
    // A virtual ball far out is no ball of the tracer's.
    list.add(BallGenerator(Sphere(zq_Point3D(1e3, 1e3, 1e3), 1.0), -2, nullptr, -1));
}

struct BallSetCase {
    std::string name;
    std::vector<Sphere> balls;
    bool hasHullPlanes;
};

std::vector<BallSetCase> ballSetCases()
{
    const std::vector<Sphere> sheet = jitteredBalls(grapheneSheet(12), 1e-6, 3u);
    return {
        {"graphene sheet", sheet, true},
        {"turned graphene sheet", turned(sheet), true},
        {"square sheet far away", moved(jitteredBalls(squareCarbonSheet(14), 1e-6, 5u), zq_Point3D(5e3, -7e3, 9e3)), true},
        {"sheet moved by 1e-5", jitteredBalls(grapheneSheet(10), 1e-5, 7u), true},
        {"bcc jittered by 1e-3", latticeBalls(Lattice::bodyCentred, 5, 3.5, 1e-3, 11u), true},
        {"simple cubic", jitteredBalls(latticeBalls(Lattice::simpleCubic, 6, 3.0, 0.0), 1e-6, 13u), true},
        {"rock salt", jitteredBalls(latticeBalls(Lattice::rockSalt, 3, 5.0, 0.0), 1e-6, 17u), true},
        {"cloud", cloud(300, 19u), false},
    };
}

// The numbers of the balls, in their order.
std::vector<int> numbersOf(const std::vector<BallGenerator*>& balls)
{
    std::vector<int> numbers;
    for (const BallGenerator* ball : balls)
        numbers.push_back(ball->index);
    return numbers;
}

template <class BallTest>
std::vector<int> everyBall(const zq_dList<BallGenerator>& balls, BallTest isWanted)
{
    std::vector<int> found;
    const zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        if (node->entity.index >= 0 && isWanted(&node->entity))
            found.push_back(node->entity.index);
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

TEST(HullPlanes, GroupedBallsAnswerAsEveryBallOnSheetsLatticesAndClouds)
{
    const std::vector<BallSetCase> cases = ballSetCases();
    for (const BallSetCase& set : cases) {
        SCOPED_TRACE(set.name);
        zq_dList<BallGenerator> list;
        fill(list, set.balls);
        const BallGroups groups(list);
        const HullPlanes hull(groups);
        const Answers answers = compareAnswers(list, hull, 23u);
        EXPECT_GT(answers.crossed, 0);
        if (set.hasHullPlanes) {
            EXPECT_GT(answers.bounding, 0);
        }
    }
}

TEST(HullPlanes, AnswersFollowTheBallsOnceForgotten)
{
    zq_dList<BallGenerator> list;
    fill(list, jitteredBalls(squareCarbonSheet(6), 1e-6, 29u));
    BallGroups groups(list);
    const HullPlanes hull(groups);
    // Three balls of the sheet's first row.
    const BallGenerator* three[3] = {&list.first->entity, &list.first->next->entity,
                                     &list.first->next->next->next->next->next->next->next->entity};
    for (int side = 0; side < 2; ++side) {
        Sphere spheres[3] = {three[0]->ball, three[side == 0 ? 1 : 2]->ball, three[side == 0 ? 2 : 1]->ball};
        double plane[4];
        ASSERT_TRUE(computeTangentPlaneOf3Spheres(spheres, plane));
        ASSERT_TRUE(hull.bounds(three, plane));
        // A ball in the middle of the sheet lifted by 1e-3 towards the plane's outside.
        BallGenerator& lifted = list.first->next->next->next->next->next->next->next->next->next->next->entity;
        const zq_Point3D original = lifted.ball.centre;
        lifted.ball.centre = original + 1e-3 * zq_Point3D(plane[0], plane[1], plane[2]);
        groups.forget();
        EXPECT_FALSE(hull.bounds(three, plane));
        lifted.ball.centre = original;
        groups.forget();
        EXPECT_TRUE(hull.bounds(three, plane));
    }
}

TEST(BallGroups, SearchesByHeightAndDistanceFindWhatEveryBallFinds)
{
    std::mt19937 engine(31u);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (const BallSetCase& set : ballSetCases()) {
        SCOPED_TRACE(set.name);
        zq_dList<BallGenerator> list;
        fill(list, set.balls);
        const BallGroups groups(list);
        int nonEmpty = 0;
        int partial = 0;
        for (int query = 0; query < 200; ++query) {
            // A ball's centre as the origin, and a direction, a height and a distance from it: near the
            // plane of a sheet for half of the directions, where the heights differ by the jitter alone.
            const zq_Point3D origin = list.first->entity.ball.centre;
            zq_Point3D direction(unit(engine), unit(engine), unit(engine));
            if (query % 2 == 0)
                direction = zq_Point3D(1e-7 * direction.x, 1e-7 * direction.y, 1.0);
            direction = direction / direction.magnitude();
            const double height = query % 2 == 0 ? 2e-6 * unit(engine) : 10.0 * unit(engine);
            const double distance = 30.0 * (1.0 + unit(engine));
            const auto isAbove = [&](const BallGenerator* ball) {
                return dotProduct(direction, ball->ball.centre - origin) >= height;
            };
            const auto isWithin = [&](const BallGenerator* ball) {
                const zq_Point3D d = ball->ball.centre - origin;
                return dotProduct(d, d) <= distance * distance;
            };
            const auto distanceRange = [&](const BallGroups::Group& group, double& low, double& high) {
                group.squaredDistanceRange(origin, low, high);
                low -= distance * group.boundsRounding(origin);
                high += distance * group.boundsRounding(origin);
            };
            const std::vector<int> above = everyBall(list, isAbove);
            const auto mayHoldAbove = [&](const BallGroups::Group& group) {
                double low;
                double high;
                group.heightRange(direction, origin, low, high);
                return high + group.boundsRounding(origin) >= height;
            };
            EXPECT_EQ(numbersOf(groups.collect(mayHoldAbove, isAbove)), above);
            const std::vector<int> within = everyBall(list, isWithin);
            const auto mayHoldWithin = [&](const BallGroups::Group& group) {
                double low;
                double high;
                distanceRange(group, low, high);
                return low <= distance * distance;
            };
            EXPECT_EQ(numbersOf(groups.collect(mayHoldWithin, isWithin)), within);
            // The largest distance bounds every ball of a group as well.
            const auto mayHoldBeyond = [&](const BallGroups::Group& group) {
                double low;
                double high;
                distanceRange(group, low, high);
                return high > distance * distance;
            };
            const auto isBeyond = [&](const BallGenerator* ball) { return !isWithin(ball); };
            const std::vector<BallGenerator*> beyond = groups.collect(mayHoldBeyond, isBeyond);
            EXPECT_EQ(beyond.size(), set.balls.size() - within.size());
            nonEmpty += !above.empty() && !within.empty();
            partial += above.size() < set.balls.size();
        }
        EXPECT_GT(nonEmpty, 0);
        EXPECT_GT(partial, 0);
    }
}
