#pragma once
// The program's one top-level window: the menu bar, the twelve toolbars in
// two rows, the five-pane status bar, the task details pane and the side
// bar around the grey plan area, which holds the plan windows. It handles
// the frame's commands, keeps the title, runs the one-second timer and
// decides with the closing rules whether the program may close.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/status_pane_texts.h"

class QDockWidget;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace quel {

class CBrenmoApp;
class CommandBinder;
class MenuActionBinding;
class CommandState;
class CustomizeDialog;
class TaskBoxWidget;
class ToolbarCustomizer;

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  explicit CMainFrame(CBrenmoApp& app, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Gives a plan window its normal place as the `index`th of a cascade:
  // three quarters of the area (at least `minimum`), offset by a title bar
  // a step and kept inside the area, so that restoring it never leaves it
  // past the edge.
  void PlaceInCascade(QMdiSubWindow& window, int index, QSize minimum) const;

  // The task details box in its pane.
  quel::TaskBoxWidget* TaskDetailsBox() const { return taskBox_; }
  // Builds the bars, panes and timer; false when a bar cannot be made.
  bool Create();

  // ---- Status bar ----
  void ResetStatusBar(bool clear);
  void SetStatusText(const std::string& text);
  // Pads the text with two blanks each side and fits the pane to it.
  void SetStatusPaneText(const std::string& text, int pane);
  void SetFinishText(const std::string& text);
  void SetFilterSortText(const std::string& sortName, const std::string& filterName);
  // `formatCost` writes a cost in the plan's cost format.
  void SetCostText(const std::function<std::string(double)>& formatCost, double actual, double remaining);
  QString StatusPaneText(int pane) const;
  int StatusPaneWidth(int pane) const;

  // ---- Bars ----
  // Hides the menu bar, the eleven listed toolbars and the task details
  // pane (print preview) and later restores each as it was.
  void HideControlBars(bool hide);
  bool AreBarsHidden() const { return m_bBarsHidden; }
  QToolBar* Toolbar(int id) const;
  QDockWidget* TaskDetailsPane() const { return taskDetails_; }
  QDockWidget* SideBar() const { return sideBar_; }
  QMdiArea* PlanArea() const { return mdiArea_; }
  // The bars of HideControlBars: the menu bar, the eleven listed toolbars,
  // the user toolbars and the task details pane.
  std::vector<QWidget*> ControlBars() const;

  void UpdateTitle();
  // Takes the size, place and maximised state the window had when it was
  // last closed; at the first start it takes 80 % of the screen's
  // available area, centred.
  void RestorePlacement();
  // The menu bar and keys of the program with a plan open, or without.
  void ShowPlanMenu(bool planOpen);
  // The recent-file entries at the end of the File menu, before Exit.
  void SetRecentFiles(const std::vector<std::string>& paths);
  // Applies the cursor rules: module command, automation wait, default.
  void UpdateCursor();
  quel::CommandBinder& Binder() { return *binder_; }
  quel::MenuActionBinding& MenuActions() { return *menuActions_; }
  quel::ToolbarCustomizer& Customizer() { return *customizer_; }
  // The open Customize dialog; null when it is closed.
  quel::CustomizeDialog* CustomizeWindow() const;
  // The toolbars' context menu; none while the bars are hidden.
  QMenu* createPopupMenu() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // The Window menu's list of the open plan windows, numbered, the active
  // one checked; choosing one activates it.
  void ListPlanWindows(QMenu& menu);
  // Window > Cascade: every plan window at a usable size, each one title
  // bar below and right of the one before.
  void CascadePlanWindows();
  bool CreateToolbars();
  void CreateStatusBar();
  void CreatePanes();
  // The task details box shows the current task of the active plan view.
  void FollowActiveView();
  // The box's previous and next buttons: the active view moves its current
  // task and the box follows.
  void StepTaskBox(bool next);
  void RegisterFrameCommands();
  void CreateMenuActions();
  void RegisterToggle(int id, std::function<QWidget*()> bar, bool toolbar = false);
  void OpenCustomizeDialog();
  // The toolbars the user changed or made, when anything changed.
  void SaveToolbars();
  void OnTimer();

  CBrenmoApp& app_;
  quel::CommandBinder* binder_ = nullptr;
  // The menu action files on the menus.
  quel::MenuActionBinding* menuActions_ = nullptr;
  bool planMenuShown_ = false;
  QMdiArea* mdiArea_ = nullptr;
  std::vector<std::pair<int, QToolBar*>> toolbars_;
  quel::ToolbarCustomizer* customizer_ = nullptr;
  QPointer<quel::CustomizeDialog> customizeDialog_;
  // Why stored toolbars were left out, for the status bar once it exists.
  std::string toolbarsUnreadText_;
  std::array<QLabel*, quel::kStatusPaneCount> panes_{};
  QDockWidget* taskDetails_ = nullptr;
  quel::TaskBoxWidget* taskBox_ = nullptr;
  // What the box followed last: the view and its current task.
  const void* followedView_ = nullptr;
  const void* followedPlan_ = nullptr;
  int followedTask_ = -2;
  QDockWidget* sideBar_ = nullptr;
  bool m_bBarsHidden = false;
  std::vector<bool> hiddenBarsVisibility_;
  int timerId_ = 0;
  std::vector<std::string> recentFiles_;
};

}  // namespace quel
