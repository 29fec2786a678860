// The edge tracer's driver: adding balls, setting aside balls hidden inside others, the random
// perturbation of the centres and the attempt loop with its three result states.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>

namespace Q {
namespace GeometryTier {

namespace {

// Balls, the farthest reaching first, searched for an end at infinity when the guide diagram meets no
// vertex: each search costs a few hundred planes.
const std::size_t outermostBallsTried = 16;
// A box corner moves only when a ball reaches beyond it by more than this.
const double boxGrowthTolerance = 1e-6;
// Edge length of the bucket grid's cells, in the units of the ball coordinates.
const double defaultBucketCellSize = 7.0;
// Every coordinate of every centre moves by an amount drawn from [0, this) before each attempt.
const double perturbationSize = 1e-6;
// At most this many attempts, the first included.
const int maxAttempts = 10;

// Test-only settings of the perturbation.
struct PerturbationForTesting {
    bool active = false;
    std::uint32_t seed = 0;
    double size = perturbationSize;
};
PerturbationForTesting testPerturbation;

} // namespace

void ET_VoronoiDiagram3D::setPerturbationForTesting(std::uint32_t seed, double size)
{
    testPerturbation.active = true;
    testPerturbation.seed = seed;
    testPerturbation.size = size;
}

void ET_VoronoiDiagram3D::resetPerturbationForTesting()
{
    testPerturbation = PerturbationForTesting();
}

ET_VoronoiDiagram3D::ET_VoronoiDiagram3D()
    : boundingBoxMin(DBL_MAX, DBL_MAX, DBL_MAX),
      boundingBoxMax(-DBL_MAX, -DBL_MAX, -DBL_MAX),
      clipBoxMin(DBL_MAX, DBL_MAX, DBL_MAX),
      clipBoxMax(-DBL_MAX, -DBL_MAX, -DBL_MAX),
      bucketCellSize(defaultBucketCellSize)
{
}

ET_VoronoiDiagram3D::~ET_VoronoiDiagram3D()
{
    // Cells hold pointer lists to faces; free the records before the balls they name.
    releaseTracedDiagram();
}

bool ET_VoronoiDiagram3D::addBall(const Sphere& ball, void* user, int id)
{
    const zq_Point3D& c = ball.centre;
    const double r = ball.radius;
    double* maxCoords[3] = {&boundingBoxMax.x, &boundingBoxMax.y, &boundingBoxMax.z};
    double* minCoords[3] = {&boundingBoxMin.x, &boundingBoxMin.y, &boundingBoxMin.z};
    const double centre[3] = {c.x, c.y, c.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (centre[axis] + r > *maxCoords[axis] + boxGrowthTolerance)
            *maxCoords[axis] = centre[axis] + r;
        if (centre[axis] - r < *minCoords[axis] - boxGrowthTolerance)
            *minCoords[axis] = centre[axis] - r;
    }
    const int index = balls.size;
    BallGenerator* generator = balls.add(BallGenerator(ball, index, user, id));
    generator->hullPlanes = &hullPlanes;
    VDCell* cell = cells.add(VDCell(cells.size, generator));
    generator->cell = cell;
    return true;
}

void ET_VoronoiDiagram3D::releaseTracedDiagram()
{
    removeTracedTopology();
    bucket.free();
}

void ET_VoronoiDiagram3D::removeTracedTopology()
{
    zq_dListNode<VDCell>* node = cells.first;
    for (int i = 0; i < cells.size; ++i, node = node->next)
        node->entity.faces.removeAll();
    faces.removeAll();
    loops.removeAll();
    partialEdges.removeAll();
    edges.removeAll();
    vertices.removeAll();
    soleNeighbourCells.clear();
    ballsWithoutVertex.clear();
    unboundedEdges.clear();
    closedEdgeCount = 0;
    furtherFaces.clear();
    circlesAddedToFacesAtInfinity = 0;
    seamsOfFacesWithSeveralChains.clear();
}

// A ball that lies inside another ball (an exact duplicate counts as inside the earlier copy) has
// no cell. Such balls are moved out of the ball list before the first attempt; their cells stay
// in the cell list without faces.
void ET_VoronoiDiagram3D::setAsideHiddenBalls()
{
    if (!bucket.build(bucketCellSize, boundingBoxMin, boundingBoxMax, balls))
        return;
    std::vector<bool> hidden(balls.size, false);
    std::vector<BallGenerator*> order;
    order.reserve(balls.size);
    zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        order.push_back(&node->entity);
    int hiddenCount = 0;
    for (BallGenerator* ball : order) {
        Bucket::Batch near;
        bucket.collectOverlappingUnmarked(ball->ball, near);
        for (const BallGenerator* other : near) {
            if (other == ball || hidden[other->index])
                continue;
            const double distance = ball->ball.centre.distance(other->ball.centre);
            const bool inside = other->ball.radius >= ball->ball.radius + distance;
            const bool identical = distance == 0.0 && other->ball.radius == ball->ball.radius;
            if (inside && (!identical || other->index < ball->index)) {
                hidden[ball->index] = true;
                ++hiddenCount;
                break;
            }
        }
    }
    bucket.free();
    if (hiddenCount == 0)
        return;

    zq_dList<BallGenerator> kept;
    std::vector<zq_Point3D> keptCentres;
    for (BallGenerator* ball : order) {
        zq_dList<BallGenerator>& target = hidden[ball->index] ? hiddenBalls : kept;
        BallGenerator* moved = target.add(*ball);
        moved->cell->ball = moved;
        if (!hidden[ball->index])
            keptCentres.push_back(unperturbedCentres[ball->index]);
    }
    balls.removeAll();
    node = kept.first;
    for (int i = 0; i < kept.size; ++i, node = node->next) {
        BallGenerator* moved = balls.add(node->entity);
        moved->cell->ball = moved;
    }
    unperturbedCentres.swap(keptCentres);
}

void ET_VoronoiDiagram3D::perturbBalls()
{
    releaseTracedDiagram();
    zq_dListNode<VDCell>* cellNode = cells.first;
    for (int i = 0; i < cells.size; ++i, cellNode = cellNode->next)
        cellNode->entity.bounded = 1;

    std::mt19937 engine;
    double size = perturbationSize;
    if (testPerturbation.active) {
        engine.seed(testPerturbation.seed + static_cast<std::uint32_t>(attemptCount));
        size = testPerturbation.size;
    } else {
        std::random_device device;
        engine.seed(device());
    }
    std::uniform_real_distribution<double> offset(0.0, 1.0);
    // Offsets are drawn in ball-list order: x, y, z of each recorded (real) ball in turn.
    zq_dListNode<BallGenerator>* node = balls.first;
    std::size_t recorded = 0;
    for (int i = 0; i < balls.size && recorded < unperturbedCentres.size(); ++i, node = node->next) {
        if (node->entity.index < 0)
            continue;
        const zq_Point3D& original = unperturbedCentres[recorded++];
        zq_Point3D& centre = node->entity.ball.centre;
        centre.x = original.x + size * offset(engine);
        centre.y = original.y + size * offset(engine);
        centre.z = original.z + size * offset(engine);
    }
    ballGroups.forget();
}

int ET_VoronoiDiagram3D::compute()
{
    attemptCount = 0;
    if (balls.size == 0) {
        state = TracerState::noInitialVertex;
        return state;
    }
    unperturbedCentres.clear();
    zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        unperturbedCentres.push_back(node->entity.ball.centre);
    setAsideHiddenBalls();

    const long long n = balls.size;
    // A diagram of n balls has at most O(n^2) vertices; atoms give about 7 per ball.
    vertexLimit = std::min(16 * n * n + 1000, 2000 * n + 1000000);

    perturbBalls();
    while (attemptCount < maxAttempts) {
        ++attemptCount;
        state = constructBigWorld();
        if (state == TracerState::ok || state == TracerState::noInitialVertex) {
            // After the fallback box (state 2) the diagram is final as well: repeating the same
            // attempt would only enlarge the box again.
            computeClipBox();
            break;
        }
        perturbBalls();
    }
    unperturbedCentres.clear();
    return state;
}

std::vector<BallGenerator*> ET_VoronoiDiagram3D::realBalls() const
{
    std::vector<BallGenerator*> real;
    const zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        if (node->entity.index >= 0)
            real.push_back(const_cast<BallGenerator*>(&node->entity));
    return real;
}

std::vector<int> ET_VoronoiDiagram3D::positionsByIndex(const std::vector<BallGenerator*>& real)
{
    std::vector<int> position;
    for (std::size_t k = 0; k < real.size(); ++k) {
        const int index = real[k]->index;
        if (static_cast<std::size_t>(index) >= position.size())
            position.resize(index + 1, -1);
        position[index] = static_cast<int>(k);
    }
    return position;
}

bool ET_VoronoiDiagram3D::hasAtMostRealBalls(std::size_t limit) const
{
    std::size_t count = 0;
    const zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        if (node->entity.index >= 0 && ++count > limit)
            return false;
    return true;
}

std::vector<BallGenerator*> ET_VoronoiDiagram3D::ballsByReach()
{
    std::vector<BallGenerator*> ordered = realBalls();
    // Farthest reach first, a reach that is not a number last.
    std::sort(ordered.begin(), ordered.end(), [](const BallGenerator* a, const BallGenerator* b) {
        const double reachA = a->ball.centre.x + a->ball.radius;
        const double reachB = b->ball.centre.x + b->ball.radius;
        if (std::isnan(reachA) != std::isnan(reachB))
            return std::isnan(reachB);
        if (reachA != reachB && !std::isnan(reachA))
            return reachA > reachB;
        return a->index < b->index;
    });
    return ordered;
}

int ET_VoronoiDiagram3D::constructBigWorld()
{
    state = TracerState::ok;
    if (!bucket.build(bucketCellSize, boundingBoxMin, boundingBoxMax, balls))
        return state = TracerState::noInitialVertex;
    if (buildDiagramOfCollinearBalls()) {
        if (state == TracerState::ok)
            buildLoops();
        return state;
    }
    endsCollected = false;
    turnsOverAllBalls.clear();
    bool found = false;
    {
        VIDIC vidic(101);
        zq_dList<Gate> queue;
        found = findInitialVertex(vidic, queue);
        // The guide diagram's flat vertices were removed with it.
        flatVerticesMet.clear();
        flatQuadruples.clear();
        singleFlatVerticesByQuadruple.clear();
        if (found)
            traceEdges(nullptr, vidic, queue);
    }
    if (!found) {
        // The guide diagram around the virtual balls went wrong before it met a vertex, or it met none:
        // the balls may have no finite vertex at all (three balls), or only vertices whose spheres are
        // so large that they hold a virtual ball (balls nearly on one line). Start from an end at
        // infinity of the outermost ball instead.
        const int guideState = state == TracerState::ok ? TracerState::noInitialVertex : state;
        state = TracerState::ok;
        // The outermost ball may reach infinity without an end there (its cell meets its neighbours'
        // along circles at infinity, as at the tip of a chain): the next few are tried in turn.
        const std::vector<BallGenerator*> outermost = ballsByReach();
        const std::size_t tried = std::min(outermost.size(), outermostBallsTried);
        bool traced = false;
        for (std::size_t i = 0; i < tried && !traced && state == TracerState::ok; ++i)
            traced = traceFromEndsAtInfinity(outermost[i]);
        if (!traced && state == TracerState::ok) {
            // Nothing to start from: balls near one line may have a diagram of closed edges only.
            if (buildDiagramOfBallsNearOneLine()) {
                buildLoops();
                return state;
            }
            if (!traceSmallSetFromAnyStart())
                state = guideState;
        }
    }
    if (state == TracerState::ok) {
        completeEndsAtInfinity();
        if (state == TracerState::ok)
            searchEndsTurningAway();
        if (state == TracerState::ok)
            traceEdgesOfFlatVertices();
        if (state == TracerState::ok)
            traceUnreachedBalls();
        if (state == TracerState::ok)
            insertMissingClosedEdges();
        if (state == TracerState::ok)
            closeCirclesAtInfinity();
    } else if (state == TracerState::noInitialVertex) {
        buildFallbackBox();
        traceUnreachedBalls();
        if (state == TracerState::ok)
            state = TracerState::noInitialVertex;
    }
    if (state != TracerState::degenerate)
        buildLoops();
    return state;
}

} // namespace GeometryTier
} // namespace Q
