#include "platform/prompt_wakeups.h"

#include <sched.h>

#include <cstdint>

#include "platform/scheduling_attributes.h"

namespace quel {

namespace {

// The usual time-shared policy, the only one whose slice is asked for.
bool IsUsualPolicy(const SchedulingAttributes& attributes) { return attributes.policy == SCHED_OTHER; }

}  // namespace

PromptWakeupsScope::PromptWakeupsScope() {
  SchedulingAttributes attributes;
  if (!ReadThreadSchedulingAttributes(attributes) || !IsUsualPolicy(attributes)) return;
  keptSlice_ = attributes.runtime;
  // The nice value and flags read stay as they are.
  attributes.runtime = kSliceNanoseconds;
  changed_ = WriteThreadSchedulingAttributes(attributes);
}

PromptWakeupsScope::~PromptWakeupsScope() {
  if (!changed_) return;
  SchedulingAttributes attributes;
  if (!ReadThreadSchedulingAttributes(attributes) || !IsUsualPolicy(attributes)) return;
  // No slice asked for gives the system's own, which is what a thread that
  // never asked reports: that first, then the slice it had asked for, if it
  // had.
  attributes.runtime = 0;
  if (!WriteThreadSchedulingAttributes(attributes) || keptSlice_ == 0) return;
  SchedulingAttributes now;
  if (!ReadThreadSchedulingAttributes(now) || now.runtime == keptSlice_) return;
  attributes.runtime = keptSlice_;
  WriteThreadSchedulingAttributes(attributes);
}

std::uint64_t CurrentThreadSliceNanoseconds() {
  SchedulingAttributes attributes;
  if (!ReadThreadSchedulingAttributes(attributes) || !IsUsualPolicy(attributes)) return 0;
  return attributes.runtime;
}

}  // namespace quel
