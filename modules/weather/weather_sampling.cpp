/*
 * Lays random weather over a plan for each iteration of a risk analysis and takes it away again.
 * Prepare reads the weather tasks, the no-split tasks and the settings to put back; ApplyIteration
 * draws the weather into laid_, one flag for each calendar and day, and writes it to the
 * calendars; SettleNoSplitTasks then pushes tasks off weather days, and Restore ends the run.
 * These three do nothing unless Prepare succeeded. A slot is the shared index into calendars_,
 * calendarNames_, laid_ and clean_. Failures are gathered as notes, which ReportProblems passes to
 * the run.
 */
#include "modules/weather/weather_sampling.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/dates/ole_date_time.h"
#include "modules/common/automation_calls.h"

namespace quel::weather {

namespace {

constexpr std::int32_t kNonWorking = 0;
constexpr std::int32_t kWorking = 1;
constexpr std::int32_t kStartOnOrAfter = 3;
constexpr std::int32_t kReturnOnlyIfExists = 0;
constexpr std::int32_t kSummaryTask = 1;
// How far a no-split task is looked ahead for room between weather days.
constexpr int kClearStartHorizon = 3660;
constexpr std::int32_t kStartToFinish = 1;
constexpr std::int32_t kUsingTaskCalendars = 1;

Ref<Dispatch> ExistingRisk(Dispatch& task, std::string_view member) {
  const Variant risk = GetValue(task, member, {Variant::I4(kReturnOnlyIfExists)});
  return risk.ObjectValue() != nullptr ? risk.ObjectRef() : Ref<Dispatch>();
}

std::vector<Ref<Dispatch>> MembersOf(Dispatch& collection) {
  std::vector<Ref<Dispatch>> members;
  ForEachMember(collection, [&](Dispatch& member) { members.emplace_back(&member); });
  return members;
}

}  // namespace

double WeatherSampling::DayEndOf(int day) const {
  // A finish date names its day in a day plan; in hour and quarter plans
  // the midnight after the day names the day's last sub-unit.
  return units_.unitsPerDay == 1 ? DateOfDay(day) : DateOfDay(day + 1);
}

// The same text is kept once, so a problem that returns in every iteration fills one line. New
// texts go to the end, which keeps problemsReported_ valid as the count of those already sent.
void WeatherSampling::Note(std::string text) {
  if (std::find(problems_.begin(), problems_.end(), text) == problems_.end()) problems_.push_back(std::move(text));
}

std::vector<std::string> WeatherSampling::TakeProblems() {
  problemsReported_ = 0;
  return std::exchange(problems_, {});
}

void WeatherSampling::ReportProblems(Dispatch& plan) {
  if (problemsReported_ >= problems_.size()) return;
  try {
    const Ref<Dispatch> risk = GetObjectValue(plan, "RiskAnalysis");
    // The counter moves only after a line was taken, so after a failure the next call resumes with
    // the same line.
    for (; problemsReported_ < problems_.size(); ++problemsReported_)
      CallMethod(*risk, "AddRunError", {Variant::Text(problems_[problemsReported_])});
  } catch (const AutomationFailure&) {
    // The run takes no lines now (it has ended): the module keeps them.
  }
}

// Gives the slot of the task's calendar, adding one at the first task that uses it, or -1 without
// a calendar. Tasks whose calendars bear the same name share a slot and so share the weather laid
// there.
int WeatherSampling::AnalysisCalendar(Dispatch& calendars, Dispatch& task) {
  const Variant calendar = GetValue(task, "Calendar");
  Dispatch* object = calendar.ObjectValue();
  if (object == nullptr) return -1;
  const std::string name = GetText(*object, "Name");
  for (std::size_t i = 0; i < calendarNames_.size(); ++i)
    if (calendarNames_[i] == name) return static_cast<int>(i);
  calendarNames_.push_back(name);
  calendars_.push_back(GetObjectValue(calendars, "Item", {Variant::Text(name)}));
  return static_cast<int>(calendars_.size()) - 1;
}

bool WeatherSampling::DayOnCalendarRange(Dispatch& calendar, int day) {
  // A date the plan's calendar range does not hold is refused.
  const InvokeResult counted =
      CallMember(calendar, "GetWorkingTime", InvokeKind::Method,
                 {Variant::Date(DateOfDay(day)), Variant::Date(DayEndOf(day)), Variant::I4(kStartToFinish)});
  return !Failed(counted.hr);
}

// Narrows the weather range to the days that the first calendar accepts and takes the result for
// all of them. With no calendar, or when even the plan's start is refused, the full range stays,
// because the search needs one accepted day to begin from.
void WeatherSampling::FindCalendarRange(int planStartDay) {
  rangeFirst_ = firstDay_;
  rangeLast_ = endDay_;
  if (calendars_.empty()) return;
  Dispatch& calendar = *calendars_.front();
  if (!DayOnCalendarRange(calendar, planStartDay)) return;
  // Each end is searched by halves between a day on the range and one off it.
  if (!DayOnCalendarRange(calendar, rangeLast_)) {
    int on = planStartDay;
    int off = rangeLast_;
    // Throughout, on is accepted and off is refused. With on 100, off 110 and a range that ends at
    // 104, the probes 105, 102, 103 and 104 leave on at 104.
    while (off - on > 1) {
      const int middle = on + (off - on) / 2;
      (DayOnCalendarRange(calendar, middle) ? on : off) = middle;
    }
    rangeLast_ = on;
  }
  if (!DayOnCalendarRange(calendar, rangeFirst_)) {
    int on = planStartDay;
    int off = rangeFirst_;
    while (on - off > 1) {
      const int middle = off + (on - off) / 2;
      (DayOnCalendarRange(calendar, middle) ? on : off) = middle;
    }
    rangeFirst_ = on;
  }
}

bool WeatherSampling::Prepare(Dispatch& plan) {
  prepared_ = false;
  noSplitPasses_ = 0;
  // Each run's error list hears of its own problems.
  problems_.clear();
  problemsReported_ = 0;
  calendarNames_.clear();
  calendars_.clear();
  periods_.clear();
  windows_.clear();
  noSplit_.clear();
  try {
    units_ = WeatherUnitsOf(plan);
    dateFormat_ = static_cast<int>(GetLong(*GetObjectValue(plan, "Options"), "DateFormat"));
    const int planStartDay = DayOfDate(GetReal(*GetObjectValue(plan, "Information"), "StartDate"));
    // Starting from the plan's start keeps that day inside the range, which the search in
    // FindCalendarRange relies on.
    firstDay_ = endDay_ = planStartDay;
    Ref<Dispatch> tasks = GetObjectValue(plan, "Tasks");
    const InvokeResult found = CallMember(*tasks, "Item", InvokeKind::PropertyGet,
                                          {Variant::Text(std::string(kWeatherSummaryId))});
    if (Failed(found.hr) || found.value.ObjectValue() == nullptr) {
      Note("There is no task \"WEATHER\" in this plan: the risk analysis applied no weather.");
      return false;
    }
    Ref<Dispatch> calendars = GetObjectValue(plan, "Calendars");
    for (const Ref<Dispatch>& task : MembersOf(*GetObjectValue(*found.value.ObjectValue(), "SubTasks"))) {
      // Other kinds are passed over here; the end task of a window is reached through its start
      // task's link.
      const std::string type = GetWeatherSetting(*task, "tasktype", "0");
      if (type == kWeatherTaskPeriod) {
        Period period;
        period.task = task;
        period.id = GetText(*task, "ID");
        if (!ReadWeatherDateField(*task, kWeatherStartField, period.firstDay) ||
            !ReadWeatherDateField(*task, kWeatherEndField, period.lastDay)) {
          Note("The weather period " + period.id + " has no first or last day: it adds no weather.");
          continue;
        }
        if (period.firstDay > period.lastDay) {
          Note("The weather period " + period.id + " starts after it ends: it adds no weather.");
          continue;
        }
        period.slot = AnalysisCalendar(*calendars, *task);
        if (period.slot < 0) {
          Note("The weather task " + period.id + " has no calendar: it adds no weather.");
          continue;
        }
        const Ref<Dispatch> existence = ExistingRisk(*task, "RiskExistence");
        // SamplePeriod spreads a period that is sure to occur over single days, and lays one with
        // a lower probability as a block.
        period.certain = !existence || GetReal(*existence, "Probability") >= 100.0;
        firstDay_ = std::min(firstDay_, period.firstDay);
        endDay_ = std::max(endDay_, period.lastDay + 1);
        periods_.push_back(std::move(period));
      } else if (type == kWeatherTaskWindowStart) {
        Window window;
        window.start = task;
        window.id = GetText(*task, "ID");
        const Ref<Dispatch> succeeding = GetObjectValue(*GetObjectValue(*task, "Links"), "Succeeding");
        // The first succeeding link names the window's end task; without a link window.end stays
        // empty and the window is dropped below.
        if (GetLong(*succeeding, "Count") > 0)
          window.end = GetObjectValue(*GetObjectValue(*succeeding, "Item", {Variant::I4(1)}), "Task");
        if (!window.end || !ReadWeatherStartDate(*task, dateFormat_, window.startDay) ||
            !ReadWeatherStartDate(*window.end, dateFormat_, window.endDay)) {
          Note("The weather window " + window.id + " has no earliest start or finish: it adds no weather.");
          continue;
        }
        window.slot = AnalysisCalendar(*calendars, *task);
        if (window.slot < 0) {
          Note("The weather task " + window.id + " has no calendar: it adds no weather.");
          continue;
        }
        // The latest the window can end: its earliest finish and the largest
        // offset its end task's risk can draw.
        std::int32_t latest = 0;
        if (const Ref<Dispatch> risk = ExistingRisk(*window.end, "RiskRemainingDuration"))
          SubUnitsToDays(units_, std::llround(GetReal(*risk, "Max")), latest);
        firstDay_ = std::min(firstDay_, std::min(window.startDay, window.endDay));
        endDay_ = std::max(endDay_, std::max(window.startDay, window.endDay + latest) + 1);
        windows_.push_back(std::move(window));
      }
    }
    // The weather range inside the plan's calendar range: the days beyond
    // it hold no time the plan can schedule.
    FindCalendarRange(planStartDay);
    firstDay_ = std::max(firstDay_, rangeFirst_);
    endDay_ = std::min(endDay_, rangeLast_);
    // Trimming matters to SamplePeriod: days outside the range count as free but cannot be marked,
    // so its draws would never use them up. With a range that begins at 45000, a period from 44990
    // to 45020 becomes 45000 to 45020.
    std::erase_if(periods_, [&](Period& period) {
      if (period.firstDay >= firstDay_ && period.lastDay <= endDay_) return false;
      period.firstDay = std::max(period.firstDay, firstDay_);
      period.lastDay = std::min(period.lastDay, endDay_);
      const bool outside = period.firstDay > period.lastDay;
      Note("The weather period " + period.id + (outside ? " lies outside" : " reaches beyond") +
           " the plan's calendar range: " + (outside ? "it adds no weather." : "only its days inside it get weather."));
      return outside;
    });
    for (const Ref<Dispatch>& task : MembersOf(*tasks)) {
      if (!IsNoSplitTask(*task)) continue;
      NoSplit entry;
      entry.task = task;
      entry.id = GetText(*task, "ID");
      entry.dates = GetObjectValue(*task, "Dates");
      // These are the planner's own values; they must be read before the first push, since
      // ApplyIteration and Restore write them back.
      entry.constraint = static_cast<std::int32_t>(GetLong(*entry.dates, "Constraint"));
      entry.constraintDate = GetReal(*entry.dates, "ConstraintDate");
      // Its own week, so that its weekends do not count as weather.
      const Variant ownCalendar = GetValue(*task, "Calendar");
      if (Dispatch* calendar = ownCalendar.ObjectValue()) {
        for (int weekday = 0; weekday < 7; ++weekday) {
          // The index is what GetDayOfWeek() - 1 gives later on; 0 maps to template code 6, and 1
          // to 6 map to 0 to 5.
          const int code = weekday == 0 ? 6 : weekday - 1;
          int units = 0;
          for (int unit = 1; unit <= units_.unitsPerDay; ++unit)
            units += GetLong(*calendar, "GetTemplateWorkingTime", {Variant::I4(code), Variant::I4(unit)}) == kWorking ? 1 : 0;
          entry.weekUnits[static_cast<std::size_t>(weekday)] = units;
          entry.weekWorks[static_cast<std::size_t>(weekday)] = units > 0;
        }
      } else {
        entry.weekUnits.fill(units_.unitsPerDay);
      }
      noSplit_.push_back(std::move(entry));
    }
    risk_ = GetObjectValue(plan, "RiskAnalysis");
    levelEachIteration_ = GetBool(*GetObjectValue(*risk_, "Options"), "ResourceLevelAfterEachIteration");
    // Read before it is switched off below. That switch is the first change Prepare makes to the
    // plan, so a failure up to here leaves the plan as it was.
    savedAutoAnalyse_ = GetBool(plan, "AutoTimeAnalyse");
    // Laying weather changes calendars many times an iteration; each change
    // would schedule the whole plan while the automatic analysis is on. The
    // run schedules each iteration itself; the setting is put back at the end.
    PutValue(plan, "AutoTimeAnalyse", {Variant::Bool(false)});
    // Both ends count: 44990 to 45011 makes 22 days.
    const std::size_t days = static_cast<std::size_t>(std::max(0, endDay_ - firstDay_ + 1));
    laid_.assign(calendars_.size(), std::vector<std::uint8_t>(days, 0));
    // Not known yet: the first iteration resets every calendar.
    clean_.assign(calendars_.size(), 0);
  } catch (const AutomationFailure& error) {
    Note(std::string("The weather could not be prepared: ") + error.what());
    return false;
  }
  prepared_ = true;
  return true;
}

// Here a day works when it is free of weather in this iteration; the calendar's own days off are
// not looked at. A day outside the range has no flag and counts as free.
bool WeatherSampling::DayWorks(int slot, int day) const {
  if (day < firstDay_ || day > endDay_) return true;
  return laid_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(day - firstDay_)] == 0;
}

