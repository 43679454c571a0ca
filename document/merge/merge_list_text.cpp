/*
 * Joins stored merge lines into one counted, '|'-separated text and splits such a text back,
 * undoing the older '#' form before it looks for separators.
 */
#include "document/merge/merge_list_text.h"

#include <algorithm>

#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "core/text_format.h"

namespace quel {

std::string JoinMergeListText(const StringArray& lines) {
  std::string text = Format("%d", static_cast<int>(lines.size()));
  for (const std::string& line : lines) {
    text += '|';
    text += line;
  }
  return text;
}

void AppendMergeListLines(std::string_view text, StringArray& lines) {
  const std::string restored = ReplaceAll(text, kOldMergeHashForm, "#");
  const int count = ParseIntPrefix(GetToken(restored, 0, U'|'));
  // The smaller bound wins: "3|a|b" has two entries to give, so two are appended.
  const int available = CountTokens(restored, U'|') - 1;
  for (int i = 1; i <= std::min(count, available); ++i) lines.push_back(GetToken(restored, i, U'|'));
}

}  // namespace quel
