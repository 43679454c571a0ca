/*
 * Keeps three layers in step: the plan's tasks, the window records read from them, and the rows
 * and boxes of text the user edits. Typing changes only the text; leaving a box or committing the
 * list parses it into the record and then writes the record to the plan. Loading rebuilds the
 * records and calendar names but leaves the rows standing, and selecting a calendar commits those
 * rows before replacing them. Code that has removed windows therefore clears the rows before it
 * selects again. The selected row and calendar are indexes, -1 for none.
 */
#include "modules/weather/weather_windows_tab.h"

#include <algorithm>
#include <utility>

#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/weather/weather_commit_scope.h"
#include "modules/weather/weather_event_calendars.h"
#include "modules/weather/weather_plan_data.h"
#include "modules/weather/weather_window_texts.h"

namespace quel::weather {

namespace {

// Columns are counted as the cells of a row, where cell 0 is the ID; box `column` is therefore
// boxes_[column - 1].
constexpr int kSpacerColumn = 5;

// True for 2 to 4, the start dates, and 6 to 8, the finish dates.
bool IsWindowDateColumn(int column) { return column >= 2 && column <= kWindowBoxCount && column != kSpacerColumn; }

// Gathers the references first, so that a caller can handle a failing task by itself without
// ending the enumeration.
std::vector<Ref<Dispatch>> WindowMembersOf(Dispatch& collection) {
  std::vector<Ref<Dispatch>> members;
  ForEachMember(collection, [&](Dispatch& member) { members.emplace_back(&member); });
  return members;
}

}  // namespace

int WeatherWindowsTab::DataDay() {
  return DayOfDate(GetReal(*GetObjectValue(*plan_, "Information"), "DataDate"));
}

// Compares without regard to case. The pointer goes into m_colWindowTasks and is valid only until
// that vector is changed or reloaded.
clsWWTask* WeatherWindowsTab::FindWindow(const std::string& id) {
  for (clsWWTask& window : m_colWindowTasks)
    if (EqualsNoCase(window.m_strTaskIDStart, id)) return &window;
  return nullptr;
}

// Leaves rows_ and m_itmWindow alone: the next selection still writes those rows, now into the
// fresh records found by ID. Without a summary, or when its subtasks cannot be read, the lists
// stay empty.
void WeatherWindowsTab::LoadWindowCalendars(const Ref<Dispatch>& summary) {
  m_colWindowTasks.clear();
  calendarNames_.clear();
  selectedCalendar_ = -1;
  if (!summary) return;
  std::vector<Ref<Dispatch>> children;
  try {
    children = WindowMembersOf(*GetObjectValue(*summary, "SubTasks"));
  } catch (const AutomationFailure&) {
    return;
  }
  for (const Ref<Dispatch>& task : children) {
    // A child task that cannot be read is left out.
    try {
      // Only start tasks make a record; the ID and dates of the end task are held in that same
      // record.
      if (GetWeatherSetting(*task, "tasktype", kWeatherTaskPeriod) != kWeatherTaskWindowStart) continue;
      clsWWTask window;
      window.InitFromTask(*plan_, task);
      // For a repeated ID the first task read is kept, so an ID leads to one record.
      if (FindWindow(window.m_strTaskIDStart) != nullptr) continue;
      const bool listed = std::any_of(calendarNames_.begin(), calendarNames_.end(),
                                      [&](const std::string& name) { return EqualsNoCase(name, window.m_strCalName); });
      if (!listed) calendarNames_.push_back(window.m_strCalName);
      m_colWindowTasks.push_back(std::move(window));
    } catch (const AutomationFailure&) {
    }
  }
}

// An index out of range changes nothing and commits nothing, which lets callers pass the -1 that
// an emptied list yields.
void WeatherWindowsTab::SelectWindowCalendar(int index) {
  if (index < 0 || index >= static_cast<int>(calendarNames_.size())) return;
  // The rows still shown are the previous calendar's.
  CommitWindowList();
  selectedCalendar_ = index;
  ShowCalendarWindows(calendarNames_[static_cast<std::size_t>(index)]);
}

// Nine cells: ID, description, three start dates, the empty spacer, three finish dates. The order
// must match the columns of UpdateFromText, which reads these cells back. A window without an end
// task still gets all nine, with the finish cells empty.
WeatherListRow WeatherWindowsTab::WindowRowOf(const clsWWTask& window) const {
  const auto date = [&](int day) { return FormatWeatherDate(locale_, day); };
  if (!window.HasEnd())
    return {window.m_strTaskIDStart, window.m_strTaskDescStart, date(window.m_dtStartStart),
            date(window.m_dtLikelyStart), date(window.m_dtEndStart), "", "", "", ""};
  return {window.m_strTaskIDStart, window.m_strTaskDescStart, date(window.m_dtStartStart),
          date(window.m_dtLikelyStart), date(window.m_dtEndStart), "", date(window.m_dtStartEnd),
          date(window.m_dtLikelyEnd), date(window.m_dtEndEnd)};
}

void WeatherWindowsTab::ShowCalendarWindows(const std::string& name) {
  rows_.clear();
  for (const clsWWTask& window : m_colWindowTasks)
    if (!name.empty() && window.m_strCalName == name) rows_.push_back(WindowRowOf(window));
  // The first row is selected, or none when the calendar has no windows.
  m_itmWindow = rows_.empty() ? -1 : 0;
  ShowSelectedWindow();
}

void WeatherWindowsTab::ShowSelectedWindow() {
  // While this is set, TypeWindowBox does not touch the rows and LeaveWindowBox returns at once,
  // so filling the boxes is not taken for the user's typing.
  updating_ = true;
  const WeatherListRow* row = m_itmWindow >= 0 ? &rows_[static_cast<std::size_t>(m_itmWindow)] : nullptr;
  for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i] = row != nullptr && i + 1 < row->size() ? (*row)[i + 1] : "";
  updating_ = false;
}

