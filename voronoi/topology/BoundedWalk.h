// Walks along linked rings (the partial edges of a loop, the partial edges around an edge) that stop
// when a link is missing or when the links run into a cycle that never comes back to the start.
#pragma once

#include <cstddef>

namespace Q {
namespace CoreTier {

enum class WalkEnd {
    Closed,  // the links came back to the start
    Open,    // a null link ended the walk (an open chain)
    Broken   // the links entered a cycle that misses the start
};

// Visits start, step(start), step(step(start)), ... once each until the walk comes back to start, meets a
// null link, or enters a cycle without start (found with Brent's cycle detection, so the number of steps
// is bounded by a small multiple of the entities reached). A broken walk may have visited some entities of
// the stray cycle twice.
template <class T, class Step, class Visit>
WalkEnd walkLinks(T* start, Step step, Visit visit)
{
    if (start == nullptr) {
        return WalkEnd::Open;
    }
    T* current = start;
    T* marker = start;
    std::size_t stepsSinceMarker = 0;
    std::size_t markerDistance = 1;
    while (true) {
        visit(current);
        T* following = step(current);
        if (following == nullptr) {
            return WalkEnd::Open;
        }
        if (following == start) {
            return WalkEnd::Closed;
        }
        if (following == marker) {
            return WalkEnd::Broken;
        }
        if (++stepsSinceMarker == markerDistance) {
            marker = following;
            markerDistance *= 2;
            stepsSinceMarker = 0;
        }
        current = following;
    }
}

// Tells on stderr that a query stopped at a broken structure; the query returns what it met so far.
void reportBrokenWalk(const char* what, int id);

}  // namespace CoreTier
}  // namespace Q
