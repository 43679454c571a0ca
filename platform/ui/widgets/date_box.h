#pragma once
// Date entry: a text box with a browse button that drops a small month
// calendar with a time field. Values are plan times of the open plan; the
// rules are in model/dates/date_entry.h.
#include <QCalendarWidget>
#include <QDialog>
#include <QWidget>

#include "model/dates/date_entry.h"

class QLineEdit;
class QTimeEdit;
class QToolButton;

namespace quel {

// The month calendar of the picker; a double-click (or Enter) on a day
// accepts it as OK does.
class CQuelCalendarCtrl final : public QCalendarWidget {
 public:
  CQuelCalendarCtrl(int planWeekDay, QWidget* parent);
};

class CDatePickerDlg final : public QDialog {
 public:
  CDatePickerDlg(int planTime, const WindowRect& editor, const DateEntryPlan& plan, bool finish, bool showTime,
                 QWidget* parent = nullptr);

  // The picked plan time after OK; the given one otherwise.
  int PlanTime() const { return planTime_; }
  CQuelCalendarCtrl& Calendar() { return *calendar_; }
  QTimeEdit& TimeField() { return *time_; }

  void accept() override;

 private:
  void PlaceBeside(const WindowRect& editor);

  int planTime_;
  DateEntryPlan plan_;
  bool finish_;
  CQuelCalendarCtrl* calendar_ = nullptr;
  QTimeEdit* time_ = nullptr;
};

class CQuelDateTimeEditCtrl final : public QWidget {
 public:
  explicit CQuelDateTimeEditCtrl(bool finish = false, QWidget* parent = nullptr);

  // The open plan (no dates: none is open).
  void SetPlan(const DateEntryPlan& plan) { plan_ = plan; }
  int GetPlanTime() const { return state_.GetPlanTime(); }
  void SetPlanTime(int planTime);
  void SetFinishDate(bool finish) { finish_ = finish; }
  void SetShowTime(bool show) { showTime_ = show; }
  bool IsBrowsing() const { return browsing_; }

  QLineEdit& Edit() { return *edit_; }
  QToolButton& BrowseButton() { return *browse_; }
  // Opens the picker (modal) and takes its plan time on OK.
  void Browse();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_ = nullptr;
  QToolButton* browse_ = nullptr;
  DateEntryPlan plan_;
  DateTextBoxState state_;
  bool finish_ = false;
  bool showTime_ = true;
  bool browsing_ = false;
};

}  // namespace quel