// The start boxes need only a selected row. The finish boxes also need the record, looked up by
// the row's ID, to have an end task.
bool WeatherWindowsTab::WindowBoxEnabled(int column) const {
  if (m_itmWindow < 0 || column < 1 || column > kWindowBoxCount || column == kSpacerColumn) return false;
  if (column < kSpacerColumn) return true;
  const auto found = std::find_if(m_colWindowTasks.begin(), m_colWindowTasks.end(), [&](const clsWWTask& window) {
    return EqualsNoCase(window.m_strTaskIDStart, rows_[static_cast<std::size_t>(m_itmWindow)][0]);
  });
  return found != m_colWindowTasks.end() && found->HasEnd();
}

void WeatherWindowsTab::ClickWindowRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  m_itmWindow = row;
  ShowSelectedWindow();
}

// The text goes into the row unchecked; it is parsed when the box is left or the list is
// committed.
void WeatherWindowsTab::TypeWindowBox(int column, const std::string& text) {
  if (column < 1 || column > kWindowBoxCount || column == kSpacerColumn) return;
  boxes_[static_cast<std::size_t>(column - 1)] = text;
  if (!updating_ && m_itmWindow >= 0)
    rows_[static_cast<std::size_t>(m_itmWindow)][static_cast<std::size_t>(column)] = text;
}

// Puts one cell into the record, not into the plan. False means a date that did not read, and the
// record is then unchanged by this call. The spacer column changes no field.
bool WeatherWindowsTab::UpdateFromText(clsWWTask& window, const std::string& text, int column) {
  if (column == 1) {
    window.m_strTaskDescStart = text;
  } else if (IsWindowDateColumn(column)) {
    // The finish cells of such a window are empty. Passing over them as read keeps them from
    // stopping the commit of the whole row.
    if (column > kSpacerColumn && !window.HasEnd()) return true;
    int day = 0;
    if (!ReadWeatherDate(locale_, dateFormat_, text, day)) return false;
    // Indexed by column - 2: column 3 gives entry 1, the likely start, and column 6 gives entry 4,
    // the earliest finish. The null entry keeps the place of the spacer, which IsWindowDateColumn
    // has already excluded.
    int* const dates[] = {&window.m_dtStartStart, &window.m_dtLikelyStart, &window.m_dtEndStart, nullptr,
                          &window.m_dtStartEnd,   &window.m_dtLikelyEnd,   &window.m_dtEndEnd};
    *dates[column - 2] = day;
  }
  window.RaiseToEarliest();
  return true;
}

