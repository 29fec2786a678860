// Test helper: quadruple sets compared up to the splits of near-degenerate sites.
#include "support/NearDegenerateSites.h"

#include "foundation/SphereTangentTo4Spheres.h"

#include <algorithm>
#include <cmath>

namespace {

// A ball shared by several quadruples counts once, so two different splits of one site give equal
// sets.
std::set<int> ballsOf(const std::vector<BallQuadruple>& quadruples)
{
    std::set<int> balls;
    for (const BallQuadruple& q : quadruples)
        balls.insert(q.begin(), q.end());
    return balls;
}

// True when the quadruple's balls and a fifth ball among the candidates lie on one sphere.
bool liesOnANearDegenerateSite(const std::vector<Sphere>& balls, const BallQuadruple& q, const std::set<int>& candidates,
                               double tolerance)
{
    Sphere tangent[2];
    // With a count of 0 the loop below does not run and the quadruple counts as lying on no
    // near-degenerate site.
    const int count = computeSphereTangentTo4Spheres(balls[q[0]], balls[q[1]], balls[q[2]], balls[q[3]], tangent);
    for (int i = 0; i < count; ++i)
        for (int fifth : candidates) {
            // The quadruple's own balls touch the tangent sphere by construction; without this
            // skip their gap of about zero would make every quadruple pass.
            if (std::find(q.begin(), q.end(), fifth) != q.end())
                continue;
            // Signed gap between the two surfaces, negative where the ball cuts into the tangent
            // sphere: centres 5 apart with radii 2 and 2.5 give 0.5.
            const double gap = tangent[i].centre.distance(balls[fifth].centre) - balls[fifth].radius - tangent[i].radius;
            if (std::fabs(gap) <= tolerance)
                return true;
        }
    return false;
}

std::vector<BallQuadruple> missingFrom(const std::set<BallQuadruple>& side, const std::set<BallQuadruple>& other)
{
    std::vector<BallQuadruple> missing;
    for (const BallQuadruple& q : side)
        if (other.count(q) == 0)
            missing.push_back(q);
    return missing;
}

} // namespace

QuadrupleDifferences compareQuadruples(const std::vector<Sphere>& balls, const std::set<BallQuadruple>& first,
                                       const std::set<BallQuadruple>& second, double siteTolerance)
{
    QuadrupleDifferences differences;
    differences.onlyFirst = missingFrom(first, second);
    differences.onlySecond = missingFrom(second, first);
    // Candidates for the fifth ball come from the first side; they serve the second side equally
    // when sameSiteBalls holds. If one side splits balls 0 to 4 into {0,1,2,3} and {0,1,2,4} and
    // the other into {0,1,3,4}, {0,2,3,4} and {1,2,3,4}, both cover 0 to 4, and ball 4 is the
    // fifth for {0,1,2,3}.
    const std::set<int> siteBalls = ballsOf(differences.onlyFirst);
    differences.sameSiteBalls = siteBalls == ballsOf(differences.onlySecond);
    for (const std::vector<BallQuadruple>* side : {&differences.onlyFirst, &differences.onlySecond})
        for (const BallQuadruple& q : *side)
            if (!liesOnANearDegenerateSite(balls, q, siteBalls, siteTolerance))
                differences.unexplained.push_back(q);
    return differences;
}
