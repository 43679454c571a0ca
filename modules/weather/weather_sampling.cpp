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

void WeatherSampling::Note(std::string text) {
  if (std::find(problems_.begin(), problems_.end(), text) == problems_.end()) problems_.push_back(std::move(text));
}

std::vector<std::string> WeatherSampling::TakeProblems() { return std::exchange(problems_, {}); }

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

bool WeatherSampling::Prepare(Dispatch& plan) {
  prepared_ = false;
  noSplitPasses_ = 0;
  calendarNames_.clear();
  calendars_.clear();
  periods_.clear();
  windows_.clear();
  noSplit_.clear();
  try {
    units_ = WeatherUnitsOf(plan);
    dateFormat_ = static_cast<int>(GetLong(*GetObjectValue(plan, "Options"), "DateFormat"));
    firstDay_ = endDay_ = DayOfDate(GetReal(*GetObjectValue(plan, "Information"), "StartDate"));
    Ref<Dispatch> tasks = GetObjectValue(plan, "Tasks");
    const InvokeResult found = CallMember(*tasks, "Item", InvokeKind::PropertyGet,
                                          {Variant::Text(std::string(kWeatherSummaryId))});
    if (Failed(found.hr) || found.value.ObjectValue() == nullptr) {
      Note("There is no task \"WEATHER\" in this plan: the risk analysis applied no weather.");
      return false;
    }
    Ref<Dispatch> calendars = GetObjectValue(plan, "Calendars");
    for (const Ref<Dispatch>& task : MembersOf(*GetObjectValue(*found.value.ObjectValue(), "SubTasks"))) {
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
        period.certain = !existence || GetReal(*existence, "Probability") >= 100.0;
        firstDay_ = std::min(firstDay_, period.firstDay);
        endDay_ = std::max(endDay_, period.lastDay + 1);
        periods_.push_back(std::move(period));
      } else if (type == kWeatherTaskWindowStart) {
        Window window;
        window.start = task;
        window.id = GetText(*task, "ID");
        const Ref<Dispatch> succeeding = GetObjectValue(*GetObjectValue(*task, "Links"), "Succeeding");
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
    for (const Ref<Dispatch>& task : MembersOf(*tasks)) {
      if (!IsNoSplitTask(*task)) continue;
      NoSplit entry;
      entry.task = task;
      entry.id = GetText(*task, "ID");
      entry.dates = GetObjectValue(*task, "Dates");
      entry.constraint = static_cast<std::int32_t>(GetLong(*entry.dates, "Constraint"));
      entry.constraintDate = GetReal(*entry.dates, "ConstraintDate");
      // Its own week, so that its weekends do not count as weather.
      const Variant ownCalendar = GetValue(*task, "Calendar");
      if (Dispatch* calendar = ownCalendar.ObjectValue()) {
        for (int weekday = 0; weekday < 7; ++weekday) {
          const int code = weekday == 0 ? 6 : weekday - 1;
          bool works = false;
          for (int unit = 1; unit <= units_.unitsPerDay && !works; ++unit)
            works = GetLong(*calendar, "GetTemplateWorkingTime", {Variant::I4(code), Variant::I4(unit)}) == kWorking;
          entry.weekWorks[static_cast<std::size_t>(weekday)] = works;
        }
      }
      noSplit_.push_back(std::move(entry));
    }
    risk_ = GetObjectValue(plan, "RiskAnalysis");
    levelEachIteration_ = GetBool(*GetObjectValue(*risk_, "Options"), "ResourceLevelAfterEachIteration");
    savedAutoAnalyse_ = GetBool(plan, "AutoTimeAnalyse");
    // Laying weather changes calendars many times an iteration; each change
    // would schedule the whole plan while the automatic analysis is on. The
    // run schedules each iteration itself; the setting is put back at the end.
    PutValue(plan, "AutoTimeAnalyse", {Variant::Bool(false)});
    // What this iteration has laid on each calendar, day by day over the
    // weather range: after the reset every day there works.
    laid_.assign(calendars_.size(), std::vector<std::uint8_t>(static_cast<std::size_t>(endDay_ - firstDay_ + 1), 0));
  } catch (const AutomationFailure& error) {
    Note(std::string("The weather could not be prepared: ") + error.what());
    return false;
  }
  prepared_ = true;
  return true;
}

bool WeatherSampling::DayWorks(int slot, int day) const {
  if (day < firstDay_ || day > endDay_) return true;
  return laid_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(day - firstDay_)] == 0;
}

