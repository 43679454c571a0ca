#pragma once
// Storage for many small objects of one size, side by side in large slabs.
// Task objects made one after another by the general heap lie among
// whatever else was allocated meanwhile, so on a plan of tens of thousands
// of tasks a look-up of a task's object by ID touched a page of its own
// each time; from a pool they fill a few hundred pages. A freed block is
// the next one handed out; slabs are kept for reuse, never returned, so the
// memory held is that of the most objects alive at once. Past the first
// few thousand blocks a slab is one large page of the table memory, so that
// the objects of a large plan need a few address translations, not one a
// page.
//
// Not thread-safe, like the reference counts of the objects it serves.
// Under AddressSanitizer every block comes from the general heap, so that
// a use after free is still caught.
#include <cstddef>
#include <vector>

namespace quel {

class PackedBlockPool {
 public:
  // Blocks of `blockBytes` (rounded up to the platform's new alignment).
  explicit PackedBlockPool(std::size_t blockBytes);
  PackedBlockPool(const PackedBlockPool&) = delete;
  PackedBlockPool& operator=(const PackedBlockPool&) = delete;
  ~PackedBlockPool();

  // A block of at least the pool's size; `bytes` larger than that comes
  // from the general heap. Throws std::bad_alloc when memory runs out.
  void* Take(std::size_t bytes);
  // Hands back a block from Take with the same `bytes`.
  void Give(void* block, std::size_t bytes) noexcept;

  std::size_t BlockBytes() const { return blockBytes_; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct Slab {
    std::byte* memory;
    std::size_t bytes;
  };
  // The first slabs are small, so that a small plan holds little.
  static constexpr std::size_t kBlocksPerSmallSlab = 512;
  static constexpr std::size_t kSmallSlabs = 8;
  static constexpr std::size_t kLargeSlabBytes = std::size_t{2} << 20U;

  void AddSlab();

  std::size_t blockBytes_;
  std::vector<Slab> slabs_;
  FreeBlock* free_ = nullptr;
  // The next block of the last slab not yet handed out, and how many are left.
  std::byte* uncarved_ = nullptr;
  std::size_t uncarvedCount_ = 0;
};

}  // namespace quel
