// A sphere that encloses a set of spheres, found by moving a centre towards the farthest sphere
// with a shrinking step until the step falls below the tolerance.
#pragma once

#include "foundation/Sphere.h"

#include <vector>

namespace Q {
namespace GeometryTier {

class EnclosingSphereOfSpheres : public Sphere {
public:
    // Default tolerance of the step that ends the search (angstrom).
    static constexpr double DEFAULT_TOLERANCE = 0.001;

    std::vector<const Sphere*> spheres;
    int sphereCount;
    double tolerance;
    bool computed;
    std::vector<double> squaredCentreLengths;

    EnclosingSphereOfSpheres();
    virtual ~EnclosingSphereOfSpheres() = default;

    // Keeps pointers to the spheres (they must outlive compute) and forgets an earlier result.
    void setSpheres(const std::vector<const Sphere*>& inputSpheres);
    // False for an empty set, or spheres whose distances are not finite numbers (the stored sphere is
    // then left as it was).
    bool compute();
    // First index with the largest |p - c_i| + r_i and that value; (-1, -1) without spheres.
    int findFarthestSphere(const zq_Point3D& p, double& farthestValue) const;
};

} // namespace GeometryTier
} // namespace Q
