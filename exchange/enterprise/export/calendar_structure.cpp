/*
 * Turns the stored text of a calendar into a CalendarStructure of weekly work times and dated
 * exceptions. One walk over the text's nodes picks out the week and the exceptions by how a node
 * starts, and both read their periods through the same helper. Nothing here reports an error: a
 * part that can't be read is left out, and the rest is still returned.
 */
#include "exchange/enterprise/export/calendar_structure.h"

#include <cstdio>

#include "core/dates/ole_date_time.h"
#include "exchange/xer/readers/xer_calendar_nodes.h"

namespace quel::enterprise {
namespace {

// Exceptions beyond this many nodes are not walked (no real calendar has
// them; a damaged text must not run without end).
constexpr int kMaxCalendarNodes = 100000;

// Leaves `at` on the first character not taken, so a caller can test for the colon. Six digits at
// most keep the value within an int; no digits give 0.
int LeadingNumberAt(std::string_view text, std::size_t& at) {
  int value = 0;
  for (int digits = 0; at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 6; ++at, ++digits)
    value = value * 10 + (text[at] - '0');
  return value;
}

// "hh:mm" after the marker ("s|" or "f|"); empty when the node has none.
std::string TimeAfterMarker(std::string_view node, std::string_view marker, bool finish) {
  std::size_t at = node.find(marker);
  if (at == std::string_view::npos) return {};
  at += marker.size();
  int hour = LeadingNumberAt(node, at);
  int minute = 0;
  if (at < node.size() && node[at] == ':') {
    ++at;
    minute = LeadingNumberAt(node, at);
  }
  // The stored form ends a day's last period at 00:00.
  if (finish && hour == 0 && minute == 0) hour = 24;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  return text;
}

// Node 0 is skipped, as the periods start at 1. A period lacking either marker is dropped whole.
std::vector<CalendarWorkTime> WorkTimesOf(std::string_view dayNode) {
  std::vector<CalendarWorkTime> times;
  const int count = CountXERCalendarNodes(dayNode);
  for (int i = 1; i < count; ++i) {
    const std::string_view period = GetXERCalendarNode(dayNode, i);
    std::string start = TimeAfterMarker(period, "s|", false);
    std::string finish = TimeAfterMarker(period, "f|", true);
    if (!start.empty() && !finish.empty()) times.push_back({std::move(start), std::move(finish)});
  }
  return times;
}

void ReadWeek(CalendarStructure& calendar, std::string_view days) {
  calendar.hasWeek = true;
  int node = 1;
  for (int day = 0; day < 7; ++day) {
    const std::string_view dayNode = GetXERCalendarNode(days, node);
    calendar.week[static_cast<std::size_t>(day)] = WorkTimesOf(dayNode);
    // The step is the day's own node count, so a day with more periods pushes the next day further
    // on.
    node += CountXERCalendarNodes(dayNode);
  }
}

// Day numbers count days as the date value does (2 is 1 January 1900).
std::string DateOfDayNumber(long long day) {
  const OleDateTime date(static_cast<double>(day));
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT00:00:00", date.GetYear(), date.GetMonth(), date.GetDay());
  return text;
}

// An exception without periods is kept with an empty list, which differs from having no exception
// on that date.
void ReadExceptions(CalendarStructure& calendar, std::string_view exceptions) {
  std::size_t position = 0;
  for (int walked = 0; walked < kMaxCalendarNodes; ++walked) {
    const std::string_view node = NextXERCalendarNode(exceptions, position);
    if (node.empty()) break;
    const std::size_t dayAt = node.find("d|");
    if (dayAt == std::string_view::npos) continue;
    std::size_t at = dayAt + 2;
    long long day = 0;
    for (int digits = 0; at < node.size() && node[at] >= '0' && node[at] <= '9' && digits < 9; ++at, ++digits)
      day = day * 10 + (node[at] - '0');
    // Covers both a zero and a marker with no digits after it.
    if (day < 1) continue;
    calendar.exceptions.push_back({DateOfDayNumber(day), WorkTimesOf(node)});
  }
}

}  // namespace

CalendarStructure ReadCalendarStructure(std::string_view calendarData) {
  CalendarStructure calendar;
  std::size_t position = 0;
  for (int walked = 0; walked < kMaxCalendarNodes; ++walked) {
    const std::string_view node = NextXERCalendarNode(calendarData, position);
    if (node.empty()) break;
    // The first week stands and later ones are passed over, while every exceptions node adds to
    // the list.
    if (node.starts_with("DaysOfWeek") && !calendar.hasWeek)
      ReadWeek(calendar, node);
    else if (node.starts_with("Exceptions"))
      ReadExceptions(calendar, node);
  }
  return calendar;
}

}  // namespace quel::enterprise
