// The quasi-triangulation of a set of balls: a triangulation core with ball generators (also sorted by
// ball), 24 step times, an intrusive reference count, and its construction as the dual of the Voronoi
// diagram of the balls (hull marks, world numbers, gate edges).
#pragma once

#include <list>
#include <string>
#include <vector>

#include "quasitriangulation/triangulation/TriangulationCore.h"

namespace Q {
namespace CoreTier {

class BallGeneratorCore;
class BallSetVoronoiDiagramCore;
class QuasiTriangulationCoreInMinIWDS;

class QuasiTriangulationCore : public TriangulationCore {
public:
    // Indices of the step times, in seconds.
    static constexpr int STEP_TOTAL = 0;
    static constexpr int STEP_BUILD_FROM_VORONOI = 1;
    static constexpr int STEP_READ_FILE = 2;
    static constexpr int STEP_FILE_TOTAL = 8;
    static constexpr int STEP_FILE_CONVERSION = 9;
    static constexpr int STEP_FILE_HULL_MARKS = 10;
    static constexpr int STEP_FILE_WORLD_NUMBERS = 11;
    static constexpr int STEP_BETA_SPANS = 12;
    static constexpr int STEP_CELL_BETA_SPANS = 15;
    static constexpr int STEP_FACE_BETA_SPANS = 16;
    static constexpr int STEP_EDGE_BETA_SPANS = 18;
    static constexpr int STEP_VERTEX_BETA_SPANS = 20;
    static constexpr int STEP_BETA_SORT = 22;
    static constexpr int STEP_SORT_GENERATORS = 23;
    static constexpr int STEP_COUNT = 24;

    // Empty core, reference count 1.
    QuasiTriangulationCore() = default;
    ~QuasiTriangulationCore() override;

    // Deletes entities and generators, empties the beta-sorted arrays, the sorted generators and the
    // step times.
    void clear() override;
    // A new BallGeneratorCore (null links, zero ball, null user data, ball id -1) owned by this core.
    Generator* createGenerator() override;

    // Sorts the generators by ball, larger radius first, then larger x, y, z (exact keys; equal balls keep
    // the generator-list order; NaN keys last).
    void sortGenerators();
    const std::vector<BallGeneratorCore*>& getSortedGenerators() const { return m_sortedGenerators; }

    // The whole construction from a Voronoi diagram of balls: entities and links, hull marks, world
    // numbers, beta-spans, beta order and sorted generators, timed. The diagram's entities point at their
    // duals afterwards. False, with the core left empty and the reason on stderr, for a diagram that
    // still holds the big world of incremental insertion (its balls are not atoms).
    bool convertFromVoronoiDiagram(const BallSetVoronoiDiagramCore& vd);
    // Entities, links, duals both ways, tangent spheres and generators (the first steps of the
    // conversion); false, with nothing built, for a diagram that still holds the big world.
    bool buildFromVoronoiDiagram(const BallSetVoronoiDiagramCore& vd);
    // Hull marks: every vertex of a virtual cell but the virtual vertex, every hull face and its edges.
    void markHull();
    // World numbers: 0 for the big world, one more than the gate edge's start face behind a further ring,
    // and one more than the rest behind a piece of a face between two balls held as an edge of its own.
    // Every face gets a number: a part that nothing joins to the big world is a world of its own (0), with
    // the rings behind its gates numbered deeper, and gate edges that no numbered ring reaches are reported
    // on stderr.
    void numberWorlds();
    // The edges with further rings, in edge-list order; returns the list's size.
    int getGateEdges(std::list<QTEdgeCore*>& out) const;
    // The first vertex without a generator; null when there is none.
    QTVertexCore* findVirtualVertex() const;

    // Beta-spans of every real simplex (built with the beta-complex sources).
    void computeBetaSpans();
    // Fills the beta-sorted arrays with the real simplexes in beta order (built with the beta-complex
    // sources).
    void sortSimplexesByBeta();

    // Reading a ".qtf" file: clears the core, reads model `model` into a file store and converts it. The
    // file is untrusted: false (an empty core, the reason on stderr) when it does not hold a consistent
    // quasi-triangulation.
    bool constructFromQTFile(const std::string& fileName, const int& model, const bool& useFileVoronoiVertices);
    // The whole conversion from a filled file store: entities, hull marks, world numbers, beta-spans,
    // beta order and sorted generators, timed. False (an empty core) for a malformed store.
    bool convertFromFileStore(const QuasiTriangulationCoreInMinIWDS& store);
    // Cells, faces, edges with merged gate edges, tangent spheres and generators from a file store (the
    // first step of the conversion). False (an empty core, the reason on stderr) for a malformed store.
    bool buildFromFileStore(const QuasiTriangulationCoreInMinIWDS& store);

    std::vector<double>& getStepTimes() { return m_stepTimes; }
    const std::vector<double>& getStepTimes() const { return m_stepTimes; }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below the core deletes itself. The caller's pointer is then invalid.
    void release();

private:
    std::vector<BallGeneratorCore*> m_sortedGenerators;
    std::vector<double> m_stepTimes;
    int m_referenceCount = 1;
};

}  // namespace CoreTier
}  // namespace Q
