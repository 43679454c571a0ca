#pragma once
// The "Calendars" dialog: the calendar list, the month grid with its
// navigation, the selected day's working times, the exceptions grid and the
// buttons and File menu that open the small dialogs. Everything it does to
// the plan goes through CalendarDialogModel.
#include <QDialog>

class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;

namespace quel {

class CBtnCalNav;
class CalendarDialogModel;
class GridWidget;

class CCalendarDlg final : public QDialog {
 public:
  CCalendarDlg(CalendarDialogModel& model, QWidget* parent = nullptr);

  QComboBox* CalendarList() const { return list_; }
  CBtnCalNav* NavButton(int index) const { return nav_[index]; }  // "<<", "<", ">", ">>"
  QPushButton* MonthButton() const { return month_; }
  GridWidget* MonthGrid() const { return monthGrid_; }
  GridWidget* ExceptionGrid() const { return exceptionGrid_; }
  QLabel* WorkingTimes() const { return workingTimes_; }
  QPushButton* EditButton() const { return edit_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* TimePeriodsButton() const { return timePeriods_; }
  QMenuBar* MenuBar() const { return menuBar_; }

  // The commands of the buttons and the File menu.
  void OnNewCalendar();
  void OnDeleteCalendar();
  void OnRenameCalendar();
  void OnWorkWeek();
  void OnTimePeriods();
  void OnProbabilistic();
  // The hidden "&Date Options" button: the plan options, then the month again.
  void OnDateOptions();
  void OnImport();
  void OnExport();
  void OnNewException();
  void OnEditException();
  void OnDeleteException();
  void OnDayDoubleClicked(int row, int column);

  void reject() override;

 private:
  void FillCalendarList();
  void ShowModel();
  void ShowMonth();
  void ShowExceptions();

  CalendarDialogModel& model_;
  QMenuBar* menuBar_ = nullptr;
  QComboBox* list_ = nullptr;
  CBtnCalNav* nav_[4] = {};
  QPushButton* month_ = nullptr;
  GridWidget* monthGrid_ = nullptr;
  QLabel* workingTimes_ = nullptr;
  GridWidget* exceptionGrid_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* timePeriods_ = nullptr;
  bool filling_ = false;
};

// Shows the dialog modally; true after OK.
bool RunCalendarDialog(CalendarDialogModel& model, QWidget* parent);

}  // namespace quel
