// The plan's calendars as base calendars of the new project: each work week
// day with its shifts, then every day of the time axis that differs from the
// work week as an exception day.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/msproject/export/msp_export.h"
#include "exchange/msproject/fileimport/msp_com_calls.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_dates.h"
#include "scheduling/calendars/calendar_bitmap.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {
namespace {

// A calendar is handled as one bit mask per day, where a set bit means non-working. MspWorkWeekDay
// builds the mask from the weekday rules and MspPeriodsOfDay cuts it out of the calendar's bitmap,
// so the two can be compared directly. MspWorkRuns then turns a mask into stretches of work, which
// are sent as shifts. ExportCalendars has to run before resources and tasks are written, because
// they find their calendar's name in the map filled here.
constexpr DispId kBaseCalendarEditDays = 615;
constexpr int kMaxShifts = 5;
// Periods of a day this writer compares as bits (96 quarter hours at most).
constexpr int kMaxDayPeriods = 128;

using MspDayPeriods = std::array<std::uint64_t, 2>;

// Bit k set: period k of the day is non-working.
MspDayPeriods MspPeriodsOfDay(std::span<const std::uint64_t> words, long long first, int periods) {
  // Bits from `periods` upwards stay zero here and in MspWorkWeekDay, so two masks can be compared
  // as whole arrays.
  MspDayPeriods bits{};
  for (int k = 0; k < periods;) {
    const long long t = first + k;
    const std::size_t word = static_cast<std::size_t>(t >> 6);
    const unsigned shift = static_cast<unsigned>(t & 63);
    // A chunk stops at the end of the source word, of the target word or of the day, whichever
    // comes first. With 96 periods and first = 96, the chunks are 32 bits from word 1, then 32 and
    // 32 from word 2, split because the target word is full at k = 64.
    const int take = std::min({64 - static_cast<int>(shift), 64 - (k & 63), periods - k});
    // Periods past the end of the bitmap read as 0, that is, as working.
    std::uint64_t chunk = word < words.size() ? words[word] >> shift : 0;
    // A full 64-bit chunk skips the mask, since shifting a 64-bit value by 64 is undefined.
    if (take < 64) chunk &= (std::uint64_t{1} << take) - 1;
    bits[static_cast<std::size_t>(k >> 6)] |= chunk << (k & 63);
    k += take;
  }
  return bits;
}

bool IsNonWorkingIn(const MspDayPeriods& bits, int k) { return ((bits[static_cast<std::size_t>(k >> 6)] >> (k & 63)) & 1u) != 0; }

MspDayPeriods MspWorkWeekDay(const CalendarRecord& calendar, int weekday, int periods) {
  MspDayPeriods bits{};
  for (int k = 0; k < periods; ++k)
    if (calendar.IsWorkWeekPeriodNonWorking(weekday, k))
      bits[static_cast<std::size_t>(k >> 6)] |= std::uint64_t{1} << (k & 63);
  return bits;
}

struct MspWorkRun {
  int first = 0;
  int end = 0;  // the period after the run
};

// Gives the working stretches in order, with `end` exclusive. If periods 8-11 and 13-16 of 24 are
// working, the runs are {8, 12} and {13, 17}; a day without work gives an empty list.
std::vector<MspWorkRun> MspWorkRuns(const MspDayPeriods& bits, int periods) {
  std::vector<MspWorkRun> runs;
  for (int k = 0; k < periods; ++k) {
    if (IsNonWorkingIn(bits, k)) continue;
    MspWorkRun run{k, k};
    while (run.end < periods && !IsNonWorkingIn(bits, run.end)) ++run.end;
    runs.push_back(run);
    // The period at run.end is non-working or past the day, so the loop's own ++k may step over
    // it.
    k = run.end;
  }
  return runs;
}

// Microsoft Project's day numbers: Sunday 1, Monday 2 … Saturday 7.
int MspDayNumber(int weekday) { return weekday == 6 ? 1 : weekday + 2; }

}  // namespace

int CMSPExport::ExportCalendars() {
  StepOverall(kStrMspCalendarsItem, kStrExportingCalendars);
  const PlanCalendars& calendars = m_pDoc->GetCalendars();
  m_mapCalendarNames.reserve(static_cast<std::size_t>(calendars.GetCalendarCount()));
  int written = 0;
  // The plan's calendar index is passed on because tasks and resources refer to their calendar by
  // that number.
  for (int c = 0; c < calendars.GetCalendarCount(); ++c)
    if (const CalendarRecord* calendar = calendars.GetCalendar(c)) written += ExportCalendar(*calendar, c);
  return written > 0 ? 1 : 0;
}

