// The bucket grid of the edge tracer: building over a box, sphere and cell queries, and the walk
// across a plane. Index arithmetic uses each axis's actual cell size and clamps in double.
#include "voronoi/edgetracing/Bucket.h"

#include <algorithm>
#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// A ball reaches a plane's positive side, and a cell corner counts as off the plane, beyond this.
const double planeSideTolerance = 1e-6;
// More cells than this would cost more memory than the balls themselves; the cell size is then
// doubled until the grid fits (queries stay exact, only coarser).
const double maxGridCells = double(1 << 21);

double coordinate(const zq_Point3D& p, int axis)
{
    return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
}

void setCoordinate(zq_Point3D& p, int axis, double value)
{
    (axis == 0 ? p.x : (axis == 1 ? p.y : p.z)) = value;
}

template <class Accept>
void appendUnmarked(zq_dList<BallGenerator*>& out, const zq_dList<BallGenerator*>& cell, Accept accept)
{
    const zq_dListNode<BallGenerator*>* node = cell.first;
    for (int n = 0; n < cell.size; ++n, node = node->next) {
        BallGenerator* ball = node->entity;
        if (ball->visitMark == 0 && accept(*ball)) {
            ball->visitMark = 1;
            out.add(ball);
        }
    }
}

// The box widened to whole cells of the given size along one axis, and its cell count.
void wholeCells(double size, double& low, double& high, double& count)
{
    double extent = high - low;
    if (extent <= 0.0) {
        low -= size / 2;
        high += size / 2;
        count = 1;
        return;
    }
    double remainder = extent - std::trunc(extent / size) * size;
    if (remainder != 0.0) {
        low -= (size - remainder) / 2;
        high += (size - remainder) / 2;
    }
    count = std::max(1.0, std::ceil((high - low) / size));
}

} // namespace

bool Bucket::build(double size, const zq_Point3D& minBox, const zq_Point3D& maxBox, zq_dList<BallGenerator>& balls)
{
    free();
    if (!(size > 0.0) || !std::isfinite(size) || balls.size == 0)
        return false;
    for (int axis = 0; axis < 3; ++axis) {
        double low = coordinate(minBox, axis);
        double high = coordinate(maxBox, axis);
        if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(high - low) || low > high)
            return false;
    }
    double low[3], high[3], count[3];
    for (double tried = size;; tried *= 2) {
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = coordinate(minBox, axis);
            high[axis] = coordinate(maxBox, axis);
            wholeCells(tried, low[axis], high[axis], count[axis]);
        }
        if (count[0] * count[1] * count[2] <= maxGridCells) {
            cellSize = tried;
            break;
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        counts[axis] = int(count[axis]);
        setCoordinate(minCorner, axis, low[axis]);
        setCoordinate(maxCorner, axis, high[axis]);
    }
    cells.resize(size_t(counts[0]) * counts[1] * counts[2]);
    visited.assign(cells.size(), 0);

    zq_dListNode<BallGenerator>* node = balls.first;
    for (int n = 0; n < balls.size; ++n, node = node->next) {
        BallGenerator* ball = &node->entity;
        int lo[3], hi[3];
        indexRange(ball->ball, lo, hi);
        for (int i = lo[0]; i <= hi[0]; ++i)
            for (int j = lo[1]; j <= hi[1]; ++j)
                for (int k = lo[2]; k <= hi[2]; ++k)
                    cells[flatIndex(i, j, k)].add(ball);
    }
    return true;
}

void Bucket::free()
{
    std::vector<zq_dList<BallGenerator*>>().swap(cells);
    std::vector<short>().swap(visited);
    counts[0] = counts[1] = counts[2] = 0;
    minCorner = zq_Point3D(1e38, 1e38, 1e38);
    maxCorner = zq_Point3D(-1e38, -1e38, -1e38);
    cellSize = 0.0;
}

double Bucket::getActualCellSize(int axis) const
{
    if (counts[axis] == 0)
        return 0.0;
    return (coordinate(maxCorner, axis) - coordinate(minCorner, axis)) / counts[axis];
}

int Bucket::cellIndexOf(int axis, double value) const
{
    double low = coordinate(minCorner, axis);
    double position = (value - low) / (coordinate(maxCorner, axis) - low) * counts[axis];
    if (!(position > 0.0))
        return 0;
    return int(std::min(position, double(counts[axis] - 1)));
}

bool Bucket::isInside(int i, int j, int k) const
{
    return i >= 0 && j >= 0 && k >= 0 && i < counts[0] && j < counts[1] && k < counts[2];
}

void Bucket::indexRange(const Sphere& sphere, int low[3], int high[3]) const
{
    for (int axis = 0; axis < 3; ++axis) {
        double c = coordinate(sphere.centre, axis);
        low[axis] = cellIndexOf(axis, c - sphere.radius);
        high[axis] = cellIndexOf(axis, c + sphere.radius);
    }
}

