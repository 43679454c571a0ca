/*
 * Declares two dialogs that keep references to models they do not own, so each model must outlive
 * its dialog. The workweek dialog holds controls for both of its layouts, the time grid and the
 * working-day boxes, and its accessors return them whether or not they are visible.
 */
#pragma once
// The "Workweek" and "Time Periods" dialogs over their engine halves.
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quel {

class CalTimePeriodsModel;
class CalWorkWeekModel;
class GridWidget;

class CCalWorkWeekDlg final : public QDialog {
 public:
  CCalWorkWeekDlg(CalWorkWeekModel& model, QWidget* parent = nullptr);

  // The index runs from 0 for Monday to 6 for Sunday and is not checked; the same holds for
  // WorkingDayBox().
  QRadioButton* WeekdayButton(int weekday) const { return weekdays_[static_cast<std::size_t>(weekday)]; }
  QCheckBox* WorkingDayBox(int weekday) const { return dayBoxes_[static_cast<std::size_t>(weekday)]; }
  GridWidget* TimeGrid() const { return grid_; }
  QLabel* SelectionLabel() const { return selection_; }
  QPushButton* WorkButton() const { return work_; }
  QPushButton* NonworkButton() const { return nonwork_; }

  void accept() override;

 private:
  // Marks the selected rectangle as working or nonworking in the model, then repaints.
  void SetSelection(bool working);
  void Repaint();

  CalWorkWeekModel& model_;
  std::array<QRadioButton*, 7> weekdays_{};
  std::array<QCheckBox*, 7> dayBoxes_{};
  GridWidget* grid_ = nullptr;
  QLabel* selection_ = nullptr;
  QPushButton* work_ = nullptr;
  QPushButton* nonwork_ = nullptr;
};

class CCalTimePeriodsDlg final : public QDialog {
 public:
  CCalTimePeriodsDlg(CalTimePeriodsModel& model, QWidget* parent = nullptr);

  QLineEdit* HoursEdit() const { return hours_; }
  QLineEdit* DaysEdit() const { return days_; }

  void accept() override;

 private:
  CalTimePeriodsModel& model_;
  QLineEdit* hours_ = nullptr;
  QLineEdit* days_ = nullptr;
};

}  // namespace quel
