#include "core/text/digest_bytes.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "core/parallel_runs.h"
#include "core/text.h"
#include "core/text/sha1.h"

namespace quel {

void DigestBytes::Grow(std::size_t count) {
  constexpr std::size_t kFirstRoom = 256;
  room_.resize(std::max({2 * room_.size(), size_ + count, kFirstRoom}));
}

DigestBytes& DigestBytes::AddText(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Each byte of UTF-8 gives at most two bytes of UTF-16, and the room
    // must leave four for a pair of surrogates.
    const std::size_t room = 2 * (text.size() - pos) + 4;
    size_ += PutUtf16Units(text, pos, Room(room), room);
  }
  return *this;
}

namespace {

// Items per run: enough that a run's bytes cost far more than its hand-over.
constexpr std::size_t kItemsPerDigestRun = 1024;
// The threads that make runs beside the caller, at most.
constexpr std::size_t kMostDigestHelpers = 14;

}  // namespace

// What the caller, the helpers that make the runs and the thread that
// digests them share. The helpers and the digest thread hold it themselves:
// one that a busy machine starts late finds no run left to make and touches
// nothing but this.
struct DigestBesideCaller::Share {
  // One run of items: its bytes, and whether they are made.
  struct Run {
    DigestBytes bytes;
    std::atomic<bool> made{false};
  };

  std::size_t count = 0;
  std::size_t runCount = 0;
  // Where each run ends (one past its last item).
  std::vector<std::size_t> runEnds;
  // The caller's items: called only for a run taken, and every run is taken
  // and made before the constructor returns.
  const AddDigestItems* addItems = nullptr;
  std::unique_ptr<Run[]> runs;
  std::atomic<std::size_t> next{0};
  // A run failed: those after it are marked made without their bytes.
  std::atomic<bool> failed{false};
  // No one waits for the digest any more.
  std::atomic<bool> stopped{false};
  std::mutex mutex;
  // Under the mutex: the first failure, and the digest complete.
  std::exception_ptr failure;
  bool done = false;
  std::condition_variable digested;
  // The digest goes on on a thread of its own (else Wait adds the runs).
  bool onThread = false;
  SHA1 digest;

  void MakeRun(std::size_t r) {
    if (!failed.load(std::memory_order_relaxed)) {
      try {
        (*addItems)(runs[r].bytes, r == 0 ? 0 : runEnds[r - 1], runEnds[r]);
      } catch (...) {
        const std::scoped_lock lock(mutex);
        if (!failure) failure = std::current_exception();
        failed.store(true, std::memory_order_relaxed);
      }
    }
    runs[r].made.store(true, std::memory_order_release);
    runs[r].made.notify_all();
  }
  void TakeRuns() {
    for (std::size_t r = next.fetch_add(1, std::memory_order_relaxed); r < runCount;
         r = next.fetch_add(1, std::memory_order_relaxed)) {
      MakeRun(r);
    }
  }
  // Adds the runs in order as each is made, letting go of their bytes.
  void DigestRuns() {
    for (std::size_t r = 0; r < runCount; ++r) {
      runs[r].made.wait(false, std::memory_order_acquire);
      if (failed.load(std::memory_order_relaxed) || stopped.load(std::memory_order_relaxed)) break;
      const std::span<const std::uint8_t> bytes = runs[r].bytes.Bytes();
      digest.AddBytes(bytes.data(), bytes.size());
      runs[r].bytes = DigestBytes();
    }
    const std::scoped_lock lock(mutex);
    done = true;
    digested.notify_all();
  }
};

DigestBesideCaller::DigestBesideCaller(const SHA1& start, std::size_t count, const AddDigestItems& addItems,
                                       std::vector<std::size_t> runEnds)
    : share_(std::make_shared<Share>()) {
  Share& share = *share_;
  share.digest = start;
  share.count = count;
  if (runEnds.empty() || runEnds.back() != count || !std::is_sorted(runEnds.begin(), runEnds.end())) {
    runEnds.clear();
    for (std::size_t end = kItemsPerDigestRun; end < count + kItemsPerDigestRun; end += kItemsPerDigestRun) {
      runEnds.push_back(std::min(end, count));
    }
  }
  share.runEnds = std::move(runEnds);
  share.runCount = count == 0 ? 0 : share.runEnds.size();
  const std::size_t hardware = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
  const std::size_t helpers =
      share.runCount == 0 ? 0 : std::min({share.runCount - 1, hardware - 1, kMostDigestHelpers});
  if (helpers == 0) {
    // One run or one processor: all of it here and now.
    if (count > 0) {
      DigestBytes bytes;
      addItems(bytes, 0, count);
      share.digest.AddBytes(bytes.Bytes().data(), bytes.Bytes().size());
    }
    share.done = true;
    return;
  }
  share.runs = std::make_unique<Share::Run[]>(share.runCount);
  share.addItems = &addItems;
  try {
    std::thread([share = share_] { share->DigestRuns(); }).detach();
    share.onThread = true;
  } catch (const std::system_error&) {
    // No thread to spare for the digest: Wait adds the runs.
  }
  // Helpers that find no thread to run on leave the runs to the caller.
  OfferToHelperThreads(helpers,
                       std::make_shared<const std::function<void()>>([share = share_] { share->TakeRuns(); }));
  share.TakeRuns();
  for (std::size_t r = 0; r < share.runCount; ++r) share.runs[r].made.wait(false, std::memory_order_acquire);
  if (share.failed.load(std::memory_order_relaxed)) {
    share.stopped.store(true, std::memory_order_relaxed);
    std::exception_ptr failure;
    {
      const std::scoped_lock lock(share.mutex);
      failure = share.failure;
    }
    std::rethrow_exception(failure);
  }
}

DigestBesideCaller::~DigestBesideCaller() { share_->stopped.store(true, std::memory_order_relaxed); }

const SHA1& DigestBesideCaller::Wait() {
  Share& share = *share_;
  if (!share.onThread) {
    // Every run is made: they go in here.
    if (!share.done) {
      share.DigestRuns();
    }
    return share.digest;
  }
  std::unique_lock lock(share.mutex);
  share.digested.wait(lock, [&] { return share.done; });
  return share.digest;
}

void AddItemsInOrder(SHA1& digest, std::size_t count, const AddDigestItems& addItems) {
  DigestBesideCaller beside(digest, count, addItems);
  digest = beside.Wait();
}

}  // namespace quel
