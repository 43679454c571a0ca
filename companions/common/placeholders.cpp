#include "companions/common/placeholders.h"

namespace quel {

std::string FillPlaceholders(std::string_view text, const std::vector<std::string>& values) {
  constexpr std::string_view kPlaceholder = "%x";
  std::string filled(text);
  for (const std::string& value : values) {
    const std::size_t at = filled.find(kPlaceholder);
    if (at == std::string::npos) break;
    filled.replace(at, kPlaceholder.size(), value);
  }
  return filled;
}

}  // namespace quel
