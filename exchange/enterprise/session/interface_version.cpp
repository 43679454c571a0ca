/*
 * Reads numbers out of dotted version texts by cutting the text at its points and parsing the
 * leading digits of what remains.
 */
#include "exchange/enterprise/session/interface_version.h"

#include <cctype>

namespace quel::enterprise {

std::optional<long> MajorVersion(std::string_view version) {
  long value = 0;
  std::size_t at = 0;
  for (; at < version.size() && std::isdigit(static_cast<unsigned char>(version[at])); ++at) {
    // Tested before the multiplication, so the value stays at or below 1000000009 and fits even a
    // 32-bit long.
    if (value > 100000000) return std::nullopt;
    value = value * 10 + (version[at] - '0');
  }
  if (at == 0) return std::nullopt;
  return value;
}

std::string VersionNumberPart(std::string_view version, int index) {
  // Each round drops one part: for "7.0.1" and index 2 the text becomes "0.1", then "1". A text
  // with too few points, such as "7" with index 1, gives "0".
  for (int i = 0; i < index; ++i) {
    const std::size_t point = version.find('.');
    if (point == std::string_view::npos) return "0";
    version.remove_prefix(point + 1);
  }
  const std::optional<long> number = MajorVersion(version);
  return number ? std::to_string(*number) : "0";
}

}  // namespace quel::enterprise
