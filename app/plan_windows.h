#pragma once
// The plan windows inside the main window's plan area: one sub-window per
// open plan, titled with the plan's title and its modified mark, showing the
// plan's sheets as tabs at the bottom, each stacking its panes; a barchart
// pane is the Gantt view's window. Closing a plan window
// closes its plan through the open-plan list.
#include <map>
#include <memory>

#include "app/plans/plan_document_list.h"

class QMdiSubWindow;
class QObject;
class QString;
class QWidget;

namespace quel {

class CBrenmoApp;
class CommandTarget;

class PlanWindows final : public IPlanWindows {
 public:
  PlanWindows(CBrenmoApp& app, PlanDocumentList& plans);
  ~PlanWindows() override;
  PlanWindows(const PlanWindows&) = delete;
  PlanWindows& operator=(const PlanWindows&) = delete;

  // The plan of the active plan window; null when none is active.
  CBrenmoDoc* ActivePlan() const;
  QMdiSubWindow* WindowOf(const CBrenmoDoc& plan) const;

  // IPlanWindows.
  void ShowPlan(CBrenmoDoc& plan) override;
  void RemovePlan(CBrenmoDoc& plan) override;
  void ShowTitle(CBrenmoDoc& plan) override;
  IFileDialogSystem* FileDialogs() override;
  FileDialogFolders* RememberedFolders() override;
  void AfterLastPlanClosed() override;

 private:
  // The plan's first window's tabs become the sub-window's widget.
  void ShowTabs(CBrenmoDoc& plan, QMdiSubWindow& window);
  void PlansChanged();
  // The main window's panes (the task details box) let go of the plan.
  void ForgetInPanes(const CBrenmoDoc& plan);
  void ShowUndoList(CBrenmoDoc& plan);
  // The plan's entries of the document's command table, after the window's
  // own entries.
  void FillPlanCommandTable(CBrenmoDoc& plan, CommandTarget& target);
  // The status bar's panes show the plan of the window made active.
  void ShowActivePlanInStatusBar();

  CBrenmoApp& app_;
  PlanDocumentList& plans_;
  std::map<const CBrenmoDoc*, QMdiSubWindow*> windows_;
  // Each plan's own commands, reached while its window is the active one.
  std::map<const CBrenmoDoc*, std::unique_ptr<CommandTarget>> targets_;
  // Holds the connection to the plan area's activation while this lives.
  std::unique_ptr<QObject> areaWatch_;
};

// "Title" or, with unsaved changes, "Title*".
QString PlanWindowTitle(const CBrenmoDoc& plan);

}  // namespace quel
