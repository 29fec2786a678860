// The faces of the new cell: the new edges on each neighbouring cell fall into cycles, each cycle (or
// each group of cycles around one connected piece of the cell's removed faces) bounds one face of the
// new cell, whose partial edges are put into the rings of the new edges and linked into loops.
#include "voronoi/incremental/BallInsertion.h"

#include <map>
#include <unordered_map>

#include "voronoi/incremental/IncrementalTopology.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

bool BallInsertion::buildNewCellFaces()
{
    std::vector<Cell*> neighbours;
    std::unordered_map<Cell*, std::vector<Edge*>> edgesOfCell(8);
    edgesOfCell.max_load_factor(1.0f);
    std::vector<PPartialEdge*> ring;
    for (Edge* e : m_newEdges) {
        partialEdgesAroundEdge(e, ring);
        for (PPartialEdge* x : ring) {
            Cell* cell = asCell(x->getCellOnSide());
            std::vector<Edge*>& edges = edgesOfCell[cell];
            if (edges.empty()) {
                neighbours.push_back(cell);
            }
            appendOnce(edges, e);
        }
    }
    for (Cell* cell : neighbours) {
        std::vector<std::vector<Edge*>> cycles;
        if (!splitIntoCycles(edgesOfCell[cell], cycles)) {
            return false;
        }
        if (cycles.size() == 1) {
            makeFaceFromCycles(cell, {&cycles[0]});
            continue;
        }
        const std::vector<std::vector<Face*>> groups = groupRedFacesOfCell(cell);
        if (groups.size() == cycles.size()) {
            for (const std::vector<Edge*>& cycle : cycles) {
                makeFaceFromCycles(cell, {&cycle});
            }
            continue;
        }
        // Each cycle goes to the group of removed faces beside its first edge.
        std::map<std::size_t, std::vector<const std::vector<Edge*>*>> cyclesOfGroup;
        std::vector<Face*> around;
        for (const std::vector<Edge*>& cycle : cycles) {
            facesAroundEdge(cycle.front(), around);
            std::size_t group = groups.size();
            for (Face* face : around) {
                if (face->classification != TOI_VoronoiDiagram3D::INSIDE ||
                    (face->getFirstCell() != cell && face->getSecondCell() != cell)) {
                    continue;
                }
                for (std::size_t g = 0; g < groups.size() && group == groups.size(); ++g) {
                    if (std::find(groups[g].begin(), groups[g].end(), face) != groups[g].end()) {
                        group = g;
                    }
                }
                break;
            }
            if (group == groups.size()) {
                return fail("a cycle of new edges matches no group of removed faces");
            }
            cyclesOfGroup[group].push_back(&cycle);
        }
        for (const auto& entry : cyclesOfGroup) {
            makeFaceFromCycles(cell, entry.second);
        }
    }
    return linkNewFaceLoops();
}

bool BallInsertion::splitIntoCycles(const std::vector<Edge*>& edges, std::vector<std::vector<Edge*>>& cycles) const
{
    std::unordered_map<const PVertex*, std::vector<Edge*>> edgesAtVertex;
    for (Edge* e : edges) {
        edgesAtVertex[e->getStartVertex()].push_back(e);
        edgesAtVertex[e->getEndVertex()].push_back(e);
    }
    for (const auto& entry : edgesAtVertex) {
        if (entry.second.size() != 2) {
            return const_cast<BallInsertion*>(this)->fail("the new edges on a neighbouring cell do not form cycles");
        }
    }
    std::unordered_map<const Edge*, bool> taken;
    for (Edge* start : edges) {
        if (taken[start]) {
            continue;
        }
        std::vector<Edge*> cycle;
        Edge* e = start;
        const PVertex* at = start->getEndVertex();
        for (std::size_t step = 0; step <= edges.size() && !taken[e]; ++step) {
            taken[e] = true;
            cycle.push_back(e);
            if (e->getStartVertex() == e->getEndVertex()) {
                break;
            }
            const std::vector<Edge*>& pair = edgesAtVertex[at];
            e = pair[0] == e ? pair[1] : pair[0];
            at = e->getStartVertex() == at ? e->getEndVertex() : e->getStartVertex();
        }
        cycles.push_back(cycle);
    }
    return true;
}

