#pragma once
// Growing the loader's kept storage while counting how often it had to
// allocate (the allocation checks read the count).
#include <cstddef>

namespace quel {

template <typename V>
void ResizeCounted(V& vector, std::size_t size, int& growths) {
  if (size > vector.capacity()) ++growths;
  vector.resize(size);
}

template <typename V, typename T>
void PushCounted(V& vector, const T& value, int& growths) {
  if (vector.size() == vector.capacity()) ++growths;
  vector.push_back(value);
}

}  // namespace quel
