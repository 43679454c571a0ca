/*
 * Lays a task's work out around its gaps and stores each part as a TimephasedData child of the
 * task. The gaps aren't stored themselves: MspSplitGaps derives them from the parts, SplitMspTask
 * adds a new one and merges overlaps, and LayOutMspTaskParts replaces the old periods and sets
 * Finish. Gaps must therefore be read before a layout, which erases the periods they come from.
 */
#include "exchange/msproject/facade/scheduling/msp_task_split.h"

#include <algorithm>
#include <cmath>

#include "exchange/msproject/facade/msp_project_file.h"
#include "exchange/msproject/facade/msp_split_parts.h"
#include "exchange/msproject/facade/msp_values.h"
#include "exchange/msproject/facade/scheduling/msp_working_time.h"

namespace quel {
namespace {

// Periods are appended, so callers write the parts in date order.
void WriteWorkPeriod(XmlElement& task, double from, double to, double minutes) {
  XmlElement& period = task.children.emplace_back();
  period.name = "TimephasedData";
  SetChildText(period, "Type", "1");
  SetChildText(period, "UID", std::string(ChildText(task, "UID")));
  SetChildText(period, "Start", FormatMspDateTime(from));
  SetChildText(period, "Finish", FormatMspDateTime(to));
  SetChildText(period, "Unit", "2");
  SetChildText(period, "Value", FormatMspDuration(minutes));
}

}  // namespace

std::vector<std::pair<double, double>> MspSplitGaps(const XmlElement& task) {
  const std::vector<std::pair<double, double>> parts = MspSplitParts(task);
  std::vector<std::pair<double, double>> gaps;
  // Each pair of neighbouring parts encloses one gap, so three parts give two gaps and a single
  // part gives none.
  for (std::size_t i = 1; i < parts.size(); ++i) gaps.emplace_back(parts[i - 1].second, parts[i].first);
  return gaps;
}

void LayOutMspTaskParts(XmlElement& task, const MspWorkingCalendar& calendar, double start, double duration,
                        const std::vector<std::pair<double, double>>& gaps) {
  std::erase_if(task.children, [](const XmlElement& child) { return child.name == "TimephasedData"; });
  double cursor = start;
  double left = std::max(0.0, duration);
  std::vector<std::pair<double, double>> ordered = gaps;
  std::sort(ordered.begin(), ordered.end());
  // Decided once, against the whole duration: a gap at the start, or after the work is done,
  // doesn't split the task. If none does, no periods are written and the task is left unsplit.
  const bool split = std::any_of(ordered.begin(), ordered.end(), [&](const std::pair<double, double>& gap) {
    return gap.first > start && calendar.MinutesBetween(start, gap.first) < left;
  });
  for (const auto& [from, to] : ordered) {
    // A gap that ends before the cursor is already behind the work. One that merely begins before
    // it writes no part but still moves the cursor to its end.
    if (!split || to <= cursor) continue;
    const double before = from > cursor ? calendar.MinutesBetween(cursor, from) : 0.0;
    // The work is finished before this gap begins, and the gaps are sorted, so the later ones
    // can't matter either.
    if (before >= left) break;
    if (before > 0) {
      // The part ends where its work does, at the end of a shift.
      WriteWorkPeriod(task, cursor, calendar.AddMinutes(cursor, before).value_or(from), before);
      left -= before;
    }
    cursor = to;
  }
  // With shifts of 08:00 to 12:00 and 13:00 to 17:00, 480 minutes from Monday 08:00 and a gap from
  // Monday noon to Wednesday 08:00 leave 240 here, so the finish is Wednesday noon.
  const double finish = calendar.AddMinutes(cursor, left).value_or(cursor);
  if (split) WriteWorkPeriod(task, cursor, finish, left);
  SetChildText(task, "Finish", FormatMspDateTime(finish));
}

bool SplitMspTask(XmlElement& task, const MspWorkingCalendar& calendar, double from, double to, std::string& error) {
  double start = 0;
  double finish = 0;
  double duration = 0;
  if (!ParseMspDateTime(ChildText(task, "Start"), start) || !ParseMspDateTime(ChildText(task, "Finish"), finish) ||
      !ParseMspDuration(ChildText(task, "Duration"), duration)) {
    error = "The task has no dates to split.";
    return false;
  }
  // Written as negated comparisons so that a NaN date is refused as well.
  if (!(to > from) || !(from > start) || !(from < finish)) {
    error = "The argument value is not valid.";
    return false;
  }
  std::vector<std::pair<double, double>> gaps = MspSplitGaps(task);
  gaps.emplace_back(from, to);
  std::sort(gaps.begin(), gaps.end());
  // A new gap joins any it overlaps.
  std::vector<std::pair<double, double>> joined;
  for (const auto& gap : gaps) {
    // Relies on the sort above. Gaps that only touch are joined too: day 10 to 12 and day 11 to 14
    // become 10 to 14.
    if (!joined.empty() && gap.first <= joined.back().second) joined.back().second = std::max(joined.back().second, gap.second);
    else joined.push_back(gap);
  }
  // The duration is unchanged, so the new gap pushes the finish out.
  LayOutMspTaskParts(task, calendar, start, duration, joined);
  return true;
}

}  // namespace quel
