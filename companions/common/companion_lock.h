#pragma once
// Whether a companion program runs for this user: while it runs it holds a
// lock on "<name>.lock" in the user's private run folder, which the system
// drops when the program ends, however it ends.
#include <string>
#include <string_view>

#include "platform/files/file_descriptor.h"

namespace quel {

class CompanionLock {
 public:
  // Takes the lock of the program `name` without waiting; false when another
  // process (or another lock of this one) holds it or it cannot be made.
  bool TryTake(std::string_view name);
  bool IsHeld() const { return fd_.IsOpen(); }
  void Release() { fd_.Reset(); }

 private:
  FileDescriptor fd_;
};

// Whether some process holds the program's lock now.
bool IsCompanionRunning(std::string_view name);

}  // namespace quel
