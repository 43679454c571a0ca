#pragma once
// The process's resident memory, now and at its peak while a benchmark's
// step runs.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace quel {

// The process's resident memory in MB.
inline double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0.0;
  double resident = 0.0;
  statm >> pages >> resident;
  return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// The largest resident memory seen while it lives, sampled every few
// milliseconds on a thread of its own.
class PeakResidentMemory {
 public:
  PeakResidentMemory() : sampler_([this] {
    while (!done_.load()) {
      peak_.store(std::max(peak_.load(), ResidentMB()));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }) {}
  PeakResidentMemory(const PeakResidentMemory&) = delete;
  PeakResidentMemory& operator=(const PeakResidentMemory&) = delete;
  ~PeakResidentMemory() { Stop(); }
  double Stop() {
    done_.store(true);
    if (sampler_.joinable()) sampler_.join();
    return std::max(peak_.load(), ResidentMB());
  }

 private:
  std::atomic<bool> done_{false};
  std::atomic<double> peak_{0.0};
  std::thread sampler_;
};

}  // namespace quel
