#pragma once
// The smart-open dialog in its recover mode: after a run that did not end
// cleanly it lists the autosaved copies that are newer than their plans and
// restores the chosen ones as new, modified plans. It stays open while
// copies remain and closes unseen when there is nothing to recover.
#include <QDialog>
#include <vector>

#include "app/plans/plan_recovery.h"

class QTreeWidget;

namespace quel {

class PlanOpener;

class CSmartOpenRecoverDlg final : public QDialog {
  Q_OBJECT

 public:
  // The dialog's results.
  static constexpr int kRecovered = 4;
  static constexpr int kCancelled = 5;

  CSmartOpenRecoverDlg(PlanOpener& opener, std::vector<RecoveryEntry> entries, QWidget* parent = nullptr);

  // Shows the dialog modally; kCancelled at once, unseen, with nothing to list.
  int Run();
  // Restores the selected copy; true when it opened.
  bool RecoverSelected();
  QTreeWidget* List() const { return list_; }

 private:
  PlanOpener& opener_;
  std::vector<RecoveryEntry> entries_;
  QTreeWidget* list_ = nullptr;
};

}  // namespace quel
