#pragma once
// "Schedule Check Progress": the bar, the status text, "Warnings found",
// "Tasks checked", "Total tasks" and Cancel, shown modeless over the main
// window while a run lasts.
#include <QDialog>

#include "document/schedule_check/schedule_check_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace quel {

class CScheduleCheckProgressDlg final : public QDialog, public IScheduleCheckProgressView {
  Q_OBJECT

 public:
  explicit CScheduleCheckProgressDlg(QWidget* parent);

  void ShowProgress(ScheduleCheckProgress& progress) override;
  void CloseProgress() override;

  QProgressBar* Bar() const { return bar_; }
  QLabel* StatusLabel() const { return status_; }
  QLabel* WarningsValue() const { return warnings_; }
  QLabel* CheckedValue() const { return checked_; }
  QLabel* TotalValue() const { return total_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  void reject() override;

 private:
  ScheduleCheckProgress* progress_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* warnings_ = nullptr;
  QLabel* checked_ = nullptr;
  QLabel* total_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace quel
