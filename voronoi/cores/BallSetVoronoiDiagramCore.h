// The Voronoi diagram of a set of balls: a diagram core with ball generators (also sorted by ball),
// five step times, an intrusive reference count, and its constructions (from balls, from a
// quasi-triangulation, as a copy of another diagram).
#pragma once

#include <list>
#include <vector>

#include "foundation/zq_Point3D.h"
#include "voronoi/cores/InputBall.h"
#include "voronoi/cores/VoronoiDiagramCore.h"
#include "voronoi/topology/QuasiTriangulationDuals.h"

namespace Q {
namespace CoreTier {

class BallGeneratorCore;

class BallSetVoronoiDiagramCore : public VoronoiDiagramCore {
public:
    // Indices of the step times, in seconds.
    static constexpr int STEP_TOTAL = 0;
    static constexpr int STEP_EDGE_TRACING = 1;
    static constexpr int STEP_TRANSFER = 2;
    static constexpr int STEP_DUAL_OF_QT = 3;
    static constexpr int STEP_SORT_GENERATORS = 4;
    static constexpr int STEP_COUNT = 5;

    // Results of constructFromBalls: the edge tracer's states, and "nothing was built".
    static constexpr int CONSTRUCTION_NOT_BUILT = 0;
    static constexpr int CONSTRUCTION_OK = 1;
    static constexpr int CONSTRUCTION_NO_INITIAL_VERTEX = 2;
    static constexpr int CONSTRUCTION_DEGENERATE = 3;
    // Incremental insertion could not insert a ball; the core is left empty.
    static constexpr int CONSTRUCTION_INSERTION_FAILED = 4;

    // Indices of the eleven step times (seconds) of buildDualOfQT; 0 and 1 stay 0.
    static constexpr int DUAL_STEP_CREATION = 2;
    static constexpr int DUAL_STEP_VERTICES = 3;
    static constexpr int DUAL_STEP_EDGES = 4;
    static constexpr int DUAL_STEP_PARTIAL_EDGES = 5;
    static constexpr int DUAL_STEP_FACES_AND_LOOPS = 6;
    static constexpr int DUAL_STEP_CELLS = 7;
    static constexpr int DUAL_STEP_LINKING = 8;
    static constexpr int DUAL_STEP_TANGENT_SPHERES = 9;
    static constexpr int DUAL_STEP_GENERATORS = 10;
    static constexpr int DUAL_STEP_COUNT = 11;

    // Option values of constructFromBalls.
    static constexpr int BY_EDGE_TRACING = 0;
    static constexpr int BY_INCREMENTAL_INSERTION = 1;

    // Empty diagram, empty vectors, reference count 1.
    BallSetVoronoiDiagramCore();
    ~BallSetVoronoiDiagramCore() override;

    void clear() override;
    // A new BallGeneratorCore (null links, zero ball, null user data, ball id -1) owned by this core.
    Generator* createGenerator() override;

    // Builds the diagram of the balls with the given option (edge tracing, or incremental insertion, whose
    // diagram keeps its big world); returns the construction's state (CONSTRUCTION_NOT_BUILT when the
    // option is not available).
    int constructFromBalls(const std::list<InputBall>& balls, const int& option);
    // Clears the core and builds the diagram as the dual of a quasi-triangulation, then sorts the
    // generators. False, with the core cleared and the reason on stderr, when the quasi-triangulation is
    // not consistent.
    bool convertFromQuasiTriangulation(const QuasiTriangulationCore& qt);
    // Adds the dual of qt to this (empty) core: a vertex per cell, an edge with three partial edges per
    // face, a face with one loop per ring per edge, a cell per vertex, generators copied; the duals are
    // linked both ways. False at the first inconsistency met (a missing link, a ring that does not close or
    // whose loop breaks, a face in two rings or in none of an edge's rings), leaving a partial diagram
    // behind and qt's dual links null. qt's links are taken to stay among qt's own entities.
    bool buildDualOfQT(const QuasiTriangulationCore& qt);
    // Makes this core a copy of other's live entities and generators, with the same ids and list orders.
    void copyFrom(const BallSetVoronoiDiagramCore& other);

    // Sorts the generators by ball, larger radius first, then larger x, y, z (exact keys; equal balls keep
    // the generator-list order; balls with a NaN key last).
    void sortGenerators();
    const std::vector<BallGeneratorCore*>& getSortedGenerators() const { return m_sortedGenerators; }

    // Greedy walk from the first cell with a generator and faces to a cell whose generator is at least as
    // close to p (by distanceToPoint) as the generators of all its neighbours. Null when no cell has a
    // generator.
    VCellCore* locateCell(const zq_Point3D& p) const;
    // The same walk from the given cell, which must have a generator.
    VCellCore* locateCellFrom(const zq_Point3D& p, VCellCore* start) const;

    // Balls that the last construction by incremental insertion set aside (each inside the ball of the
    // cell that located it, duplicates included) and insertions that failed.
    int getSetAsideBallCount() const { return m_setAsideBallCount; }
    int getFailedInsertionCount() const { return m_failedInsertionCount; }
    // True when the diagram still holds the four big-world balls of incremental insertion (generators
    // without user data, their cells and the unbounded cell): such a diagram is not a diagram of atoms.
    bool holdsBigWorld() const { return m_holdsBigWorld; }

    const std::vector<double>& getStepTimes() const { return m_stepTimes; }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below the core deletes itself. The caller's pointer is then invalid.
    void release();

private:
    void resetStepTimes();
    int constructByIncrementalInsertion(const std::list<InputBall>& balls);

    std::vector<BallGeneratorCore*> m_sortedGenerators;
    std::vector<double> m_stepTimes;
    int m_referenceCount;
    int m_setAsideBallCount = 0;
    int m_failedInsertionCount = 0;
    bool m_holdsBigWorld = false;
};

}  // namespace CoreTier
}  // namespace Q
