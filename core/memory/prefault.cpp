/*
 * Asks the kernel to fault in pages before their first write, either directly for one range or
 * range by range on a helper thread that shares its list and stop flag with the owning object.
 */
#include "core/memory/prefault.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

#include "core/parallel_runs.h"

namespace quel {

bool PrefaultForWriting(void* memory, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  static const auto kPageBytes = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(memory);
  if (bytes == 0 || begin > UINTPTR_MAX - bytes) return false;
  // Only pages the range holds whole: the ones it shares with its
  // neighbours are theirs to fault in.
  const std::uintptr_t first = (begin + kPageBytes - 1) / kPageBytes * kPageBytes;
  // With 4096-byte pages, 10000 bytes at address 5000 give first 8192 and end 12288, so one page
  // is readied.
  const std::uintptr_t end = (begin + bytes) / kPageBytes * kPageBytes;
  if (end <= first) return false;
  return ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0;
#else
  (void)memory;
  (void)bytes;
  return false;
#endif
}

struct PrefaultOnHelper::Work {
  std::vector<std::span<std::byte>> ranges;
  std::atomic<bool> stopped{false};
};

PrefaultOnHelper::PrefaultOnHelper(std::vector<std::span<std::byte>> ranges)
    : work_(std::make_shared<Work>()) {
  work_->ranges = std::move(ranges);
  if (work_->ranges.empty()) return;
  // The task holds its own reference to the shared state, which stays valid if this object goes
  // before the helper starts.
  OfferToHelperThreads(1, std::make_shared<const std::function<void()>>([work = work_] {
    for (const std::span<std::byte> range : work->ranges) {
      if (work->stopped.load(std::memory_order_relaxed)) return;
      PrefaultForWriting(range.data(), range.size());
    }
  }));
}

// Does not wait: a range already begun runs to its end.
PrefaultOnHelper::~PrefaultOnHelper() { work_->stopped.store(true, std::memory_order_relaxed); }

}  // namespace quel
