#pragma once
// The plan windows inside the main window's plan area: one sub-window per
// window of each open plan (Window > New Window adds one), captioned with
// the plan's title, the window's number when the plan has more than one, its
// active sheet and the modified mark, showing the window's sheets as tabs
// at the bottom, each stacking its panes; a barchart pane is the Gantt
// view's window. Closing one of a plan's windows closes that window only;
// closing its last one closes the plan through the open-plan list.
#include <map>
#include <memory>
#include <vector>

#include "app/plans/plan_document_list.h"

class QMdiSubWindow;
class QObject;
class QString;
class QWidget;

namespace quel {

class CBrenmoApp;
class CommandTarget;
class CQuelTabView;
class RiskRegisterHost;

class PlanWindows final : public IPlanWindows {
 public:
  PlanWindows(CBrenmoApp& app, PlanDocumentList& plans);
  ~PlanWindows() override;
  PlanWindows(const PlanWindows&) = delete;
  PlanWindows& operator=(const PlanWindows&) = delete;

  // The plan of the active plan window; null when none is active.
  CBrenmoDoc* ActivePlan() const;
  // The plan's first window; null when it has none.
  QMdiSubWindow* WindowOf(const CBrenmoDoc& plan) const;
  // The plan's windows in the order the captions number them.
  std::vector<QMdiSubWindow*> WindowsOf(const CBrenmoDoc& plan) const;
  // The user closes the window: the plan's last window closes the plan.
  void CloseWindow(QMdiSubWindow& window);

  // IPlanWindows.
  void ShowPlan(CBrenmoDoc& plan) override;
  void RemovePlan(CBrenmoDoc& plan) override;
  void ShowTitle(CBrenmoDoc& plan) override;
  IFileDialogSystem* FileDialogs() override;
  FileDialogFolders* RememberedFolders() override;
  void AfterLastPlanClosed() override;
  // The plan of the current window: the active one, or the one last active
  // while a dialog or another program has the focus.
  bool IsCurrentPlan(const CBrenmoDoc& plan) const override;

 private:
  struct ShownWindow {
    CBrenmoDoc* plan;
    CQuelTabView* tabs;
    QMdiSubWindow* window;
  };

  // The window's tabs become the sub-window's widget.
  void ShowTabs(CBrenmoDoc& plan, CQuelTabView* tabs, QMdiSubWindow& window);
  // A sub-window for one of the plan's windows (null: a plan whose windows
  // the view layer does not hold), shown and made active.
  void AddWindow(CBrenmoDoc& plan, CQuelTabView* tabs);
  // The sub-window of a window that goes: it closes without asking.
  void DropWindow(const CQuelTabView& tabs);
  // The plan's windows were replaced: each sub-window shows its new window,
  // with sub-windows made or closed to match their number.
  void ShowReplacedWindows(CBrenmoDoc& plan);
  void RegisterPlanCommands(CBrenmoDoc& plan);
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
  // Every plan's shown windows, each plan's in the order of its windows.
  std::vector<ShownWindow> shown_;
  // Each plan's own commands (undo and redo), reached while its window is
  // the active one.
  std::map<const CBrenmoDoc*, std::unique_ptr<CommandTarget>> targets_;
  std::unique_ptr<RiskRegisterHost> registerHost_;
  // Holds the connection to the plan area's activation while this lives.
  std::unique_ptr<QObject> areaWatch_;
};

// The captions of the plan's windows, in window order: "Title - Sheet"
// with one window, "Title:1 - Sheet", "Title:2 - Sheet" with more, each
// followed by "*" while the plan has unsaved changes.
std::vector<QString> PlanWindowTitles(const CBrenmoDoc& plan);
// The caption of the plan's first window.
QString PlanWindowTitle(const CBrenmoDoc& plan);

}  // namespace quel
