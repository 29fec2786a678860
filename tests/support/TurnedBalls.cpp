// Test helper: rigid turns of balls and points, by one transform per call.
#include "support/TurnedBalls.h"

#include "foundation/TransformMatrix3D.h"

namespace {

// Turns points and ball centres by building one transform and applying it to each point. Both
// public functions get the transform from turn, which adds no rotation for angle 0. At that angle
// they also hand back the given coordinates without applying the transform, so no rounding enters.
TransformMatrix3D turn(const zq_Point3D& axis, double angle)
{
    TransformMatrix3D transform;
    if (angle != 0.0)
        transform.rotateAboutAxis(axis, angle);
    return transform;
}

} // namespace

zq_Point3D turnedPoint(const zq_Point3D& point, const zq_Point3D& axis, double angle)
{
    return angle == 0.0 ? point : turn(axis, angle).transformPoint(point);
}

std::vector<Sphere> turnedBalls(const std::vector<Sphere>& balls, const zq_Point3D& axis, double angle)
{
    const TransformMatrix3D transform = turn(axis, angle);
    std::vector<Sphere> out;
    for (const Sphere& ball : balls)
        out.emplace_back(angle == 0.0 ? ball.centre : transform.transformPoint(ball.centre), ball.radius);
    return out;
}
