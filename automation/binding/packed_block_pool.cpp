#include "automation/binding/packed_block_pool.h"

#include <algorithm>
#include <new>
#include <utility>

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

PackedBlockPool::PackedBlockPool(std::size_t blockBytes)
    : blockBytes_((std::max(blockBytes, sizeof(FreeBlock)) + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment) {}

void* PackedBlockPool::Take(std::size_t bytes) {
  if (!kPoolBlocks || bytes > blockBytes_) return ::operator new(bytes);
  if (free_ != nullptr) return std::exchange(free_, free_->next);
  if (uncarved_ == 0) {
    slabs_.push_back(std::make_unique_for_overwrite<std::byte[]>(blockBytes_ * kBlocksPerSlab));
    uncarved_ = kBlocksPerSlab;
  }
  return slabs_.back().get() + blockBytes_ * (kBlocksPerSlab - uncarved_--);
}

void PackedBlockPool::Give(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
  if (!kPoolBlocks || bytes > blockBytes_) {
    ::operator delete(block);
    return;
  }
  free_ = ::new (block) FreeBlock{free_};
}

}  // namespace quel
