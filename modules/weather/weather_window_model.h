#pragma once
// frmWeather without its widgets: the state the weather window keeps while
// it is open on a plan, its opening sequence, the weather-plan box, the
// event calendars with their period list and edit boxes, and Close. Every
// change goes into the plan at once through its automation objects; the
// window mirrors what this model holds and passes the user's clicks and
// typing here. Messages are the module's, titled "Weather Modeling".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/user_locale.h"
#include "modules/common/module_window.h"
#include "modules/weather/weather_event_calendars.h"
#include "modules/weather/weather_list_sort.h"
#include "modules/weather/weather_assign_tab.h"
#include "modules/weather/weather_windows_tab.h"
#include "platform/automation/dispatch.h"

namespace quel::weather {

inline constexpr std::string_view kWeatherFormName = "frmWeather";

struct WeatherSheetRows;
// The period list's columns after the hidden ID, in edit-box order.
inline constexpr int kPeriodBoxCount = 7;

// An event calendar of the list: its name and how many periods it has.
struct clsWeatherCal {
  std::string strName;
  int nCount = 0;
};

class WeatherWindowModel : public ModuleWindow {
 public:
  WeatherWindowModel(Ref<Dispatch> plan, UserLocale locale);
  std::string_view FormName() const override { return kWeatherFormName; }

  // The opening sequence: the box as the plan's flag says, the calendar
  // lists rebuilt from the plan, the first calendar selected.
  void Open();
  // Close: every row of the list written back.
  void Close();
  // The help page of the window (through the program).
  void Help();

  // "Add weather modeling to this plan.": the flag written when it
  // changes, the task "WEATHER" made once when checked.
  bool WeatherChecked() const { return weatherChecked_; }
  void ClickWeatherBox(bool checked);
  bool TabsEnabled() const { return weatherChecked_; }

  // Every plan calendar, for the assignment tab's combo.
  void FillTaskCalendarCombo();
  const std::vector<std::string>& TaskCalendarNames() const { return taskCalendars_; }

  // ---- Event calendars ----
  const std::vector<clsWeatherCal>& EventCalendars() const { return m_colWeatherCals; }
  const std::vector<clsWeatherTask>& WeatherTasks() const { return m_colWeatherTasks; }
  int SelectedEventCalendar() const { return selectedCalendar_; }
  // Writes the rows shown back, then shows the calendar's periods.
  void SelectEventCalendar(int index);
  void LoadWeatherCalendars();
  // After frmNewCal was accepted: the calendar, its monthly periods, listed
  // last and selected. False (the plan's message shown) on a refusal.
  bool AddNewEventCalendar(const std::string& name, int from, int to);
  // Asks, then removes the selected calendar's periods, resource and calendar.
  void DeleteEventCalendar();
  // After frmNewWeather1 was accepted: monthly periods on the selected calendar.
  bool AddNewPeriods(int from, int to);

  // ---- Period list and boxes ----
  const std::vector<WeatherListRow>& PeriodRows() const { return periodRows_; }
  int SelectedPeriodRow() const { return m_itmPeriod; }
  void ClickPeriodRow(int row);
  const std::array<std::string, kPeriodBoxCount>& PeriodBoxes() const { return periodBoxes_; }
  bool PeriodBoxesEnabled() const { return periodBoxesEnabled_; }
  // Typing in box `column` (1-7): the row shows the raw text.
  void TypePeriodBox(int column, const std::string& text);
  // Leaving box `column`: false (message shown, nothing written) when its
  // text does not read; else the box shows the value as the list writes it
  // and the period is written into the plan.
  bool LeavePeriodBox(int column);
  void CommitPeriodList();
  void DeleteSelectedPeriod();
  // A click on the header at `position` (1 = the hidden ID column).
  void SortPeriods(int position);

  // What the two date dialogs propose.
  std::pair<std::string, std::string> ProposeNewCalendarDates();
  std::pair<std::string, std::string> ProposeNewPeriodDates();
  // ValidateDates of both dialogs: the message shown and false for a text
  // that is no date, a start after the finish and, with `checkYears`, a
  // year outside 1900-2100.
  bool ValidateDates(const std::string& start, const std::string& finish, bool checkYears, int& from, int& to);
  // frmNewCal's name check after its dates passed: upper-cased and cut to
  // 15 characters (as the box then shows it), refused when empty or the
  // name of any plan calendar.
  bool ValidateNewCalendarName(std::string& name);

  // ---- Window calendars ("Weather Windows") ----
  WeatherWindowsTab& Windows() { return windows_; }
  const WeatherWindowsTab& Windows() const { return windows_; }
  bool AddNewWindowCalendar(const std::string& name);
  void DeleteWindowCalendar();
  void AddWindow();

  // "Clear All...": asks when there is a calendar, then ClearAllWeatherData.
  void ClearAll();
  // Every period and window task, each weather calendar's resource and
  // calendar; the lists empty. "WEATHER" and the flag stay.
  void ClearAllWeatherData();

  // The whole import's writing half, on sheets read and checked: all weather
  // cleared, then a calendar per sheet with its rows.
  void ImportSheets(const std::vector<WeatherSheetRows>& sheets);
  // "Import Event Period Data..." / "Import Window Data...": the selected
  // calendar's periods or windows replaced by the rows of one sheet.
  void ReplaceSelectedCalendarPeriods(const std::vector<WeatherListRow>& rows);
  void ReplaceSelectedCalendarWindows(const std::vector<WeatherListRow>& rows);
  // The selected event calendar's name; empty when none is selected.
  std::string SelectedEventCalendarName() const;
  // The event calendars read again from the plan, the selected one (by
  // name) selected again.
  void ReloadEventCalendars();

  // ---- "Assign to Tasks" ----
  WeatherAssignTab& Assign() { return assign_; }
  const WeatherAssignTab& Assign() const { return assign_; }

  const UserLocale& Locale() const { return locale_; }
  Dispatch& Plan() { return *plan_; }

 private:
  clsWeatherTask* FindWeatherTask(const std::string& id);
  WeatherListRow PeriodRowOf(const clsWeatherTask& period) const;
  void RegisterWeatherCalendar(const clsWeatherTask& period);
  void ShowCalendarPeriods(const std::string& name);
  void ShowSelectedPeriod();
  // One field of a period from its list text; false with the reason.
  bool UpdateFromText(clsWeatherTask& period, const std::string& text, int column, std::string& why);
  int DataDay();
  // The assignment tab's check lists follow the calendar lists.
  void RefreshAssignLists();

  Ref<Dispatch> plan_;
  UserLocale locale_;
  int dateFormat_ = 1;
  bool weatherChecked_ = false;
  bool m_bUpdating = false;
  Ref<Dispatch> m_tskWeather;
  std::vector<std::string> taskCalendars_;
  std::vector<clsWeatherCal> m_colWeatherCals;
  std::vector<clsWeatherTask> m_colWeatherTasks;
  int selectedCalendar_ = -1;
  std::vector<WeatherListRow> periodRows_;
  int m_itmPeriod = -1;
  std::array<std::string, kPeriodBoxCount> periodBoxes_{};
  bool periodBoxesEnabled_ = false;
  WeatherListSort periodSort_;
  WeatherWindowsTab windows_{plan_, locale_};
  WeatherAssignTab assign_{plan_};
};

}  // namespace quel::weather
