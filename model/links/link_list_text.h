#pragma once
// A task's predecessors or successors typed as one line of text, e.g.
// "A100;B200[ss;2d];C300[ff;50%;<No Calendar>;3; Ignored]", read back into
// one entry per listed task. The link rules of the field writer find the
// tasks, convert the lag texts and apply the links.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class PlanNumberFormat;

struct LinkListEntry {
  std::int32_t lag = 0;        // sub-units; the caller converts lagText
  std::string lagText;         // as typed (upper-cased when it was the only part)
  std::int32_t taskIndex = -1;  // the caller finds the task
  std::string taskId;          // upper-cased
  std::int32_t linkType = 2;   // 0 SS, 1 SF, 2 FS, 3 FF
  double lagPercent = 0.0;
  std::int32_t percentFlag = 0;
  std::int32_t lagCalendar = 0;  // lag calendar code (lag_calendars.h)
  std::int32_t category = 0;
  std::int32_t ignore = 0;
};

// Most entries a list text gives unless the caller asks for fewer.
inline constexpr std::size_t kMaxListEntries = 10001;

// Reads the list into `entries` (emptied first). Brackets of any shape are
// read as '[' and ']'. Each entry is a task ID, optionally followed by
// "[type]", "[lag]" or "[type;lag[;calendar[;category[;Ignored]]]]"; the
// type words are those of strings 8802-8805, a lag holding '%' is a
// percentage, the calendar part is a lag-calendar text (case matters) of
// the plan's calendars. A final separator adds no entry; a leading one gives
// an entry with an empty ID. Returns 0, or 1 on a format error, or when the
// text holds more than maxEntries entries, with the entries read so far
// kept.
int ParseLinkListText(std::string_view text, std::vector<LinkListEntry>& entries, const PlanNumberFormat& numbers,
                      std::span<const std::string> calendarNames, std::size_t maxEntries = kMaxListEntries);

}  // namespace quel
