#pragma once
// A thread that does little at a time but that others wait on (the ordered
// stage of a pipeline) asks to run at once when it is woken. On a machine
// whose processors are all busy, a woken thread of the usual time slice
// may wait for the running one to use up a slice of its own, a few
// milliseconds, while every thread behind the stage waits too; a thread
// that asks for a short slice takes a processor as soon as it wakes, on
// schedulers that honour the request (elsewhere nothing changes). It uses
// no more processor time than before, only sooner.
#include <cstdint>

namespace quel {

// While it lives, the thread that made it asks for prompt wake-ups; its
// own setting comes back at the end. A thread under a policy other than
// the usual one (real-time, batch, idle) is left as it is.
class PromptWakeupsScope {
 public:
  PromptWakeupsScope();
  ~PromptWakeupsScope();
  PromptWakeupsScope(const PromptWakeupsScope&) = delete;
  PromptWakeupsScope& operator=(const PromptWakeupsScope&) = delete;

  // The slice it asks for, in nanoseconds.
  static constexpr std::uint64_t kSliceNanoseconds = 100'000;

 private:
  bool changed_ = false;
  std::uint64_t keptSlice_ = 0;
};

// The calling thread's time slice as the system reports it, in
// nanoseconds; 0 when it reports none or the thread's policy is not the
// usual one.
std::uint64_t CurrentThreadSliceNanoseconds();

}  // namespace quel
