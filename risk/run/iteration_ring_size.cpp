#include "risk/run/iteration_ring_size.h"

#include <algorithm>
#include <cmath>

namespace quel {

namespace {

constexpr int kFewestPerWorker = 3;
constexpr int kMostPerWorker = 64;
// Where slots cost little (a small plan), more of them: a consumer or a
// worker held up for a moment on a busy machine leaves the others room
// to go on.
constexpr int kCheapPerWorker = 8;
constexpr std::uint64_t kCheapRingBytes = std::uint64_t{8} << 20;

// The longest measured time against the mean; 1 when nothing was measured.
double LongestToMean(std::span<const double> seconds) {
  double sum = 0.0;
  double longest = 0.0;
  int counted = 0;
  for (const double s : seconds) {
    if (!(s > 0.0)) continue;
    sum += s;
    longest = std::max(longest, s);
    ++counted;
  }
  return counted == 0 ? 1.0 : longest / (sum / counted);
}

}  // namespace

int IterationRingSlots(int workers, std::span<const double> iterationSeconds, std::uint64_t slotBytes,
                       std::optional<std::uint64_t> availableBytes) {
  workers = std::max(workers, 1);
  // While one worker is on the longest iteration, each of the others
  // finishes `ratio` iterations and holds their slots; each worker also has
  // one in hand and the sampler one drawn ahead.
  const double ratio = LongestToMean(iterationSeconds);
  const double busy = 2.0 * workers + std::ceil((workers - 1) * ratio);
  const double most = static_cast<double>(kMostPerWorker) * workers;
  const bool cheap = slotBytes > 0 && slotBytes * kCheapPerWorker * static_cast<std::uint64_t>(workers) <= kCheapRingBytes;
  const int fewest = (cheap ? kCheapPerWorker : kFewestPerWorker) * workers;
  int slots = static_cast<int>(std::clamp(busy, static_cast<double>(fewest), most));
  if (availableBytes && slotBytes > 0) {
    const std::uint64_t fitting = *availableBytes / 8 / slotBytes;
    slots = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(slots), fitting));
  }
  return std::max(slots, workers);
}

}  // namespace quel
