// Coordinates across an axis, and the winding of a polygon around a point by the angles it turns.
#include "foundation/AxisView.h"

#include <cmath>

// Builds two unit vectors across an axis from cross products with a helper direction well away
// from it, and tests enclosure by adding up the signed turns of an outline's edges seen from the
// point.
AxisView::AxisView(const zq_Point3D& axis)
{
    const zq_Point3D helper = std::fabs(axis.x) < 0.6 ? zq_Point3D(1, 0, 0) : zq_Point3D(0, 1, 0);
    first = crossProduct(axis, helper).getUnitVector();
    second = crossProduct(axis, first).getUnitVector();
}

bool windsAround(const AxisOutline& outline, const std::array<double, 2>& point)
{
    const double pi = std::acos(-1.0);
    double turned = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const std::array<double, 2>& a = outline[i];
        const std::array<double, 2>& b = outline[(i + 1) % outline.size()];
        double step = std::atan2(b[1] - point[1], b[0] - point[0]) - std::atan2(a[1] - point[1], a[0] - point[0]);
        // Brings the step back to the short way round: from 170 to -170 degrees the difference is
        // -340, which becomes 20.
        if (step > pi)
            step -= 2.0 * pi;
        else if (step < -pi)
            step += 2.0 * pi;
        turned += step;
    }
    return std::fabs(turned) > pi;
}
