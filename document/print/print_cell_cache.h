#pragma once
// The rich text of header and footer cells, read from their RTF once and
// reused for every page they print on.
#include <string>
#include <unordered_map>

#include "platform/richtext/rich_text.h"

namespace quel {

struct PrintCellCache {
  std::unordered_map<std::string, RichText> texts;
};

}  // namespace quel