int WeatherSampling::CountWorkingDays(int slot, int first, int last) const {
  int count = 0;
  for (int day = first; day <= last; ++day) count += DayWorks(slot, day) ? 1 : 0;
  return count;
}

// Clipping to the range keeps the index valid. Marking a day twice changes nothing, so periods and
// windows may overlap.
void WeatherSampling::MarkDays(int slot, int first, int last) {
  std::vector<std::uint8_t>& laid = laid_[static_cast<std::size_t>(slot)];
  for (int day = std::max(first, firstDay_); day <= std::min(last, endDay_); ++day)
    laid[static_cast<std::size_t>(day - firstDay_)] = 1;
}

void WeatherSampling::SetWorkingTime(std::size_t slot, bool working, int first, int last) {
  setWorkingTime_.Arg(0) = Variant::I4(working ? kWorking : kNonWorking);
  setWorkingTime_.Arg(1) = Variant::Date(DateOfDay(first));
  setWorkingTime_.Arg(2) = Variant::Date(DayEndOf(last));
  ++calendarCalls_;
  setWorkingTime_.Call(*calendars_[slot]);
}

void WeatherSampling::WriteCalendars() {
  for (std::size_t slot = 0; slot < calendars_.size(); ++slot) {
    const std::vector<std::uint8_t>& laid = laid_[slot];
    const bool none = std::find(laid.begin(), laid.end(), std::uint8_t{1}) == laid.end();
    // A calendar the last iteration left without weather needs nothing.
    if (none && clean_[slot] != 0) continue;
    try {
      // The whole range is opened before the weather is laid; in the other order this call would
      // wipe the weather out.
      SetWorkingTime(slot, true, firstDay_, endDay_);
    } catch (const AutomationFailure& error) {
      Note("The weather calendar " + calendarNames_[slot] + " could not be reset: " + error.what());
    }
    clean_[slot] = none ? 1 : 0;
    // One call for each run of weather days.
    for (std::size_t day = 0; day < laid.size();) {
      if (laid[day] == 0) {
        ++day;
        continue;
      }
      // For the flags 0 1 1 0 1 from day 45000 the calls cover 45001 to 45002 and then 45004
      // alone.
      std::size_t end = day;
      while (end + 1 < laid.size() && laid[end + 1] != 0) ++end;
      try {
        SetWorkingTime(slot, false, firstDay_ + static_cast<int>(day), firstDay_ + static_cast<int>(end));
      } catch (const AutomationFailure& error) {
        Note("The weather calendar " + calendarNames_[slot] + " could not take its weather: " + error.what());
      }
      day = end + 1;
    }
  }
}

