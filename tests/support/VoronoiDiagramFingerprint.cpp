// Test helper: the topology of a Voronoi diagram of balls written in ball ids.
#include "support/VoronoiDiagramFingerprint.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <sstream>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/PCell.h"
#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PFace.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/PPartialEdge.h"
#include "voronoi/topology/PVertex.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VVertexCore.h"

using namespace Q::CoreTier;

namespace VoronoiDiagramFingerprint {

namespace {

// Describes a diagram by names made of sorted ball ids, so that two diagrams can be compared
// whatever the order or direction in which their entities are stored. Names build on each other:
// vertex names enter edge names, and edge names enter partial-edge names. fingerprintOf collects
// the names of the entities not marked deleted, along with the tangent spheres of finite vertices.
// differenceBetween compares the names first and the spheres only when all names agree; an empty
// string means no difference.
const int CELL_AT_INFINITY = -1;

// The dynamic casts turn a null cell, a cell of another type and a generator that is not a ball
// into the same answer, CELL_AT_INFINITY.
int ballIdOf(const PCell* cell)
{
    const VCellCore* core = dynamic_cast<const VCellCore*>(cell);
    const BallGeneratorCore* ball = core != nullptr ? dynamic_cast<const BallGeneratorCore*>(core->getGenerator())
                                                    : nullptr;
    return ball != nullptr ? ball->getBallId() : CELL_AT_INFINITY;
}

// Sorting removes the order in which the diagram lists the cells; repeated ids are kept.
std::vector<int> sortedIds(const std::list<PCell*>& cells)
{
    std::vector<int> ids;
    for (const PCell* cell : cells) {
        ids.push_back(ballIdOf(cell));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A vertex touching balls 7, 2, 9 and 5 is named 2 5 7 9. A missing vertex gets the empty name,
// which sorts before every other.
std::vector<int> vertexName(const PVertex* v)
{
    std::list<PCell*> cells;
    if (v != nullptr) {
        v->getIncidentCells(cells);
    }
    return sortedIds(cells);
}

// Whether the edge runs from the larger to the smaller vertex name (its name lists the smaller first).
bool runsBackwards(const PEdge* e) { return vertexName(e->getEndVertex()) < vertexName(e->getStartVertex()); }

// The name is the edge's cells, then each end vertex with its length in front, so that lists of
// different lengths cannot run together. An edge of balls 1 2 3 from vertex 1 2 3 8 to vertex 1 2
// 3 4 runs backwards, so its ends are swapped and the name is 1 2 3, 4, 1 2 3 4, 4, 1 2 3 8.
std::vector<int> edgeName(const PEdge* e)
{
    std::list<PCell*> cells;
    e->getIncidentCells(cells);
    std::vector<int> name = sortedIds(cells);
    std::vector<int> start = vertexName(e->getStartVertex());
    std::vector<int> end = vertexName(e->getEndVertex());
    if (runsBackwards(e)) {
        start.swap(end);
    }
    name.push_back(static_cast<int>(start.size()));
    name.insert(name.end(), start.begin(), start.end());
    name.push_back(static_cast<int>(end.size()));
    name.insert(name.end(), end.begin(), end.end());
    return name;
}

std::string text(const std::vector<int>& name)
{
    std::ostringstream out;
    out << "(";
    for (std::size_t i = 0; i < name.size(); ++i) {
        out << (i > 0 ? " " : "") << name[i];
    }
    out << ")";
    return out.str();
}

template <class Set>
std::string setDifference(const char* what, const Set& a, const Set& b)
{
    // Equal sets give an empty string, which the caller takes as agreement.
    if (a == b) {
        return "";
    }
    std::ostringstream out;
    out << what << ": " << a.size() << " against " << b.size();
    for (const auto& name : a) {
        // Compares how often the name occurs, not just whether it does, so a name held twice on
        // one side and once on the other is found.
        if (a.count(name) != b.count(name)) {
            out << "; first differing " << text(name) << " occurs " << a.count(name) << " against " << b.count(name);
            return out.str();
        }
    }
    // The walk over a cannot meet a name that only b holds, so b is walked too.
    for (const auto& name : b) {
        if (a.count(name) != b.count(name)) {
            out << "; first differing " << text(name) << " occurs " << a.count(name) << " against " << b.count(name);
            return out.str();
        }
    }
    return out.str();
}

}  // namespace

Fingerprint fingerprintOf(const VoronoiDiagramCore& vd)
{
    Fingerprint print;
    const VDEntityStore& store = vd.getEntityStore();
    for (const PVertex* v : store.getVertices()) {
        if (v->isDeleted()) {
            continue;
        }
        const std::vector<int> name = vertexName(v);
        print.vertices.insert(name);
        // Ids are sorted, so a cell at infinity, being -1, stands in front of ids from 0 up. The
        // empty test must come first because front needs an element.
        if (!name.empty() && name.front() != CELL_AT_INFINITY) {
            print.finiteVertexSpheres[name].push_back(dynamic_cast<const VVertexCore&>(*v).getTangentSphere());
        }
    }
    for (auto& entry : print.finiteVertexSpheres) {
        // Vertices with the same balls share a name, as when two spheres touch the same four
        // balls. Ordering them by radius lets differenceBetween pair them by position.
        std::sort(entry.second.begin(), entry.second.end(),
                  [](const Sphere& a, const Sphere& b) { return a.radius < b.radius; });
    }
    for (const PEdge* e : store.getEdges()) {
        if (!e->isDeleted()) {
            print.edges.insert(edgeName(e));
        }
    }
    for (const PPartialEdge* x : store.getPartialEdges()) {
        if (x->isDeleted()) {
            continue;
        }
        std::vector<int> name = edgeName(x->getEdge());
        const PFace* face = x->getLoop() != nullptr ? x->getLoop()->getFace() : nullptr;
        // A partial edge without a face gets -2 for both cells, which keeps it apart from a face
        // next to a cell at infinity.
        int first = face != nullptr ? ballIdOf(face->getFirstCell()) : CELL_AT_INFINITY - 1;
        int second = face != nullptr ? ballIdOf(face->getSecondCell()) : CELL_AT_INFINITY - 1;
        // Naming the smaller id first may change the side the face is seen from: cells 5 and 2
        // become 2 and 5. That reverses the apparent direction of the loop, so the flag below is
        // flipped once for this and once for a backwards edge, and two flips cancel.
        const bool faceSwapped = second < first;
        if (faceSwapped) {
            std::swap(first, second);
        }
        name.push_back(first);
        name.push_back(second);
        // The direction of the loop along the named edge direction, seen from the named face side.
        name.push_back((x->getOrientation() != runsBackwards(x->getEdge())) != faceSwapped ? 1 : 0);
        std::vector<int> previous;
        std::vector<int> next;
        if (x->getPreviousInLoop() != nullptr) {
            previous = edgeName(x->getPreviousInLoop()->getEdge());
        }
        if (x->getNextInLoop() != nullptr) {
            next = edgeName(x->getNextInLoop()->getEdge());
        }
        // The two neighbours are named as an unordered pair, since they trade places when the loop
        // is walked the other way. Only the first needs its length stored; the second takes the
        // rest of the name.
        if (next < previous) {
            previous.swap(next);
        }
        name.push_back(static_cast<int>(previous.size()));
        name.insert(name.end(), previous.begin(), previous.end());
        name.insert(name.end(), next.begin(), next.end());
        print.partialEdges.insert(name);
    }
    for (const PFace* f : store.getFaces()) {
        if (f->isDeleted()) {
            continue;
        }
        std::vector<int> loopSizes;
        for (const PLoop* loop : f->getLoopsInQueryOrder()) {
            std::list<PPartialEdge*> partialEdges;
            loop->getPartialEdges(partialEdges);
            loopSizes.push_back(static_cast<int>(partialEdges.size()));
        }
        // Neither the order of the loops nor that of the two cells may matter: a face between
        // balls 5 and 2 with loops of 6 and 4 partial edges is named 2 5 4 6.
        std::sort(loopSizes.begin(), loopSizes.end());
        std::vector<int> name = {ballIdOf(f->getFirstCell()), ballIdOf(f->getSecondCell())};
        std::sort(name.begin(), name.end());
        name.insert(name.end(), loopSizes.begin(), loopSizes.end());
        print.faces.insert(name);
    }
    for (const PCell* c : store.getCells()) {
        if (!c->isDeleted()) {
            // A cell is named by its ball id and its number of faces, so a lost or added face
            // shows here as well.
            print.cells.insert({ballIdOf(c), static_cast<int>(c->getFaceList().size())});
        }
    }
    return print;
}

std::string differenceBetween(const Fingerprint& a, const Fingerprint& b, double tolerance)
{
    const std::string topology[] = {setDifference("vertices", a.vertices, b.vertices),
                                    setDifference("edges", a.edges, b.edges),
                                    setDifference("partial edges", a.partialEdges, b.partialEdges),
                                    setDifference("faces", a.faces, b.faces), setDifference("cells", a.cells, b.cells)};
    // Returns the first difference in the order listed, from vertices to cells, though all five
    // comparisons have already been made.
    for (const std::string& difference : topology) {
        if (!difference.empty()) {
            return difference;
        }
    }
    // The vertex names agree by now, so walking the entries of a is enough to cover those of b.
    for (const auto& entry : a.finiteVertexSpheres) {
        const auto other = b.finiteVertexSpheres.find(entry.first);
        if (other == b.finiteVertexSpheres.end() || other->second.size() != entry.second.size()) {
            return "finite vertex " + text(entry.first) + " is missing";
        }
        for (std::size_t i = 0; i < entry.second.size(); ++i) {
            const Sphere& s = entry.second[i];
            const Sphere& t = other->second[i];
            // The gap is the largest of four separate differences, not a distance: offsets of 3e-7
            // in x and 4e-7 in y give 4e-7, not 5e-7. A gap equal to the tolerance passes.
            const double gap = std::max({std::fabs(s.centre.x - t.centre.x), std::fabs(s.centre.y - t.centre.y),
                                         std::fabs(s.centre.z - t.centre.z), std::fabs(s.radius - t.radius)});
            if (!(gap <= tolerance)) {
                std::ostringstream out;
                out << "finite vertex " << text(entry.first) << ": tangent spheres differ by " << gap;
                return out.str();
            }
        }
    }
    return "";
}

}  // namespace VoronoiDiagramFingerprint
