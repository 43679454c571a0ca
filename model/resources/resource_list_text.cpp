/*
 * Splits a typed resource list into entries in one left-to-right pass. The text is upper-cased and
 * its brackets normalised first, so the scan meets a single bracket shape and names match in any
 * case. Each turn of the loop reads an id up to a separator, a bracket or the end, then handles
 * the bracket in one of two ways depending on text mode. An error stops the pass and leaves the
 * entries already stored.
 */
#include "model/resources/resource_list_text.h"

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "model/links/link_list_text_tokens.h"
#include "model/dates/plan_number_format.h"
#include "model/string_ids.h"

namespace quel {

namespace {

// The whole content must match a name, with no trimming; the name's position in the '#' list
// becomes the loading value.
int LoadingFromText(std::string_view content) {
  StringArray words;
  SplitHashList(words, LoadResString(kStrLoadingNames));
  const std::string upper = MakeUpper(content);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (MakeUpper(words[i]) == upper) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int ParseResourceListText(std::string_view text, std::vector<ResourceListEntry>& entries, bool textMode,
                          const PlanNumberFormat& numbers, std::size_t maxEntries) {
  entries.clear();
  std::string list = MakeUpper(text);
  NormalizeBrackets(list);
  std::size_t position = 0;
  while (entries.size() < maxEntries) {
    const std::size_t start = position;
    const char c = ScanListToken(list, position, true);
    ResourceListEntry entry;
    entry.resourceId = list.substr(start, position - start);
    if (c == ']') return 1;
    if (c == 0) {
      // A blank tail adds nothing, so "R1;" gives one entry, while "R1;;R2" gives three, the
      // middle one with an empty id.
      if (!IsBlankText(entry.resourceId)) entries.push_back(std::move(entry));
      return 0;
    }
    if (c == kListSeparator) {
      entries.push_back(std::move(entry));
      ++position;
      continue;
    }
    // '[': the entry's quantity, loading or distribution.
    const std::size_t contentStart = position + 1;
    std::string content;
    if (textMode) {
      const int closing = FindClosingBracket(list, contentStart);
      if (closing < 0) return 1;
      const auto inner = static_cast<std::size_t>(closing);
      // The closing position is that of the distribution's own bracket, which is kept:
      // "R1[TRIANGLE(1,2,3)]" yields "TRIANGLE[1,2,3]".
      content = list.substr(contentStart, inner + 1 - contentStart);
      entry.bracketText = content;
      position = inner + 2;  // past the entry's own ']'
    } else {
      position = contentStart;
      const char end = ScanListToken(list, position, true);
      // A separator inside the bracket does not end the entry.
      std::size_t close = position;
      char closeChar = end;
      // Scanning on past separators makes "R1[1;5]" one entry with the content "1;5".
      while (closeChar == kListSeparator) {
        ++close;
        closeChar = ScanListToken(list, close, true);
      }
      if (closeChar != ']') return 1;
      content = list.substr(contentStart, close - contentStart);
      position = close + 1;
    }
    entry.quantity = numbers.ParseNumber(content, true);
    entry.loading = LoadingFromText(content);
    entries.push_back(std::move(entry));
    // This check also keeps the index into the list below in range.
    if (position >= list.size()) return 0;
    if (textMode) {
      // A separator after the entry adds no empty entry.
      if (list[position] == kListSeparator) ++position;
      continue;
    }
    // Characters between the ']' and the next separator are passed over; another bracket there is
    // an error, though the entry just read stays.
    const char next = ScanListToken(list, position, true);
    if (next == 0) return 0;
    if (next != kListSeparator) return 1;
    ++position;
  }
  return 0;
}

}  // namespace quel
