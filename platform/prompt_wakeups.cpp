#include "platform/prompt_wakeups.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace quel {

namespace {

// The system's scheduling attributes of a thread, in the layout the
// system calls take (their first version; the system accepts a shorter
// one from older callers).
struct SchedulingAttributes {
  std::uint32_t size = 0;
  std::uint32_t policy = 0;
  std::uint64_t flags = 0;
  std::int32_t nice = 0;
  std::uint32_t priority = 0;
  std::uint64_t runtime = 0;
  std::uint64_t deadline = 0;
  std::uint64_t period = 0;
};

bool ReadAttributes(SchedulingAttributes& out) {
#ifdef SYS_sched_getattr
  out = SchedulingAttributes();
  return syscall(SYS_sched_getattr, 0, &out, sizeof(out), 0) == 0;
#else
  (void)out;
  return false;
#endif
}

bool WriteAttributes(SchedulingAttributes attributes) {
#ifdef SYS_sched_setattr
  attributes.size = sizeof(attributes);
  return syscall(SYS_sched_setattr, 0, &attributes, 0) == 0;
#else
  (void)attributes;
  return false;
#endif
}

// The usual time-shared policy, the only one whose slice is asked for.
bool IsUsualPolicy(const SchedulingAttributes& attributes) { return attributes.policy == SCHED_OTHER; }

}  // namespace

PromptWakeupsScope::PromptWakeupsScope() {
  SchedulingAttributes attributes;
  if (!ReadAttributes(attributes) || !IsUsualPolicy(attributes)) return;
  keptSlice_ = attributes.runtime;
  // The nice value and flags read stay as they are.
  attributes.runtime = kSliceNanoseconds;
  changed_ = WriteAttributes(attributes);
}

PromptWakeupsScope::~PromptWakeupsScope() {
  if (!changed_) return;
  SchedulingAttributes attributes;
  if (!ReadAttributes(attributes) || !IsUsualPolicy(attributes)) return;
  // No slice asked for gives the system's own, which is what a thread that
  // never asked reports: that first, then the slice it had asked for, if it
  // had.
  attributes.runtime = 0;
  if (!WriteAttributes(attributes) || keptSlice_ == 0) return;
  SchedulingAttributes now;
  if (!ReadAttributes(now) || now.runtime == keptSlice_) return;
  attributes.runtime = keptSlice_;
  WriteAttributes(attributes);
}

std::uint64_t CurrentThreadSliceNanoseconds() {
  SchedulingAttributes attributes;
  if (!ReadAttributes(attributes) || !IsUsualPolicy(attributes)) return 0;
  return attributes.runtime;
}

}  // namespace quel
