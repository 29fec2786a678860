// The bucket grid of the edge tracer: building over a box, sphere and cell queries, and the walk
// across a plane. Index arithmetic uses each axis's actual cell size and clamps in double.
#include "voronoi/edgetracing/Bucket.h"

#include <algorithm>
#include <cfloat>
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

// Cell bounds and chords of a query are widened by this much against rounding (far more than the
// rounding of coordinates of the size of a grid).
const double cellSpanMargin = 1e-7;

// The single-precision copies of the entries are off by at most a few units in the last place of the
// grid's extent; the rough test is widened by this fraction of the extent (and at least this much).
const double roughMarginPerExtent = 1e-5;
const double minimumRoughMargin = 1e-5;
const double roughMarginPerQuerySize = 1e-6;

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

double cellCountOver(double size, const double boxLow[3], const double boxHigh[3])
{
    double cells = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        double low = boxLow[axis], high = boxHigh[axis], count = 0.0;
        wholeCells(size, low, high, count);
        cells *= count;
    }
    return cells;
}

// The bulk of the balls spans along each axis from the centre of this rank (a share of the ball
// count) to the one of the same rank from the top, widened on both sides by its own width.
const int bulkRankDivisor = 64;
// The grid keeps to the bulk only while at most this share of the balls lies outside it.
const int outsiderShareDivisor = 16;

bool reachesOutside(const Sphere& ball, const double low[3], const double high[3])
{
    for (int axis = 0; axis < 3; ++axis) {
        const double c = coordinate(ball.centre, axis);
        if (!(c - ball.radius >= low[axis] && c + ball.radius <= high[axis]))
            return true;
    }
    return false;
}

