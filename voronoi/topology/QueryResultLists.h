// How topology queries hand back their results: distinct results in the order first met, put ahead of
// the caller's entries, and the Voronoi-level forms that cast each result to its Voronoi class.
#pragma once

#include <list>
#include <unordered_set>
#include <vector>

namespace Q {
namespace CoreTier {

// Gathers entities once each, keeping the order in which they were first met (never pointer order).
template <class T>
class DistinctCollector {
public:
    void add(T* entity)
    {
        if (m_seen.insert(entity).second) {
            m_inOrder.push_back(entity);
        }
    }

    // Inserts the gathered entities ahead of the list's existing entries; returns the list's size.
    int insertAhead(std::list<T*>& out) const
    {
        out.insert(out.begin(), m_inOrder.begin(), m_inOrder.end());
        return static_cast<int>(out.size());
    }

private:
    std::vector<T*> m_inOrder;
    std::unordered_set<T*> m_seen;
};

// Appends each entry cast to the Voronoi class with a type-verifying cast; returns the list's size.
template <class V, class P>
int appendCast(const std::list<P*>& in, std::list<V*>& out)
{
    for (P* entity : in) {
        out.push_back(dynamic_cast<V*>(entity));
    }
    return static_cast<int>(out.size());
}

}  // namespace CoreTier
}  // namespace Q
