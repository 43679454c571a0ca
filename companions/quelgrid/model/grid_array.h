#pragma once
// A host's array of values for QuelGrid::LoadFromArray: one or two
// dimensions (the first over columns, the second over rows), each element
// already turned into text, or Null, or a value that has no text form.
#include <cstdint>
#include <string>
#include <vector>

namespace quel {

struct GridArrayElement {
  enum class Kind { Text, Null, NoText };
  Kind kind = Kind::Text;
  std::string text;
};

struct GridArrayBound {
  std::int32_t lower = 0;
  std::int32_t upper = -1;
};

struct GridArray {
  std::vector<GridArrayBound> bounds;
  // The first dimension varies fastest: element (k, i) is at
  // (k - lower1) + (i - lower2) * count1.
  std::vector<GridArrayElement> elements;
};

}  // namespace quel