// Marks the balls whose bounding cube leaves the bulk (widened by at least one cell of the size) and
// shrinks the box to the cubes of the others. Nothing is marked (the list is empty, the box kept)
// when every ball lies in the bulk or too many lie outside it.
std::vector<bool> markBallsOutsideBulk(double size, zq_dList<BallGenerator>& balls, double boxLow[3],
                                       double boxHigh[3])
{
    double bulkLow[3], bulkHigh[3];
    std::vector<double> values;
    values.reserve(balls.size);
    for (int axis = 0; axis < 3; ++axis) {
        values.clear();
        zq_dListNode<BallGenerator>* node = balls.first;
        for (int n = 0; n < balls.size; ++n, node = node->next)
            if (std::isfinite(coordinate(node->entity.ball.centre, axis)))
                values.push_back(coordinate(node->entity.ball.centre, axis));
        if (values.empty())
            return {};
        const std::size_t rank = values.size() / bulkRankDivisor;
        std::nth_element(values.begin(), values.begin() + rank, values.end());
        const double first = values[rank];
        std::nth_element(values.begin(), values.end() - 1 - rank, values.end());
        const double last = values[values.size() - 1 - rank];
        const double margin = std::max(last - first, size);
        bulkLow[axis] = first - margin;
        bulkHigh[axis] = last + margin;
    }
    std::vector<bool> outside(balls.size, false);
    int outsideCount = 0;
    double insideLow[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
    double insideHigh[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    zq_dListNode<BallGenerator>* node = balls.first;
    for (int n = 0; n < balls.size; ++n, node = node->next) {
        const Sphere& ball = node->entity.ball;
        if (reachesOutside(ball, bulkLow, bulkHigh)) {
            outside[n] = true;
            ++outsideCount;
            continue;
        }
        for (int axis = 0; axis < 3; ++axis) {
            insideLow[axis] = std::min(insideLow[axis], coordinate(ball.centre, axis) - ball.radius);
            insideHigh[axis] = std::max(insideHigh[axis], coordinate(ball.centre, axis) + ball.radius);
        }
    }
    if (outsideCount == 0 || outsideCount > balls.size / outsiderShareDivisor)
        return {};
    for (int axis = 0; axis < 3; ++axis) {
        boxLow[axis] = insideLow[axis];
        boxHigh[axis] = insideHigh[axis];
    }
    return outside;
}

bool overlapsBeyond(const Sphere& ball, const Sphere& sphere, double overlapTolerance)
{
    return ball.radius + sphere.radius - overlapTolerance > ball.centre.distance(sphere.centre);
}

bool reachesPositiveSide(const Sphere& ball, const zq_Point3D& normal, double offset)
{
    return dotProduct(normal, ball.centre) + offset + ball.radius >= -planeSideTolerance;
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
    double boxLow[3], boxHigh[3];
    for (int axis = 0; axis < 3; ++axis) {
        boxLow[axis] = coordinate(minBox, axis);
        boxHigh[axis] = coordinate(maxBox, axis);
    }
    // A few balls far away would otherwise make every cell too large for the bulk.
    std::vector<bool> outside;
    if (cellCountOver(size, boxLow, boxHigh) > maxGridCells)
        outside = markBallsOutsideBulk(size, balls, boxLow, boxHigh);
    double low[3], high[3], count[3];
    for (double tried = size;; tried *= 2) {
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = boxLow[axis];
            high[axis] = boxHigh[axis];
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
    const std::size_t cellCount = std::size_t(counts[0]) * counts[1] * counts[2];
    cellStart.assign(cellCount + 1, 0);
    const zq_Point3D extent = maxCorner - minCorner;
    roughMargin = float(std::max(minimumRoughMargin,
                                 roughMarginPerExtent * std::max(extent.x, std::max(extent.y, extent.z))));
    visited.assign(cellCount, 0);

    // Two passes: count the entries of every cell, then file the balls behind the running starts.
    for (int pass = 0; pass < 2; ++pass) {
        zq_dListNode<BallGenerator>* node = balls.first;
        for (int n = 0; n < balls.size; ++n, node = node->next) {
            BallGenerator* ball = &node->entity;
            if (!outside.empty() && outside[n]) {
                if (pass == 0)
                    outsiders.push_back(FiledBall{ball->ball, ball});
                continue;
            }
            int lo[3], hi[3];
            indexRange(ball->ball, lo, hi);
            for (int i = lo[0]; i <= hi[0]; ++i)
                for (int j = lo[1]; j <= hi[1]; ++j)
                    for (int k = lo[2]; k <= hi[2]; ++k) {
                        const std::size_t cell = flatIndex(i, j, k);
                        if (pass == 0) {
                            ++cellStart[cell + 1];
                            continue;
                        }
                        const std::size_t entry = cellStart[cell]++;
                        filed[entry] = FiledBall{ball->ball, ball};
                        roughX[entry] = float(ball->ball.centre.x - minCorner.x);
                        roughY[entry] = float(ball->ball.centre.y - minCorner.y);
                        roughZ[entry] = float(ball->ball.centre.z - minCorner.z);
                        roughRadius[entry] = float(ball->ball.radius);
                    }
        }
        if (pass == 0) {
            for (std::size_t cell = 0; cell < cellCount; ++cell)
                cellStart[cell + 1] += cellStart[cell];
            const std::size_t entryCount = cellStart[cellCount];
            filed.resize(entryCount);
            for (std::vector<float>* rough : {&roughX, &roughY, &roughZ, &roughRadius})
                rough->resize(entryCount);
        } else {
            // Filing moved every start to the end of its cell, which is the next cell's start.
            for (std::size_t cell = cellCount; cell > 0; --cell)
                cellStart[cell] = cellStart[cell - 1];
            cellStart[0] = 0;
        }
    }
    return true;
}

template <class Accept>
void Bucket::appendUnmarked(Batch& out, const FiledBall* begin, const FiledBall* end, Accept accept)
{
    for (const FiledBall* entry = begin; entry != end; ++entry) {
        if (accept(entry->ball) && entry->generator->visitMark == 0) {
            entry->generator->visitMark = 1;
            out.push_back(entry->generator);
        }
    }
}

void Bucket::appendOverlapping(Batch& out, std::size_t begin, std::size_t end, const Sphere& sphere,
                               double overlapTolerance)
{
    const std::size_t count = end - begin;
    if (roughlyOverlapping.size() < count)
        roughlyOverlapping.resize(count);
    const double xd = sphere.centre.x - minCorner.x;
    const double yd = sphere.centre.y - minCorner.y;
    const double zd = sphere.centre.z - minCorner.z;
    const float x = float(xd);
    const float y = float(yd);
    const float z = float(zd);
    // Rounding the query to single precision moves it by a fraction of its own size, too.
    const double queryRounding =
        roughMarginPerQuerySize * (std::fabs(xd) + std::fabs(yd) + std::fabs(zd) + std::fabs(sphere.radius));
    const float radius = float(sphere.radius + queryRounding) + roughMargin;
    const float* rx = roughX.data() + begin;
    const float* ry = roughY.data() + begin;
    const float* rz = roughZ.data() + begin;
    const float* rr = roughRadius.data() + begin;
    unsigned char* passed = roughlyOverlapping.data();
    // A ball whose centre is farther than the two radii (widened) cannot overlap; a negative reach
    // lets every ball through to the exact test.
    for (std::size_t n = 0; n < count; ++n) {
        const float dx = rx[n] - x;
        const float dy = ry[n] - y;
        const float dz = rz[n] - z;
        const float reach = rr[n] + radius;
        passed[n] = static_cast<unsigned char>((dx * dx + dy * dy + dz * dz <= reach * reach) | (reach < 0.0f));
    }
    for (std::size_t n = 0; n < count; ++n) {
        if (!passed[n])
            continue;
        const FiledBall& entry = filed[begin + n];
        if (entry.generator->visitMark == 0 && overlapsBeyond(entry.ball, sphere, overlapTolerance)) {
            entry.generator->visitMark = 1;
            out.push_back(entry.generator);
        }
    }
}

void Bucket::free()
{
    std::vector<std::size_t>().swap(cellStart);
    std::vector<FiledBall>().swap(filed);
    std::vector<FiledBall>().swap(outsiders);
    for (std::vector<float>* rough : {&roughX, &roughY, &roughZ, &roughRadius})
        std::vector<float>().swap(*rough);
    std::vector<unsigned char>().swap(roughlyOverlapping);
    std::vector<short>().swap(visited);
    std::vector<NavigatingBucketCell>().swap(walkQueue);
    Batch().swap(walkBatch);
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

double Bucket::distanceToCellSpan(int axis, int index, double value) const
{
    // The first and the last cell also hold everything beyond the grid on their side.
    const double size = getActualCellSize(axis);
    const double low = coordinate(minCorner, axis) + index * size;
    const double high = low + size;
    if (index > 0 && value < low)
        return low - value;
    if (index < counts[axis] - 1 && value > high)
        return value - high;
    return 0.0;
}

int Bucket::collectOverlapping(Batch& out, const Sphere& sphere, double overlapTolerance)
{
    if (!isBuilt())
        return 0;
    // A ball that overlaps a sphere of negative radius holds the sphere's centre: the cell of the
    // centre is all there is to read.
    const Sphere span(sphere.centre, std::max(0.0, sphere.radius));
    int lo[3], hi[3];
    indexRange(span, lo, hi);
    // A ball that overlaps the query shares a point with it and is filed in the cell of that point, so
    // a column (i, j) is read only from the lowest to the highest cell the query's chord over the
    // column reaches. The cells k of one (i, j) lie side by side: one run of entries.
    const double reach = span.radius + cellSpanMargin;
    for (int i = lo[0]; i <= hi[0]; ++i) {
        const double dx = distanceToCellSpan(0, i, sphere.centre.x);
        for (int j = lo[1]; j <= hi[1]; ++j) {
            const double dy = distanceToCellSpan(1, j, sphere.centre.y);
            const double chordSquared = reach * reach - dx * dx - dy * dy;
            if (!(chordSquared >= 0.0))
                continue;
            const double chord = std::sqrt(chordSquared);
            const int kLow = std::max(lo[2], cellIndexOf(2, sphere.centre.z - chord));
            const int kHigh = std::min(hi[2], cellIndexOf(2, sphere.centre.z + chord));
            if (kLow <= kHigh)
                appendOverlapping(out, cellStart[flatIndex(i, j, kLow)], cellStart[flatIndex(i, j, kHigh) + 1], sphere,
                                  overlapTolerance);
        }
    }
    appendUnmarked(out, outsiders.data(), outsiders.data() + outsiders.size(),
                   [&sphere, overlapTolerance](const Sphere& ball) { return overlapsBeyond(ball, sphere, overlapTolerance); });
    return (hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) * (hi[2] - lo[2] + 1);
}

void Bucket::collectOverlappingUnmarked(const Sphere& sphere, Batch& out, double overlapTolerance)
{
    const std::size_t sizeBefore = out.size();
    collectOverlapping(out, sphere, overlapTolerance);
    for (std::size_t n = sizeBefore; n < out.size(); ++n)
        out[n]->visitMark = 0;
}

void Bucket::collectCell(Batch& out, int i, int j, int k)
{
    if (!isInside(i, j, k))
        return;
    const std::size_t cell = flatIndex(i, j, k);
    appendUnmarked(out, filed.data() + cellStart[cell], filed.data() + cellStart[cell + 1],
                   [](const Sphere&) { return true; });
}

void Bucket::collectCellAbovePlane(Batch& out, int i, int j, int k, const zq_Point3D& normal, double offset)
{
    if (!isInside(i, j, k))
        return;
    const std::size_t cell = flatIndex(i, j, k);
    appendUnmarked(out, filed.data() + cellStart[cell], filed.data() + cellStart[cell + 1],
                   [&normal, offset](const Sphere& ball) { return reachesPositiveSide(ball, normal, offset); });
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

bool Bucket::holds(const zq_Point3D& point) const
{
    for (int axis = 0; axis < 3; ++axis)
        if (!(coordinate(point, axis) >= coordinate(minCorner, axis) &&
              coordinate(point, axis) <= coordinate(maxCorner, axis)))
            return false;
    return true;
}

bool Bucket::handOver(Batch& batch, Batch& collected, const BatchVisitor& visit)
{
    if (batch.empty())
        return false;
    collected.insert(collected.end(), batch.begin(), batch.end());
    return visit(batch);
}

bool Bucket::walkAbovePlane(const zq_Point3D& normal, double offset, const zq_Point3D& startPoint, Batch& collected,
                            const BatchVisitor& visit)
{
    if (!isBuilt())
        return false;
    auto above = [&normal, offset](const Sphere& ball) { return reachesPositiveSide(ball, normal, offset); };
    Batch& batch = walkBatch;
    if (outsiders.empty() || holds(startPoint)) {
        if (walkCells(normal, offset, startPoint, collected, visit))
            return true;
    } else {
        // The plane need not cut the cell nearest to a start outside the grid: no walk starts there.
        batch.clear();
        appendUnmarked(batch, filed.data(), filed.data() + filed.size(), above);
        if (handOver(batch, collected, visit))
            return true;
    }
    batch.clear();
    appendUnmarked(batch, outsiders.data(), outsiders.data() + outsiders.size(), above);
    return handOver(batch, collected, visit);
}

bool Bucket::walkCells(const zq_Point3D& normal, double offset, const zq_Point3D& startPoint, Batch& collected,
                       const BatchVisitor& visit)
{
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

    std::vector<NavigatingBucketCell>& queue = walkQueue;
    queue.clear();
    queue.push_back(NavigatingBucketCell(start[0], start[1], start[2], NavigatingBucketCell::cutByPlane,
                                         dotProduct(normal, startCorner) + offset));
    visited[flatIndex(start[0], start[1], start[2])] = 1;

    bool ended = false;
    // The queue grows while it is walked: cells are taken by position, never by reference.
    for (std::size_t processed = 0; processed < queue.size(); ++processed) {
        const NavigatingBucketCell cell = queue[processed];
        Batch& batch = walkBatch;
        batch.clear();
        if (cell.kind == NavigatingBucketCell::cutByPlane)
            collectCellAbovePlane(batch, cell.i, cell.j, cell.k, normal, offset);
        else
            collectCell(batch, cell.i, cell.j, cell.k);
        if (handOver(batch, collected, visit)) {
            ended = true;
            break;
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
                    queue.push_back(
                        NavigatingBucketCell(next[0], next[1], next[2], kind, cell.value + direction * step[axis]));
                    visited[flatIndex(next[0], next[1], next[2])] = 1;
                }
            }
        } else {
            for (int axis = 0; axis < 3; ++axis) {
                int next[3] = {index[0], index[1], index[2]};
                next[axis] += towards[axis];
                if (!isInside(next[0], next[1], next[2]) || visited[flatIndex(next[0], next[1], next[2])])
                    continue;
                queue.push_back(NavigatingBucketCell(next[0], next[1], next[2], NavigatingBucketCell::abovePlane,
                                                     cell.value + towards[axis] * step[axis]));
                visited[flatIndex(next[0], next[1], next[2])] = 1;
            }
        }
    }

    for (const NavigatingBucketCell& cell : queue)
        visited[flatIndex(cell.i, cell.j, cell.k)] = 0;
    return ended;
}

} // namespace GeometryTier
} // namespace Q