int CMSPExport::ExportCalendar(const CalendarRecord& calendar, int index) {
  const std::string& name = calendar.Name;
  StepItem(kStrMspCalendarsItem, name);
  // The reset is tried only when creating fails; if both fail, the calendar gets no name in the
  // map and its users keep Microsoft Project's default.
  if (!m_msp.CreateBaseCalendar(name) && !m_msp.CreateBaseReset(name)) return 0;
  m_mapCalendarNames[index] = name;
  Ref<Dispatch> application = m_msp.GetApplication();
  const PlanDates& dates = m_pDoc->GetDates();
  const int periods = m_pDoc->GetSubUnitsPerDay();
  // The calendar still counts as written and stays assignable, but its days are left unedited
  // because the masks hold 128 periods at most.
  if (periods < 1 || periods > kMaxDayPeriods) return 1;

  // One edit of the base calendar: a week day or a range of days, working
  // or not, with up to five shifts.
  const auto edit = [&](const Variant& start, const Variant& end, const Variant& weekDay, bool working,
                        const std::vector<std::pair<Variant, Variant>>& shifts) {
    // The call takes its arguments by position, so those not filled in must be passed as omitted.
    std::vector<Variant> args(16, MspOmitted());
    args[0] = Variant::Text(name);
    args[1] = start;
    args[2] = end;
    args[3] = weekDay;
    args[4] = Variant::Bool(working);
    // Slot of each shift's start time, with its end time in the next slot. Slot 11 lies between
    // the third and fourth shift and stays omitted.
    constexpr std::size_t kFrom[kMaxShifts] = {5, 7, 9, 12, 14};
    for (std::size_t i = 0; i < shifts.size() && i < kMaxShifts; ++i) {
      args[kFrom[i]] = shifts[i].first;
      args[kFrom[i] + 1] = shifts[i].second;
    }
    MspCallMethod(*application, kBaseCalendarEditDays, std::move(args));
  };
  const auto shiftsOf = [&](const std::vector<MspWorkRun>& runs) {
    std::vector<std::pair<Variant, Variant>> shifts;
    for (const MspWorkRun& run : runs) {
      // Runs after the fifth are left out, as the call has no slots for them.
      if (shifts.size() == kMaxShifts) break;
      Variant from, to;
      shifts.emplace_back(SubUnitsToTimeOfDay(from, run.first), SubUnitsToTimeOfDay(to, run.end));
    }
    return shifts;
  };
  // With one period per day the mask cannot tell hours, so a working day gets the plan's day start
  // and finish as its single shift.
  const std::vector<std::pair<Variant, Variant>> wholeDay = {
      {CMSPAutomation::MakeTimeOfDayVariant(dates.GetDayStartMinutes()),
       CMSPAutomation::MakeTimeOfDayVariant(dates.GetDayFinishMinutes())}};

  // The work week, from its first working day on.
  std::array<MspDayPeriods, 7> week;
  int firstDay = -1;
  for (int w = 0; w < 7; ++w) {
    week[static_cast<std::size_t>(w)] = MspWorkWeekDay(calendar, w, periods);
    if (firstDay < 0 && !MspWorkRuns(week[static_cast<std::size_t>(w)], periods).empty()) firstDay = w;
  }
  // A calendar with no working weekday starts at weekday 0, Monday. If only Monday is free,
  // firstDay is 1 and the order is 1 to 6, then 0.
  if (firstDay < 0) firstDay = 0;
  for (int i = 0; i < 7; ++i) {
    const int w = (firstDay + i) % 7;
    const std::vector<MspWorkRun> runs = MspWorkRuns(week[static_cast<std::size_t>(w)], periods);
    const Variant day = Variant::I4(MspDayNumber(w));
    if (runs.empty()) edit(MspOmitted(), MspOmitted(), day, false, {});
    else edit(MspOmitted(), MspOmitted(), day, true, periods == 1 ? wholeDay : shiftsOf(runs));
  }

  // Every day of the axis whose periods differ from its work week day.
  const CalendarBitmap* bitmap = m_pDoc->GetCalendars().GetBitmap(index);
  // Without a bitmap there is nothing to compare, and the work week alone describes the calendar.
  if (bitmap == nullptr) return 1;
  const std::span<const std::uint64_t> words = bitmap->Words();
  // Whole days only; periods left over at the end of the axis are not looked at.
  const long long days = m_pDoc->GetTimeAxisLength() / periods;
  const AxisDates& axis = m_pDoc->GetCalendars().Dates();
  for (long long d = 0; d < days; ++d) {
    const MspDayPeriods bits = MspPeriodsOfDay(words, d * periods, periods);
    if (bits == week[static_cast<std::size_t>(axis.WeekdayOfDay(d))]) continue;
    const int first = static_cast<int>(d * periods);
    const Variant start = m_msp.MakeDateVariant(first, false);
    // Start and end come from the same period, so the exception covers this one day; neighbouring
    // exception days are sent one by one.
    const Variant end = m_msp.MakeDateVariant(first, true);
    const std::vector<MspWorkRun> runs = MspWorkRuns(bits, periods);
    if (runs.empty()) edit(start, end, MspOmitted(), false, {});
    else edit(start, end, MspOmitted(), true, periods == 1 ? wholeDay : shiftsOf(runs));
  }
  return 1;
}

}  // namespace quel