std::vector<std::vector<BallInsertion::Face*>> BallInsertion::groupRedFacesOfCell(Cell* c) const
{
    std::vector<std::vector<Face*>> groups;
    std::vector<Face*> touched;
    for (PFace* listed : c->getFaceList()) {
        Face* start = asFace(listed);
        if (start->classification != TOI_VoronoiDiagram3D::INSIDE || start->visited) {
            continue;
        }
        groups.emplace_back();
        std::vector<Face*>& group = groups.back();
        std::list<Face*> queue(1, start);
        while (!queue.empty()) {
            Face* face = queue.front();
            queue.pop_front();
            if (face->visited) {
                continue;
            }
            face->visited = true;
            touched.push_back(face);
            group.push_back(face);
            std::list<VFaceCore*> adjacent;
            c->getFacesAdjacentToFace(face, adjacent);
            for (VFaceCore* next : adjacent) {
                if (asFace(next)->classification == TOI_VoronoiDiagram3D::INSIDE && !asFace(next)->visited) {
                    queue.push_back(asFace(next));
                }
            }
        }
    }
    for (Face* face : touched) {
        face->visited = false;
    }
    return groups;
}

void BallInsertion::makeFaceFromCycles(Cell* c, const std::vector<const std::vector<Edge*>*>& cycles)
{
    Face* face = asFace(m_diagram.createFace(0));
    face->isNewFace = true;
    m_newFaces.push_back(face);
    face->setFirstCell(c);
    face->setSecondCell(m_newCell);
    c->addFace(face);
    m_newCell->addFace(face);
    for (std::size_t k = 0; k < cycles.size(); ++k) {
        VLoopCore* loop = m_diagram.createLoop(0);
        loop->setFace(face);
        if (k == 0) {
            face->setOuterLoop(loop);
        } else {
            face->addInnerLoop(loop);
        }
        for (Edge* e : *cycles[k]) {
            insertPartialEdgeForNewFace(e, loop, c);
        }
    }
}

bool BallInsertion::insertPartialEdgeForNewFace(Edge* e, VLoopCore* loop, Cell* c)
{
    std::vector<PPartialEdge*> ring;
    partialEdgesAroundEdge(e, ring);
    PPartialEdge* kept = nullptr;
    PPartialEdge* removed = nullptr;
    for (PPartialEdge* x : ring) {
        const Face* face = asFace(x->getLoop()->getFace());
        if (face->classification == TOI_VoronoiDiagram3D::KEPT && kept == nullptr) {
            kept = x;
        } else if (face->classification == TOI_VoronoiDiagram3D::INSIDE && removed == nullptr) {
            removed = x;
        }
    }
    if (kept == nullptr || removed == nullptr) {
        return fail("a new edge lacks its kept or its removed face");
    }
    VPartialEdgeCore* q = m_diagram.createPartialEdge(0);
    q->setEdge(e);
    q->setLoop(loop);
    const bool keptForward = kept->getOrientation();
    const bool cIsSecondOfKept = kept->getLoop()->getFace()->getSecondCell() == c;
    PPartialEdge* before = keptForward == cIsSecondOfKept ? kept : removed;
    q->setOrientation(before == kept);
    q->setNextAroundEdge(before->getNextAroundEdge());
    before->setNextAroundEdge(q);
    if (loop->getFirstPartialEdge() == nullptr) {
        loop->setFirstPartialEdge(q);
    }
    return true;
}

bool BallInsertion::linkNewFaceLoops()
{
    std::vector<PPartialEdge*> ring;
    for (Vertex* v : m_newVertices) {
        if (!v->isCut) {
            continue;
        }
        std::map<PLoop*, std::vector<PPartialEdge*>> atLoop;
        std::vector<PLoop*> loopOrder;
        for (PEdge* edge : v->getEdgeList()) {
            if (!asEdge(edge)->isNewEdge) {
                continue;
            }
            const bool selfLoop = edge->getStartVertex() == edge->getEndVertex();
            partialEdgesAroundEdge(edge, ring);
            for (PPartialEdge* x : ring) {
                if (!asFace(x->getLoop()->getFace())->isNewFace) {
                    continue;
                }
                if (selfLoop) {
                    linkInLoop(x, x);
                    continue;
                }
                std::vector<PPartialEdge*>& pair = atLoop[x->getLoop()];
                if (pair.empty()) {
                    loopOrder.push_back(x->getLoop());
                }
                pair.push_back(x);
            }
        }
        for (PLoop* loop : loopOrder) {
            const std::vector<PPartialEdge*>& pair = atLoop[loop];
            if (pair.size() != 2) {
                return fail("a face of the new cell does not pass once through a vertex of it");
            }
            const bool firstArrives = pair[0]->getOrientation() == (pair[0]->getEdge()->getEndVertex() == v);
            const bool secondArrives = pair[1]->getOrientation() == (pair[1]->getEdge()->getEndVertex() == v);
            if (firstArrives == secondArrives) {
                return fail("the two partial edges of a new face at a vertex run the same way");
            }
            if (firstArrives) {
                linkInLoop(pair[0], pair[1]);
            } else {
                linkInLoop(pair[1], pair[0]);
            }
        }
    }
    return true;
}

}  // namespace GeometryTier
}  // namespace Q
