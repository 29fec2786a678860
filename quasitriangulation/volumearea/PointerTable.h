// A hash table from entity pointers to values for the passes of one computation: open addressing with
// linear probing in two flat arrays, sized up front, so that a lookup touches one or two cache lines.
// Entries are never removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Q {
namespace GeometryTier {

template <class Key, class Value>
class PointerTable {
public:
    // Room for about `expected` entries before the table grows.
    explicit PointerTable(std::size_t expected = 0) { rebuild(capacityFor(expected)); }

    // The value of key, or null when it has none.
    Value* find(const Key* key)
    {
        const std::size_t slot = locate(key);
        return m_keys[slot] == key ? &m_values[slot] : nullptr;
    }
    const Value* find(const Key* key) const { return const_cast<PointerTable*>(this)->find(key); }

    // The value of key, entered with a default value when missing.
    Value& insert(const Key* key)
    {
        std::size_t slot = locate(key);
        if (m_keys[slot] == key)
            return m_values[slot];
        if (2 * (m_size + 1) > m_keys.size()) {
            grow();
            slot = locate(key);
        }
        m_keys[slot] = key;
        ++m_size;
        return m_values[slot];
    }

    std::size_t size() const { return m_size; }

private:
    static std::size_t capacityFor(std::size_t expected)
    {
        std::size_t capacity = 16;
        while (capacity < 2 * expected + 2)
            capacity *= 2;
        return capacity;
    }

    // The slot holding key, or the empty slot where it would go.
    std::size_t locate(const Key* key) const
    {
        const std::size_t mask = m_keys.size() - 1;
        std::size_t slot = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(key) >> 3) * 0x9E3779B97F4A7C15ull >> 17) & mask;
        while (m_keys[slot] != nullptr && m_keys[slot] != key)
            slot = (slot + 1) & mask;
        return slot;
    }

    void rebuild(std::size_t capacity)
    {
        m_keys.assign(capacity, nullptr);
        m_values.assign(capacity, Value());
        m_size = 0;
    }

    void grow()
    {
        std::vector<const Key*> keys;
        std::vector<Value> values;
        keys.swap(m_keys);
        values.swap(m_values);
        rebuild(2 * keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] != nullptr)
                insert(keys[i]) = values[i];
        }
    }

    std::vector<const Key*> m_keys;
    std::vector<Value> m_values;
    std::size_t m_size = 0;
};

}  // namespace GeometryTier
}  // namespace Q
