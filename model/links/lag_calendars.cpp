/*
 * Turns a lag calendar code into a calendar index, and codes into texts and back. Both text
 * directions share one table of fixed codes, so they agree on those four texts. Codes above 0 are
 * calendar indexes shifted by one, which keeps 0 free for the default.
 */
#include "model/links/lag_calendars.h"

#include <cstddef>

#include "core/resource_strings.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"

namespace quel {

namespace {

struct FixedCode {
  unsigned int text;
  int code;
};

// In the order a text is compared with them.
constexpr std::array<FixedCode, 4> kFixedCodes{{
    {kStrDefault, kLagCalendarCodeDefault},
    {kStrNoCalendar, kLagCalendarCodeNone},
    {kStrSucceedingTask, kLagCalendarCodeSuccessor},
    {kStrPrecedingTask, kLagCalendarCodePredecessor},
}};

}  // namespace

int ResolveLagCalendar(int code, std::int32_t kind, const LagCalendarDefaults& defaults, const CTask& predecessor,
                       const CTask& successor) {
  if (code > 0) return code - 1;
  // Comes after the specific calendar, which hierarchy links may use too, and keeps kind within
  // defaults.
  if (kind < kLinkStartToStart || kind > kLinkFinishToFinish) return -1;
  if (code == kLagCalendarCodeDefault) {
    // Looked up once: a default of 5 gives index 4, -3 goes on to the predecessor's calendar, and
    // 0 ends as -1.
    code = defaults[static_cast<std::size_t>(kind)];
    if (code > 0) return code - 1;
  }
  if (code == kLagCalendarCodePredecessor) return predecessor.Calendar;
  if (code == kLagCalendarCodeSuccessor) return successor.Calendar;
  return -1;
}

int LagCalendarFromText(std::string_view text, std::span<const std::string> calendarNames) {
  // Fixed texts win over a calendar of the same name.
  for (const FixedCode& fixed : kFixedCodes)
    if (text == LoadResString(fixed.text)) return fixed.code;
  for (std::size_t c = 0; c < calendarNames.size(); ++c)
    if (calendarNames[c] == text) return static_cast<int>(c) + 1;
  return kLagCalendarCodeDefault;
}

std::string LagCalendarToText(int code, std::span<const std::string> calendarNames) {
  if (code > 0) {
    const auto index = static_cast<std::size_t>(code - 1);
    if (index < calendarNames.size()) return calendarNames[index];
    // Such a code does not survive a round trip: its text reads back as 0.
    return LoadResString(kStrDefault);
  }
  for (const FixedCode& fixed : kFixedCodes)
    if (code == fixed.code) return LoadResString(fixed.text);
  return LoadResString(kStrDefault);
}

}  // namespace quel