// Checks the text, puts its standard form into box and row, then updates the record and the plan.
// True means the user may leave the box, even when the plan refused the write and its message was
// shown.
bool WeatherWindowsTab::LeaveWindowBox(int column) {
  if (updating_ || column < 1 || column > kWindowBoxCount || column == kSpacerColumn) return true;
  std::string text = boxes_[static_cast<std::size_t>(column - 1)];
  if (IsWindowDateColumn(column)) {
    int day = 0;
    if (!ReadWeatherDate(locale_, dateFormat_, text, day)) {
      ShowWeatherMessage(FormatText("%x is not a valid date!", {text}));
      return false;
    }
    text = FormatWeatherDate(locale_, day);
  }
  TypeWindowBox(column, text);
  if (m_itmWindow < 0) return true;
  clsWWTask* window = FindWindow(rows_[static_cast<std::size_t>(m_itmWindow)][0]);
  if (window == nullptr) return true;
  UpdateFromText(*window, text, column);
  try {
    window->UpdateTask(*plan_);
  } catch (const AutomationFailure& failure) {
    ShowWeatherMessage(failure.Description());
  }
  // Taken as typed; a draw could end such a window before it starts.
  if (window->HasEnd() && window->m_dtEndStart > window->m_dtStartEnd)
    ShowWeatherMessage(
        "The latest start of this window is after its earliest finish: a risk analysis may draw a finish before "
        "the start.");
  // The whole row is rebuilt from the record, since RaiseToEarliest can change dates other than
  // the one typed.
  rows_[static_cast<std::size_t>(m_itmWindow)] = WindowRowOf(*window);
  ShowSelectedWindow();
  return true;
}

// Parses each row shown back into its record and writes that record to the plan. Rows with an
// empty ID or without a record are skipped.
void WeatherWindowsTab::CommitWindowList() {
  if (rows_.empty()) return;
  WeatherCommitScope scope(*plan_);
  std::string refusals;
  for (const WeatherListRow& row : rows_) {
    clsWWTask* window = row[0].empty() ? nullptr : FindWindow(row[0]);
    if (window == nullptr) continue;
    bool read = true;
    // The first cell that does not read ends this row, and its window is not written; the other
    // rows go on.
    for (std::size_t j = 1; j < row.size() && read; ++j) read = UpdateFromText(*window, row[j], static_cast<int>(j));
    try {
      if (read) window->UpdateTask(*plan_);
    } catch (const AutomationFailure& failure) {
      // Refusals are collected, one to a line, so that the user gets a single message after the
      // last row.
      refusals += (refusals.empty() ? "" : "\n") + failure.Description();
    }
  }
  if (!refusals.empty()) ShowWeatherMessage(refusals);
}

// The calendar is made before the window tasks that are given its name. Reading the data date is
// inside the same try, so its failure is reported in the same way. The lists are reloaded in
// either case.
bool WeatherWindowsTab::AddNewWindowCalendar(const std::string& name, const Ref<Dispatch>& summary) {
  bool made = true;
  try {
    CreateWeatherCalendar(*plan_, name, kWeatherWindowDescription);
    NewWindowTasks(*plan_, name, DataDay());
  } catch (const AutomationFailure& failure) {
    ShowWeatherMessage(FormatText("The calendar \"%x\" could not be made: %x", {name, failure.Description()}));
    made = false;
  }
  // The rows still shown go back when the new calendar is selected.
  LoadWindowCalendars(summary);
  if (!calendarNames_.empty()) SelectWindowCalendar(static_cast<int>(calendarNames_.size()) - 1);
  return made;
}