int WeatherSampling::CountWorkingDays(int slot, int first, int last) const {
  int count = 0;
  for (int day = first; day <= last; ++day) count += DayWorks(slot, day) ? 1 : 0;
  return count;
}

void WeatherSampling::SetDays(int slot, int first, int last, bool working) {
  CallMethod(*calendars_[static_cast<std::size_t>(slot)], "SetWorkingTimeEx",
       {Variant::I4(working ? kWorking : kNonWorking), Variant::Date(DateOfDay(first)), Variant::Date(DayEndOf(last))});
  std::vector<std::uint8_t>& laid = laid_[static_cast<std::size_t>(slot)];
  for (int day = std::max(first, firstDay_); day <= std::min(last, endDay_); ++day)
    laid[static_cast<std::size_t>(day - firstDay_)] = working ? 0 : 1;
}

void WeatherSampling::ApplyIteration(Dispatch& plan) {
  if (!prepared_) return;
  for (std::size_t i = 0; i < calendars_.size(); ++i) {
    try {
      SetDays(static_cast<int>(i), firstDay_, endDay_, true);
    } catch (const AutomationFailure& error) {
      Note("The weather calendar " + calendarNames_[i] + " could not be reset: " + error.what());
    }
  }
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
  // The pushes of the last iteration go; the planner's own constraints stay.
  for (const NoSplit& entry : noSplit_) {
    try {
      PutValue(*entry.dates, "Constraint", {Variant::I4(entry.constraint)});
      PutValue(*entry.dates, "ConstraintDate", {Variant::Date(entry.constraintDate)});
    } catch (const AutomationFailure& error) {
      Note("The task " + entry.id + " could not get its own constraint back: " + error.what());
    }
  }
  static_cast<void>(plan);
}

void WeatherSampling::SamplePeriod(const Period& period) {
  Dispatch& task = *period.task;
  std::int32_t amount = 0;
  const std::int64_t sampled = GetLong(task, "RemainingDuration");
  if (sampled <= 0 || !SubUnitsToDays(units_, sampled, amount) || amount <= 0) return;
  const int calendar = period.slot;
  const int first = period.firstDay;
  const int last = period.lastDay;
  const int total = CountWorkingDays(calendar, first, last);
  // The working days the period keeps.
  const int slack = std::max(0, total - amount);
  if (GetBool(task, "IgnoreTask")) return;
  if (!period.certain) {
    // One block at a random place, its last day possibly the period's.
    const int offset = static_cast<int>(std::floor((slack + 1) * GetReal(*risk_, "GetRand")));
    const int start = std::min(first + offset, last);
    SetDays(calendar, start, std::min(last, start + amount - 1), false);
    return;
  }
  // Days drawn at random until enough working days are gone; a running
  // count, so a draw costs one look at the day.
  const int days = last - first + 1;
  int working = total;
  while (working > slack) {
    const int day = std::min(last, first + static_cast<int>(std::floor(days * GetReal(*risk_, "GetRand"))));
    if (!DayWorks(calendar, day)) continue;
    SetDays(calendar, day, day, false);
    --working;
  }
}

void WeatherSampling::SampleWindow(const Window& window) {
  std::int32_t startOffset = 0;
  std::int32_t endOffset = 0;
  SubUnitsToDays(units_, GetLong(*window.start, "RemainingDuration"), startOffset);
  SubUnitsToDays(units_, GetLong(*window.end, "RemainingDuration"), endOffset);
  int first = window.startDay + startOffset;
  int last = window.endDay + endOffset;
  if (last < first) {
    Note("The weather window " + window.id +
         " was drawn to end before it starts: its dates were taken the other way round.");
    std::swap(first, last);
  }
  SetDays(window.slot, first, last, false);
}