void WeatherSampling::PutConstraint(const NoSplit& entry, std::int32_t constraint, double date) {
  putConstraint_.Arg(0) = Variant::I4(constraint);
  putConstraint_.Call(*entry.dates);
  putConstraintDate_.Arg(0) = Variant::Date(date);
  putConstraintDate_.Call(*entry.dates);
}

// Periods are drawn in list order, and each counts only the days that earlier ones on its calendar
// left free; windows follow, so their days do not reduce a period's count. Each task has its own
// catch, so one failure does not stop the others from being laid.
void WeatherSampling::ApplyIteration(Dispatch& plan) {
  if (!prepared_) return;
  calendarCalls_ = 0;
  for (std::vector<std::uint8_t>& laid : laid_) std::fill(laid.begin(), laid.end(), std::uint8_t{0});
  for (const Period& period : periods_) {
    try {
      SamplePeriod(period);
    } catch (const AutomationFailure& error) {
      Note("The weather period " + period.id + " could not be laid: " + error.what());
    }
  }
  for (const Window& window : windows_) {
    try {
      SampleWindow(window);
    } catch (const AutomationFailure& error) {
      Note("The weather window " + window.id + " could not be laid: " + error.what());
    }
  }
  WriteCalendars();
  // The pushes of the last iteration go; the planner's own constraints stay.
  for (NoSplit& entry : noSplit_) {
    if (!entry.pushed) continue;
    try {
      PutConstraint(entry, entry.constraint, entry.constraintDate);
      // Cleared only after the write went through, so a failed one is tried again in the next
      // iteration.
      entry.pushed = false;
    } catch (const AutomationFailure& error) {
      Note("The task " + entry.id + " could not get its own constraint back: " + error.what());
    }
  }
  static_cast<void>(plan);
}

