// Beta-spans of cells (tangent radius), faces (tangent spheres in the centres' plane and the radii of the
// face's cells), edges (minimum sphere of the two balls and the spans of the faces around the edge) and
// vertices (the spans of their edges).
#include "quasitriangulation/betacomplex/BetaSpanComputation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <ctime>
#include <list>
#include <utility>

#include "foundation/BallReachesIntoSphere.h"
#include "foundation/TangentSpheresInCenterPlane.h"
#include "quasitriangulation/triangulation/CoreCast.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"
#include "voronoi/cores/Generator.h"
#include "voronoi/edgetracing/FlatTangentSphere.h"

namespace Q {
namespace CoreTier {

namespace {

// A tangent-sphere centre closer than this to the plane of the ball centres counts as lying in it when
// telling on which side of a face its cells' tangent spheres lie.
const double PLANE_SIDE_TOLERANCE = 1e-6;

const double LOWEST = -DBL_MAX;
const double HIGHEST = DBL_MAX;

bool isBoundaryState(int state)
{
    return state == BETA_SINGULAR || state == BETA_REGULAR;
}

double sideOfPlane(const Plane3D& plane, const zq_Point3D& p)
{
    return plane.a * p.x + plane.b * p.y + plane.c * p.z - plane.d;
}

// Smallest and largest tangent radius over the face's real cells (+DBL_MAX and -DBL_MAX for none).
void realCellRadiusRange(const QTFaceCore& face, double& smallest, double& largest)
{
    smallest = HIGHEST;
    largest = LOWEST;
    for (const QTCellCore* cell : {face.getFirstCellCore(), face.getSecondCellCore()}) {
        if (isRealCell(cell)) {
            const double r = cell->getTangentSphere().radius;
            smallest = std::min(smallest, r);
            largest = std::max(largest, r);
        }
    }
}

// The lower end of the first interval of the span that holds a beta and is interior, folded into first
// (minimum) and last (maximum); a span that is never interior changes neither.
void foldInteriorStart(const BetaSpan& span, double& first, double& last)
{
    double prefixMax = LOWEST;
    for (std::size_t j = 0; j < span.states.size(); ++j) {
        const double lower = std::max(prefixMax, span.bounds[j]);
        const double upper = span.bounds[j + 1];
        prefixMax = std::max(prefixMax, upper);
        if (lower < upper && span.states[j] == BETA_INTERIOR) {
            first = std::min(first, lower);
            last = std::max(last, lower);
            return;
        }
    }
}

// Entry and exit over the real faces of a set. A face whose two cells have the same tangent radius goes
// from exterior to interior there and is never singular or regular. When that holds for every face around
// the edge, all the cells around it share one tangent sphere: a site of more than four balls on one sphere
// cut into tetrahedra around an edge whose dual Voronoi face is a point (a body diagonal of a cubic cell of
// a simple cubic lattice, its smallest sphere that tangent sphere). The edge then enters and leaves the
// boundary where its faces turn interior. Left without entry and exit, an edge not attached would be
// singular from its smallest sphere at every larger beta, and its whole lens taken from a union that
// covers it.
template <class FaceRange>
void foldFacesEntryExit(const FaceRange& faces, double& entry, double& exit)
{
    entry = HIGHEST;
    exit = LOWEST;
    for (const QTFaceCore* face : faces) {
        if (isRealFace(face)) {
            foldBoundaryEntryExit(face->getBetaSpan(), entry, exit);
        }
    }
    if (entry != HIGHEST) {
        return;
    }
    for (const QTFaceCore* face : faces) {
        if (isRealFace(face)) {
            foldInteriorStart(face->getBetaSpan(), entry, exit);
        }
    }
}

// The span of an edge from its faces' entry and exit, its half gap g, its hull condition and attachment.
BetaSpan edgeSpanFromEntryExit(bool hull, bool attached, double g, double entry, double exit)
{
    if (hull) {
        return attached ? makeBetaSpan({BETA_EXTERIOR, BETA_REGULAR}, {LOWEST, entry, HIGHEST})
                        : makeBetaSpan({BETA_EXTERIOR, BETA_SINGULAR, BETA_REGULAR}, {LOWEST, g, entry, HIGHEST});
    }
    return attached ? makeBetaSpan({BETA_EXTERIOR, BETA_REGULAR, BETA_INTERIOR}, {LOWEST, entry, exit, HIGHEST})
                    : makeBetaSpan({BETA_EXTERIOR, BETA_SINGULAR, BETA_REGULAR, BETA_INTERIOR},
                                   {LOWEST, g, entry, exit, HIGHEST});
}

// Some ball of the candidates (neither end of the edge, real) reaches into the sphere, as the tracer takes
// a ball as reaching into a tangent sphere. The contact tolerance of spheres would not do: it is as wide as
// the perturbation of the centres, and at a site of balls on one sphere, such as a square of equal balls
// in a plane, the minimum sphere of a diagonal touches the other two balls to within the perturbation; it
// would take the tie as no overlap whichever way the traced diagram split the site, and leave a diagonal
// without a Voronoi face there unattached.
bool someNeighbourOverlaps(const std::list<QTVertexCore*>& neighbours, const QTEdgeCore& edge, const Sphere& sphere)
{
    for (const QTVertexCore* v : neighbours) {
        if (v == nullptr || edge.hasEnd(v)) {
            continue;
        }
        const Sphere* ball = ballOfVertex(v);
        if (ball != nullptr && reachesIntoTangentSphere(*ball, sphere)) {
            return true;
        }
    }
    return false;
}

// The real cell's signed volume is negative and its tetrahedron stands higher over its largest face than
// the flat width of a tangent sphere, the perturbation of the centres that alone moves the balls of a flat
// molecule off their plane.
bool isFoldedCell(const QTCellCore& cell)
{
    zq_Point3D p[DCell::SLOTS];
    for (int slot = 0; slot < DCell::SLOTS; ++slot) {
        p[slot] = cell.getVertexCore(slot)->getGenerator()->getCenter();
    }
    const double sixfoldVolume = dotProduct(crossProduct(p[1] - p[0], p[3] - p[0]), p[2] - p[0]);
    if (!(sixfoldVolume < 0.0)) {
        return false;
    }
    double largestDoubledArea = 0.0;
    for (int skipped = 0; skipped < DCell::SLOTS; ++skipped) {
        const zq_Point3D& a = p[(skipped + 1) % DCell::SLOTS];
        const zq_Point3D& b = p[(skipped + 2) % DCell::SLOTS];
        const zq_Point3D& c = p[(skipped + 3) % DCell::SLOTS];
        largestDoubledArea = std::max(largestDoubledArea, crossProduct(b - a, c - a).magnitude());
    }
    return largestDoubledArea > 0.0 && -sixfoldVolume / largestDoubledArea > GeometryTier::flatSagitta;
}

// Some real cell of the ring is folded (the two ends are joined by more than one edge and the ring folds
// over). A flat cell is not, whatever the sign of its volume: balls in one plane give pairs of cells on the
// same four balls, one on each side of the plane, whose volumes have only the sign of the perturbation of
// the centres, and they leave the edge unattached. Flatness is told by the height over the largest
// face, which does not grow with the size of a wide flat cell as its volume does. Volume and area take the
// sign alone instead (isInvertedCell, volumearea/SimplexSectors.h).
bool ringHasFoldedCell(const QTEdgeCore& edge, DFace* ringStart)
{
    std::list<QTCellCore*> cells;
    edge.getCellsOfRing(ringStart, cells);
    for (const QTCellCore* cell : cells) {
        if (isRealCell(cell) && isFoldedCell(*cell)) {
            return true;
        }
    }
    return false;
}

// Over the edges in the set that do not touch `excluded`: some real one whose end other than `at` has a
// ball overlapping the sphere.
bool someMappedNeighbourOverlaps(const std::vector<QTEdgeCore*>& edges, const DVertex* at, const DVertex* excluded,
                                 const Sphere& sphere)
{
    for (const QTEdgeCore* e : edges) {
        if (e->hasEnd(excluded) || !isRealEdge(e)) {
            continue;
        }
        const QTVertexCore* other =
            e->getStartVertex() == at ? e->getEndVertexCore() : e->getStartVertexCore();
        const Sphere* ball = ballOfVertex(other);
        if (ball != nullptr && reachesIntoTangentSphere(*ball, sphere)) {
            return true;
        }
    }
    return false;
}

const std::vector<QTEdgeCore*>& edgesAt(const VertexEdgeMap& map, const DVertex* v)
{
    static const std::vector<QTEdgeCore*> none;
    const auto found = map.find(v);
    return found == map.end() ? none : found->second;
}

void storeStepTime(QuasiTriangulationCore& core, int slot, std::clock_t start)
{
    std::vector<double>& times = core.getStepTimes();
    if (static_cast<int>(times.size()) > slot) {
        times[slot] = (std::clock() - start) / static_cast<double>(CLOCKS_PER_SEC);
    }
}

// The entities of one kind of the core's store, typed to their core class.
template <class Core, class Base>
std::vector<Core*> castAll(const EntityPointerList<Base>& entities)
{
    std::vector<Core*> out;
    out.reserve(entities.size());
    for (Base* entity : entities) {
        Core* core = coreCast<Core>(entity);
        if (core != nullptr) {
            out.push_back(core);
        }
    }
    return out;
}

}  // namespace

BetaSpan makeBetaSpan(std::vector<int> states, std::vector<double> bounds)
{
    BetaSpan span;
    if (bounds.size() != states.size() + 1) {
        return span;
    }
    for (double bound : bounds) {
        if (!std::isfinite(bound)) {
            return span;
        }
    }
    span.states = std::move(states);
    span.bounds = std::move(bounds);
    return span;
}

void foldBoundaryEntryExit(const BetaSpan& span, double& entry, double& exit)
{
    // The first interval holding a beta wins, so interval j holds exactly
    // [max(bounds[0..j]), bounds[j+1]); intervals that hold nothing are passed over.
    bool entered = false;
    double lastExit = LOWEST;
    double prefixMax = LOWEST;
    for (std::size_t j = 0; j < span.states.size(); ++j) {
        const double lower = std::max(prefixMax, span.bounds[j]);
        const double upper = span.bounds[j + 1];
        prefixMax = std::max(prefixMax, upper);
        if (!(lower < upper) || !isBoundaryState(span.states[j])) {
            continue;
        }
        if (!entered) {
            entry = std::min(entry, lower);
            entered = true;
        }
        lastExit = upper;
    }
    if (entered) {
        exit = std::max(exit, lastExit);
    }
}

// ---- cells ----

void computeCellBetaSpan(QTCellCore& cell)
{
    const double r = cell.getTangentSphere().radius;
    cell.setBetaSpan(makeBetaSpan({BETA_EXTERIOR, BETA_INTERIOR}, {LOWEST, r, HIGHEST}));
}

void computeCellBetaSpans(QuasiTriangulationCore& core)
{
    for (QTCellCore* cell : castAll<QTCellCore>(core.getEntityStore().getCells())) {
        cell->setBetaSpan(BetaSpan());
        if (isRealCell(cell)) {
            computeCellBetaSpan(*cell);
        }
    }
}

// ---- faces ----

namespace {

// Some ball at the other end of an edge at one of the face's vertices, other than the face's own,
// reaches into the sphere.
bool someNeighbourOfFaceReaches(const QTFaceCore& face, const Sphere& sphere, const VertexEdgeMap& vertexEdges)
{
    std::list<QTVertexCore*> corners;
    face.getVertices(corners);
    for (const QTVertexCore* corner : corners) {
        for (const QTEdgeCore* edge : edgesAt(vertexEdges, corner)) {
            const QTVertexCore* other =
                edge->getStartVertex() == corner ? edge->getEndVertexCore() : edge->getStartVertexCore();
            if (other == nullptr || face.hasVertex(other)) {
                continue;
            }
            const Sphere* ball = ballOfVertex(other);
            if (ball != nullptr && reachesIntoTangentSphere(*ball, sphere)) {
                return true;
            }
        }
    }
    return false;
}

// The other faces over the same three vertices that have a real cell, found around the edges from one
// of the face's vertices to another.
std::vector<const QTFaceCore*> copiesWithARealCell(const QTFaceCore& face, const VertexEdgeMap& vertexEdges)
{
    std::vector<const QTFaceCore*> copies;
    const DVertex* a = face.getVertexAfterSlot(0);
    const DVertex* b = face.getVertexAfterSlot(1);
    for (const QTEdgeCore* edge : edgesAt(vertexEdges, a)) {
        if (edge->getOtherEnd(a) != b) {
            continue;
        }
        std::list<QTFaceCore*> around;
        edge->getIncidentFaces(around);
        for (const QTFaceCore* other : around) {
            const bool sameVertices = other != &face && other->hasVertex(face.getVertexAfterSlot(0)) &&
                                      other->hasVertex(face.getVertexAfterSlot(1)) &&
                                      other->hasVertex(face.getVertexAfterSlot(2));
            const bool withRealCell = isRealCell(other->getFirstCellCore()) || isRealCell(other->getSecondCellCore());
            if (sameVertices && withRealCell && std::find(copies.begin(), copies.end(), other) == copies.end()) {
                copies.push_back(other);
            }
        }
    }
    return copies;
}

}  // namespace

// The dual Voronoi edge meets the centres' plane only at the smallest tangent sphere, so that sphere lies on
// the edge exactly when the edge crosses the plane: when the two real cells' tangent-sphere centres lie on
// opposite sides, or, for a hull face, when the real cell's centre lies on the inner side (the edge runs
// from there to infinity on the outer side). The outer side of a hull face comes from the orientation of
// the face: the virtual first cell lies on the negative side of the plane of the face's vertex order, the
// virtual second cell on the positive side. It never depends on the virtual cell's tangent sphere, which
// is only a clipped point on a traced diagram and is not known at all on a quasi-triangulation read from a
// file.
// Where balls nearly in one plane leave a flat pocket of the outside between two hull faces over the same
// balls (a vertex of theirs counted flat, at infinity), the orientation does not tell the side: the edge
// of the far face runs out beyond the far side of the pocket, away from the plane, and its smallest sphere
// is not on it. A ball then reaches into that sphere, nearer than the face's balls there, which no point
// of any edge of theirs allows; the ball found is a neighbour of each face vertex (the one whose cell is
// met last on the way from that point to the vertex's ball), taken over all edges at the vertex, as the
// star of a vertex in such a pocket falls into parts that do not reach each other. A sphere that no ball
// reaches into lies on some edge of the three balls, not necessarily on this face's: three balls with
// further rings or small worlds have several, so the orientation tells then. A face between two virtual
// cells, whose edge runs from infinity to infinity, has no orientation to tell: it holds the sphere unless
// a ball reaches into it or another face over the same balls with a real cell holds it (in such a pocket
// its edge can be the part of the balls' line beyond a flat vertex, far from their plane).
bool isFaceAttached(const QTFaceCore& face, const Plane3D& centrePlane, const Sphere& smallest,
                    const VertexEdgeMap& vertexEdges)
{
    const QTCellCore* first = face.getFirstCellCore();
    const QTCellCore* second = face.getSecondCellCore();
    const bool firstReal = isRealCell(first);
    const bool secondReal = isRealCell(second);
    if (!firstReal && !secondReal) {
        if (someNeighbourOfFaceReaches(face, smallest, vertexEdges)) {
            return true;
        }
        for (const QTFaceCore* copy : copiesWithARealCell(face, vertexEdges)) {
            Plane3D copyPlane;
            copyPlane.setFromThreePoints(ballOfVertex(coreCast<QTVertexCore>(copy->getVertexAfterSlot(0)))->centre,
                                         ballOfVertex(coreCast<QTVertexCore>(copy->getVertexAfterSlot(1)))->centre,
                                         ballOfVertex(coreCast<QTVertexCore>(copy->getVertexAfterSlot(2)))->centre);
            if (!isFaceAttached(*copy, copyPlane, smallest, vertexEdges)) {
                return true;
            }
        }
        return false;
    }
    if (firstReal && secondReal) {
        const double side0 = sideOfPlane(centrePlane, first->getTangentSphere().centre);
        const double side1 = sideOfPlane(centrePlane, second->getTangentSphere().centre);
        const bool crosses = (side0 < -PLANE_SIDE_TOLERANCE && side1 > PLANE_SIDE_TOLERANCE) ||
                             (side0 > PLANE_SIDE_TOLERANCE && side1 < -PLANE_SIDE_TOLERANCE);
        return !crosses;
    }
    const bool runsOutward = secondReal
                                 ? sideOfPlane(centrePlane, second->getTangentSphere().centre) < -PLANE_SIDE_TOLERANCE
                                 : sideOfPlane(centrePlane, first->getTangentSphere().centre) > PLANE_SIDE_TOLERANCE;
    return runsOutward || someNeighbourOfFaceReaches(face, smallest, vertexEdges);
}

BetaSpan computeFaceBetaSpanWithOneTangent(const QTFaceCore& face, const Plane3D& centrePlane, const Sphere& smallest,
                                            const VertexEdgeMap& vertexEdges)
{
    double cmin = 0.0;
    double cmax = 0.0;
    realCellRadiusRange(face, cmin, cmax);
    const double r = smallest.radius;
    const bool attached = isFaceAttached(face, centrePlane, smallest, vertexEdges);
    if (face.isOnHull()) {
        return attached ? makeBetaSpan({BETA_EXTERIOR, BETA_REGULAR}, {LOWEST, cmin, HIGHEST})
                        : makeBetaSpan({BETA_EXTERIOR, BETA_SINGULAR, BETA_REGULAR}, {LOWEST, r, cmin, HIGHEST});
    }
    return attached ? makeBetaSpan({BETA_EXTERIOR, BETA_REGULAR, BETA_INTERIOR}, {LOWEST, cmin, cmax, HIGHEST})
                    : makeBetaSpan({BETA_EXTERIOR, BETA_SINGULAR, BETA_REGULAR, BETA_INTERIOR},
                                   {LOWEST, r, cmin, cmax, HIGHEST});
}

BetaSpan computeFaceBetaSpanWithTwoTangents(const QTFaceCore& face, const Plane3D& centrePlane, const Sphere& t1,
                                            const Sphere& t2)
{
    double cmin = 0.0;
    double cmax = 0.0;
    realCellRadiusRange(face, cmin, cmax);
    const QTCellCore* first = face.getFirstCellCore();
    const QTCellCore* second = face.getSecondCellCore();
    if (first == nullptr || second == nullptr) {
        return BetaSpan();
    }

    // The plane of the dual Voronoi edge, through the midpoint of the two tangent-sphere centres.
    const zq_Point3D& q1 = t1.centre;
    const zq_Point3D& q2 = t2.centre;
    const zq_Point3D k = crossProduct(q1 - q2, centrePlane.getNormal()).getUnitVector();
    const zq_Point3D middle = 0.5 * (q1 + q2);
    Plane3D edgePlane;
    edgePlane.a = k.x;
    edgePlane.b = k.y;
    edgePlane.c = k.z;
    edgePlane.d = dotProduct(k, middle);

    const zq_Point3D& v0 = first->getTangentSphere().centre;
    const zq_Point3D& v1 = second->getTangentSphere().centre;
    const double w = edgePlane.angleAroundNormal(v0, middle, v1);
    const bool q1OnEdge = w > edgePlane.angleAroundNormal(v0, middle, q1);
    const bool q2OnEdge = w > edgePlane.angleAroundNormal(v0, middle, q2);
    const double r1 = t1.radius;
    const double r2 = t2.radius;

    if (!q1OnEdge && !q2OnEdge) {
        return makeBetaSpan({BETA_EXTERIOR, BETA_REGULAR, BETA_INTERIOR}, {LOWEST, cmin, cmax, HIGHEST});
    }
    if (!q1OnEdge) {
        return makeBetaSpan({BETA_EXTERIOR, BETA_REGULAR, BETA_SINGULAR, BETA_INTERIOR},
                            {LOWEST, cmin, cmax, r2, HIGHEST});
    }
    if (!q2OnEdge) {
        return makeBetaSpan({BETA_EXTERIOR, BETA_SINGULAR, BETA_REGULAR, BETA_INTERIOR},
                            {LOWEST, r1, cmin, cmax, HIGHEST});
    }
    return makeBetaSpan({BETA_EXTERIOR, BETA_SINGULAR, BETA_REGULAR, BETA_SINGULAR, BETA_INTERIOR},
                        {LOWEST, r1, cmin, cmax, r2, HIGHEST});
}

void computeFaceBetaSpan(QTFaceCore& face, const VertexEdgeMap& vertexEdges)
{
    face.setBetaSpan(BetaSpan());
    const Sphere* balls[3] = {nullptr, nullptr, nullptr};
    for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
        if (face.getEdge(slot) == nullptr) {
            return;
        }
        balls[slot] = ballOfVertex(coreCast<QTVertexCore>(face.getVertexAfterSlot(slot)));
    }
    if (balls[0] == nullptr || balls[1] == nullptr || balls[2] == nullptr) {
        return;
    }
    Sphere tangent[2];
    const int count = computeTangentSpheresInCenterPlane(*balls[0], *balls[1], *balls[2], tangent);
    if (count < 1) {
        return;
    }

