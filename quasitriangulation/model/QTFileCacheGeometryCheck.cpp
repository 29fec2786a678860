// The local geometric check of a quasi-triangulation read from a ".qtf" cache.
#include "quasitriangulation/model/QTFileCacheGeometryCheck.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <list>
#include <sstream>

#include "foundation/BallReachesIntoSphere.h"
#include "foundation/LargestCoordinate.h"
#include "foundation/TangentPlaneOf3Spheres.h"
#include "quasitriangulation/triangulation/CoreCast.h"
#include "quasitriangulation/triangulation/DFace.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgetracing/EmptyTangentSearch.h"
#include "voronoi/edgetracing/FlatTangentSphere.h"

namespace Q {
namespace GeometryTier {

using CoreTier::BallGeneratorCore;
using CoreTier::DCell;
using CoreTier::DFace;
using CoreTier::DVertex;
using CoreTier::QTCellCore;
using CoreTier::QTVertexCore;

namespace {

// A tangent sphere is taken as empty within this many times (1 + its radius), not within the stricter
// band of the tracing of edges: a sphere that the reader solves again from the four balls comes out a few
// units in the last place apart from the tracer's, so a ball on a site of five balls nearly on one sphere
// reaches in by up to about 1e-11 on proteins. Rounding is counted in tangentSphereRoundingUnits of the
// size of the sphere or plane and its balls.
const double emptinessTolerance = 1e-10;
// A sphere solved from its four balls misses them by the rounding of the solve (up to about 1e-13 of its
// size on proteins); one that misses them by more than this part of its size was not solved: the reader
// leaves a cell whose four balls have no tangent sphere without one.
const double TANGENCY_FRACTION = 1e-9;

// Three balls whose centres lie nearly on one line touch nearly every plane along it, as the tracer knows:
// a hull face whose triangle is lower than this part of its longest side says nothing about the side the
// balls next to it lie on (the cells around it still do).
const double NEAR_LINE_FRACTION = 1e-2;

// The ball generator of a vertex; null for the virtual vertex.
const BallGeneratorCore* generatorOf(const DVertex* vertex)
{
    const QTVertexCore* core = CoreTier::coreCast<const QTVertexCore>(vertex);
    return core == nullptr ? nullptr : CoreTier::coreCast<const BallGeneratorCore>(core->getGenerator());
}

// How far a ball may reach into a sphere or through a plane of this size and still leave it empty: the
// tracer's band (see bandOfSphere and bandOfPlane), the rounding of the sphere or plane, and how far it
// misses its own balls.
double bandOf(double tracerBand, double size, double residual)
{
    return tracerBand + tangentSphereRoundingUnits * DBL_EPSILON * size + residual;
}

double bandOfSphere(const Sphere& sphere, double size, double residual)
{
    return bandOf(emptinessTolerance * (1.0 + std::fabs(sphere.radius)), size, residual);
}

// A hull face stands for a tangent sphere grown into a plane. The tracer takes a tangent sphere as a plane
// (its vertex at infinity) when its balls touch one plane to within the flat sagitta, so balls in one
// plane, moved off it by the perturbation, make hull faces out of which the balls next to them stand: the
// plane touching the face's three balls departs from the plane of the site by up to the flat sagitta at
// each of them, and so by up to the sum of the ball's barycentric weights on the face times it where the
// ball lies, which itself lies up to the flat sagitta out of the site's plane.
double bandOfPlane(const Sphere three[3], const Sphere& ball, double size, double residual)
{
    const zq_Point3D& c0 = three[0].centre;
    const zq_Point3D& c1 = three[1].centre;
    const zq_Point3D& c2 = three[2].centre;
    const zq_Point3D& p = ball.centre;
    const zq_Point3D normal = crossProduct(c1 - c0, c2 - c0);
    const double area = dotProduct(normal, normal);
    double weights = 1.0;
    if (area > 0.0)
        weights = (std::fabs(dotProduct(crossProduct(c1 - p, c2 - p), normal)) +
                   std::fabs(dotProduct(crossProduct(c2 - p, c0 - p), normal)) +
                   std::fabs(dotProduct(crossProduct(c0 - p, c1 - p), normal))) /
                  area;
    return bandOf(flatSagitta * (1.0 + weights), size, residual);
}

// The triangle of the three centres is lower than NEAR_LINE_FRACTION of its longest side.
bool liesNearALine(const Sphere three[3])
{
    double longest = 0.0;
    for (int i = 0; i < 3; ++i)
        longest = std::max(longest, three[i].centre.distance(three[(i + 1) % 3].centre));
    const double twiceArea =
        crossProduct(three[1].centre - three[0].centre, three[2].centre - three[0].centre).magnitude();
    return !(twiceArea >= NEAR_LINE_FRACTION * longest * longest);
}

// The generator of the vertex of the cell across `face` from `cell` that is not on the face; null when
// there is none or it is the virtual vertex.
const BallGeneratorCore* generatorAcross(const DCell* cell, const DFace* face)
{
    const DCell* other = face == nullptr ? nullptr : face->getOtherCell(cell);
    if (other == nullptr || other == cell)
        return nullptr;
    for (int slot = 0; slot < DCell::SLOTS; ++slot)
        if (other->getFace(slot) == face)
            return generatorOf(other->getVertex(slot));
    return nullptr;
}

std::string reachFault(const QTCellCore& cell, const char* into, const BallGeneratorCore& ball, double reach)
{
    std::ostringstream text;
    text << into << " of cell " << cell.getId() << " holds ball " << ball.getBallId() << " of the cell next to it by "
         << reach;
    return text.str();
}

// The cell's tangent sphere touches its four balls and no ball of a cell next to it reaches into it.
bool checkFiniteCell(const QTCellCore& cell, const BallGeneratorCore* const generators[DCell::SLOTS],
                     std::string& fault)
{
    const Sphere& sphere = cell.getTangentSphere();
    double residual = 0.0;
    double size = largestCoordinate(sphere.centre) + std::fabs(sphere.radius);
    for (int slot = 0; slot < DCell::SLOTS; ++slot) {
        const Sphere& ball = generators[slot]->getBall();
        residual = std::max(residual, std::fabs(sphere.centre.distance(ball.centre) - ball.radius - sphere.radius));
        size = std::max(size, largestCoordinate(ball.centre) + ball.radius);
    }
    if (!(residual <= TANGENCY_FRACTION * size)) {
        fault = "cell " + std::to_string(cell.getId()) + " has no sphere tangent to its four balls";
        return false;
    }
    const double band = bandOfSphere(sphere, size, residual);
    for (int slot = 0; slot < DCell::SLOTS; ++slot) {
        const BallGeneratorCore* across = generatorAcross(&cell, cell.getFace(slot));
        if (across == nullptr)
            continue;
        const Sphere& ball = across->getBall();
        const double reach = ball.radius + sphere.radius - ball.centre.distance(sphere.centre);
        if (!(reach <= band)) {
            fault = reachFault(cell, "the tangent sphere", *across, reach);
            return false;
        }
    }
    return true;
}

// The hull face of a virtual cell (the face opposite the virtual vertex, seen from the virtual cell)
// faces outward: no ball of a cell next to it stands out of the plane touching its three balls on the
// outer side, beyond what the tracer takes as flat. A face whose centres lie nearly on one line, or whose
// balls touch no common plane, is not judged.
bool checkHullFace(const QTCellCore& cell, int virtualSlot, std::string& fault)
{
    const DFace* face = cell.getFace(virtualSlot);
    std::list<DVertex*> corners;
    if (face == nullptr || face->getVertices(corners) != 3)
        return true;
    // The face's cyclic order is the one seen from its second cell.
    if (face->getSecondCell() != &cell)
        corners.reverse();
    Sphere three[3];
    double size = 0.0;
    int k = 0;
    for (const DVertex* corner : corners) {
        const BallGeneratorCore* generator = generatorOf(corner);
        if (generator == nullptr)
            return true;
        three[k++] = generator->getBall();
        size = std::max(size, largestCoordinate(three[k - 1].centre) + three[k - 1].radius);
    }
    if (liesNearALine(three))
        return true;
    double plane[4];
    if (!computeTangentPlaneOf3Spheres(three, plane))
        return true;
    const zq_Point3D normal(plane[0], plane[1], plane[2]);
    double residual = 0.0;
    for (const Sphere& ball : three)
        residual = std::max(residual, std::fabs(dotProduct(normal, ball.centre) + plane[3] + ball.radius));
    for (int slot = 0; slot < DCell::SLOTS; ++slot) {
        const BallGeneratorCore* across = generatorAcross(&cell, cell.getFace(slot));
        if (across == nullptr)
            continue;
        const Sphere& ball = across->getBall();
        const double reach = dotProduct(normal, ball.centre) + plane[3] + ball.radius;
        if (!(reach <= bandOfPlane(three, ball, size, residual))) {
            fault = reachFault(cell, "the outer side of the hull face", *across, reach);
            return false;
        }
    }
    return true;
}

}  // namespace

bool quasiTriangulationFitsItsBalls(const CoreTier::QuasiTriangulationCore& qt, std::string& fault)
{
    for (const DCell* entity : qt.getEntityStore().getCells()) {
        const QTCellCore* cell = CoreTier::coreCast<const QTCellCore>(entity);
        if (cell == nullptr)
            continue;
        const BallGeneratorCore* generators[DCell::SLOTS];
        int virtualSlot = -1;
        for (int slot = 0; slot < DCell::SLOTS; ++slot) {
            generators[slot] = generatorOf(cell->getVertex(slot));
            if (generators[slot] == nullptr)
                virtualSlot = slot;
        }
        const bool fits = virtualSlot < 0 ? checkFiniteCell(*cell, generators, fault)
                                          : checkHullFace(*cell, virtualSlot, fault);
        if (!fits)
            return false;
    }
    return true;
}

}  // namespace GeometryTier
}  // namespace Q
