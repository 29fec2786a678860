// The list of entity pointers that a diagram core keeps per entity kind: one pointer per entry in a
// contiguous array (a linked node would cost three), with iterators that survive appends.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

// Iterators are positions: an append during a pass moves no entry, and the pass goes on to the
// appended entries as a pass over a linked list would. Removal (remove, removeIf, clear) is for
// the owner's purges; it shifts the entries after the removed ones.
template <class T>
class EntityPointerList {
public:
    class const_iterator {
    public:
        typedef std::forward_iterator_tag iterator_category;
        typedef T* value_type;
        typedef std::ptrdiff_t difference_type;
        typedef T* const* pointer;
        typedef T* const& reference;

        const_iterator() = default;
        const_iterator(const EntityPointerList* owner, std::size_t position) : m_owner(owner), m_position(position) {}

        reference operator*() const { return m_owner->m_entries[m_position]; }
        pointer operator->() const { return &m_owner->m_entries[m_position]; }
        const_iterator& operator++()
        {
            ++m_position;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_position;
            return before;
        }
        // The end iterator stands for "past the last entry at the time of the comparison".
        bool operator==(const const_iterator& other) const
        {
            return atEnd() == other.atEnd() && (atEnd() || m_position == other.m_position);
        }
        bool operator!=(const const_iterator& other) const { return !(*this == other); }

    private:
        friend class EntityPointerList;
        static const std::size_t endPosition = static_cast<std::size_t>(-1);
        const EntityPointerList* m_owner = nullptr;
        std::size_t m_position = endPosition;

        bool atEnd() const { return m_owner == nullptr || m_position >= m_owner->m_entries.size(); }
    };
    typedef const_iterator iterator;
    typedef T* value_type;

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, const_iterator::endPosition); }

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    T* front() const { return m_entries.front(); }
    T* back() const { return m_entries.back(); }
    T* operator[](std::size_t position) const { return m_entries[position]; }

    void push_back(T* entity) { m_entries.push_back(entity); }
    void pop_back() { m_entries.pop_back(); }
    // Room for this many entries in all, so that a filling of known size allocates once.
    void reserve(std::size_t count) { m_entries.reserve(count); }
    void clear() { std::vector<T*>().swap(m_entries); }
    void swap(EntityPointerList& other) { m_entries.swap(other.m_entries); }

    // Removes every entry equal to entity; returns how many were removed.
    std::size_t remove(const T* entity)
    {
        return removeIf([entity](const T* entry) { return entry == entity; });
    }
    // Removes the entries for which the predicate holds, keeping the order of the others; the room
    // left over is given back when it is more than the entries take (unless the list is to grow again).
    // The predicate sees the entries in order, once each. A predicate that reads the entities, which
    // lie scattered in memory, finds each fetched a few entries ahead.
    template <class Predicate>
    std::size_t removeIf(Predicate predicate, bool keepRoom = false)
    {
        const std::size_t ahead = 8;
        const std::size_t before = m_entries.size();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < before; ++i) {
            if (i + ahead < before)
                __builtin_prefetch(m_entries[i + ahead]);
            T* entry = m_entries[i];
            if (!predicate(entry))
                m_entries[kept++] = entry;
        }
        m_entries.resize(kept);
        if (!keepRoom && m_entries.capacity() > 2 * m_entries.size())
            m_entries.shrink_to_fit();
        return before - kept;
    }

private:
    std::vector<T*> m_entries;
};
