// Memory for many small entities in a few large blocks, handed out in order and given back only all
// at once: a construction that makes millions of entities allocates blocks instead of each entity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Q {
namespace CoreTier {

class EntitySlabs {
public:
    EntitySlabs() = default;
    EntitySlabs(const EntitySlabs&) = delete;
    EntitySlabs& operator=(const EntitySlabs&) = delete;

    // Room for an object of this size, aligned for any entity; it stays valid until release().
    void* allocate(std::size_t bytes);
    // Whether p lies in one of the blocks.
    bool holds(const void* p) const;
    // Marks the first bytes of an object destroyed in a block as no longer to be read: under
    // AddressSanitizer a later access is reported as with freed memory (their room is not handed out
    // again). Nothing otherwise.
    void retire(void* p, std::size_t bytes);
    // Frees every block. The objects made in them must have been destroyed.
    void release();
    void swap(EntitySlabs& other);

private:
    struct Block {
        std::uintptr_t begin;
        std::uintptr_t end;
    };
    // The blocks in the order they were made, and their address ranges sorted by address.
    std::vector<std::unique_ptr<unsigned char[]>> m_blocks;
    std::vector<Block> m_ranges;
    unsigned char* m_next = nullptr;
    std::size_t m_left = 0;
    std::size_t m_nextBlockBytes = 0;
};

}  // namespace CoreTier
}  // namespace Q
