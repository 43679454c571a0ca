#pragma once
// How many threads the iterations of a risk run use: every hardware thread,
// unless the environment variable QUEL_RISK_THREADS or the profile value
// "risk" / "Threads" asks for fewer (the smaller of the two holds; a value
// that is not a whole number of at least 1 asks for nothing). One thread
// runs the iterations one after the other on the calling thread.
#include <cstdint>
#include <optional>
#include <string_view>

namespace quel {

class Profile;

inline constexpr const char* kRiskThreadsVariable = "QUEL_RISK_THREADS";

// The count from its three sources; `hardwareThreads` 0 (unknown) counts
// as 1.
int RiskThreadCount(unsigned hardwareThreads, std::optional<std::string_view> environmentValue, int profileValue);
// The count for this machine, this process' environment and the profile
// (null: none).
int RiskThreadCount(const Profile* profile);
// How many of the `wanted` copies of a plan, each about `copyBytes`, a run
// may make: together they take at most half of the memory available, so a
// machine with many cores and a large plan does not run short of memory.
// Every copy wanted when the system does not say what is available.
int WorkerCopiesMemoryAllows(int wanted, std::uint64_t copyBytes, std::optional<std::uint64_t> availableBytes);

}  // namespace quel
