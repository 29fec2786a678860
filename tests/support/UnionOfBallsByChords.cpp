// Test helper: union-of-balls volume by exact chords on a line grid.
#include "support/UnionOfBallsByChords.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

double unionVolumeByChords(const std::vector<Sphere>& balls, double spacing)
{
    if (balls.empty())
        return 0.0;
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
    const int nx = static_cast<int>(std::ceil((maxX - minX) / spacing)) + 1;
    const int ny = static_cast<int>(std::ceil((maxY - minY) / spacing)) + 1;

    // The balls of each grid column, so that each line looks only at the balls over its column.
    std::vector<std::vector<int>> byColumn(static_cast<std::size_t>(nx));
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const int first = std::max(0, static_cast<int>(std::floor((balls[i].centre.x - balls[i].radius - minX) / spacing)));
        const int last = std::min(nx - 1, static_cast<int>(std::floor((balls[i].centre.x + balls[i].radius - minX) / spacing)));
        for (int ix = first; ix <= last; ++ix)
            byColumn[static_cast<std::size_t>(ix)].push_back(static_cast<int>(i));
    }

    double total = 0.0;
    std::vector<std::pair<double, double>> chords;
    std::vector<std::vector<int>> byRow(static_cast<std::size_t>(ny));
    for (int ix = 0; ix < nx; ++ix) {
        const double x = minX + (ix + 0.5) * spacing;
        for (auto& row : byRow)
            row.clear();
        for (int i : byColumn[static_cast<std::size_t>(ix)]) {
            const Sphere& b = balls[static_cast<std::size_t>(i)];
            const double dx = x - b.centre.x;
            const double halfWidthSquared = b.radius * b.radius - dx * dx;
            if (halfWidthSquared <= 0.0)
                continue;
            const double halfWidth = std::sqrt(halfWidthSquared);
            const int first = std::max(0, static_cast<int>(std::floor((b.centre.y - halfWidth - minY) / spacing)));
            const int last = std::min(ny - 1, static_cast<int>(std::floor((b.centre.y + halfWidth - minY) / spacing)));
            for (int iy = first; iy <= last; ++iy)
                byRow[static_cast<std::size_t>(iy)].push_back(i);
        }
        double columnLength = 0.0;
        for (int iy = 0; iy < ny; ++iy) {
            const double y = minY + (iy + 0.5) * spacing;
            chords.clear();
            for (int i : byRow[static_cast<std::size_t>(iy)]) {
                const Sphere& b = balls[static_cast<std::size_t>(i)];
                const double dx = x - b.centre.x;
                const double dy = y - b.centre.y;
                const double halfSquared = b.radius * b.radius - dx * dx - dy * dy;
                if (halfSquared > 0.0) {
                    const double half = std::sqrt(halfSquared);
                    chords.emplace_back(b.centre.z - half, b.centre.z + half);
                }
            }
            if (chords.empty())
                continue;
            std::sort(chords.begin(), chords.end());
            double start = chords[0].first;
            double end = chords[0].second;
            for (std::size_t k = 1; k < chords.size(); ++k) {
                if (chords[k].first > end) {
                    columnLength += end - start;
                    start = chords[k].first;
                    end = chords[k].second;
                } else {
                    end = std::max(end, chords[k].second);
                }
            }
            columnLength += end - start;
        }
        total += columnLength;
    }
    return total * spacing * spacing;
}
