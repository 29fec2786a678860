// Crossing of two planar lines from their implicit forms a x + b y + c = 0.
#include "foundation/LineIntersection2D.h"

#include <cmath>

namespace {

// Coordinate differences up to this make a line vertical (in x) or horizontal (in y).
const double LINE_COINCIDENCE_TOLERANCE = 1e-10;

struct ImplicitLine {
    double a;
    double b;
    double c;
};

ImplicitLine implicitLineThrough(const zq_Point2D& p, const zq_Point2D& q)
{
    if (std::fabs(q.x - p.x) <= LINE_COINCIDENCE_TOLERANCE)
        return {1.0, 0.0, -p.x};
    const double slope = std::fabs(q.y - p.y) <= LINE_COINCIDENCE_TOLERANCE ? 0.0 : (q.y - p.y) / (q.x - p.x);
    return {slope, -1.0, p.y - slope * p.x};
}

} // namespace

zq_Point2D intersectLines2D(const zq_Point2D& p, const zq_Point2D& q, const zq_Point2D& p2, const zq_Point2D& q2)
{
    const ImplicitLine first = implicitLineThrough(p, q);
    const ImplicitLine second = implicitLineThrough(p2, q2);
    const double denominator = second.b * first.a - second.a * first.b;
    if (denominator == 0.0)
        return zq_Point2D();
    return zq_Point2D((second.c * first.b - second.b * first.c) / denominator,
                      (second.a * first.c - second.c * first.a) / denominator);
}