void WeatherSampling::SamplePeriod(const Period& period) {
  Dispatch& task = *period.task;
  std::int32_t amount = 0;
  const std::int64_t sampled = remainingDuration_.Long(task);
  if (sampled <= 0 || !SubUnitsToDays(units_, sampled, amount) || amount <= 0) return;
  const int calendar = period.slot;
  const int first = period.firstDay;
  const int last = period.lastDay;
  // Days already laid by an earlier period are left out. An amount beyond the free days takes all
  // of them, as slack is then 0.
  const int total = CountWorkingDays(calendar, first, last);
  // The working days the period keeps.
  const int slack = std::max(0, total - amount);
  if (ignoreTask_.Bool(task)) return;
  if (!period.certain) {
    // One block at a random place, its last day possibly the period's.
    const int offset = static_cast<int>(std::floor((slack + 1) * getRand_.Real(*risk_)));
    // With 31 free days and an amount of 5 the slack is 26, so the offset runs from 0 to 26 and
    // the latest block covers days 27 to 31. The limit keeps the start inside the period even for
    // a random number of 1.
    const int start = std::min(first + offset, last);
    MarkDays(calendar, start, std::min(last, start + amount - 1));
    return;
  }
  // Days drawn at random until enough working days are gone; a running
  // count, so a draw costs one look at the day.
  const int days = last - first + 1;
  int working = total;
  // Each turn marks a free day or draws again, so the loop ends with exactly slack free days: with
  // 10 free days and an amount of 4, it stops at 6.
  while (working > slack) {
    const int day = std::min(last, first + static_cast<int>(std::floor(days * getRand_.Real(*risk_))));
    if (!DayWorks(calendar, day)) continue;
    MarkDays(calendar, day, day);
    --working;
  }
}