    if (!face.hasCells()) {
        // The dual Voronoi edge is closed: it enters the complex at its smallest tangent sphere and is
        // covered at its largest; with one sphere found both are that sphere.
        const double r1 = tangent[0].radius;
        const double r2 = count == 2 ? tangent[1].radius : r1;
        face.setBetaSpan(
            makeBetaSpan({BETA_EXTERIOR, BETA_SINGULAR, BETA_INTERIOR}, {LOWEST, r1, r2, HIGHEST}));
        return;
    }

    Plane3D centrePlane;
    centrePlane.setFromThreePoints(balls[0]->centre, balls[1]->centre, balls[2]->centre);
    if (count == 1 || face.isOnHull()) {
        face.setBetaSpan(computeFaceBetaSpanWithOneTangent(face, centrePlane, tangent[0], vertexEdges));
    } else {
        face.setBetaSpan(computeFaceBetaSpanWithTwoTangents(face, centrePlane, tangent[0], tangent[1]));
    }
}

void computeFaceBetaSpans(QuasiTriangulationCore& core, const VertexEdgeMap& vertexEdges)
{
    for (QTFaceCore* face : castAll<QTFaceCore>(core.getEntityStore().getFaces())) {
        face->setBetaSpan(BetaSpan());
        if (isRealFace(face)) {
            computeFaceBetaSpan(*face, vertexEdges);
        }
    }
}

// ---- edges ----

Sphere computeMinimumSphereOfTwoBalls(const Sphere& start, const Sphere& end)
{
    const zq_Point3D between = end.centre - start.centre;
    const double d = between.magnitude();
    const double g = 0.5 * (d - start.radius - end.radius);
    if (d <= 0.0) {
        return Sphere(start.centre, g);
    }
    return Sphere(start.centre + ((start.radius + g) / d) * between, g);
}

namespace {

// Room for the usual number of entries under one key (a quasi-triangulation of atoms has about 16
// edges at a vertex and 5 faces around an edge), so that most lists are allocated once.
constexpr std::size_t EDGES_AT_A_VERTEX = 16;
constexpr std::size_t FACES_AROUND_AN_EDGE = 8;

template <class Map>
void appendUnder(Map& map, const typename Map::key_type& key, const typename Map::mapped_type::value_type& value,
                 std::size_t usualCount)
{
    typename Map::mapped_type& values = map[key];
    if (values.empty()) {
        values.reserve(usualCount);
    }
    values.push_back(value);
}

// Enters the edge under each of its end vertices (once for a loop edge).
void appendAtItsEnds(VertexEdgeMap& map, QTEdgeCore* edge)
{
    appendUnder(map, edge->getStartVertex(), edge, EDGES_AT_A_VERTEX);
    if (edge->getEndVertex() != edge->getStartVertex()) {
        appendUnder(map, edge->getEndVertex(), edge, EDGES_AT_A_VERTEX);
    }
}

}  // namespace

void mapVertexEdgesOfBigWorld(const QuasiTriangulationCore& core, VertexEdgeMap& out)
{
    out.reserve(core.getEntityStore().getVertices().size());
    for (QTEdgeCore* edge : castAll<QTEdgeCore>(core.getEntityStore().getEdges())) {
        const QTFaceCore* startFace = coreCast<const QTFaceCore>(edge->getStartFace());
        if (startFace == nullptr || startFace->getWorldNumber() != 0) {
            continue;
        }
        appendAtItsEnds(out, edge);
    }
}

void mapEdgeFaces(const QuasiTriangulationCore& core, EdgeFaceMap& out)
{
    out.reserve(core.getEntityStore().getEdges().size());
    for (QTFaceCore* face : castAll<QTFaceCore>(core.getEntityStore().getFaces())) {
        for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
            const DEdge* edge = face->getEdge(slot);
            if (edge == nullptr || face->findEdgeSlot(edge) != slot) {
                continue;
            }
            appendUnder(out, edge, face, FACES_AROUND_AN_EDGE);
        }
    }
}

