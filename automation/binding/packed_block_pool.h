#pragma once
// Storage for many small objects of one size, side by side in large slabs.
// Task objects made one after another by the general heap lie among
// whatever else was allocated meanwhile, so on a plan of tens of thousands
// of tasks a look-up of a task's object by ID touched a page of its own
// each time; from a pool they fill a few hundred pages. A freed block is
// the next one handed out; slabs are kept for reuse, never returned, so the
// memory held is that of the most objects alive at once.
//
// Not thread-safe, like the reference counts of the objects it serves.
// Under AddressSanitizer every block comes from the general heap, so that
// a use after free is still caught.
#include <cstddef>
#include <memory>
#include <vector>

namespace quel {

class PackedBlockPool {
 public:
  // Blocks of `blockBytes` (rounded up to the platform's new alignment).
  explicit PackedBlockPool(std::size_t blockBytes);
  PackedBlockPool(const PackedBlockPool&) = delete;
  PackedBlockPool& operator=(const PackedBlockPool&) = delete;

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
  static constexpr std::size_t kBlocksPerSlab = 512;

  std::size_t blockBytes_;
  std::vector<std::unique_ptr<std::byte[]>> slabs_;
  FreeBlock* free_ = nullptr;
  // Blocks of the last slab not yet handed out.
  std::size_t uncarved_ = 0;
};

}  // namespace quel
