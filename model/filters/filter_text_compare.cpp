// Text comparisons of filter criteria. Positions count UTF-16 units, as
// the filter dialog and the stored forms count them.
#include <string_view>

#include "core/text.h"
#include "model/filters/filter_matcher.h"

namespace quel {

namespace {

int CompareWithCase(std::string_view a, std::string_view b, bool caseSensitive) {
  if (!caseSensitive) return CompareNoCase(a, b);
  const int result = a.compare(b);
  return (result > 0) - (result < 0);
}

// The text's first `units` UTF-16 units from byte offset `from`.
std::string_view UnitsFrom(std::string_view text, std::size_t from, int units) {
  const std::string_view rest = text.substr(from);
  return rest.substr(0, Utf16UnitToByteOffset(rest, units));
}

}  // namespace

int CFilterMatcher::CompareText(const FilterCriterion& criterion, std::string_view text, bool caseSensitive) {
  const std::string_view selection = criterion.Selection;
  const int length = Utf16Length(selection);
  const int position = criterion.Position;

  if (position >= 1) {
    const int textLength = Utf16Length(text);
    // An empty selection stands at p only where the text has ended.
    if (selection.empty()) return textLength <= position - 1 ? 0 : 1;
    if (position - 1 >= textLength) return 1;
    const std::size_t from = Utf16UnitToByteOffset(text, position - 1);
    return CompareWithCase(UnitsFrom(text, from, length), selection, caseSensitive);
  }

  // Anywhere: try every place whose character is the selection's first in
  // either case, the end of the text included. Letters outside ASCII match
  // in either case too, so that "été" is found in "ÉTÉ" without case.
  std::size_t used = 0;
  const char32_t first = selection.empty() ? U'\0' : ToUpperChar(DecodeUtf8At(selection, 0, &used));
  int result = 1;
  std::size_t at = 0;
  while (true) {
    char32_t c = U'\0';
    std::size_t step = 0;
    if (at < text.size()) c = ToUpperChar(DecodeUtf8At(text, at, &step));
    if (c == first) {
      result = CompareWithCase(UnitsFrom(text, at, length), selection, caseSensitive);
      if (result == 0) return 0;
    }
    if (at >= text.size()) break;
    at += step;
  }
  return result;
}

bool CFilterMatcher::SelectionMeansNo(std::string_view selection) {
  return selection.empty() || selection.front() == 'n' || selection.front() == 'N' || selection.front() == '0';
}

}  // namespace quel