bool isEdgeAttached(const QTEdgeCore& edge, DFace* startFace, const Sphere& minimumSphere,
                    const VertexEdgeMap& bigWorldEdges)
{
    const DVertex* start = edge.getStartVertex();
    const DVertex* end = edge.getEndVertex();
    const std::vector<QTEdgeCore*>& atStart = edgesAt(bigWorldEdges, start);
    const long joining = std::count_if(atStart.begin(), atStart.end(), [end](const QTEdgeCore* e) { return e->hasEnd(end); });
    if (joining < 1) {
        return false;
    }
    if (someMappedNeighbourOverlaps(atStart, start, end, minimumSphere) ||
        someMappedNeighbourOverlaps(edgesAt(bigWorldEdges, end), end, start, minimumSphere)) {
        return true;
    }
    return joining > 1 && ringHasFoldedCell(edge, startFace);
}

bool isEdgeAttachedInRing(const QTEdgeCore& edge, DFace* ringStart, const Sphere& minimumSphere)
{
    QTVertexCore* start = edge.getStartVertexCore();
    QTVertexCore* end = edge.getEndVertexCore();
    if (start == nullptr || end == nullptr) {
        return false;
    }
    std::list<QTVertexCore*> startNeighbours;
    start->getNeighbourVertices(ringStart, startNeighbours);
    const long joining = std::count_if(startNeighbours.begin(), startNeighbours.end(),
                                       [&edge](const QTVertexCore* v) { return edge.hasEnd(v); });
    if (joining < 1) {
        return false;
    }
    if (someNeighbourOverlaps(startNeighbours, edge, minimumSphere)) {
        return true;
    }
    std::list<QTVertexCore*> endNeighbours;
    end->getNeighbourVertices(ringStart, endNeighbours);
    if (someNeighbourOverlaps(endNeighbours, edge, minimumSphere)) {
        return true;
    }
    return joining > 1 && ringHasFoldedCell(edge, ringStart);
}