void WeatherWindowsTab::DeleteWindowCalendar(const Ref<Dispatch>& summary) {
  const std::string name =
      selectedCalendar_ >= 0 ? calendarNames_[static_cast<std::size_t>(selectedCalendar_)] : std::string();
  const PromptResult answer = ShowWeatherMessage(
      FormatText("Are you sure you want to delete all the weather windows for %x. This action cannot be undone",
                 {name}),
      PromptButtons::YesNo);
  // Any answer but Yes leaves the plan and the tab as they were.
  if (answer != PromptResult::Yes) return;
  // Every failing step is passed over.
  if (!name.empty()) {
    const Ref<Dispatch> tasks = GetObjectValue(*plan_, "Tasks");
    for (const clsWWTask& window : m_colWindowTasks) {
      if (window.m_strCalName != name) continue;
      for (const std::string& id : {window.m_strTaskIDStart, window.m_strTaskIDEnd}) {
        try {
          if (!id.empty()) CallMethod(*tasks, "Remove", {Variant::Text(id)});
        } catch (const AutomationFailure&) {
        }
      }
    }
    try {
      RemoveWeatherCalendar(*plan_, name);
    } catch (const AutomationFailure&) {
    }
  }
  // Cleared before the reload, so that the selection below has no rows of deleted windows to
  // commit.
  rows_.clear();
  LoadWindowCalendars(summary);
  if (!calendarNames_.empty()) {
    SelectWindowCalendar(static_cast<int>(calendarNames_.size()) - 1);
  } else {
    m_itmWindow = -1;
    ShowSelectedWindow();
  }
}

void WeatherWindowsTab::AddWindow(const Ref<Dispatch>& summary) {
  // Copied because LoadWindowCalendars sets selectedCalendar_ back to -1.
  const int idx = selectedCalendar_;
  if (idx < 0) return;
  try {
    NewWindowTasks(*plan_, calendarNames_[static_cast<std::size_t>(idx)], DataDay());
  } catch (const AutomationFailure& failure) {
    ShowWeatherMessage(failure.Description());
  }
  // The rows shown go back first; the calendar then shows its first window.
  CommitWindowList();
  // The commit has to come before the reload, which reads the records from the plan again. With
  // the rows cleared, the selection does not write them a second time.
  rows_.clear();
  LoadWindowCalendars(summary);
  // Limited to the last calendar: index 2 with two names left selects 1, and an empty list gives
  // -1, which selects nothing.
  SelectWindowCalendar(std::min(idx, static_cast<int>(calendarNames_.size()) - 1));
}

// Each removal has its own try, so one failure does not stop the rest; the outer one covers the
// task collection itself. The tab is emptied whatever failed.
void WeatherWindowsTab::RemoveAllWindows() {
  try {
    const Ref<Dispatch> tasks = GetObjectValue(*plan_, "Tasks");
    // Last first, as the plan moves no later record up then.
    for (auto window = m_colWindowTasks.rbegin(); window != m_colWindowTasks.rend(); ++window) {
      for (const std::string& id : {window->m_strTaskIDEnd, window->m_strTaskIDStart}) {
        try {
          if (!id.empty()) CallMethod(*tasks, "Remove", {Variant::Text(id)});
        } catch (const AutomationFailure&) {
        }
      }
    }
    for (const std::string& name : calendarNames_) {
      try {
        if (!name.empty()) RemoveWeatherCalendar(*plan_, name);
      } catch (const AutomationFailure&) {
      }
    }
  } catch (const AutomationFailure&) {
  }
  m_colWindowTasks.clear();
  calendarNames_.clear();
  selectedCalendar_ = -1;
  rows_.clear();
  m_itmWindow = -1;
  ShowSelectedWindow();
}

// Failures are not caught: they reach the caller, and windows written before them stay in the
// plan. The lists are not refreshed, so the caller has to reload them.
void WeatherWindowsTab::ImportRows(const std::string& calendar, const std::vector<WeatherListRow>& rows) {
  const Ref<Dispatch> tasks = GetObjectValue(*plan_, "Tasks");
  for (const WeatherListRow& row : rows) {
    const std::string id = NewWindowTasks(*plan_, calendar, DataDay());
    clsWWTask window;
    window.InitFromTask(*plan_, GetObjectValue(*tasks, "Item", {Variant::Text(id)}));
    // Starts at cell 1, as the new window keeps its own ID. A date that does not read leaves the
    // one the new window was made with.
    for (std::size_t j = 1; j < row.size(); ++j) UpdateFromText(window, row[j], static_cast<int>(j));
    window.UpdateTask(*plan_);
  }
}