// A start of 45000 with an offset of 3 and an end of 45060 with one of 7 lay 45003 to 45067, both
// included. An offset that cannot be turned into days stays 0.
void WeatherSampling::SampleWindow(const Window& window) {
  std::int32_t startOffset = 0;
  std::int32_t endOffset = 0;
  SubUnitsToDays(units_, remainingDuration_.Long(*window.start), startOffset);
  SubUnitsToDays(units_, remainingDuration_.Long(*window.end), endOffset);
  int first = window.startDay + startOffset;
  int last = window.endDay + endOffset;
  if (last < first) {
    Note("The weather window " + window.id +
         " was drawn to end before it starts: its dates were taken the other way round.");
    std::swap(first, last);
  }
  if (first < firstDay_ || last > endDay_)
    Note("The weather window " + window.id +
         " reaches beyond the plan's calendar range: only its days inside it get weather.");
  MarkDays(window.slot, first, last);
}

// Asks for the next working date from the start of the day, which falls on that same day only when
// the task can work then. This must follow WriteCalendars, or the answer would miss the
// iteration's weather.
bool WeatherSampling::TaskWorksOn(Dispatch& task, int day) {
  nextWorkingDate_.Arg(0) = Variant::Date(DateOfDay(day));
  nextWorkingDate_.Arg(1) = Variant::I4(0);
  nextWorkingDate_.Arg(2) = Variant::I4(0);
  return DayOfDate(nextWorkingDate_.Real(task)) == day;
}

