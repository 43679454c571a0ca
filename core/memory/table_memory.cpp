#include "core/memory/table_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace quel {

namespace {

constexpr std::size_t kLargePageBytes = std::size_t{2} << 20U;
constexpr std::align_val_t kCacheLine{64};

constexpr std::size_t WholeLargePages(std::size_t bytes) {
  return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

}  // namespace

void* TakeTableMemory(std::size_t bytes) {
  if (bytes < kLargeTableBytes) return ::operator new(bytes, kCacheLine);
  if (bytes > static_cast<std::size_t>(-1) - 2 * kLargePageBytes) throw std::bad_alloc();
  // A mapping one large page longer than asked, cut down to the large pages
  // it holds whole: the kernel places a large page only at an address that
  // is a multiple of its size.
  const std::size_t length = WholeLargePages(bytes);
  void* mapped = mmap(nullptr, length + kLargePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto* const start = static_cast<std::byte*>(mapped);
  const auto address = reinterpret_cast<std::uintptr_t>(start);
  const std::size_t lead = (kLargePageBytes - address % kLargePageBytes) % kLargePageBytes;
  std::byte* const table = start + lead;
  if (lead != 0) munmap(start, lead);
  munmap(table + length, kLargePageBytes - lead);
#ifdef MADV_HUGEPAGE
  // Only advice: where the kernel keeps no large pages the table works on small ones.
  madvise(table, length, MADV_HUGEPAGE);
#endif
  return table;
}

void GiveTableMemory(void* memory, std::size_t bytes) noexcept {
  if (memory == nullptr) return;
  if (bytes < kLargeTableBytes) {
    ::operator delete(memory, kCacheLine);
    return;
  }
  munmap(memory, WholeLargePages(bytes));
}

}  // namespace quel
