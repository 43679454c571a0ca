#pragma once
// The "Percent Complete Definition" dialog of Plan Options (CDefaultPComplt):
// the method of normal and hammock tasks (0 entered, 1 from the remaining
// duration) and of summary and monitor tasks (0 entered, 1 from the
// remaining duration, 2 average of durations, 3 average of percent
// completes); milestones always go by the data date.
#include <QDialog>

class QButtonGroup;

namespace quel {

class CDefaultPComplt final : public QDialog {
 public:
  CDefaultPComplt(int normalMethod, int summaryMethod, QWidget* parent = nullptr);
  int NormalMethod() const;
  int SummaryMethod() const;
  QButtonGroup* NormalGroup() const { return normal_; }
  QButtonGroup* SummaryGroup() const { return summary_; }

 private:
  QButtonGroup* normal_ = nullptr;
  QButtonGroup* summary_ = nullptr;
};

}  // namespace quel