// Returns the first day from start to finish that the task's own week works but the task now
// cannot, or -1 when there is none or the task has no length.
int WeatherSampling::FirstWeatherDay(const NoSplit& entry) {
  const double startDate = start_.Real(*entry.dates);
  const double finishDate = finish_.Real(*entry.dates);
  if (finishDate <= startDate) return -1;
  const int start = DayOfDate(startDate);
  const int finish = DayOfDate(finishDate);
  // One call first: the task's working time over its days against what its
  // own week gives; only a shortfall is looked for day by day.
  int weekUnits = 0;
  for (int day = start; day <= finish; ++day)
    weekUnits += entry.weekUnits[static_cast<std::size_t>(OleDateTime(static_cast<double>(day)).GetDayOfWeek() - 1)];
  taskWorkingTime_.Arg(0) = Variant::Date(DateOfDay(start));
  taskWorkingTime_.Arg(1) = Variant::Date(DayEndOf(finish));
  taskWorkingTime_.Arg(2) = Variant::I4(kStartToFinish);
  taskWorkingTime_.Arg(3) = Variant::I4(kUsingTaskCalendars);
  // A Monday to Friday week gives 6 units from one Monday to the next in a day plan; an answer of
  // 5 shows a lost day and starts the search.
  if (taskWorkingTime_.Long(*entry.task) == weekUnits) return -1;
  for (int day = start; day <= finish; ++day) {
    const int weekday = OleDateTime(static_cast<double>(day)).GetDayOfWeek() - 1;
    // Only days the task's own week works count: not its weekends.
    if (entry.weekWorks[static_cast<std::size_t>(weekday)] && !TaskWorksOn(*entry.task, day)) return day;
  }
  return -1;
}