BetaSpan computeEdgeRingBetaSpan(const QTEdgeCore& edge, DFace* ringStart, const Sphere& minimumSphere,
                                 bool attached)
{
    std::list<QTFaceCore*> faces;
    edge.getFacesOfRing(ringStart, faces);
    double entry = HIGHEST;
    double exit = LOWEST;
    foldFacesEntryExit(faces, entry, exit);
    const bool hull = ringStart == edge.getStartFace() && edge.isOnHull();
    return edgeSpanFromEntryExit(hull, attached, minimumSphere.radius, entry, exit);
}

BetaSpan computeEdgeBetaSpanFromFaces(const QTEdgeCore& edge, const Sphere& minimumSphere, bool attached,
                                      const EdgeFaceMap& edgeFaces)
{
    static const std::vector<QTFaceCore*> none;
    const auto found = edgeFaces.find(&edge);
    double entry = HIGHEST;
    double exit = LOWEST;
    foldFacesEntryExit(found == edgeFaces.end() ? none : found->second, entry, exit);
    return edgeSpanFromEntryExit(edge.isOnHull(), attached, minimumSphere.radius, entry, exit);
}

void computeEdgeBetaSpan(QTEdgeCore& edge, const VertexEdgeMap& bigWorldEdges, const EdgeFaceMap& edgeFaces)
{
    edge.setBetaSpan(BetaSpan());
    const Sphere* startBall = ballOfVertex(edge.getStartVertexCore());
    const Sphere* endBall = ballOfVertex(edge.getEndVertexCore());
    const QTFaceCore* startFace = coreCast<const QTFaceCore>(edge.getStartFace());
    if (startBall == nullptr || endBall == nullptr || startFace == nullptr) {
        return;
    }
    const Sphere minimumSphere = computeMinimumSphereOfTwoBalls(*startBall, *endBall);
    DFace* first = edge.getStartFace();
    if (startFace->getWorldNumber() == 0) {
        const bool attached = isEdgeAttached(edge, first, minimumSphere, bigWorldEdges);
        edge.setBetaSpan(computeEdgeBetaSpanFromFaces(edge, minimumSphere, attached, edgeFaces));
    } else {
        const bool attached = isEdgeAttachedInRing(edge, first, minimumSphere);
        edge.setBetaSpan(computeEdgeRingBetaSpan(edge, first, minimumSphere, attached));
    }
    for (DFace* ringStart : edge.getFurtherRingStartFaces()) {
        const bool attached = isEdgeAttachedInRing(edge, ringStart, minimumSphere);
        edge.getBetaSpan().merge(computeEdgeRingBetaSpan(edge, ringStart, minimumSphere, attached));
    }
}

