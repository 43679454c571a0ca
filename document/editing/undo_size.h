#pragma once
// What undo records count of the memory they hold beyond their own object:
// the heap block of a text (none while it fits the string's own buffer).
#include <string>

namespace quel {

inline int TextHeapBytes(const std::string& text) {
  const std::string empty;
  return text.capacity() > empty.capacity() ? static_cast<int>(text.capacity()) + 1 : 0;
}

}  // namespace quel