// Finds where a run of enough working days begins that no weather day breaks. In an hour plan, 20
// hours left at 8 a day need 3 days.
int WeatherSampling::NextClearStart(const NoSplit& entry, int weatherDay) {
  const double perDay = units_.unitsPerDay == 1 ? 1.0 : units_.hoursPerDay * (units_.unitsPerDay == 96 ? 4.0 : 1.0);
  const int need = std::max(
      1, static_cast<int>(std::ceil(static_cast<double>(remainingDuration_.Long(*entry.task)) / std::max(1.0, perDay))));
  int start = weatherDay + 1;
  int worked = 0;
  for (int day = start; day < weatherDay + kClearStartHorizon; ++day) {
    const int weekday = OleDateTime(static_cast<double>(day)).GetDayOfWeek() - 1;
    // Days off in the task's own week neither add to the run nor end it, while a weather day
    // restarts it on the next day. With weather on 45000 and 45002 and 3 clear days needed, the
    // start moves from 45001 to 45003.
    if (TaskWorksOn(*entry.task, day)) {
      if (++worked >= need) return start;
    } else if (entry.weekWorks[static_cast<std::size_t>(weekday)]) {
      start = day + 1;
      worked = 0;
    }
  }
  // No room was found within the horizon, so the day after the weather is taken and a later pass
  // can push again.
  return weatherDay + 1;
}

// Works in passes because pushing one task can move others when the plan is scheduled again. It
// stops when a pass moves nothing or the limit is reached, so 3 tasks allow at most 4 passes, and
// returns the number of completed passes that moved a task.
int WeatherSampling::SettleNoSplitTasks(Dispatch& plan) {
  if (!prepared_ || noSplit_.empty()) return 0;
  const int limit = static_cast<int>(noSplit_.size()) + 1;
  int passes = 0;
  try {
    for (; passes < limit; ++passes) {
      bool moved = false;
      for (NoSplit& entry : noSplit_) {
        // A started task keeps its place.
        if (actualStart_.Real(*entry.dates) > 0.0 || taskType_.Long(*entry.task) == kSummaryTask) continue;
        const int day = FirstWeatherDay(entry);
        if (day < 0) continue;
        // Straight to the first place its work fits between weather days.
        const double after = DateOfDay(NextClearStart(entry, day));
        // The later of the planner's own start-on-or-after date and the weather's.
        const bool own = entry.constraint == kStartOnOrAfter && entry.constraintDate >= after;
        // Set before the write, so that a push which fails halfway is still undone by the next
        // ApplyIteration.
        entry.pushed = true;
        PutConstraint(entry, kStartOnOrAfter, own ? entry.constraintDate : after);
        moved = true;
      }
      if (!moved) return passes;
      ++noSplitPasses_;
      // The automatic analysis is off, so the plan is scheduled here for the next pass to read
      // dates that follow from the pushes.
      CallMethod(plan, "TimeAnalyse");
      // A run that levels each iteration levels the pushed schedule too.
      if (levelEachIteration_) CallMethod(plan, "ResourceLevel");
    }
    // Reached only when the limit ran out while tasks were still moving; tasks that the last
    // schedule left clear get no note.
    for (NoSplit& entry : noSplit_) {
      if (actualStart_.Real(*entry.dates) <= 0.0 && FirstWeatherDay(entry) >= 0)
        Note("The task " + entry.id + " could not be kept clear of weather days: it stays split.");
    }
  } catch (const AutomationFailure& error) {
    Note(std::string("The tasks that must not be split could not be settled: ") + error.what());
  }
  return passes;
}

void WeatherSampling::Restore(Dispatch& plan) {
  if (!prepared_) return;
  prepared_ = false;
  try {
    // Calendars and constraints go back while the automatic analysis is still off, and the
    // TimeAnalyse at the end then schedules the plan without the weather.
    for (std::size_t slot = 0; slot < calendars_.size(); ++slot) SetWorkingTime(slot, true, firstDay_, endDay_);
    for (NoSplit& entry : noSplit_) {
      PutConstraint(entry, entry.constraint, entry.constraintDate);
      entry.pushed = false;
    }
    PutValue(plan, "AutoTimeAnalyse", {Variant::Bool(savedAutoAnalyse_)});
    CallMethod(plan, "TimeAnalyse");
  } catch (const AutomationFailure& error) {
    Note(std::string("The plan could not be put back after the weather: ") + error.what());
  }
}

}  // namespace quel::weather
