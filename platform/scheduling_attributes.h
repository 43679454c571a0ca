#pragma once
// The calling thread's scheduling attributes, read and written through the
// system's own calls.
#include <cstdint>

namespace quel {

// In the layout the system calls take (their first version; the system
// accepts a shorter one from older callers).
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

// False where the system has no such call or refuses it.
bool ReadThreadSchedulingAttributes(SchedulingAttributes& out);
bool WriteThreadSchedulingAttributes(SchedulingAttributes attributes);

}  // namespace quel