int Bucket::collectOverlapping(zq_dList<BallGenerator*>& out, const Sphere& sphere)
{
    if (!isBuilt())
        return 0;
    int lo[3], hi[3];
    indexRange(sphere, lo, hi);
    auto overlapsQuery = [&sphere](const BallGenerator& ball) { return ball.ball.overlaps(sphere); };
    for (int i = lo[0]; i <= hi[0]; ++i)
        for (int j = lo[1]; j <= hi[1]; ++j)
            for (int k = lo[2]; k <= hi[2]; ++k)
                appendUnmarked(out, cells[flatIndex(i, j, k)], overlapsQuery);
    return (hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
}

void Bucket::collectOverlappingUnmarked(const Sphere& sphere, zq_dList<BallGenerator*>& out)
{
    zq_dListNode<BallGenerator*>* lastBefore = out.last;
    int sizeBefore = out.size;
    collectOverlapping(out, sphere);
    zq_dListNode<BallGenerator*>* node = sizeBefore == 0 ? out.first : lastBefore->next;
    for (int n = sizeBefore; n < out.size; ++n, node = node->next)
        node->entity->visitMark = 0;
}

void Bucket::collectCell(zq_dList<BallGenerator*>& out, int i, int j, int k)
{
    if (!isInside(i, j, k))
        return;
    appendUnmarked(out, cells[flatIndex(i, j, k)], [](const BallGenerator&) { return true; });
}

void Bucket::collectCellAbovePlane(zq_dList<BallGenerator*>& out, int i, int j, int k, const zq_Point3D& normal,
                                   double offset)
{
    if (!isInside(i, j, k))
        return;
    auto reachesPositiveSide = [&normal, offset](const BallGenerator& ball) {
        return dotProduct(normal, ball.ball.centre) + offset + ball.ball.radius >= -planeSideTolerance;
    };
    appendUnmarked(out, cells[flatIndex(i, j, k)], reachesPositiveSide);
}

namespace {

int sideOf(double value)
{
    if (value > planeSideTolerance)
        return 1;
    if (value < -planeSideTolerance)
        return -1;
    return 0;
}

} // namespace

bool Bucket::walkAbovePlane(const zq_Point3D& normal, double offset, const zq_Point3D& startPoint,
                            zq_dList<BallGenerator*>& collected, const BatchVisitor& visit)
{
    if (!isBuilt())
        return false;
    double size[3];
    int start[3];
    double step[3];
    int towards[3];
    zq_Point3D startCorner;
    for (int axis = 0; axis < 3; ++axis) {
        size[axis] = getActualCellSize(axis);
        start[axis] = cellIndexOf(axis, coordinate(startPoint, axis));
        setCoordinate(startCorner, axis, coordinate(minCorner, axis) + start[axis] * size[axis]);
        step[axis] = coordinate(normal, axis) * size[axis];
        towards[axis] = coordinate(normal, axis) < -planeSideTolerance ? -1 : 1;
    }

    zq_dList<NavigatingBucketCell> queue;
    queue.add(NavigatingBucketCell(start[0], start[1], start[2], NavigatingBucketCell::cutByPlane,
                                   dotProduct(normal, startCorner) + offset));
    visited[flatIndex(start[0], start[1], start[2])] = 1;

    bool ended = false;
    zq_dListNode<NavigatingBucketCell>* node = queue.first;
    for (int processed = 0; processed < queue.size; ++processed, node = node->next) {
        const NavigatingBucketCell cell = node->entity;
        zq_dList<BallGenerator*> batch;
        if (cell.kind == NavigatingBucketCell::cutByPlane)
            collectCellAbovePlane(batch, cell.i, cell.j, cell.k, normal, offset);
        else
            collectCell(batch, cell.i, cell.j, cell.k);
        if (batch.size > 0) {
            const zq_dListNode<BallGenerator*>* b = batch.first;
            for (int n = 0; n < batch.size; ++n, b = b->next)
                collected.add(b->entity);
            if (visit(batch)) {
                ended = true;
                break;
            }
        }

        const int index[3] = {cell.i, cell.j, cell.k};
        if (cell.kind == NavigatingBucketCell::cutByPlane) {
            // Side of the plane at each corner, by offsets (a, b, c) in cells along x, y, z.
            int corner[2][2][2];
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b)
                    for (int c = 0; c < 2; ++c)
                        corner[a][b][c] = sideOf(cell.value + a * step[0] + b * step[1] + c * step[2]);
            for (int direction : {-1, 1}) {
                for (int axis = 0; axis < 3; ++axis) {
                    int next[3] = {index[0], index[1], index[2]};
                    next[axis] += direction;
                    if (!isInside(next[0], next[1], next[2]) || visited[flatIndex(next[0], next[1], next[2])])
                        continue;
                    // The four corners of the shared face: the corners whose offset along the axis
                    // is on the neighbour's side.
                    int positive = 0, negative = 0;
                    int side = direction < 0 ? 0 : 1;
                    for (int u = 0; u < 2; ++u) {
                        for (int v = 0; v < 2; ++v) {
                            int o[3];
                            o[axis] = side;
                            o[(axis + 1) % 3] = u;
                            o[(axis + 2) % 3] = v;
                            int s = corner[o[0]][o[1]][o[2]];
                            positive += s > 0;
                            negative += s < 0;
                        }
                    }
                    if (negative == 4)
                        continue;
                    short kind = positive == 4 ? NavigatingBucketCell::abovePlane : NavigatingBucketCell::cutByPlane;
                    queue.add(NavigatingBucketCell(next[0], next[1], next[2], kind, cell.value + direction * step[axis]));
                    visited[flatIndex(next[0], next[1], next[2])] = 1;
                }
            }
        } else {
            for (int axis = 0; axis < 3; ++axis) {
                int next[3] = {index[0], index[1], index[2]};
                next[axis] += towards[axis];
                if (!isInside(next[0], next[1], next[2]) || visited[flatIndex(next[0], next[1], next[2])])
                    continue;
                queue.add(NavigatingBucketCell(next[0], next[1], next[2], NavigatingBucketCell::abovePlane,
                                               cell.value + towards[axis] * step[axis]));
                visited[flatIndex(next[0], next[1], next[2])] = 1;
            }
        }
    }

    node = queue.first;
    for (int n = 0; n < queue.size; ++n, node = node->next)
        visited[flatIndex(node->entity.i, node->entity.j, node->entity.k)] = 0;
    return ended;
}

} // namespace GeometryTier
} // namespace Q