std::string WeatherWindowsTab::SelectedWindowCalendarName() const {
  return selectedCalendar_ >= 0 && selectedCalendar_ < static_cast<int>(calendarNames_.size())
             ? calendarNames_[static_cast<std::size_t>(selectedCalendar_)]
             : std::string();
}

void WeatherWindowsTab::ReplaceSelectedCalendarWindows(const std::vector<WeatherListRow>& rows,
                                                       const Ref<Dispatch>& summary) {
  // A copy, since the reload below empties calendarNames_ before the name is looked up again.
  const std::string calendar = SelectedWindowCalendarName();
  if (calendar.empty()) return;
  const Ref<Dispatch> tasks = GetObjectValue(*plan_, "Tasks");
  for (const clsWWTask& window : m_colWindowTasks) {
    if (window.m_strCalName != calendar) continue;
    for (const std::string& id : {window.m_strTaskIDStart, window.m_strTaskIDEnd}) {
      try {
        if (!id.empty()) CallMethod(*tasks, "Remove", {Variant::Text(id)});
      } catch (const AutomationFailure&) {
        // A task already gone leaves nothing to remove.
      }
    }
  }
  std::erase_if(m_colWindowTasks, [&calendar](const clsWWTask& w) { return w.m_strCalName == calendar; });
  // The old rows must not be committed when the calendar is selected again after the import.
  rows_.clear();
  m_itmWindow = -1;
  ImportRows(calendar, rows);
  LoadWindowCalendars(summary);
  const auto shown = std::find(calendarNames_.begin(), calendarNames_.end(), calendar);
  // A calendar is listed only while a start task uses it, so after an import of no rows it can be
  // missing here and nothing is selected.
  if (shown != calendarNames_.end()) SelectWindowCalendar(static_cast<int>(shown - calendarNames_.begin()));
}

void WeatherWindowsTab::DeleteSelectedWindow() {
  if (rows_.empty() || m_itmWindow < 0) return;
  const int idx = m_itmWindow;
  const std::string key = rows_[static_cast<std::size_t>(idx)][0];
  if (key.empty()) return;
  clsWWTask* window = FindWindow(key);
  if (window != nullptr) {
    const Ref<Dispatch> tasks = GetObjectValue(*plan_, "Tasks");
    for (const std::string& id : {window->m_strTaskIDStart, window->m_strTaskIDEnd}) {
      try {
        if (!id.empty()) CallMethod(*tasks, "Remove", {Variant::Text(id)});
      } catch (const AutomationFailure& failure) {
        // A refused removal ends the command with the record and the row still in place.
        ShowWeatherMessage(failure.Description());
        return;
      }
    }
  }
  // The pointer found above is no longer valid after this. calendarNames_ is not changed, so the
  // calendar stays listed after its last window until the next reload.
  std::erase_if(m_colWindowTasks, [&key](const clsWWTask& w) { return EqualsNoCase(w.m_strTaskIDStart, key); });
  rows_.erase(rows_.begin() + idx);
  // The row that moved up is selected, or the new last one: deleting index 2 of three rows selects
  // index 1.
  m_itmWindow = rows_.empty() ? -1 : std::min(idx, static_cast<int>(rows_.size()) - 1);
  ShowSelectedWindow();
}

void WeatherWindowsTab::SortWindows(int position) {
  // Header positions 3-5 and 7-9 are the six dates; the ID, the
  // description and the spacer sort as text.
  const WeatherSortKind kind = position >= 3 && position <= 9 && position != 6 ? WeatherSortKind::Date
                                                                               : WeatherSortKind::Text;
  // Sorting moves the rows, so the selection is remembered by ID and its index looked up
  // afterwards. The boxes need no refresh, as the same window stays selected.
  std::string selectedKey;
  if (m_itmWindow >= 0) selectedKey = rows_[static_cast<std::size_t>(m_itmWindow)][0];
  sort_.SortList(locale_, dateFormat_, rows_, position, kind);
  for (std::size_t r = 0; r < rows_.size(); ++r)
    if (!selectedKey.empty() && rows_[r][0] == selectedKey) m_itmWindow = static_cast<int>(r);
}

}  // namespace quel::weather