void computeEdgeBetaSpans(QuasiTriangulationCore& core)
{
    VertexEdgeMap bigWorldEdges;
    mapVertexEdgesOfBigWorld(core, bigWorldEdges);
    EdgeFaceMap edgeFaces;
    mapEdgeFaces(core, edgeFaces);
    for (QTEdgeCore* edge : castAll<QTEdgeCore>(core.getEntityStore().getEdges())) {
        edge->setBetaSpan(BetaSpan());
        if (isRealEdge(edge)) {
            computeEdgeBetaSpan(*edge, bigWorldEdges, edgeFaces);
        }
    }
}

// ---- vertices ----

void mapVertexEdges(const QuasiTriangulationCore& core, VertexEdgeMap& out)
{
    out.reserve(core.getEntityStore().getVertices().size());
    for (QTEdgeCore* edge : castAll<QTEdgeCore>(core.getEntityStore().getEdges())) {
        appendAtItsEnds(out, edge);
    }
}

void computeVertexBetaSpan(QTVertexCore& vertex, const VertexEdgeMap& vertexEdges)
{
    const std::vector<QTEdgeCore*>& edges = edgesAt(vertexEdges, &vertex);
    if (edges.empty()) {
        // A ball inside another is buried at every beta; the ball whose cell is all of space is exposed.
        vertex.setBetaSpan(makeBetaSpan({vertex.isOnHull() ? BETA_SINGULAR : BETA_INTERIOR}, {LOWEST, HIGHEST}));
        return;
    }
    double entry = HIGHEST;
    double exit = LOWEST;
    for (const QTEdgeCore* edge : edges) {
        if (isRealEdge(edge)) {
            foldBoundaryEntryExit(edge->getBetaSpan(), entry, exit);
        }
    }
    if (vertex.isOnHull()) {
        vertex.setBetaSpan(makeBetaSpan({BETA_SINGULAR, BETA_REGULAR}, {LOWEST, entry, HIGHEST}));
    } else {
        vertex.setBetaSpan(
            makeBetaSpan({BETA_SINGULAR, BETA_REGULAR, BETA_INTERIOR}, {LOWEST, entry, exit, HIGHEST}));
    }
}

