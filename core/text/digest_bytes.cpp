#include "core/text/digest_bytes.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "core/text.h"
#include "core/text/sha1.h"

namespace quel {

void PutDoubleBytes(double value, std::uint8_t out[8]) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i, bits >>= 8) out[i] = static_cast<std::uint8_t>(bits & 0xFFu);
}

DigestBytes& DigestBytes::AddValue(double value) {
  std::uint8_t bytes[8];
  PutDoubleBytes(value, bytes);
  bytes_.insert(bytes_.end(), bytes, bytes + 8);
  return *this;
}

DigestBytes& DigestBytes::AddText(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Each byte of UTF-8 gives at most two bytes of UTF-16, and the room
    // must leave four for a pair of surrogates.
    const std::size_t at = bytes_.size();
    bytes_.resize(at + 2 * (text.size() - pos) + 4);
    bytes_.resize(at + PutUtf16Units(text, pos, bytes_.data() + at, bytes_.size() - at));
  }
  return *this;
}

namespace {

// One run of items: its bytes, and whether they are made.
struct DigestRun {
  DigestBytes bytes;
  std::atomic<bool> made{false};
};

// Items per run: enough that a run's bytes cost far more than its hand-over.
constexpr std::size_t kItemsPerDigestRun = 1024;
// The threads that make runs beside the caller, at most.
constexpr std::size_t kMostDigestHelpers = 14;

}  // namespace

void AddItemsInOrder(SHA1& digest, std::size_t count,
                     const std::function<void(DigestBytes&, std::size_t, std::size_t)>& addItems) {
  if (count == 0) return;
  const std::size_t runCount = (count + kItemsPerDigestRun - 1) / kItemsPerDigestRun;
  const std::size_t hardware = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
  const std::size_t helpers = std::min({runCount - 1, hardware - 1, kMostDigestHelpers});
  if (helpers == 0) {
    DigestBytes bytes;
    addItems(bytes, 0, count);
    digest.AddBytes(bytes.Bytes().data(), bytes.Bytes().size());
    return;
  }
  const auto runs = std::make_unique<DigestRun[]>(runCount);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex failureMutex;
  std::exception_ptr failure;
  // A failed run is marked made, so that no one waits for it, and ends the
  // making; the failure is noted before the mark.
  const auto makeRun = [&](std::size_t r) {
    try {
      addItems(runs[r].bytes, r * kItemsPerDigestRun, std::min(count, (r + 1) * kItemsPerDigestRun));
    } catch (...) {
      const std::scoped_lock lock(failureMutex);
      if (!failure) failure = std::current_exception();
      failed.store(true, std::memory_order_relaxed);
      next.store(runCount, std::memory_order_relaxed);
    }
    runs[r].made.store(true, std::memory_order_release);
    runs[r].made.notify_one();
  };
  std::size_t added = 0;
  const auto addMade = [&] {
    DigestBytes& bytes = runs[added].bytes;
    digest.AddBytes(bytes.Bytes().data(), bytes.Bytes().size());
    bytes = DigestBytes();
    ++added;
  };
  {
    std::vector<std::jthread> threads;
    threads.reserve(helpers);
    try {
      for (std::size_t h = 0; h < helpers; ++h) {
        threads.emplace_back([&] {
          for (std::size_t r = next.fetch_add(1, std::memory_order_relaxed); r < runCount;
               r = next.fetch_add(1, std::memory_order_relaxed)) {
            makeRun(r);
          }
        });
      }
    } catch (const std::system_error&) {
      // The system has no thread to spare: those started and the caller
      // make the runs.
    }
    // The caller adds the runs in order as soon as each is made, and makes
    // one itself only while the next in order is not ready: the digest is
    // the one step that cannot be shared, so it never waits for a run the
    // caller could have added.
    while (added < runCount) {
      if (runs[added].made.load(std::memory_order_acquire)) {
        if (failed.load(std::memory_order_relaxed)) break;
        addMade();
        continue;
      }
      if (failed.load(std::memory_order_relaxed)) break;
      const std::size_t r = next.fetch_add(1, std::memory_order_relaxed);
      if (r < runCount) {
        makeRun(r);
      } else {
        runs[added].made.wait(false, std::memory_order_acquire);
      }
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace quel
