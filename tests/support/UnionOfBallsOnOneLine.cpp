// Test helper: the union-of-balls counts of balls on one line (see the header).
#include "support/UnionOfBallsOnOneLine.h"

#include <algorithm>
#include <cmath>

std::vector<UnionOfBallsCounts> unionOfBallsOnOneLineCounts(const std::vector<Sphere>& balls,
                                                            const std::vector<double>& betas)
{
    std::vector<UnionOfBallsCounts> counts;
    if (balls.empty())
        return counts;
    // Positions along the line from the first centre towards the farthest one.
    const zq_Point3D origin = balls.front().centre;
    zq_Point3D direction(1.0, 0.0, 0.0);
    double farthest = 0.0;
    for (const Sphere& ball : balls)
        if (origin.distance(ball.centre) > farthest) {
            farthest = origin.distance(ball.centre);
            direction = (ball.centre - origin) / farthest;
        }
    std::vector<double> t;
    for (const Sphere& ball : balls)
        t.push_back(dotProduct(ball.centre - origin, direction));

    for (const double beta : betas) {
        UnionOfBallsCounts count;
        count.boundary = 0;
        count.buried = 0;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const double ri = balls[i].radius + beta;
            // The circles of sphere i at positions up to below are covered, and those from above on.
            double below = -HUGE_VAL;
            double above = HUGE_VAL;
            for (std::size_t j = 0; j < balls.size(); ++j) {
                if (j == i)
                    continue;
                const double rj = balls[j].radius + beta;
                const double gap = t[i] - t[j];
                if (gap == 0.0) {
                    if (rj >= ri) {
                        below = HUGE_VAL;
                        above = -HUGE_VAL;
                    }
                    continue;
                }
                const double bisector = 0.5 * (t[i] + t[j]) + (rj * rj - ri * ri) / (2.0 * gap);
                if (gap > 0.0)
                    below = std::max(below, bisector);
                else
                    above = std::min(above, bisector);
            }
            const bool buried = below >= above || below >= t[i] + ri || above <= t[i] - ri;
            ++(buried ? count.buried : count.boundary);
        }
        counts.push_back(count);
    }
    return counts;
}