void computeVertexBetaSpans(QuasiTriangulationCore& core, const VertexEdgeMap& vertexEdges)
{
    for (QTVertexCore* vertex : castAll<QTVertexCore>(core.getEntityStore().getVertices())) {
        vertex->setBetaSpan(BetaSpan());
        if (isRealVertex(vertex)) {
            computeVertexBetaSpan(*vertex, vertexEdges);
        }
    }
}

// ---- all passes ----

void QuasiTriangulationCore::computeBetaSpans()
{
    std::clock_t start = std::clock();
    computeCellBetaSpans(*this);
    storeStepTime(*this, STEP_CELL_BETA_SPANS, start);
    start = std::clock();
    VertexEdgeMap vertexEdges;
    mapVertexEdges(*this, vertexEdges);
    computeFaceBetaSpans(*this, vertexEdges);
    storeStepTime(*this, STEP_FACE_BETA_SPANS, start);
    start = std::clock();
    computeEdgeBetaSpans(*this);
    storeStepTime(*this, STEP_EDGE_BETA_SPANS, start);
    start = std::clock();
    computeVertexBetaSpans(*this, vertexEdges);
    storeStepTime(*this, STEP_VERTEX_BETA_SPANS, start);
}

}  // namespace CoreTier
}  // namespace Q
