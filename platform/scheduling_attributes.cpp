/*
 * Both calls go to the kernel by number, with thread id 0 meaning the calling thread, and fail
 * plainly where the build's headers lack the numbers.
 */
#include "platform/scheduling_attributes.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace quel {

bool ReadThreadSchedulingAttributes(SchedulingAttributes& out) {
#ifdef SYS_sched_getattr
  out = SchedulingAttributes();
  return syscall(SYS_sched_getattr, 0, &out, sizeof(out), 0) == 0;
#else
  (void)out;
  return false;
#endif
}

bool WriteThreadSchedulingAttributes(SchedulingAttributes attributes) {
#ifdef SYS_sched_setattr
  // The kernel reads this field to learn which layout it is given.
  attributes.size = sizeof(attributes);
  return syscall(SYS_sched_setattr, 0, &attributes, 0) == 0;
#else
  (void)attributes;
  return false;
#endif
}

}  // namespace quel
