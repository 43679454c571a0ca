/*
 * Declares the dialog as a set of widget pointers plus two references, the exception model and the
 * plan. The dialog owns neither of those, so both must outlive it. The accessors hand out the
 * child widgets themselves, so a caller can read or drive the form directly, and accept() is
 * overridden so that closing with OK passes through this class.
 */
#pragma once
// The "Exception" dialog over its engine half: name, range, repeat kind with
// its controls, and the working time (time grid, or Working and
// Nonworking with one period a day).
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace quel {

// Forward declarations are enough here because the header only stores pointers and references.
// Code that calls through StartBox(), FinishBox() or TimeGrid() has to include the widget's own
// header.
class CBrenmoDoc;
class CQuelDateTimeEditCtrl;
class CalendarExceptionModel;
class GridWidget;

class CCalendarExceptionDlg final : public QDialog {
 public:
  CCalendarExceptionDlg(CalendarExceptionModel& model, CBrenmoDoc& plan, QWidget* parent = nullptr);

  QLineEdit* NameEdit() const { return name_; }
  CQuelDateTimeEditCtrl* StartBox() const { return start_; }
  CQuelDateTimeEditCtrl* FinishBox() const { return finish_; }
  // The index is not checked: kind must be 0 to 3, and a negative value turns into a huge
  // std::size_t.
  QRadioButton* KindButton(int kind) const { return kinds_[static_cast<std::size_t>(kind)]; }
  QLineEdit* DailyIntervalEdit() const { return dailyInterval_; }
  GridWidget* TimeGrid() const { return grid_; }
  QRadioButton* WorkingButton() const { return working_; }
  QRadioButton* NonworkingButton() const { return nonworking_; }
  QPushButton* WorkButton() const { return work_; }
  QPushButton* NonworkButton() const { return nonwork_; }
  QPushButton* OkButton() const { return ok_; }

  void accept() override;

 private:
  void BuildRepeatPages();
  void LoadForm();
  void StoreForm();
  int DateOf(CQuelDateTimeEditCtrl& box, bool finishSense) const;

  CalendarExceptionModel& model_;
  CBrenmoDoc& plan_;
  QLineEdit* name_ = nullptr;
  CQuelDateTimeEditCtrl* start_ = nullptr;
  CQuelDateTimeEditCtrl* finish_ = nullptr;
  std::array<QRadioButton*, 4> kinds_{};
  // A stacked widget shows one page at a time, so edits on the hidden pages keep their text while
  // another page is in front.
  QStackedWidget* pages_ = nullptr;
  QLineEdit* dailyInterval_ = nullptr;
  QLineEdit* weeklyInterval_ = nullptr;
  std::array<QCheckBox*, 7> weekdays_{};
  QRadioButton* monthByDay_ = nullptr;
  QRadioButton* monthByPosition_ = nullptr;
  QLineEdit* monthDay_ = nullptr;
  QLineEdit* monthDayInterval_ = nullptr;
  QComboBox* monthPosition_ = nullptr;
  QComboBox* monthWeekDay_ = nullptr;
  QLineEdit* monthPositionInterval_ = nullptr;
  QRadioButton* yearByDay_ = nullptr;
  QRadioButton* yearByPosition_ = nullptr;
  QLineEdit* yearDay_ = nullptr;
  QComboBox* yearDayMonth_ = nullptr;
  QComboBox* yearPosition_ = nullptr;
  QComboBox* yearWeekDay_ = nullptr;
  QComboBox* yearPositionMonth_ = nullptr;
  GridWidget* grid_ = nullptr;
  QLabel* selection_ = nullptr;
  QPushButton* work_ = nullptr;
  QPushButton* nonwork_ = nullptr;
  QRadioButton* working_ = nullptr;
  QRadioButton* nonworking_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace quel
