#pragma once
// Everything the Calendars dialog may change, as it was when the dialog
// opened: the calendar table (plan calendars with their exceptions and
// bitmaps), every reference to a calendar (the default task, tasks,
// resources, link lag calendars and the plan's lag calendar types) and the
// calendar risks themselves. Restoring puts all of it back, however many
// calendars were added or deleted meanwhile.
#include <cstddef>
#include <memory>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CRisk;
class PlanCalendars;

class CalendarBackup {
 public:
  explicit CalendarBackup(CBrenmoDoc& plan);
  ~CalendarBackup();
  CalendarBackup(const CalendarBackup&) = delete;
  CalendarBackup& operator=(const CalendarBackup&) = delete;

  void Restore();
  // Bytes the backup holds of calendar records' bitmaps (what opening the
  // dialog copies beyond the small records).
  std::size_t BitmapBytes() const { return bitmapBytes_; }

 private:
  struct CalendarRiskCopy;

  void RestoreCalendarRisks();

  CBrenmoDoc& plan_;
  std::unique_ptr<PlanCalendars> calendars_;
  int defaultTaskCalendar_ = -1;
  int defaultTaskRecordCalendar_ = -1;
  int defaultLinkLagCalendar_ = 0;
  int lagCalendarTypes_[4] = {};
  std::vector<int> taskCalendars_;
  std::vector<int> resourceCalendars_;
  std::vector<int> resourceWorkCalendars_;
  std::vector<int> linkLagCalendars_;
  std::vector<CalendarRiskCopy> risks_;
  std::size_t bitmapBytes_ = 0;
};

}  // namespace quel
