#pragma once
// The print dialog's choices of one view or print run: which pages, how many
// copies, and whether to print to a file.
#include <cstdint>
#include <string>

namespace quel {

class CValueArchive;

struct PrintOptions {
  static constexpr char16_t kAllPages = u'a';
  static constexpr char16_t kPageRange = u'p';

  char16_t rangeKind = kAllPages;
  std::int32_t fromPage = 1;
  std::int32_t toPage = 1;
  std::int32_t copies = 1;
  std::uint32_t printToFile = 0;
  std::string outputFile;

  // A check marker, then the "Print Range" section.
  void Serialize(CValueArchive& archive);

  friend bool operator==(const PrintOptions&, const PrintOptions&) = default;
};

}  // namespace quel
