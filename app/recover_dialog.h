#pragma once
// The smart-open dialog's recover page: after a run that did not end
// cleanly it lists the autosaved copies that are newer than their plans and
// restores the chosen one as a new, modified plan.
#include <QWidget>
#include <vector>

#include "app/plans/plan_recovery.h"

class QTreeWidget;

namespace quel {

class PlanOpener;

class CSmartOpenRecover final : public QWidget {
  Q_OBJECT

 public:
  CSmartOpenRecover(PlanOpener& opener, std::vector<RecoveryEntry> entries, QWidget* parent = nullptr);

  bool IsEmpty() const { return entries_.empty(); }
  // Restores the selected copy and takes it off the list; false when
  // nothing is selected or the copy could not be opened (it stays listed).
  bool RecoverSelected();
  QTreeWidget* List() const { return list_; }

 private:
  PlanOpener& opener_;
  std::vector<RecoveryEntry> entries_;
  QTreeWidget* list_ = nullptr;
};

}  // namespace quel
