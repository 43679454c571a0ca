/*
 * Parses a typed line of task links into entries in a single left-to-right scan. ParseLinkListText
 * empties the output, folds the brackets in its own copy of the text and hands that copy to the
 * parser. Run reads the task IDs and ReadSpec the bracketed parts, both moving the shared
 * position_, which each scan leaves on a delimiter for the caller to step over. Entries are
 * appended as they are completed, so a failure keeps the earlier ones.
 */
#include "model/links/link_list_text.h"

#include <cstdint>
#include <utility>

#include "core/resource_strings.h"
#include "core/text.h"
#include "model/links/lag_calendars.h"
#include "model/links/link_list_text_tokens.h"
#include "model/dates/plan_number_format.h"
#include "model/string_ids.h"

namespace quel {

namespace {

// 0-3 for a link type word (compared in upper case), -1 otherwise.
int LinkTypeFromWord(std::string_view part) {
  const std::string upper = MakeUpper(part);
  for (int type = 0; type < 4; ++type) {
    // The matching word's offset is itself the type code, so the four string resources must stay
    // in code order; the third one gives 2.
    if (upper == MakeUpper(LoadResString(kStrLinkTypeWord + static_cast<unsigned int>(type)))) return type;
  }
  return -1;
}

// Cut towards zero, held inside the range of the type.
std::int32_t TruncateToInt(double value) {
  // The negated test also catches NaN, which becomes 0; casting NaN or an out-of-range double
  // would be undefined behaviour.
  if (!(value > -2147483648.0)) return value != value ? 0 : INT32_MIN;
  if (value >= 2147483647.0) return INT32_MAX;
  return static_cast<std::int32_t>(value);
}

// One parse over a normalised text.
class LinkListParser {
 public:
  LinkListParser(std::string text, std::vector<LinkListEntry>& entries, const PlanNumberFormat& numbers,
                 std::span<const std::string> calendarNames, std::size_t maxEntries)
      : text_(std::move(text)), entries_(entries), numbers_(numbers), calendars_(calendarNames),
        maxEntries_(maxEntries) {}

  int Run() {
    while (true) {
      const std::size_t start = position_;
      const char c = ScanListToken(text_, position_, false);
      LinkListEntry entry;
      entry.taskId = MakeUpper(Part(start));
      if (c == ']') return 1;
      // A blank last piece is dropped, so "A;B;" gives two entries, while "A;;B" gives three
      // because the separator branch below has no blank test.
      if (c == 0) return IsBlankText(entry.taskId) ? 0 : Add(std::move(entry));
      if (c == kListSeparator) {
        if (Add(std::move(entry)) != 0) return 1;
        ++position_;
        continue;
      }
      // '[': the entry's details.
      ++position_;
      bool ended = false;
      if (!ReadSpec(entry, ended)) return 1;
      if (Add(std::move(entry)) != 0) return 1;
      // The text is used up here, so there is no closing bracket to step over.
      if (ended) return 0;
      // On the closing ']': only a separator or the end may follow.
      ++position_;
      const char next = ScanListToken(text_, position_, false);
      if (next == 0) return 0;
      if (next != kListSeparator) return 1;
      ++position_;
    }
  }

 private:
  std::string Part(std::size_t start) const { return text_.substr(start, position_ - start); }

  int Add(LinkListEntry entry) {
    // Tested before the append: with a limit of 2, the third entry fails and the first two stay.
    if (entries_.size() >= maxEntries_) return 1;
    entries_.push_back(std::move(entry));
    return 0;
  }

  void ReadLag(LinkListEntry& entry, const std::string& part, bool onlyPart) const {
    // Only one of lagPercent and lagText is filled; percentFlag tells the caller which.
    if (part.find('%') != std::string::npos) {
      entry.lagPercent = numbers_.ParseNumber(part, true);
      entry.percentFlag = 1;
    } else {
      entry.lagText = onlyPart ? MakeUpper(part) : part;
    }
  }

  // Reads from after '[' and leaves the position on the closing ']'; `ended`
  // is set when the text ended where the bracket may end with it.
  bool ReadSpec(LinkListEntry& entry, bool& ended) {
    std::size_t start = position_;
    char c = ScanListToken(text_, position_, false);
    if (c == '[' || c == 0) return false;
    const std::string first = Part(start);
    if (c == ']') {
      // A lone part is tried as a type word first, so "[2d]" falls through to the lag and keeps
      // the default type 2.
      const int type = LinkTypeFromWord(first);
      if (type >= 0) {
        entry.linkType = type;
      } else {
        ReadLag(entry, first, true);
      }
      return true;
    }
    // type ';' lag ...
    const int type = LinkTypeFromWord(first);
    // With several parts the first must be a type word, so "[2d;SS]" is an error.
    if (type < 0) return false;
    entry.linkType = type;
    start = ++position_;
    c = ScanListToken(text_, position_, false);
    // The text may not end inside the lag: "A[SS;2d" fails, but "A[SS;2d;" passes the check below
    // and leaves lagCalendar at 0.
    if (c != kListSeparator && c != ']') return false;
    ReadLag(entry, Part(start), false);
    if (c == ']') return true;
    start = ++position_;
    if (position_ >= text_.size()) {
      ended = true;
      return true;
    }
    // ... ';' calendar
    c = ScanListToken(text_, position_, false);
    if (c == '[') return false;
    entry.lagCalendar = LagCalendarFromText(Part(start), calendars_);
    if (c == ']') return true;
    if (c == 0) {
      ended = true;
      return true;
    }
    // ... ';' category
    start = ++position_;
    c = ScanListToken(text_, position_, false);
    if (c == '[') return false;
    // A fraction is cut, so a parsed 3.7 is stored as 3.
    entry.category = TruncateToInt(numbers_.ParseNumber(Part(start), true));
    if (c == ']') return true;
    if (c == 0) {
      ended = true;
      return true;
    }
    // ... ';' ignore, the last part.
    start = ++position_;
    c = ScanListToken(text_, position_, false);
    if (c == '[' || c == kListSeparator) return false;
    // Text other than the resource word leaves the flag at 0 and is no error.
    entry.ignore = MakeUpper(Trim(Part(start), " ")) == MakeUpper(LoadResString(kStrIgnored)) ? 1 : 0;
    ended = c == 0;
    return true;
  }

  std::string text_;
  std::vector<LinkListEntry>& entries_;
  const PlanNumberFormat& numbers_;
  std::span<const std::string> calendars_;
  std::size_t maxEntries_;
  // Stepped forward only from a delimiter, so it never exceeds the text's size and the substr in
  // Part stays valid.
  std::size_t position_ = 0;
};

}  // namespace

int ParseLinkListText(std::string_view text, std::vector<LinkListEntry>& entries, const PlanNumberFormat& numbers,
                      std::span<const std::string> calendarNames, std::size_t maxEntries) {
  entries.clear();
  std::string normalised(text);
  NormalizeBrackets(normalised);
  return LinkListParser(std::move(normalised), entries, numbers, calendarNames, maxEntries).Run();
}

}  // namespace quel
