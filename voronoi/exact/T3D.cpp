// The hull walk of the local tetrahedralization: the loop of faces around the apex, then a front
// of gate loops that advances one hull face, and one tetrahedron, per step.
#include "voronoi/exact/T3D.h"

namespace Q {
namespace GeometryTier {

namespace {

// Slots of a tetrahedron (apex, s, u, w): the face opposite s is (apex, u, w), opposite u is
// (apex, w, s), opposite w is (apex, s, u).
const int SLOT_S = 1;
const int SLOT_U = 2;
const int SLOT_W = 3;

// Fewer points span no tetrahedron.
const int MIN_POINTS = 4;

} // namespace

T3D::T3D() : apex(nullptr), remainingSteps(0) {}

T3D::~T3D() { destructorBody(); }

void T3D::destructorBody()
{
    clear();
}

// Pending loops hold raw pointers, so each is deleted by hand as it is popped. The apex points
// into vertices and has to be reset along with that list.
void T3D::clear()
{
    while (pendingLoops.size > 0)
        delete pendingLoops.popFront();
    tetrahedra.removeAll();
    vertices.removeAll();
    scaled.clear();
    apex = nullptr;
    remainingSteps = 0;
}

bool T3D::tetrahedralize(const short& mode, const int& count, const zq_Point3D* points)
{
    clear();
    if ((mode != 0 && mode != 1) || points == nullptr)
        return false;
    // The steps run strictly in this order, and the first failure skips the rest. The closing test
    // comes last because a walk can end normally and still have missed a point that lies on no
    // hull face.
    bool finished = setVertices(count, points) && makeFirstLoop(mode) && walkFront() && everyVertexClosed();
    if (finished && tetrahedra.size > 0)
        apex->firstTetrahedron = &tetrahedra.first->entity;
    // A failed run may leave loops queued and tetrahedra half linked, so both lists are emptied.
    // The vertices read so far stay until the next clear().
    if (!finished || tetrahedra.size == 0) {
        while (pendingLoops.size > 0)
            delete pendingLoops.popFront();
        tetrahedra.removeAll();
        if (apex != nullptr)
            apex->firstTetrahedron = nullptr;
        return false;
    }
    return true;
}

// A vertex's id is its input index, which is both its position in scaled and its perturbation
// identity. The accepted range of 4 to 512 points therefore keeps identities distinct and at most
// 511.
bool T3D::setVertices(const int& count, const zq_Point3D* points)
{
    if (count < MIN_POINTS || count > MAX_POINTS)
        return false;
    scaled.resize(count);
    for (int i = 0; i < count; ++i) {
        if (!scaleDirection(points[i], scaled[i]))
            return false;
        // Equality is tested after scaling, so directions that differ only below the rounding step
        // count as duplicates: x = 0.5 and x = 0.500000001 both become 50000000.
        for (int j = 0; j < i; ++j)
            if (scaled[j] == scaled[i])
                return false;
        vertices.add(T3DVertex(i, points[i]));
    }
    // Every hull face of at least four points in convex position bounds a finite walk.
    remainingSteps = 2 * count;
    return true;
}

bool T3D::makeFirstLoop(const short& mode)
{
    std::vector<T3DVertex*> v;
    T3DVertex* t[3] = {nullptr, nullptr, nullptr};
    zq_dList<T3DVertex>::Node* node = vertices.first;
    for (int i = 0; i < vertices.size; ++i, node = node->next)
        v.push_back(&node->entity);
    const int n = int(v.size());
    if (mode == 1) {
        t[0] = v[0];
        t[1] = v[1];
        t[2] = v[2];
        // The caller promises a hull face; a triangle that is not one would corrupt the walk.
        if (!isHullFace(t[0], t[1], t[2]))
            return false;
    } else {
        // Corner order decides which side is positive, so the index ranges overlap to try some
        // triples in both turning directions: with n = 5 both (1, 2, 3) and (2, 1, 3) come up.
        // Setting t[0] ends all three loops.
        for (int i = 0; i <= n - 3 && t[0] == nullptr; ++i)
            for (int j = 1; j <= n - 2 && t[0] == nullptr; ++j)
                for (int k = 2; k <= n - 1 && t[0] == nullptr; ++k) {
                    if (i == j || j == k || i == k)
                        continue;
                    if (isHullFace(v[i], v[j], v[k])) {
                        t[0] = v[i];
                        t[1] = v[j];
                        t[2] = v[k];
                    }
                }
        if (t[0] == nullptr)
            return false;
    }
    return buildApexLoop(t[0], t[1], t[2]);
}

// Turns around the apex from face (t0, t1, t2), finding one hull face (apex, previous, x) at a
// time until x is t1 again. What remains is the cycle of the apex's neighbours, each gate having
// the apex as its end. For points 0 to 3 with start triangle (0, 1, 2), x is 3 and then 1, which
// leaves the loop 1, 2, 3.
bool T3D::buildApexLoop(T3DVertex* t0, T3DVertex* t1, T3DVertex* t2)
{
    apex = t0;
    t0->raiseState();
    t1->raiseState();
    t2->raiseState();
    FrontLoop* loop = new FrontLoop;
    // Queued before it is filled, so that a failure below leaves the loop where the caller's
    // cleanup deletes it.
    pendingLoops.add(loop);
    loop->add(GateForT3D(t0, t2));
    loop->add(GateForT3D(t1, t0));
    loop->add(GateForT3D(t2, t1));

    GateNode* g = loop->last;
    T3DVertex* x = findHullVertex(apex, g->entity.start, g->entity.end);
    // The link of the apex has at most every other point once.
    for (int guard = 0; x != t1; ++guard) {
        // Apart from t1, which ends the turn, a vertex met here must be new; one already reached
        // means that the faces do not form a simple cycle round the apex.
        if (x == nullptr || x->state != 0 || guard >= vertices.size)
            return false;
        x->raiseState();
        loop->insertAfter(GateForT3D(x, g->entity.start), g);
        g->entity.end = apex;
        g = g->next;
        x = findHullVertex(apex, g->entity.start, g->entity.end);
    }
    g->entity.end = apex;
    apex->lowerState();
    // The apex's own gate goes last; the final gate's edge then runs to t1 and closes the cycle.
    loop->kill(loop->first);
    return true;
}

// Splits append new loops to pendingLoops while one is being walked, so the queue is tested afresh
// each time. A popped loop belongs to this method, which deletes it even when its walk fails.
bool T3D::walkFront()
{
    while (pendingLoops.size > 0) {
        FrontLoop* loop = pendingLoops.popFront();
        const bool walked = walkLoop(loop);
        delete loop;
        if (!walked)
            return false;
    }
    return true;
}

bool T3D::walkLoop(FrontLoop* loop)
{
    GateNode* r = loop->first;
    while (loop->size > 0) {
        // A simple front loop of triangles has at least three edges.
        if (loop->size < 3 || remainingSteps <= 0)
            return false;
        --remainingSteps;
        T3DVertex* u = r->entity.start;
        T3DVertex* w = r->next->entity.start;
        // The processed face runs along the edge from u to w, so the face on the other side has it
        // reversed, as (w, u, s). In the four-point example the gate 1 to 2 finds s = 3, and the
        // tetrahedron (0, 3, 1, 2) finishes the walk.
        T3DVertex* s = findHullVertex(w, u, r->entity.end);
        if (s == nullptr)
            return false;
        if (s->state == 0) {
            r = advanceToNewVertex(loop, r, s);
        } else {
            bool failed = false;
            r = advanceToFrontVertex(loop, r, s, failed);
            if (failed)
                return false;
        }
    }
    return true;
}

T3DTetrahedron* T3D::createTetrahedron(T3DVertex* s, T3DVertex* u, T3DVertex* w)
{
    T3DTetrahedron t;
    t.id = tetrahedra.size;
    t.vertices[0] = apex;
    t.vertices[1] = s;
    t.vertices[2] = u;
    t.vertices[3] = w;
    return tetrahedra.add(t);
}

// Joins t and the tetrahedron behind the gate in both directions. Their common face is the apex
// with the gate's edge, so in the older one it lies opposite gate.end. A gate without a
// tetrahedron lies on a hull face that contains the apex, and there is no neighbour to join.
void T3D::link(T3DTetrahedron* t, int slotInT, const GateForT3D& gate)
{
    T3DTetrahedron* e = gate.tetrahedron;
    if (e == nullptr)
        return;
    const int slotInE = e->slotOf(gate.end);
    if (slotInE >= 0)
        e->neighbours[slotInE] = t;
    t->neighbours[slotInT] = e;
}

T3DTetrahedron* T3D::buildOnGate(GateNode* r, T3DVertex* s)
{
    T3DTetrahedron* t = createTetrahedron(s, r->entity.start, r->next->entity.start);
    link(t, SLOT_S, r->entity);
    return t;
}

void T3D::moveGateOnto(GateForT3D& gate, T3DTetrahedron* t, T3DVertex* end)
{
    gate.end = end;
    gate.tetrahedron = t;
}

// Replaces the edge u to w by u to s and s to w. The tetrahedron is built first because
// buildOnGate reads w from r->next and the old tetrahedron from r; inserting or moving gates
// earlier would give it the wrong ones.
T3D::GateNode* T3D::advanceToNewVertex(FrontLoop* loop, GateNode* r, T3DVertex* s)
{
    T3DVertex* u = r->entity.start;
    GateNode* wGate = r->next;
    T3DTetrahedron* t = buildOnGate(r, s);
    loop->insertAfter(GateForT3D(s, u, t), r);
    moveGateOnto(r->entity, t, wGate->entity.start);
    s->raiseState();
    return wGate;
}

// Here s is already on the front, so the new face uses up one, two or three edges, depending on
// whether s is next to w, next to u, or both. Vertices that drop out of the loop have their state
// lowered. The returned gate is where the walk goes on; it is null when the loop is used up or has
// failed.
T3D::GateNode* T3D::advanceToFrontVertex(FrontLoop* loop, GateNode* r, T3DVertex* s, bool& failed)
{
    GateNode* next = r->next;
    GateNode* prev = r->prev;
    GateNode* afterNext = next->next;
    T3DVertex* u = r->entity.start;
    T3DVertex* w = next->entity.start;
    const bool closesAfter = afterNext->entity.start == s;
    const bool closesBefore = prev->entity.start == s;
    failed = false;

    if (closesAfter && closesBefore) {
        // Front loops are simple cycles, so this is the triangle (u, w, s).
        if (loop->size != 3) {
            failed = true;
            return nullptr;
        }
        T3DTetrahedron* t = buildOnGate(r, s);
        link(t, SLOT_U, next->entity);
        link(t, SLOT_W, prev->entity);
        u->lowerState();
        w->lowerState();
        s->lowerState();
        loop->removeAll();
        return nullptr;
    }
    // The new face also covers the edge w to s, so w leaves the loop and r now runs from u to s.
    // That edge's gate must be linked before it is killed.
    if (closesAfter) {
        T3DTetrahedron* t = buildOnGate(r, s);
        link(t, SLOT_U, next->entity);
        moveGateOnto(r->entity, t, w);
        w->lowerState();
        loop->kill(next);
        return r->next;
    }
    // The mirror case: the edge s to u is covered too, u leaves, and the previous gate now runs
    // from s to w.
    if (closesBefore) {
        T3DTetrahedron* t = buildOnGate(r, s);
        link(t, SLOT_W, prev->entity);
        moveGateOnto(prev->entity, t, u);
        u->lowerState();
        loop->kill(r);
        return next;
    }

    // Split: the new face (w, u, s) cuts the region in two; s lies once more on this loop.
    GateNode* m = afterNext->next;
    int searched = 0;
    while (m != r && m->entity.start != s && searched < loop->size) {
        m = m->next;
        ++searched;
    }
    // A vertex that was reached before but is not on this loop cannot split it, so the front is
    // broken.
    if (m == r || m->entity.start != s) {
        failed = true;
        return nullptr;
    }
    T3DTetrahedron* t = buildOnGate(r, s);
    // Done before the copying, so that the split loop receives r as the edge u to s, which closes
    // it. With the loop u, w, p, s, q, the split loop becomes s, q, u and this one keeps w, p, s.
    moveGateOnto(r->entity, t, w);

    FrontLoop* split = new FrontLoop;
    pendingLoops.add(split);
    GateNode* node = m;
    for (;;) {
        split->add(node->entity);
        if (node == r)
            break;
        node = node->next;
    }
    node = m->next;
    for (;;) {
        GateNode* following = node->next;
        const bool wasR = node == r;
        loop->kill(node);
        if (wasR)
            break;
        node = following;
    }
    // Now that s stands on two loops its state is raised once more, to match the lowering in each
    // of them. Gate m is changed only here because the split loop needed a copy of its old edge.
    s->raiseState();
    moveGateOnto(m->entity, t, u);
    return next;
}

bool T3D::everyVertexClosed() const
{
    const zq_dList<T3DVertex>::Node* node = vertices.first;
    for (int i = 0; i < vertices.size; ++i, node = node->next)
        if (!node->entity.isClosed())
            return false;
    return true;
}

bool T3D::orientation(const T3DVertex* const p[3], const T3DVertex& q) const
{
    const ScaledDirection points[4] = {scaled[p[0]->id], scaled[p[1]->id], scaled[p[2]->id], scaled[q.id]};
    const int identities[4] = {p[0]->id, p[1]->id, p[2]->id, q.id};
    return exactOrientation(points, identities);
}

// Vertices are told apart by address, so a, b and c must be elements of this object's list.
// Coplanar points need no special case, since the perturbed orientation puts each on one side.
bool T3D::isHullFace(const T3DVertex* a, const T3DVertex* b, const T3DVertex* c) const
{
    const T3DVertex* const face[3] = {a, b, c};
    const zq_dList<T3DVertex>::Node* node = vertices.first;
    for (int i = 0; i < vertices.size; ++i, node = node->next) {
        const T3DVertex& v = node->entity;
        if (&v == a || &v == b || &v == c)
            continue;
        if (orientation(face, v))
            return false;
    }
    return true;
}

T3DVertex* T3D::findHullVertex(const T3DVertex* a, const T3DVertex* b, const T3DVertex* excluded)
{
    zq_dList<T3DVertex>::Node* node = vertices.first;
    for (int i = 0; i < vertices.size; ++i, node = node->next) {
        T3DVertex* v = &node->entity;
        // A closed vertex has left the front for good and can take no further face. The excluded
        // one is the third corner of the face already known on this edge.
        if (v->isClosed() || v == a || v == b || v == excluded)
            continue;
        if (isHullFace(a, b, v))
            return v;
    }
    return nullptr;
}

} // namespace GeometryTier
} // namespace Q
