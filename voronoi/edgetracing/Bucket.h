// The bucket grid of the edge tracer: a uniform grid over the balls in which every cell lists the
// balls whose bounding cube reaches it, for collecting the balls near a sphere or beyond a plane.
#pragma once

#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"
#include "foundation/zq_dList.h"
#include "voronoi/edgetracing/BallGenerator.h"
#include "voronoi/edgetracing/NavigatingBucketCell.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Q {
namespace GeometryTier {

// Queries take only unmarked balls and mark what they take (BallGenerator::visitMark); the caller
// clears the marks it caused. The grid files a copy of every ball taken at build time (the cells'
// entries lie side by side in one array, so a query reads memory in order); a ball moved after
// build is found at its old place until the next build. When a box too large for fine cells holds
// its balls in a small bulk (a few atoms far away), the grid covers only the bulk and the few balls
// outside it are kept in a list that every query tests as well: the answers stay the same.
class Bucket {
public:
    typedef std::vector<BallGenerator*> Batch;
    // Receives one batch of balls collected by the plane walk; returning true ends the walk.
    typedef std::function<bool(Batch& batch)> BatchVisitor;

    Bucket() = default;
    Bucket(const Bucket&) = delete;
    Bucket& operator=(const Bucket&) = delete;

    // Sets the grid up over the box (or over the bulk of the balls, see above), widened per axis to
    // whole cells, and files every ball. False (grid left empty) for a box that is not finite or not
    // ordered, as for an empty ball list.
    bool build(double cellSize, const zq_Point3D& minCorner, const zq_Point3D& maxCorner,
               zq_dList<BallGenerator>& balls);
    // Releases the grid; build may run again.
    void free();

    bool isBuilt() const { return !cellStart.empty(); }
    int getCountX() const { return counts[0]; }
    int getCountY() const { return counts[1]; }
    int getCountZ() const { return counts[2]; }
    const zq_Point3D& getMinCorner() const { return minCorner; }
    const zq_Point3D& getMaxCorner() const { return maxCorner; }
    // (max - min) / count along the axis (0 x, 1 y, 2 z); may differ slightly from the size asked.
    double getActualCellSize(int axis) const;
    // The cell index of a coordinate along an axis, clamped to the grid.
    int cellIndexOf(int axis, double coordinate) const;

    // Appends every unmarked ball that overlaps the sphere by more than the overlap tolerance (the
    // contact tolerance of spheres unless given) and marks it; returns the number of cells looked at.
    int collectOverlapping(Batch& out, const Sphere& sphere, double overlapTolerance = Sphere::contactTolerance);
    // The same query, leaving the balls it appended unmarked.
    void collectOverlappingUnmarked(const Sphere& sphere, Batch& out,
                                    double overlapTolerance = Sphere::contactTolerance);
    // Appends the cell's unmarked balls and marks them.
    void collectCell(Batch& out, int i, int j, int k);
    // Appends the cell's unmarked balls that reach the positive side of the plane
    // normal . p + offset = 0 (unit normal), and marks them.
    void collectCellAbovePlane(Batch& out, int i, int j, int k, const zq_Point3D& normal, double offset);

    // Walks the grid from the cell of startPoint across the plane normal . p + offset = 0 towards its
    // positive side, handing each non-empty batch of unmarked balls (cells cut by the plane: balls
    // reaching the positive side; cells above it: all balls) to visit until it returns true or no
    // cell is left; the balls outside the grid that reach the positive side come last, as one batch.
    // A start point outside the grid reads every cell, as one batch. Every collected ball is marked
    // and also appended to collected. Returns true when the visitor ended the walk.
    bool walkAbovePlane(const zq_Point3D& normal, double offset, const zq_Point3D& startPoint, Batch& collected,
                        const BatchVisitor& visit);

private:
    // Distance along the axis from the value to the span of cell index (0 inside it; the first and the
    // last cell reach beyond the grid).
    double distanceToCellSpan(int axis, int index, double value) const;

    // A ball as filed: the copy its queries test, and the generator they return.
    struct FiledBall {
        Sphere ball;
        BallGenerator* generator;
    };

    // The entries of cell c are filed[cellStart[c]] to filed[cellStart[c + 1] - 1], in ball-list
    // order; cells follow each other in the order i, then j, then k.
    std::vector<std::size_t> cellStart;
    std::vector<FiledBall> filed;
    // The balls outside the bulk that the grid covers (empty when it covers every ball).
    std::vector<FiledBall> outsiders;
    // The same entries in single precision, relative to the grid's min corner, one array per
    // coordinate: sphere queries first pass over the entries clearly apart in these, several at a time.
    std::vector<float> roughX, roughY, roughZ, roughRadius;
    // Widening of the single-precision test against its rounding, for this grid's extent.
    float roughMargin = 0.0f;
    // Per entry of a run: whether it passed the single-precision test.
    std::vector<unsigned char> roughlyOverlapping;
    std::vector<short> visited;
    // Work lists of the plane walk, kept between walks.
    std::vector<NavigatingBucketCell> walkQueue;
    Batch walkBatch;
    int counts[3] = {0, 0, 0};
    zq_Point3D minCorner{1e38, 1e38, 1e38};
    zq_Point3D maxCorner{-1e38, -1e38, -1e38};
    double cellSize = 0.0;

    int flatIndex(int i, int j, int k) const { return (i * counts[1] + j) * counts[2] + k; }
    bool isInside(int i, int j, int k) const;
    // Index ranges of the cube around a sphere, clamped to the grid.
    void indexRange(const Sphere& sphere, int low[3], int high[3]) const;
    // Appends the unmarked balls of the entries [begin, end) that accept takes, and marks them.
    template <class Accept>
    static void appendUnmarked(Batch& out, const FiledBall* begin, const FiledBall* end, Accept accept);
    // Appends the unmarked balls of filed[begin, end) that overlap the sphere, and marks them.
    void appendOverlapping(Batch& out, std::size_t begin, std::size_t end, const Sphere& sphere,
                           double overlapTolerance);
    // The walk over the cells from the cell of startPoint (inside the grid).
    bool walkCells(const zq_Point3D& normal, double offset, const zq_Point3D& startPoint, Batch& collected,
                   const BatchVisitor& visit);
    bool holds(const zq_Point3D& point) const;
    // Hands the batch to visit when it is not empty, after appending it to collected.
    static bool handOver(Batch& batch, Batch& collected, const BatchVisitor& visit);
};

} // namespace GeometryTier
} // namespace Q
