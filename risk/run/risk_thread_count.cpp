/*
 * Picks the thread count of a risk run by starting from the hardware count and lowering it for
 * each limit set, so no setting can raise it. The overload taking a profile gathers the three
 * sources and leaves the arithmetic to the other one, which reads no outside state. The memory cap
 * on plan copies is worked out separately.
 */
#include "risk/run/risk_thread_count.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <thread>

#include "platform/profile/profile.h"

namespace quel {

namespace {

// A limit of at least 1, or none.
std::optional<int> ReadLimit(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "8x", " 8", an empty text and a value too large for int all
  // give no limit.
  if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

std::optional<std::string_view> EnvironmentThreads() {
  const char* environment = std::getenv(kRiskThreadsVariable);
  return environment != nullptr ? std::optional<std::string_view>(environment) : std::nullopt;
}

int ProfileThreads(const Profile* profile) {
  return profile != nullptr ? profile->GetProfileInt("risk", "Threads", 0) : 0;
}

}  // namespace

int RiskThreadCount(unsigned hardwareThreads, std::optional<std::string_view> environmentValue, int profileValue) {
  // Capped at 1024 before the cast, so the value fits an int.
  int count = hardwareThreads == 0 ? 1 : static_cast<int>(std::min(hardwareThreads, 1024U));
  if (environmentValue) {
    if (const std::optional<int> limit = ReadLimit(*environmentValue)) count = std::min(count, *limit);
  }
  if (profileValue >= 1) count = std::min(count, profileValue);
  return count;
}

int RiskThreadCount(const Profile* profile) {
  return RiskThreadCount(std::thread::hardware_concurrency(), EnvironmentThreads(), ProfileThreads(profile));
}

int WorkerCopiesMemoryAllows(int wanted, std::uint64_t copyBytes, std::optional<std::uint64_t> availableBytes) {
  if (!availableBytes || copyBytes == 0 || wanted <= 0) return std::max(wanted, 0);
  // With 16 GB available and copies of 3 GB, 8 / 3 allows 2. The result is 0 when not even one
  // copy fits in half the memory.
  const std::uint64_t fitting = *availableBytes / 2 / copyBytes;
  return static_cast<int>(std::min<std::uint64_t>(fitting, static_cast<std::uint64_t>(wanted)));
}

}  // namespace quel
