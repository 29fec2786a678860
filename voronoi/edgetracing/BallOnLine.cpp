// The order of balls along a line and the circle of three of them (see the header).
#include "voronoi/edgetracing/BallOnLine.h"

#include "voronoi/edgetracing/FlatTangentSphere.h"

#include <algorithm>
#include <cmath>

namespace Q {
namespace GeometryTier {

bool orderAlongLine(std::vector<BallOnLine>& line)
{
    for (const BallOnLine& ball : line)
        if (!std::isfinite(ball.t))
            return false;
    std::sort(line.begin(), line.end(), [](const BallOnLine& a, const BallOnLine& b) {
        return a.t < b.t || (a.t == b.t && a.ball->index < b.ball->index);
    });
    for (std::size_t i = 1; i < line.size(); ++i)
        if (!(line[i].t - line[i - 1].t >= collinearSeparation))
            return false;
    return true;
}

bool radiusOfCircleOfThree(const BallOnLine& p, const BallOnLine& q, const BallOnLine& s, double& rho)
{
    // (T - t_i)^2 + h^2 = (r_i + rho)^2 for the three balls, at the point (T, h > 0) of the half-plane;
    // differences of two are linear in T and rho.
    const double uq = q.t - p.t;
    const double us = s.t - p.t;
    const double a1 = -2.0 * uq;
    const double b1 = -2.0 * (q.r - p.r);
    const double c1 = q.r * q.r - p.r * p.r - uq * uq;
    const double a2 = -2.0 * us;
    const double b2 = -2.0 * (s.r - p.r);
    const double c2 = s.r * s.r - p.r * p.r - us * us;
    const double det = a1 * b2 - a2 * b1;
    if (det == 0.0)
        return false;
    const double t = (c1 * b2 - c2 * b1) / det;
    rho = (a1 * c2 - a2 * c1) / det;
    const double reach = p.r + rho;
    const double h2 = reach * reach - t * t;
    return std::isfinite(t) && std::isfinite(rho) && std::isfinite(h2) && h2 > 0.0 && reach >= 0.0 &&
           q.r + rho >= 0.0 && s.r + rho >= 0.0;
}

bool isFlatCircle(double rho, double span)
{
    return span * span < 2.0 * rho * flatSagitta;
}

} // namespace GeometryTier
} // namespace Q
