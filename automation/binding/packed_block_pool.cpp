/*
 * Hands out equal blocks carved front to back from slabs. Take prefers the free list that Give
 * fills, then the uncarved rest of the newest slab, and calls AddSlab when both are used up. Slabs
 * go back only in the destructor, so the pool must outlive its blocks.
 */
#include "automation/binding/packed_block_pool.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/memory/table_memory.h"

namespace quel {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPoolBlocks = false;
#else
constexpr bool kPoolBlocks = true;
#endif
#else
constexpr bool kPoolBlocks = true;
#endif

constexpr std::size_t kBlockAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

}  // namespace

// With an alignment of 16, 100 bytes become (100 + 15) / 16 * 16 = 112. The sizeof(FreeBlock)
// minimum leaves room for the link Give writes into a freed block.
PackedBlockPool::PackedBlockPool(std::size_t blockBytes)
    : blockBytes_((std::max(blockBytes, sizeof(FreeBlock)) + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment) {}

PackedBlockPool::~PackedBlockPool() {
  for (const Slab& slab : slabs_) GiveTableMemory(slab.memory, slab.bytes);
}

void PackedBlockPool::AddSlab() {
  // A large slab is one whole large page; its last block ends less than a
  // block short of the page's end.
  const std::size_t bytes = slabs_.size() < kSmallSlabs || blockBytes_ > kLargeSlabBytes
                                ? blockBytes_ * kBlocksPerSmallSlab
                                : kLargeSlabBytes;
  // Reserved first, so that the push_back below cannot throw and lose the slab just taken.
  slabs_.reserve(slabs_.size() + 1);
  auto* const memory = static_cast<std::byte*>(TakeTableMemory(bytes));
  slabs_.push_back(Slab{memory, bytes});
  uncarved_ = memory;
  uncarvedCount_ = bytes / blockBytes_;
}

void* PackedBlockPool::Take(std::size_t bytes) {
  if (!kPoolBlocks || bytes > blockBytes_) return ::operator new(bytes);
  if (free_ != nullptr) return std::exchange(free_, free_->next);
  if (uncarvedCount_ == 0) AddSlab();
  --uncarvedCount_;
  return std::exchange(uncarved_, uncarved_ + blockBytes_);
}

void PackedBlockPool::Give(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  // Must match the test in Take, so that each block returns where it came from.
  if (!kPoolBlocks || bytes > blockBytes_) {
    ::operator delete(block);
    return;
  }
  free_ = ::new (block) FreeBlock{free_};
}

}  // namespace quel
