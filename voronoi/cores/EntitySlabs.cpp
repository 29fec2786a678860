// Blocks of entity memory: each new block twice the last, up to a cap, so that a small diagram takes
// little and a large one few blocks.
#include "voronoi/cores/EntitySlabs.h"

#include <algorithm>
#include <utility>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/asan_interface.h>
#endif

namespace Q {
namespace CoreTier {

namespace {

const std::size_t FIRST_BLOCK_BYTES = std::size_t(1) << 16;
const std::size_t LARGEST_BLOCK_BYTES = std::size_t(1) << 22;
// Every object starts at a multiple of this (the alignment operator new guarantees).
const std::size_t ALIGNMENT = alignof(std::max_align_t);

std::size_t roundedUp(std::size_t bytes) { return (bytes + ALIGNMENT - 1) / ALIGNMENT * ALIGNMENT; }

// Under AddressSanitizer, room that is not to be read (not handed out yet, or of a destroyed object).
#ifdef __SANITIZE_ADDRESS__
void poison(void* p, std::size_t bytes) { ASAN_POISON_MEMORY_REGION(p, bytes); }
void unpoison(void* p, std::size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(p, bytes); }
#else
void poison(void*, std::size_t) {}
void unpoison(void*, std::size_t) {}
#endif

}  // namespace

void* EntitySlabs::allocate(std::size_t bytes)
{
    const std::size_t size = roundedUp(std::max<std::size_t>(bytes, 1));
    if (size > m_left) {
        const std::size_t blockBytes = std::max(std::max(m_nextBlockBytes, FIRST_BLOCK_BYTES), size);
        std::unique_ptr<unsigned char[]> block(new unsigned char[blockBytes]);
        // Room not yet handed out is not to be read either.
        poison(block.get(), blockBytes);
        const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(block.get());
        const Block range{begin, begin + blockBytes};
        m_ranges.insert(std::upper_bound(m_ranges.begin(), m_ranges.end(), range,
                                         [](const Block& a, const Block& b) { return a.begin < b.begin; }),
                        range);
        m_next = block.get();
        m_left = blockBytes;
        m_nextBlockBytes = std::min(2 * blockBytes, LARGEST_BLOCK_BYTES);
        m_blocks.push_back(std::move(block));
    }
    void* room = m_next;
    m_next += size;
    m_left -= size;
    unpoison(room, size);
    return room;
}

void EntitySlabs::retire(void* p, std::size_t bytes) { poison(p, bytes); }

bool EntitySlabs::holds(const void* p) const
{
    if (m_ranges.empty()) {
        return false;
    }
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(p);
    // The last block that begins at or before p.
    auto after = std::upper_bound(m_ranges.begin(), m_ranges.end(), address,
                                  [](std::uintptr_t a, const Block& block) { return a < block.begin; });
    return after != m_ranges.begin() && address < (after - 1)->end;
}

void EntitySlabs::release()
{
    for (const Block& range : m_ranges) {
        unpoison(reinterpret_cast<void*>(range.begin), range.end - range.begin);
    }
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_ranges.clear();
    m_ranges.shrink_to_fit();
    m_next = nullptr;
    m_left = 0;
    m_nextBlockBytes = 0;
}

void EntitySlabs::swap(EntitySlabs& other)
{
    m_blocks.swap(other.m_blocks);
    m_ranges.swap(other.m_ranges);
    std::swap(m_next, other.m_next);
    std::swap(m_left, other.m_left);
    std::swap(m_nextBlockBytes, other.m_nextBlockBytes);
}

}  // namespace CoreTier
}  // namespace Q
