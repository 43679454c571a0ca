#pragma once
// frmWeather: the "Weather Modeling" window. A fixed dialog with the tabs
// "Weather Events", "Weather Windows" and "Assign to Tasks", the box "Add
// weather modeling to this plan." and Help and Close (its only way out).
// The state and every rule live in WeatherWindowModel; this class shows
// them and passes clicks, typing and leaving a box on.
#include <QDialog>

#include <array>

#include "modules/weather/weather_window_model.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace quel::weather {

class frmWeather final : public QDialog {
 public:
  // On a model already opened (Main opens it before showing the window).
  explicit frmWeather(WeatherWindowModel& model, QWidget* parent = nullptr);

  WeatherWindowModel& Model() { return model_; }
  QTabWidget* Tabs() const { return tabs_; }
  QComboBox* TaskCalendarCombo() const { return cbAllCals_; }
  QCheckBox* WeatherBox() const { return chkIsWeather_; }
  QListWidget* EventCalendarList() const { return lstWeatherCals_; }
  QTreeWidget* PeriodList() const { return lstWeather_; }
  QLineEdit* PeriodBox(int column) const { return periodBoxes_[static_cast<std::size_t>(column - 1)]; }
  QPushButton* AddCalendarButton() const { return cmdAddWeatherCal_; }
  QPushButton* DeleteCalendarButton() const { return cmdDelCalendar_; }
  QPushButton* AddPeriodsButton() const { return cmdAddNewPeriods_; }
  QPushButton* DeletePeriodButton() const { return cmdDelEventPeriod_; }
  QListWidget* WindowCalendarList() const { return lstWWCals_; }
  QTreeWidget* WindowList() const { return lstWW_; }
  QLineEdit* WindowBox(int column) const { return windowBoxes_[static_cast<std::size_t>(column - 1)]; }
  QPushButton* AddWindowCalendarButton() const { return cmdAddWWCal_; }
  QPushButton* DeleteWindowCalendarButton() const { return cmdDelWindowCal_; }
  QPushButton* AddWindowButton() const { return cmdAddWW_; }
  QPushButton* DeleteWindowButton() const { return cmdDelWW_; }
  QTreeWidget* TaskTree() const { return tvTasks_; }
  QLineEdit* FindBox() const { return txtFind_; }
  QPushButton* FindButton() const { return cmdFind_; }
  QListWidget* EventCalendarChecks() const { return lstWCals1_; }
  QListWidget* WindowCalendarChecks() const { return lstWCals3_; }
  QCheckBox* NoSplitBox() const { return chkSplit_; }
  QPushButton* ClearAllButton() const { return cmdClearAll_; }
  QPushButton* HelpButton() const { return cmdHelp_; }
  QPushButton* CloseButton() const { return cmdClose_; }

  // Only Close ends the window: Escape does not.
  void reject() override {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildEventsTab();
  QWidget* BuildWindowsTab();
  QWidget* BuildAssignTab();
  void ShowTaskCalendars();
  void ShowCalendars();
  void ShowPeriods();
  void ShowPeriodBoxes();
  // The box, the tabs' state and every list as the model holds them.
  void ShowEverything();
  void ShowWindowCalendars();
  void ShowWindows();
  void ShowWindowBoxes();
  void OnAddWindowCalendar();
  // The task tree as the model holds it, expanded all or the root only.
  void ShowTaskTree(bool expandAll);
  void ShowTaskChoices();
  void ShowCalendarChecks();
  // The focus left a box: its check; false when it keeps the focus.
  void LeftBox(QLineEdit* box, bool passed);
  void OnAddCalendar();
  void OnAddPeriods();
  void OnClose();
  // A box whose text did not pass keeps the focus; the buttons wait.
  bool HoldsBadBox() const { return badBox_ != nullptr; }

  WeatherWindowModel& model_;
  QTabWidget* tabs_ = nullptr;
  QCheckBox* chkIsWeather_ = nullptr;
  QComboBox* cbAllCals_ = nullptr;
  QListWidget* lstWeatherCals_ = nullptr;
  QTreeWidget* lstWeather_ = nullptr;
  std::array<QLineEdit*, kPeriodBoxCount> periodBoxes_{};
  QPushButton* cmdAddWeatherCal_ = nullptr;
  QPushButton* cmdDelCalendar_ = nullptr;
  QPushButton* cmdAddNewPeriods_ = nullptr;
  QPushButton* cmdDelEventPeriod_ = nullptr;
  QPushButton* cmdClearAll_ = nullptr;
  QPushButton* cmdHelp_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  QListWidget* lstWWCals_ = nullptr;
  QTreeWidget* lstWW_ = nullptr;
  std::array<QLineEdit*, kWindowBoxCount> windowBoxes_{};
  QPushButton* cmdAddWWCal_ = nullptr;
  QPushButton* cmdDelWindowCal_ = nullptr;
  QPushButton* cmdAddWW_ = nullptr;
  QPushButton* cmdDelWW_ = nullptr;
  QTreeWidget* tvTasks_ = nullptr;
  QLineEdit* txtFind_ = nullptr;
  QPushButton* cmdFind_ = nullptr;
  QListWidget* lstWCals1_ = nullptr;
  QListWidget* lstWCals3_ = nullptr;
  QCheckBox* chkSplit_ = nullptr;
  QLineEdit* badBox_ = nullptr;
  bool showing_ = false;
};

// The program's window of the form "frmWeather" (its module window port).
void ShowWeatherWindow(ModuleWindow& window, QWidget* parent);

}  // namespace quel::weather
