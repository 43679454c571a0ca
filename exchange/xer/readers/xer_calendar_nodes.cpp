#include "exchange/xer/readers/xer_calendar_nodes.h"

#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"

namespace quel {
namespace {

constexpr std::string_view kNodeStart = "(0||";
// Day 2 is 1 January 1900: the day count of the date-time value.
constexpr long long kFirstDayNumber = 1;
// 31 December 9999, the last day a date-time value holds.
constexpr long long kLastDayNumber = 2958465;

// The text from `start` up to its first unmatched ")" (the rest of the text
// when every ")" is matched).
std::string_view UpToUnmatchedClose(std::string_view text, std::size_t start) {
  int depth = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] == '(') {
      ++depth;
    } else if (text[i] == ')') {
      if (depth == 0) return text.substr(start, i - start);
      --depth;
    }
  }
  return text.substr(start);
}

}  // namespace

std::string_view NextXERCalendarNode(std::string_view text, std::size_t& position) {
  if (position > text.size()) return {};
  const std::size_t found = text.find(kNodeStart, position);
  if (found == std::string_view::npos) return {};
  position = found + kNodeStart.size();
  return UpToUnmatchedClose(text, position);
}

std::string_view GetXERCalendarNode(std::string_view text, int n) {
  if (n < 0) return {};
  std::size_t contentStart = 0;
  for (int i = 0; i < n; ++i) {
    const std::size_t found = text.find(kNodeStart, contentStart);
    if (found == std::string_view::npos) return {};
    contentStart = found + kNodeStart.size();
  }
  return UpToUnmatchedClose(text, contentStart);
}

int CountXERCalendarNodes(std::string_view text) {
  if (text.empty()) return 1;
  int count = 1;
  for (std::size_t found = text.find(kNodeStart, kNodeStart.size()); found != std::string_view::npos;
       found = text.find(kNodeStart, found + kNodeStart.size()))
    ++count;
  return count;
}

int XERDayNumberToPlanTime(const CBrenmoDoc& plan, long long dayNumber) {
  if (dayNumber < kFirstDayNumber || dayNumber > kLastDayNumber) return 0;
  // Day 1 reads as 1 January 1900 too.
  const OleDateTime day(static_cast<double>(dayNumber == kFirstDayNumber ? 2 : dayNumber));
  const PlanDates& dates = plan.GetDates();
  int date = 0;
  if (!dates.PartsToDate(day.GetYear(), day.GetMonth(), day.GetDay(), 0, 0, false, date)) return 0;
  return dates.PartsToDateChecked(day.GetYear(), day.GetMonth(), day.GetDay(), 0, date) ? date : 0;
}

}  // namespace quel
