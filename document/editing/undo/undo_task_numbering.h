#pragma once
// The plan's task numbering as undo of an added task puts it back: the next
// number new IDs are made from and the default task's ID, which shows it.
#include <string>

namespace quel {

class CBrenmoDoc;

struct SavedTaskNumbering {
  int nextNumber = 0;
  std::string defaultTaskId;

  // Before a task is added.
  static SavedTaskNumbering Save(const CBrenmoDoc& document);
  void Restore(CBrenmoDoc& document) const;
};

}  // namespace quel