bool WeatherSampling::TaskWorksOn(Dispatch& task, int day) const {
  const double next = GetReal(task, "GetNextWorkingDate", {Variant::Date(DateOfDay(day)), Variant::I4(0), Variant::I4(0)});
  return DayOfDate(next) == day;
}

int WeatherSampling::FirstWeatherDay(const NoSplit& entry) const {
  const int start = DayOfDate(GetReal(*entry.dates, "Start"));
  const double finishDate = GetReal(*entry.dates, "Finish");
  if (finishDate <= GetReal(*entry.dates, "Start")) return -1;
  const int finish = DayOfDate(finishDate);
  for (int day = start; day <= finish; ++day) {
    const int weekday = OleDateTime(static_cast<double>(day)).GetDayOfWeek() - 1;
    // Only days the task's own week works count: not its weekends.
    if (entry.weekWorks[static_cast<std::size_t>(weekday)] && !TaskWorksOn(*entry.task, day)) return day;
  }
  return -1;
}

int WeatherSampling::NextClearStart(const NoSplit& entry, int weatherDay) const {
  const double perDay = units_.unitsPerDay == 1 ? 1.0 : units_.hoursPerDay * (units_.unitsPerDay == 96 ? 4.0 : 1.0);
  const int need =
      std::max(1, static_cast<int>(std::ceil(static_cast<double>(GetLong(*entry.task, "RemainingDuration")) /
                                             std::max(1.0, perDay))));
  int start = weatherDay + 1;
  int worked = 0;
  for (int day = start; day < weatherDay + kClearStartHorizon; ++day) {
    const int weekday = OleDateTime(static_cast<double>(day)).GetDayOfWeek() - 1;
    if (TaskWorksOn(*entry.task, day)) {
      if (++worked >= need) return start;
    } else if (entry.weekWorks[static_cast<std::size_t>(weekday)]) {
      start = day + 1;
      worked = 0;
    }
  }
  return weatherDay + 1;
}

int WeatherSampling::SettleNoSplitTasks(Dispatch& plan) {
  if (!prepared_ || noSplit_.empty()) return 0;
  const int limit = static_cast<int>(noSplit_.size()) + 1;
  int passes = 0;
  try {
    for (; passes < limit; ++passes) {
      bool moved = false;
      for (const NoSplit& entry : noSplit_) {
        // A started task keeps its place.
        if (GetReal(*entry.dates, "ActualStart") > 0.0 || GetLong(*entry.task, "TaskType") == kSummaryTask) continue;
        const int day = FirstWeatherDay(entry);
        if (day < 0) continue;
        // Straight to the first place its work fits between weather days.
        const double after = DateOfDay(NextClearStart(entry, day));
        // The later of the planner's own start-on-or-after date and the weather's.
        const bool own = entry.constraint == kStartOnOrAfter && entry.constraintDate >= after;
        PutValue(*entry.dates, "Constraint", {Variant::I4(kStartOnOrAfter)});
        PutValue(*entry.dates, "ConstraintDate", {Variant::Date(own ? entry.constraintDate : after)});
        moved = true;
      }
      if (!moved) return passes;
      ++noSplitPasses_;
      CallMethod(plan, "TimeAnalyse");
      // A run that levels each iteration levels the pushed schedule too.
      if (levelEachIteration_) CallMethod(plan, "ResourceLevel");
    }
    for (const NoSplit& entry : noSplit_) {
      if (GetReal(*entry.dates, "ActualStart") <= 0.0 && FirstWeatherDay(entry) >= 0)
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
    for (std::size_t i = 0; i < calendars_.size(); ++i) SetDays(static_cast<int>(i), firstDay_, endDay_, true);
    for (const NoSplit& entry : noSplit_) {
      PutValue(*entry.dates, "Constraint", {Variant::I4(entry.constraint)});
      PutValue(*entry.dates, "ConstraintDate", {Variant::Date(entry.constraintDate)});
    }
    PutValue(plan, "AutoTimeAnalyse", {Variant::Bool(savedAutoAnalyse_)});
    CallMethod(plan, "TimeAnalyse");
  } catch (const AutomationFailure& error) {
    Note(std::string("The plan could not be put back after the weather: ") + error.what());
  }
}

}  // namespace quel::weather
