// A set of entity pointers that remembers the order in which they were first inserted, so that every
// traversal built on it delivers its results in a deterministic order (never pointer order).
#pragma once

#include <list>
#include <unordered_set>
#include <vector>

namespace Q {
namespace CoreTier {

template <class T>
class InsertionOrderedSet {
public:
    // True when the entity was not in the set yet.
    bool insert(T* entity)
    {
        if (!m_members.insert(entity).second) {
            return false;
        }
        m_inOrder.push_back(entity);
        return true;
    }
    bool contains(const T* entity) const { return m_members.count(const_cast<T*>(entity)) != 0; }
    std::size_t size() const { return m_inOrder.size(); }
    // The members in insertion order.
    const std::vector<T*>& members() const { return m_inOrder; }

    // Inserts the members ahead of the list's entries; returns the list's size.
    template <class U>
    int insertAhead(std::list<U*>& out) const
    {
        out.insert(out.begin(), m_inOrder.begin(), m_inOrder.end());
        return static_cast<int>(out.size());
    }

private:
    std::vector<T*> m_inOrder;
    std::unordered_set<T*> m_members;
};

}  // namespace CoreTier
}  // namespace Q
