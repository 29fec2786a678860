// The pseudo-angle of the edge tracer, used to order points around a conic and to orient the
// edge of three balls with collinear centres.
#include "voronoi/edgetracing/PseudoAngle.h"

namespace Q {
namespace GeometryTier {

namespace {

// A turn counts as counter-clockwise only when clearly so; a straight or reversed turn is not.
const double turnTolerance = 1e-6;

} // namespace

double computePseudoAngle(const zq_Point3D& u, const zq_Point3D& w, const zq_Point3D& axis)
{
    double cosine = dotProduct(u, w);
    double g = cosine > 1.0 ? 0.0 : (cosine < -1.0 ? 2.0 : 1.0 - cosine);
    zq_Point3D turn = crossProduct(u, w);
    double length = turn.magnitude();
    bool counterClockwise = length > 0.0 && dotProduct(axis, turn / length) > turnTolerance;
    return counterClockwise ? g : 4.0 - g;
}

} // namespace GeometryTier
} // namespace Q
