// A sphere enclosing a set of spheres: start at the first centre, move twice per pass towards the
// farthest sphere, shrink the step by a quarter each pass and stop when it is below the tolerance.
#include "molecule/EnclosingSphereOfSpheres.h"

#include <algorithm>
#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {
// Factor by which the step shrinks after each pass.
constexpr double STEP_SHRINK = 0.75;
// Two moves towards the farthest sphere per pass.
constexpr int MOVES_PER_PASS = 2;
// Shrinking by 3/4 per pass takes any finite step below the smallest positive double within this many
// passes, so the search ends even for a tolerance of 0 or below.
constexpr int MAXIMUM_PASSES = 5000;
} // namespace

EnclosingSphereOfSpheres::EnclosingSphereOfSpheres()
    : sphereCount(0), tolerance(DEFAULT_TOLERANCE), computed(false)
{
}

void EnclosingSphereOfSpheres::setSpheres(const std::vector<const Sphere*>& inputSpheres)
{
    spheres = inputSpheres;
    sphereCount = static_cast<int>(spheres.size());
    squaredCentreLengths.clear();
    for (const Sphere* s : spheres)
        squaredCentreLengths.push_back(dotProduct(s->centre, s->centre));
    computed = false;
}

int EnclosingSphereOfSpheres::findFarthestSphere(const zq_Point3D& p, double& farthestValue) const
{
    int farthest = -1;
    farthestValue = -1.0;
    for (int i = 0; i < sphereCount; ++i) {
        const double value = p.distance(spheres[i]->centre) + spheres[i]->radius;
        if (farthest < 0 || value > farthestValue) {
            farthest = i;
            farthestValue = value;
        }
    }
    return farthest;
}

bool EnclosingSphereOfSpheres::compute()
{
    if (computed)
        return true;
    if (sphereCount == 0)
        return false;
    if (sphereCount == 1) {
        centre = spheres[0]->centre;
        radius = spheres[0]->radius;
        computed = true;
        return true;
    }

    zq_Point3D c = spheres[0]->centre;
    double farthestValue = 0.0;
    findFarthestSphere(c, farthestValue);
    // Spheres so far apart (or so large) that their distances overflow have no enclosing sphere.
    if (!std::isfinite(farthestValue))
        return false;
    double estimate = farthestValue / 2.0;
    double step = farthestValue / 2.0;
    if (step <= tolerance) {
        centre = c;
        radius = farthestValue;
        computed = true;
        return true;
    }

    for (int pass = 0; pass < MAXIMUM_PASSES && step > tolerance; ++pass) {
        for (int move = 0; move < MOVES_PER_PASS; ++move) {
            double value = 0.0;
            const int i = findFarthestSphere(c, value);
            const zq_Point3D towards = spheres[i]->centre - c;
            const double length = towards.magnitude();
            // A farthest sphere centred on c gives no direction: c stays (it is as close as it gets).
            if (length > 0.0)
                c = c + ((value - estimate) / length) * towards;
        }
        const double shrunk = STEP_SHRINK * step;
        findFarthestSphere(c, farthestValue);
        if (shrunk < farthestValue - estimate)
            estimate += step / 4.0;
        step = shrunk;
    }

    centre = c;
    // The search may stop a little short of the farthest sphere: never return a sphere that
    // fails to enclose its input.
    findFarthestSphere(c, farthestValue);
    radius = std::max(estimate + step, farthestValue);
    computed = true;
    return true;
}

} // namespace GeometryTier
} // namespace Q
