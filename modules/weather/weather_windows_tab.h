#pragma once
// The "Weather Windows" tab of the weather window without its widgets: the
// window calendars (those at least one window start task uses), the window
// list of the selected calendar with its eight boxes (the fifth a spacer),
// and the commands that add and remove calendars and windows. Every change
// goes into the plan at once through its automation objects.
#include <array>
#include <string>
#include <vector>

#include "core/text/user_locale.h"
#include "modules/weather/weather_list_sort.h"
#include "modules/weather/weather_window_calendars.h"
#include "platform/automation/dispatch.h"

namespace quel::weather {

// The window list's columns after the hidden ID, in box order (5: spacer).
inline constexpr int kWindowBoxCount = 8;

class WeatherWindowsTab {
 public:
  WeatherWindowsTab(Ref<Dispatch> plan, const UserLocale& locale) : plan_(std::move(plan)), locale_(locale) {}
  void SetDateFormat(int dateFormat) { dateFormat_ = dateFormat; }

  // Rebuilt from the window start tasks under the summary (none: empty).
  void LoadWindowCalendars(const Ref<Dispatch>& summary);
  const std::vector<std::string>& WindowCalendars() const { return calendarNames_; }
  const std::vector<clsWWTask>& WindowTasks() const { return m_colWindowTasks; }
  int SelectedWindowCalendar() const { return selectedCalendar_; }
  // Writes the rows shown back, then shows the calendar's windows.
  void SelectWindowCalendar(int index);
  // After frmNewWindowCal was accepted: the calendar with one window,
  // listed last and selected. False (the plan's message shown) on a refusal.
  bool AddNewWindowCalendar(const std::string& name, const Ref<Dispatch>& summary);
  // Asks, then removes the selected calendar's windows, resource and calendar.
  void DeleteWindowCalendar(const Ref<Dispatch>& summary);
  // A new window on the selected calendar; its calendar is shown again
  // with its first window selected.
  void AddWindow(const Ref<Dispatch>& summary);
  // ClearAllWeatherData's window half: every window's two tasks, then each
  // window calendar's resource and calendar (failing steps passed over);
  // the tab empty.
  void RemoveAllWindows();
  // The import's rows (the list's texts): a new window on the calendar each.
  void ImportRows(const std::string& calendar, const std::vector<WeatherListRow>& rows);
  // "Import Window Data...": the selected calendar's windows (both tasks
  // each) removed, then a new window per row; the calendar shown again.
  void ReplaceSelectedCalendarWindows(const std::vector<WeatherListRow>& rows, const Ref<Dispatch>& summary);
  // The selected calendar's name; empty when none is selected.
  std::string SelectedWindowCalendarName() const;

  const std::vector<WeatherListRow>& WindowRows() const { return rows_; }
  int SelectedWindowRow() const { return m_itmWindow; }
  void ClickWindowRow(int row);
  const std::array<std::string, kWindowBoxCount>& WindowBoxes() const { return boxes_; }
  // A box is enabled while a row is selected; a window without its end
  // task (a hand-edited plan) has its finish boxes disabled.
  bool WindowBoxEnabled(int column) const;
  void TypeWindowBox(int column, const std::string& text);
  // Leaving box `column`: false (message shown, nothing written) for a
  // date box whose text is no date; else written into the plan.
  bool LeaveWindowBox(int column);
  void CommitWindowList();
  void DeleteSelectedWindow();
  // A click on the header at `position` (1 = the hidden ID column).
  void SortWindows(int position);

 private:
  clsWWTask* FindWindow(const std::string& id);
  WeatherListRow WindowRowOf(const clsWWTask& window) const;
  void ShowCalendarWindows(const std::string& name);
  void ShowSelectedWindow();
  bool UpdateFromText(clsWWTask& window, const std::string& text, int column);
  int DataDay();

  Ref<Dispatch> plan_;
  const UserLocale& locale_;
  int dateFormat_ = 1;
  bool updating_ = false;
  std::vector<clsWWTask> m_colWindowTasks;
  std::vector<std::string> calendarNames_;
  int selectedCalendar_ = -1;
  std::vector<WeatherListRow> rows_;
  int m_itmWindow = -1;
  std::array<std::string, kWindowBoxCount> boxes_{};
  WeatherListSort sort_;
};

}  // namespace quel::weather
