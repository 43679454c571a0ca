/*
 * Keeps the editable lists of weather calendars and periods in step with the plan.
 * LoadWeatherCalendars reads the period tasks and derives the calendars from them,
 * ShowCalendarPeriods turns the periods of the selected calendar into text rows, and
 * ShowSelectedPeriod copies one row into the edit boxes. Edits go the other way, from box to row,
 * through UpdateFromText into the record, and by UpdateTask into the plan, with the task ID in
 * column 0 tying row to record. Selecting a calendar first commits the rows still shown, so
 * methods that remove or replace periods clear the rows before selecting again. Window calendars
 * are left to windows_, and the names of both kinds are passed on to assign_.
 */
#include "modules/weather/weather_window_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/dates/ole_date_time.h"
#include "core/text.h"
#include "core/text/text_trim.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/weather/weather_commit_scope.h"
#include "modules/weather/weather_plan_data.h"
#include "modules/weather/weather_window_texts.h"
#include "modules/weather/workbooks/weather_workbook_import.h"

namespace quel::weather {

namespace {

constexpr int kWeatherNameLength = 15;

// Rounds to a whole percent, halves away from zero: 0.125 gives 12.5 and so "13%".
std::string PercentText(double fraction) { return std::to_string(std::lround(fraction * 100.0)) + "%"; }

// The plan may fail without giving a text, so an empty reason is replaced by a general one.
void ShowRefusal(const std::string& why) {
  ShowWeatherMessage(why.empty() ? std::string("The plan refused the change.") : why);
}

// Collects the members before the caller works on them, so the caller's loop runs after the
// enumeration has ended.
std::vector<Ref<Dispatch>> WeatherMembersOf(Dispatch& collection) {
  std::vector<Ref<Dispatch>> members;
  ForEachMember(collection, [&](Dispatch& member) { members.emplace_back(&member); });
  return members;
}

}  // namespace

WeatherWindowModel::WeatherWindowModel(Ref<Dispatch> plan, UserLocale locale)
    : plan_(std::move(plan)), locale_(std::move(locale)) {}

int WeatherWindowModel::DataDay() { return DayOfDate(GetReal(*GetObjectValue(*plan_, "Information"), "DataDate")); }

// The order matters: the date format is handed on before dates are read, and the box is clicked
// before loading because that sets m_tskWeather, without which LoadWeatherCalendars leaves its
// lists empty. A plan that does not give its date format leaves dateFormat_ as it was.
void WeatherWindowModel::Open() {
  try {
    dateFormat_ = GetLong(*GetObjectValue(*plan_, "Options"), "DateFormat");
  } catch (const AutomationFailure&) {
  }
  windows_.SetDateFormat(dateFormat_);
  if (ReadWeatherPlanFlag(plan_.Get())) ClickWeatherBox(true);
  // From here typing counts: while this flag is set, TypePeriodBox does not touch the rows and
  // LeavePeriodBox returns at once.
  m_bUpdating = false;
  FillTaskCalendarCombo();
  LoadWeatherCalendars();
  windows_.LoadWindowCalendars(m_tskWeather);
  RefreshAssignLists();
  assign_.InitTaskTree();
  if (!m_colWeatherCals.empty()) SelectEventCalendar(0);
  if (!windows_.WindowCalendars().empty()) windows_.SelectWindowCalendar(0);
  ClickWeatherBox(weatherChecked_);
}

// Pending rows of both lists are written now. The flag goes up first, so a box left during closing
// starts no update of its own.
void WeatherWindowModel::Close() {
  m_bUpdating = true;
  CommitPeriodList();
  windows_.CommitWindowList();
}

// Must follow every change to either calendar list, because assign_ is given the names and not a
// view of the collections.
void WeatherWindowModel::RefreshAssignLists() {
  std::vector<std::string> events;
  for (const clsWeatherCal& calendar : m_colWeatherCals) events.push_back(calendar.strName);
  assign_.SetCalendarLists(std::move(events), windows_.WindowCalendars());
}

bool WeatherWindowModel::AddNewWindowCalendar(const std::string& name) {
  // The lists are refreshed whatever the result, so they show what the plan really holds.
  const bool made = windows_.AddNewWindowCalendar(name, m_tskWeather);
  FillTaskCalendarCombo();
  RefreshAssignLists();
  return made;
}

void WeatherWindowModel::DeleteWindowCalendar() {
  windows_.DeleteWindowCalendar(m_tskWeather);
  FillTaskCalendarCombo();
  RefreshAssignLists();
}

void WeatherWindowModel::ClearAll() {
  if (!m_colWeatherCals.empty() || !windows_.WindowCalendars().empty()) {
    const PromptResult answer = ShowWeatherMessage(
        "This will remove all Weather Modeling data.\r\nWould you like to continue?", PromptButtons::YesNo);
    if (answer != PromptResult::Yes) return;
  }
  ClearAllWeatherData();
}

// Asks nothing, which lets ImportSheets call it too; ClearAll puts the question. Each removal has
// its own try, so one refusal does not stop the others, and the lists are emptied even if the plan
// kept something.
void WeatherWindowModel::ClearAllWeatherData() {
  try {
    const Ref<Dispatch> tasks = GetObjectValue(*plan_, "Tasks");
    // Last first: the plan then moves no later record up at each removal.
    for (auto period = m_colWeatherTasks.rbegin(); period != m_colWeatherTasks.rend(); ++period) {
      try {
        if (!period->m_strTaskID.empty()) CallMethod(*tasks, "Remove", {Variant::Text(period->m_strTaskID)});
      } catch (const AutomationFailure&) {
      }
    }
    for (const clsWeatherCal& calendar : m_colWeatherCals) {
      try {
        if (!calendar.strName.empty()) RemoveWeatherCalendar(*plan_, calendar.strName);
      } catch (const AutomationFailure&) {
      }
    }
  } catch (const AutomationFailure&) {
  }
  windows_.RemoveAllWindows();
  m_colWeatherTasks.clear();
  m_colWeatherCals.clear();
  selectedCalendar_ = -1;
  // With no rows left, the next SelectEventCalendar has nothing to commit for the removed periods.
  periodRows_.clear();
  m_itmPeriod = -1;
  ShowSelectedPeriod();
  FillTaskCalendarCombo();
  RefreshAssignLists();
}

// Replaces all weather data by the sheets. Refusals are gathered over the whole import and shown
// once at the end, after the lists have been reloaded from the plan.
void WeatherWindowModel::ImportSheets(const std::vector<WeatherSheetRows>& sheets) {
  m_bUpdating = true;
  std::string refusals;
  {
    // One analysis and one repaint for the clearing and every write.
    WeatherCommitScope scope(*plan_);
    ClearAllWeatherData();
    for (const WeatherSheetRows& sheet : sheets) {
      try {
        // The calendar must exist before the rows, since the tasks made below are put on it by
        // name.
        CreateWeatherCalendar(*plan_, sheet.name, sheet.windows ? kWeatherWindowDescription : kWeatherCalendarDescription);
        if (sheet.windows) {
          windows_.ImportRows(sheet.name, sheet.rows);
          continue;
        }
        for (const WeatherListRow& row : sheet.rows) {
          // The row gives every value: nothing to read from the new task.
          clsWeatherTask period;
          period.m_tskTask = NewWeatherTask(*plan_, sheet.name, false);
          period.m_strTaskID = GetText(*period.m_tskTask, "ID");
          period.m_strCalName = sheet.name;
          std::string why;
          // Column 0 is skipped because the ID comes from the new task. A cell that cannot be read
          // is noted and its field keeps its initial value, while the other cells of the row are
          // still taken.
          for (std::size_t j = 1; j < row.size(); ++j)
            if (!UpdateFromText(period, row[j], static_cast<int>(j), why)) refusals += why + "\n";
          period.UpdateTask(*plan_);
        }
      } catch (const AutomationFailure& failure) {
        // Caught per sheet: the remaining rows of this sheet are given up, and the next sheet is
        // still imported.
        refusals += FormatText("The calendar \"%x\" could not be made: %x", {sheet.name, failure.Description()}) + "\n";
      }
    }
  }
  FillTaskCalendarCombo();
  LoadWeatherCalendars();
  windows_.LoadWindowCalendars(m_tskWeather);
  RefreshAssignLists();
  if (!m_colWeatherCals.empty()) SelectEventCalendar(0);
  if (!windows_.WindowCalendars().empty()) windows_.SelectWindowCalendar(0);
  m_bUpdating = false;
  if (!refusals.empty()) ShowRefusal(refusals);
}

// Gives an empty name when nothing is selected, which callers use as their test for "no calendar".
std::string WeatherWindowModel::SelectedEventCalendarName() const {
  return selectedCalendar_ >= 0 && selectedCalendar_ < static_cast<int>(m_colWeatherCals.size())
             ? m_colWeatherCals[static_cast<std::size_t>(selectedCalendar_)].strName
             : std::string();
}

// Removes the periods of the selected calendar from the plan, makes one new task per row and
// reloads. Only column 1 onwards is used from each row, as the new tasks bring their own IDs.
void WeatherWindowModel::ReplaceSelectedCalendarPeriods(const std::vector<WeatherListRow>& rows) {
  const std::string name = SelectedEventCalendarName();
  if (name.empty()) return;
  m_bUpdating = true;
  std::string refusals;
  {
    WeatherCommitScope scope(*plan_);
    try {
      // Periods of other calendars stay.
      const Ref<Dispatch> tasks = GetObjectValue(*plan_, "Tasks");
      for (const clsWeatherTask& period : m_colWeatherTasks) {
        if (period.m_strCalName != name) continue;
        try {
          CallMethod(*tasks, "Remove", {Variant::Text(period.m_strTaskID)});
        } catch (const AutomationFailure&) {
          // A task already gone leaves nothing to remove.
        }
      }
      // Runs after the removals because they need the IDs held in these records.
      std::erase_if(m_colWeatherTasks, [&name](const clsWeatherTask& period) { return period.m_strCalName == name; });
      for (const WeatherListRow& row : rows) {
        clsWeatherTask period;
        period.m_tskTask = NewWeatherTask(*plan_, name, false);
        period.m_strTaskID = GetText(*period.m_tskTask, "ID");
        period.m_strCalName = name;
        std::string why;
        for (std::size_t j = 1; j < row.size(); ++j)
          if (!UpdateFromText(period, row[j], static_cast<int>(j), why)) refusals += why + "\n";
        period.UpdateTask(*plan_);
      }
    } catch (const AutomationFailure& failure) {
      refusals += FormatText("The calendar \"%x\" could not be filled: %x", {name, failure.Description()}) + "\n";
    }
  }
  ReloadEventCalendars();
  m_bUpdating = false;
  if (!refusals.empty()) ShowRefusal(refusals);
}

void WeatherWindowModel::ReloadEventCalendars() {
  // Taken before the reload, which resets the selection to -1. If no period carries the name
  // afterwards, the calendar is not listed and nothing is selected.
  const std::string name = SelectedEventCalendarName();
  // The rows shown are the plan's already: nothing to write back.
  periodRows_.clear();
  LoadWeatherCalendars();
  RefreshAssignLists();
  for (std::size_t c = 0; c < m_colWeatherCals.size(); ++c)
    if (m_colWeatherCals[c].strName == name) SelectEventCalendar(static_cast<int>(c));
}

void WeatherWindowModel::ReplaceSelectedCalendarWindows(const std::vector<WeatherListRow>& rows) {
  {
    WeatherCommitScope scope(*plan_);
    try {
      windows_.ReplaceSelectedCalendarWindows(rows, m_tskWeather);
    } catch (const AutomationFailure& failure) {
      ShowRefusal(failure.Description());
    }
  }
  RefreshAssignLists();
}

void WeatherWindowModel::AddWindow() {
  windows_.AddWindow(m_tskWeather);
  RefreshAssignLists();
}

void WeatherWindowModel::Help() {
  if (!ShowModuleHelpTopic(std::string(kWeatherHelpTopic)))
    ShowWeatherMessage(FormatText("The help page %x could not be shown.", {kWeatherHelpTopic}));
}

// Unchecking changes only the flag in the plan and leaves the weather tasks where they are.
// Checking also makes sure of the summary task and keeps it in m_tskWeather for all later loading.
void WeatherWindowModel::ClickWeatherBox(bool checked) {
  weatherChecked_ = checked;
  try {
    // Only a change is written: looking at a plan does not mark it changed.
    if (ReadWeatherPlanFlag(plan_.Get()) != checked) WriteWeatherPlanFlag(plan_.Get(), checked);
    if (!checked) return;
    m_tskWeather = EnsureWeatherSummary(*plan_);
    AddWeatherUserFields(*plan_);
  } catch (const AutomationFailure&) {
    // The box's steps pass over what the plan refuses.
  }
}

// Lists the names of all calendars in the plan, not just the weather ones, because a new name must
// differ from each of them. A failure midway leaves the names read so far.
void WeatherWindowModel::FillTaskCalendarCombo() {
  taskCalendars_.clear();
  try {
    for (const Ref<Dispatch>& calendar : WeatherMembersOf(*GetObjectValue(*plan_, "Calendars")))
      taskCalendars_.push_back(GetText(*calendar, "Name"));
  } catch (const AutomationFailure&) {
  }
}

// The pointer goes into m_colWeatherTasks, so it must not be kept across a reload, an insertion or
// a removal.
clsWeatherTask* WeatherWindowModel::FindWeatherTask(const std::string& id) {
  for (clsWeatherTask& period : m_colWeatherTasks)
    if (EqualsNoCase(period.m_strTaskID, id)) return &period;
  return nullptr;
}

// Counts periods per calendar, ignoring case and keeping the spelling met first. Three periods on
// RAIN give one entry with nCount 3.
void WeatherWindowModel::RegisterWeatherCalendar(const clsWeatherTask& period) {
  for (clsWeatherCal& calendar : m_colWeatherCals) {
    if (EqualsNoCase(calendar.strName, period.m_strCalName)) {
      ++calendar.nCount;
      return;
    }
  }
  m_colWeatherCals.push_back(clsWeatherCal{period.m_strCalName, 1});
}

// Rebuilds both collections from the children of the summary task. As calendars are derived from
// periods, one without any period does not appear in the list. The selection is lost, so callers
// have to select again.
void WeatherWindowModel::LoadWeatherCalendars() {
  m_colWeatherCals.clear();
  m_colWeatherTasks.clear();
  selectedCalendar_ = -1;
  if (!m_tskWeather) return;
  std::vector<Ref<Dispatch>> children;
  try {
    children = WeatherMembersOf(*GetObjectValue(*m_tskWeather, "SubTasks"));
  } catch (const AutomationFailure&) {
    return;
  }
  for (const Ref<Dispatch>& task : children) {
    // A child task that cannot be read is left out.
    try {
      // Starts and ends of windows lie under the same summary task but carry other types, so they
      // are passed over here.
      if (GetWeatherSetting(*task, "tasktype", kWeatherTaskPeriod) != kWeatherTaskPeriod) continue;
      clsWeatherTask period;
      period.InitFromTask(*plan_, task);
      // The first task with an ID wins, since lookups by ID could never reach a second one.
      if (FindWeatherTask(period.m_strTaskID) != nullptr) continue;
      m_colWeatherTasks.push_back(std::move(period));
      // The record was moved into the collection above, so it is read from there and no longer
      // from the local variable.
      RegisterWeatherCalendar(m_colWeatherTasks.back());
    } catch (const AutomationFailure&) {
    }
  }
}

void WeatherWindowModel::SelectEventCalendar(int index) {
  // Also takes in the -1 that callers compute as "last index" of an empty list, and then does
  // nothing.
  if (index < 0 || index >= static_cast<int>(m_colWeatherCals.size())) return;
  // The rows still shown are the previous calendar's.
  CommitPeriodList();
  selectedCalendar_ = index;
  ShowCalendarPeriods(m_colWeatherCals[static_cast<std::size_t>(index)].strName);
}

// The column order is shared with UpdateFromText, the edit boxes and SortPeriods, so a change here
// must be made there as well. A chance of 0.25 with 1, 2 and 4 days ends the row with "25%", "1",
// "2", "4".
WeatherListRow WeatherWindowModel::PeriodRowOf(const clsWeatherTask& period) const {
  return {period.m_strTaskID,
          period.m_strTaskDesc,
          FormatWeatherDate(locale_, period.m_dtStart),
          FormatWeatherDate(locale_, period.m_dtEnd),
          PercentText(period.m_dOccur),
          std::to_string(period.m_nMin),
          std::to_string(period.m_nLikely),
          std::to_string(period.m_nMax)};
}

void WeatherWindowModel::ShowCalendarPeriods(const std::string& name) {
  m_bUpdating = true;
  periodRows_.clear();
  for (const clsWeatherTask& period : m_colWeatherTasks)
    if (period.m_strCalName == name) periodRows_.push_back(PeriodRowOf(period));
  // The first row is selected, or -1 stands for an empty list.
  m_itmPeriod = periodRows_.empty() ? -1 : 0;
  ShowSelectedPeriod();
  m_bUpdating = false;
}

void WeatherWindowModel::ShowSelectedPeriod() {
  // Restored at the end rather than cleared, because callers such as ShowCalendarPeriods are still
  // updating when this returns.
  const bool saved = m_bUpdating;
  m_bUpdating = true;
  periodBoxesEnabled_ = m_itmPeriod >= 0 && m_itmPeriod < static_cast<int>(periodRows_.size());
  for (std::size_t i = 0; i < periodBoxes_.size(); ++i) {
    const WeatherListRow* row = periodBoxesEnabled_ ? &periodRows_[static_cast<std::size_t>(m_itmPeriod)] : nullptr;
    // Box i shows column i + 1, as the ID in column 0 has no box. A short row or a missing
    // selection leaves the box empty.
    periodBoxes_[i] = row != nullptr && i + 1 < row->size() ? (*row)[i + 1] : std::string();
  }
  m_bUpdating = saved;
}

void WeatherWindowModel::ClickPeriodRow(int row) {
  if (row < 0 || row >= static_cast<int>(periodRows_.size())) return;
  m_bUpdating = true;
  m_itmPeriod = row;
  ShowSelectedPeriod();
  m_bUpdating = false;
}

// Columns count from 1, so column 1 is box 0. Outside updates the text also goes into the selected
// row, which is what CommitPeriodList later reads.
void WeatherWindowModel::TypePeriodBox(int column, const std::string& text) {
  if (column < 1 || column > kPeriodBoxCount) return;
  periodBoxes_[static_cast<std::size_t>(column - 1)] = text;
  if (!m_bUpdating && m_itmPeriod >= 0 && m_itmPeriod < static_cast<int>(periodRows_.size()))
    periodRows_[static_cast<std::size_t>(m_itmPeriod)][static_cast<std::size_t>(column)] = text;
}

// Puts one cell into the record without touching the plan. On failure it returns false with the
// reason in why and leaves that field unchanged; on success why is not written.
bool WeatherWindowModel::UpdateFromText(clsWeatherTask& period, const std::string& text, int column,
                                        std::string& why) {
  double number = 0.0;
  switch (column) {
    case 1: period.m_strTaskDesc = text; return true;
    case 2:
    case 3: {
      int day = 0;
      if (!ReadWeatherDate(locale_, dateFormat_, text, day)) {
        why = FormatText("%x is not a valid date!", {text});
        return false;
      }
      (column == 2 ? period.m_dtStart : period.m_dtEnd) = day;
      return true;
    }
    case 4: {
      std::string digits = text;
      // Everything from the percent sign on is dropped: "25%" becomes "25" and is stored as 0.25,
      // while a blank text counts as 0.
      if (const std::size_t percent = digits.find('%'); percent != std::string::npos) digits.erase(percent);
      if (TrimView(digits).empty()) {
        period.m_dOccur = 0.0;
        return true;
      }
      if (!ReadWeatherNumber(digits, number)) {
        why = FormatText("Please enter a valid number", {text});
        return false;
      }
      period.m_dOccur = number / 100.0;
      return true;
    }
    case 5:
    case 6:
    case 7: {
      // The limit keeps the conversion to a 32-bit integer below within range, where a larger
      // value would have no defined result. Fractions are rounded by nearbyint, so in the default
      // rounding mode 2.6 becomes 3 and 2.5 becomes 2.
      if (!ReadWeatherNumber(text, number) || std::abs(number) > 2147483647.0) {
        why = FormatText("Please enter a valid number", {text});
        return false;
      }
      // Stored as whole days.
      const std::int32_t days = static_cast<std::int32_t>(std::nearbyint(number));
      (column == 5 ? period.m_nMin : column == 6 ? period.m_nLikely : period.m_nMax) = days;
      return true;
    }
    default: return true;
  }
}

// Checks the text, brings it into its usual form, then stores it in row, record and plan. False
// comes back only for text refused by the checks, before anything is stored; a refusal by the plan
// is shown, but the result is still true.
bool WeatherWindowModel::LeavePeriodBox(int column) {
  if (m_bUpdating || column < 1 || column > kPeriodBoxCount) return true;
  std::string text = periodBoxes_[static_cast<std::size_t>(column - 1)];
  if (column == 2 || column == 3) {
    int day = 0;
    if (!ReadWeatherDate(locale_, dateFormat_, text, day)) {
      ShowWeatherMessage(FormatText("%x is not a valid date!", {text}));
      return false;
    }
    // Rewritten in the display format, so the row reads the same as one built by PeriodRowOf.
    text = FormatWeatherDate(locale_, day);
  } else if (column == 4) {
    if (const std::size_t percent = text.find('%'); percent != std::string::npos) text.erase(percent);
    if (text.empty()) {
      text = "0%";
    } else {
      double value = 0.0;
      if (!ReadWeatherNumber(text, value)) {
        ShowWeatherMessage(FormatText("Please enter a valid number", {text}));
        return false;
      }
      // Tested as a percentage, before the division: 100 passes, 100.5 is refused.
      if (value < 0.0 || value > 100.0) {
        ShowWeatherMessage("Please enter a value between 0% and 100%.");
        return false;
      }
      // The record is filled from this rounded text, so typing 12.4 stores "12%" and a chance of
      // 0.12.
      text = PercentText(value / 100.0);
    }
  } else if (column >= 5) {
    double value = 0.0;
    if (!ReadWeatherNumber(text, value)) {
      ShowWeatherMessage(FormatText("Please enter a valid number", {text}));
      return false;
    }
  }
  // Puts the normalized text into box and row before the record is looked up, so the row has it
  // even if the plan then refuses.
  TypePeriodBox(column, text);
  if (m_itmPeriod < 0) return true;
  clsWeatherTask* period = FindWeatherTask(periodRows_[static_cast<std::size_t>(m_itmPeriod)][0]);
  if (period == nullptr) return true;
  std::string why;
  if (!UpdateFromText(*period, text, column, why)) {
    ShowRefusal(why);
    return true;
  }
  try {
    period->UpdateTask(*plan_);
  } catch (const AutomationFailure& failure) {
    ShowRefusal(failure.Description());
  }
  // The value is taken as typed; amounts out of order are only pointed out.
  if (column >= 5 && !(period->m_nMin <= period->m_nLikely && period->m_nLikely <= period->m_nMax))
    ShowWeatherMessage(
        "The minimum, likely and maximum days are out of order: the risk analysis expects minimum <= likely <= "
        "maximum.");
  ShowSelectedPeriod();
  return true;
}

// Writes each row shown back to its record and to the plan, with one commit scope around them all.
// Rows without a matching record are skipped, which covers periods removed in the meantime.
void WeatherWindowModel::CommitPeriodList() {
  if (periodRows_.empty()) return;
  WeatherCommitScope scope(*plan_);
  std::string refusals;
  for (const WeatherListRow& row : periodRows_) {
    clsWeatherTask* period = FindWeatherTask(row[0]);
    if (period == nullptr) continue;
    std::string why;
    bool read = true;
    // Stops at the first cell that cannot be read. The period is then not written to the plan, and
    // its reason joins the others for a single message at the end.
    for (std::size_t j = 1; j < row.size() && read; ++j) read = UpdateFromText(*period, row[j], static_cast<int>(j), why);
    try {
      if (read) period->UpdateTask(*plan_);
    } catch (const AutomationFailure& failure) {
      why = failure.Description();
      read = false;
    }
    if (!read) refusals += (refusals.empty() ? "" : "\n") + why;
  }
  if (!refusals.empty()) ShowRefusal(refusals);
}

// The plan goes first: if it refuses the removal, record and row stay as they are.
void WeatherWindowModel::DeleteSelectedPeriod() {
  if (periodRows_.empty() || m_itmPeriod < 0) return;
  const int idx = m_itmPeriod;
  const std::string key = periodRows_[static_cast<std::size_t>(idx)][0];
  if (key.empty()) return;
  try {
    CallMethod(*GetObjectValue(*plan_, "Tasks"), "Remove", {Variant::Text(key)});
  } catch (const AutomationFailure& failure) {
    ShowRefusal(failure.Description());
    return;
  }
  std::erase_if(m_colWeatherTasks, [&key](const clsWeatherTask& p) { return EqualsNoCase(p.m_strTaskID, key); });
  periodRows_.erase(periodRows_.begin() + idx);
  // Selects the row that moved into the gap, or the new last one: deleting index 2 of three rows
  // gives min(2, 1) = 1.
  m_itmPeriod = periodRows_.empty() ? -1 : std::min(idx, static_cast<int>(periodRows_.size()) - 1);
  ShowSelectedPeriod();
}

// Positions count from 1 and include the ID, so they are one above the row index: 3 and 4 are the
// dates, 5 the percentage, 6 to 8 the days. Anything else sorts as text.
void WeatherWindowModel::SortPeriods(int position) {
  WeatherSortKind kind = WeatherSortKind::Text;
  if (position == 3 || position == 4) kind = WeatherSortKind::Date;
  if (position >= 5 && position <= 8) kind = WeatherSortKind::Number;
  std::string selectedKey;
  if (m_itmPeriod >= 0) selectedKey = periodRows_[static_cast<std::size_t>(m_itmPeriod)][0];
  periodSort_.SortList(locale_, dateFormat_, periodRows_, position, kind);
  // The selected row stays selected where it moved.
  for (std::size_t r = 0; r < periodRows_.size(); ++r)
    if (!selectedKey.empty() && periodRows_[r][0] == selectedKey) m_itmPeriod = static_cast<int>(r);
}

// Works in two steps, calendar then monthly periods, each with its own message. The reload below
// runs after a failure too, so whatever the plan did take is shown.
bool WeatherWindowModel::AddNewEventCalendar(const std::string& name, int from, int to) {
  bool made = true;
  try {
    CreateWeatherCalendar(*plan_, name, kWeatherCalendarDescription);
  } catch (const AutomationFailure& failure) {
    ShowRefusal(FormatText("The calendar \"%x\" could not be made: %x", {name, failure.Description()}));
    made = false;
  }
  if (made) {
    try {
      // Done between the steps, so the new name is in the list even if making the periods fails.
      FillTaskCalendarCombo();
      WeatherCommitScope scope(*plan_);
      AddMonthlyPeriods(*plan_, name, from, to);
    } catch (const AutomationFailure& failure) {
      ShowRefusal(FormatText("The periods of \"%x\" could not be made: %x", {name, failure.Description()}));
      made = false;
    }
  }
  FillTaskCalendarCombo();
  LoadWeatherCalendars();
  RefreshAssignLists();
  if (!m_colWeatherCals.empty()) SelectEventCalendar(static_cast<int>(m_colWeatherCals.size()) - 1);
  return made;
}

void WeatherWindowModel::DeleteEventCalendar() {
  const std::string name =
      selectedCalendar_ >= 0 ? m_colWeatherCals[static_cast<std::size_t>(selectedCalendar_)].strName : std::string();
  const PromptResult answer = ShowWeatherMessage(
      FormatText("Are you sure you want to delete all the weather elements for %x. This action cannot be undone",
                 {name}),
      PromptButtons::YesNo);
  if (answer != PromptResult::Yes) return;
  // Every failing step is passed over.
  if (!name.empty()) {
    const Ref<Dispatch> tasks = GetObjectValue(*plan_, "Tasks");
    for (const clsWeatherTask& period : m_colWeatherTasks) {
      // Only the plan is changed in this loop; the records stay until LoadWeatherCalendars
      // rebuilds them.
      if (period.m_strCalName != name) continue;
      try {
        CallMethod(*tasks, "Remove", {Variant::Text(period.m_strTaskID)});
      } catch (const AutomationFailure&) {
      }
    }
    try {
      RemoveWeatherCalendar(*plan_, name);
    } catch (const AutomationFailure&) {
    }
  }
  FillTaskCalendarCombo();
  // Cleared before the next selection, which would otherwise try to commit the rows of the deleted
  // calendar.
  periodRows_.clear();
  LoadWeatherCalendars();
  RefreshAssignLists();
  if (!m_colWeatherCals.empty()) {
    SelectEventCalendar(static_cast<int>(m_colWeatherCals.size()) - 1);
  } else {
    m_itmPeriod = -1;
    ShowSelectedPeriod();
  }
}

bool WeatherWindowModel::AddNewPeriods(int from, int to) {
  // Kept in a local variable because LoadWeatherCalendars resets the selection, which is restored
  // at the end.
  const int idx = selectedCalendar_;
  if (idx < 0) return false;
  const std::string name = m_colWeatherCals[static_cast<std::size_t>(idx)].strName;
  if (name.empty()) return false;
  bool made = true;
  try {
    WeatherCommitScope scope(*plan_);
    AddMonthlyPeriods(*plan_, name, from, to);
  } catch (const AutomationFailure& failure) {
    ShowRefusal(FormatText("The periods of \"%x\" could not be made: %x", {name, failure.Description()}));
    made = false;
  }
  LoadWeatherCalendars();
  RefreshAssignLists();
  // The list may have become shorter, so the index is limited to the last entry; for an empty list
  // this gives -1, which selects nothing.
  SelectEventCalendar(std::min(idx, static_cast<int>(m_colWeatherCals.size()) - 1));
  return made;
}

// Starts at the first day of the data date's month and adds 365 days. A data date of 17 May 2024
// proposes 1 May 2024 to 1 May 2025; when the span holds a 29 February, the finish falls one day
// earlier in the calendar.
std::pair<std::string, std::string> WeatherWindowModel::ProposeNewCalendarDates() {
  const OleDateTime data(static_cast<double>(DataDay()));
  const int from = DayOfDate(OleDateTime(data.GetYear(), data.GetMonth(), 1, 0, 0, 0).GetValue());
  return {FormatWeatherDate(locale_, from), FormatWeatherDate(locale_, from + 365)};
}

// Unlike the proposal for a new calendar, this starts on the data date itself.
std::pair<std::string, std::string> WeatherWindowModel::ProposeNewPeriodDates() {
  const int from = DataDay();
  return {FormatWeatherDate(locale_, from), FormatWeatherDate(locale_, from + 365)};
}

// Use from and to only when the result is true. The finish is not read at all if the start cannot
// be read.
bool WeatherWindowModel::ValidateDates(const std::string& start, const std::string& finish, bool checkYears, int& from,
                                       int& to) {
  int startYear = 0;
  int finishYear = 0;
  const bool read = ReadWeatherDate(locale_, dateFormat_, start, from, startYear) &&
                    ReadWeatherDate(locale_, dateFormat_, finish, to, finishYear);
  const auto outside = [](int year) { return year < 1900 || year > 2100; };
  // The years 1900 and 2100 themselves are accepted, and the range counts only when checkYears is
  // set.
  if (!read || (checkYears && (outside(startYear) || outside(finishYear)))) {
    ShowWeatherMessage("Please make sure the dates are valid.");
    return false;
  }
  // Equal dates pass, so a span may begin and end on the same day.
  if (from > to) {
    ShowWeatherMessage("Start date must be before the finish date");
    return false;
  }
  return true;
}

bool WeatherWindowModel::ValidateNewCalendarName(std::string& name) {
  // The caller's text is changed in place, so it goes on with the upper-case, shortened name.
  // Shortening comes before the comparison, so long names that agree up to the limit count as the
  // same.
  name = Utf16Left(MakeUpper(name), kWeatherNameLength);
  if (name.empty()) {
    ShowWeatherMessage("Please enter a name of the calendar.");
    return false;
  }
  // Read again from the plan, so the comparison does not rest on an older list.
  FillTaskCalendarCombo();
  for (const std::string& existing : taskCalendars_) {
    if (existing == name) {
      ShowWeatherMessage("This calendar already exists. Please enter a new name.");
      return false;
    }
  }
  return true;
}

}  // namespace quel::weather
