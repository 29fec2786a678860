// Test helper: union-of-balls and cavity volumes by exact chords on a line grid.
#include "support/UnionOfBallsByChords.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace {

using Interval = std::pair<double, double>;

// Calls visit(x, y, merged chords in ascending order) for every grid line that meets a ball.
template <class Visit>
void forEachLineUnion(const std::vector<Sphere>& balls, double spacing, Visit visit)
{
    // Without balls the bounds below would keep their DBL_MAX start values; returning here means
    // visit is not called and both volumes come out as 0.
    if (balls.empty())
        return;
    double minX = DBL_MAX;
    double minY = DBL_MAX;
    double maxX = -DBL_MAX;
    double maxY = -DBL_MAX;
    for (const Sphere& b : balls) {
        minX = std::min(minX, b.centre.x - b.radius);
        minY = std::min(minY, b.centre.y - b.radius);
        maxX = std::max(maxX, b.centre.x + b.radius);
        maxY = std::max(maxY, b.centre.y + b.radius);
    }
    // The added 1 keeps the far bound inside the grid: a width of 4 at spacing 0.5 gives 8 + 1 = 9
    // columns, and index(maxX, minX) is 8, the last of them. The spacing must be positive.
    const int nx = static_cast<int>(std::ceil((maxX - minX) / spacing)) + 1;
    const int ny = static_cast<int>(std::ceil((maxY - minY) / spacing)) + 1;
    auto index = [spacing](double value, double origin) { return static_cast<int>(std::floor((value - origin) / spacing)); };

    // The balls over each grid column, then over each line of the column.
    std::vector<std::vector<int>> byColumn(static_cast<std::size_t>(nx));
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const Sphere& b = balls[i];
        // Takes every column the ball's extent touches, even where the line through the column's
        // middle misses the ball; the half-width test below drops those.
        for (int ix = std::max(0, index(b.centre.x - b.radius, minX)); ix <= std::min(nx - 1, index(b.centre.x + b.radius, minX)); ++ix)
            byColumn[static_cast<std::size_t>(ix)].push_back(static_cast<int>(i));
    }
    std::vector<std::vector<int>> byLine(static_cast<std::size_t>(ny));
    std::vector<Interval> chords;
    std::vector<Interval> merged;
    for (int ix = 0; ix < nx; ++ix) {
        const double x = minX + (ix + 0.5) * spacing;
        for (auto& line : byLine)
            line.clear();
        for (int i : byColumn[static_cast<std::size_t>(ix)]) {
            const Sphere& b = balls[static_cast<std::size_t>(i)];
            const double dx = x - b.centre.x;
            const double halfWidthSquared = b.radius * b.radius - dx * dx;
            // The plane at x misses the ball or only touches it, so there is no disc to spread
            // over the lines and no valid square root to take.
            if (halfWidthSquared <= 0.0)
                continue;
            const double halfWidth = std::sqrt(halfWidthSquared);
            for (int iy = std::max(0, index(b.centre.y - halfWidth, minY)); iy <= std::min(ny - 1, index(b.centre.y + halfWidth, minY)); ++iy)
                byLine[static_cast<std::size_t>(iy)].push_back(i);
        }
        for (int iy = 0; iy < ny; ++iy) {
            const double y = minY + (iy + 0.5) * spacing;
            chords.clear();
            for (int i : byLine[static_cast<std::size_t>(iy)]) {
                const Sphere& b = balls[static_cast<std::size_t>(i)];
                const double dx = x - b.centre.x;
                const double dy = y - b.centre.y;
                // Squared half-length of the chord: radius 5 with dx 3 and dy 0 leaves 16, so the
                // chord runs from 4 below the centre to 4 above it.
                const double halfSquared = b.radius * b.radius - dx * dx - dy * dy;
                if (halfSquared > 0.0) {
                    const double half = std::sqrt(halfSquared);
                    chords.emplace_back(b.centre.z - half, b.centre.z + half);
                }
            }
            if (chords.empty())
                continue;
            // Ordering by lower end is what makes one pass enough: a later chord can then only
            // overlap the last merged one.
            std::sort(chords.begin(), chords.end());
            merged.clear();
            merged.push_back(chords[0]);
            for (std::size_t k = 1; k < chords.size(); ++k) {
                // Chords (0, 2), (1, 3), (4, 5) become (0, 3), (4, 5). Chords that just touch are
                // joined, so no gap of length 0 is left, and the max below keeps the longer end
                // when one chord lies within another.
                if (chords[k].first > merged.back().second)
                    merged.push_back(chords[k]);
                else
                    merged.back().second = std::max(merged.back().second, chords[k].second);
            }
            visit(x, y, merged);
        }
    }
}

}  // namespace

double unionVolumeByChords(const std::vector<Sphere>& balls, double spacing)
{
    double length = 0.0;
    forEachLineUnion(balls, spacing, [&length](double, double, const std::vector<Interval>& merged) {
        for (const Interval& chord : merged)
            length += chord.second - chord.first;
    });
    return length * spacing * spacing;
}

double gapVolumeByChords(const std::vector<Sphere>& balls, double spacing, const Sphere& region)
{
    double length = 0.0;
    forEachLineUnion(balls, spacing, [&length, &region](double x, double y, const std::vector<Interval>& merged) {
        // Starting at 1 looks only between neighbouring merged chords, so the space below the
        // first and above the last is not counted. For (0, 3) and (4, 5) the gap has length 1 and
        // its middle at 3.5.
        for (std::size_t k = 1; k < merged.size(); ++k) {
            const zq_Point3D middle(x, y, 0.5 * (merged[k - 1].second + merged[k].first));
            // A gap counts whole or not at all: one whose middle lies in the region adds its full
            // length, even where it reaches past the region.
            if (middle.distance(region.centre) < region.radius)
                length += merged[k].first - merged[k - 1].second;
        }
    });
    return length * spacing * spacing;
}
