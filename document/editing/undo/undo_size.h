#pragma once
// What undo records count of the memory they hold: each heap block as the
// allocator takes it (the request with its size word, rounded up to two
// words, never below four words), so that the undo budget follows the heap
// the records really hold rather than the bytes they asked for.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace quel {

constexpr int HeapBlockBytes(std::size_t requested) {
  constexpr std::size_t kWord = sizeof(std::size_t);
  constexpr std::size_t kAlignment = 2 * kWord;
  const std::size_t block = (requested + kWord + kAlignment - 1) / kAlignment * kAlignment;
  return static_cast<int>(std::max(block, 4 * kWord));
}

// The heap block of a text; none while it fits the string's own buffer.
inline int TextHeapBytes(const std::string& text) {
  const std::string empty;
  return text.capacity() > empty.capacity() ? HeapBlockBytes(text.capacity() + 1) : 0;
}

// The element buffer of a vector (not what its elements hold).
template <typename T>
int VectorHeapBytes(const std::vector<T>& items) {
  return items.capacity() > 0 ? HeapBlockBytes(items.capacity() * sizeof(T)) : 0;
}

// A record's own block and its description.
inline int RecordHeapBytes(std::size_t objectBytes, const std::string& description) {
  return HeapBlockBytes(objectBytes) + TextHeapBytes(description);
}

}  // namespace quel
