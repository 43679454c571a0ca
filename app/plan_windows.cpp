/*
 * Keeps the sub-windows of the main window in step with the windows of the plans' workspaces.
 * ShowPlan registers a command target for the plan, hooks the workspace callbacks and adds the
 * sub-windows; the callbacks later add, drop or refill them, and RemovePlan takes it all away. The
 * list shown_ ties a sub-window to its plan and tabs, and targets_ holds the command target of a
 * plan, which the router fetches through a callback. Closing starts at the sub-window, which
 * ignores the event and asks CloseWindow to remove one window or close the plan.
 */
#include "app/plan_windows.h"

#include "app/enterprise/enterprise_commands.h"
#include "app/enterprise/held_plan_commands.h"

#include "app/interchange/schedule_interchange_commands.h"
#include "app/register/risk_register_host.h"
#include "app/view_printing.h"
#include "document/print/print_flow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <memory>
#include <utility>

#include "app/brenmo_app.h"
#include "app/merge/merge_commands.h"
#include "app/distribution_graph_command.h"
#include "app/main_frame.h"
#include "app/plan_export_command_table.h"
#include "app/automation/resident_modules.h"
#include "app/resource_view_commands.h"
#include "app/risk_commands.h"
#include "app/graphs/cash_flow_command.h"
#include "app/tornado_graph_command.h"
#include "document/options/ui/options_command_table.h"
#include "document/brenmo_doc.h"
#include "document/plan_session.h"
#include "document/commands/document_command_binder.h"
#include "document/commands/module_call.h"
#include "document/commands/plan_document_commands.h"
#include "document/commands/schedule_check_commands.h"
#include "document/schedule_check/ui/schedule_check_options_dlg.h"
#include "document/schedule_check/ui/schedule_check_progress_dlg.h"
#include "model/sorting/task_list.h"
#include "document/editing/ui/serial_link_dialog.h"
#include "document/editing/ui/task_renum_dialog.h"
#include "document/calendars/ui/calendar_command_table.h"
#include "document/editing/ui/undo_list_dialog.h"
#include "document/editing/undo/undo_commands.h"
#include "document/levelling/ui/levelling_command_table.h"
#include "document/task_edit/ui/task_box_widget.h"
#include "document/plan_services/frame_captions.h"
#include "document/plan_services/plan_service_commands.h"
#include "document/plan_services/ui/custom_data_dialog.h"
#include "document/plan_services/ui/plan_information_dialog.h"
#include "document/task_edit/ui/program_cell_editor.h"
#include "exchange/msproject/ui/msp_update_dialog.h"
#include "exchange/projectserver/ui/msps_update_dialog.h"
#include "platform/automation/ipc/create_object.h"
#include "exchange/ui/mallor_update_dialog.h"
#include "platform/commands/command_ids.h"
#include "platform/commands/command_router.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "platform/ui/qt_clipboard.h"
#include "reports/ui/summary_report_windows.h"
#include "views/barchart/commands/barchart_clipboard_commands.h"
#include "views/barchart/commands/barchart_dialog_commands.h"
#include "views/barchart/commands/barchart_drivers.h"
#include "views/barchart/find/find_command.h"
#include "views/barchart/find/ui/find_in_columns_dialog.h"
#include "views/barchart/commands/barchart_outline_commands.h"
#include "views/barchart/commands/barchart_risk_commands.h"
#include "views/barchart/commands/barchart_structure_commands.h"
#include "views/barchart/textboxes/barchart_text_box_commands.h"
#include "views/barchart/format/barchart_format_commands.h"
#include "views/barchart/ui/barchart_style_dialog_commands.h"
#include "views/barchart/ui/barchart_timescale_dialog.h"
#include "views/barchart/ui/bars_dialog.h"
#include "views/barchart/ui/columns_dialog.h"
#include "views/barchart/ui/custom_bars_dialog.h"
#include "views/pert/pert_format_dialogs.h"
#include "views/pert/ui/pert_format_runner.h"
#include "document/files/file_prompt.h"
#include "views/barchart/printing/barchart_output_commands.h"
#include "views/barchart/printing/ui/barchart_output_dialogs.h"
#include "document/files/native/native_file_header.h"
#include "views/barchart/ui/free_text_list_dialog.h"
#include "views/barchart/ui/free_text_settings_dialog.h"
#include "views/barchart/ui/picture_file.h"
#include "views/barchart/textboxes/picture_insert.h"
#include "views/barchart/ui/gantt_chart_dialog.h"
#include "views/barchart/ui/barchart_widget.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_activation.h"
#include "views/common/ui/plan_tab_widget.h"
#include "views/pert/ui/pert_chart_widget.h"
#include "views/pert/view_pert.h"
#include "views/common/follow/logic_view_settings.h"
#include "views/common/ui/spider_dialog.h"
#include "views/resgraph/ui/res_graph_widget.h"
#include "views/resgraph/view_res_graph.h"
#include "views/ressheet/ui/res_sheet_widget.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {

namespace {

// The tornado type of duration sensitivity, on which Show Drivers opens.
constexpr int kDurationSensitivityTornado = 2;

// A plan window asks its owner whether it may close.
class PlanSubWindow final : public QMdiSubWindow {
 public:
  explicit PlanSubWindow(PlanWindows& owner) : owner_(owner) {}
  // The window is going: it no longer asks.
  void SetClosing() { closing_ = true; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The owner removes this window itself.
    event->ignore();
    // After SetClosing the event is swallowed without a question: the owner is already taking the
    // window away, and asking again would start a second close.
    if (!closing_) owner_.CloseWindow(*this);
  }

 private:
  bool closing_ = false;
  PlanWindows& owner_;
};

}  // namespace

// The titles follow the order of the workspace's windows, which ShowTitle needs to pair them with
// sub-windows by index. A plan without workspace windows gets a single title, the caption base
// with a star when the plan is modified, so a caller that takes the first one has something to
// take.
std::vector<QString> PlanWindowTitles(const CBrenmoDoc& plan) {
  const PlanWorkspaces* workspaces = GetPlanWorkspaces(plan);
  std::vector<std::string> sheets;
  for (int index = 0; workspaces != nullptr && index < workspaces->CountWindows(); ++index) {
    const CQuelSplitterView* sheet = workspaces->Window(index)->GetActiveSheet();
    // A window without an active sheet adds an empty name instead of being skipped. The list so
    // keeps one entry per window, and the names after it stay at their own window's position.
    sheets.push_back(sheet != nullptr ? sheet->m_strTitle : std::string());
  }
  std::vector<QString> titles;
  if (sheets.empty()) {
    std::string title = FrameCaptionBase(plan);
    if (plan.IsModified()) title += '*';
    titles.push_back(QString::fromStdString(title));
    return titles;
  }
  for (const std::string& caption : BuildFrameCaptions(FrameCaptionBase(plan), sheets, plan.IsModified()))
    titles.push_back(QString::fromStdString(caption));
  return titles;
}

QString PlanWindowTitle(const CBrenmoDoc& plan) { return PlanWindowTitles(plan).front(); }

namespace {

// The windows a schedule check run uses: the active view's filtered tasks,
// the active window's sheet tabs, the progress window over the main window
// and the user's data folder.
// The tasks the plan's active view lists, in its order (its filter applied).
std::vector<int> ActiveViewTasks(CBrenmoDoc& plan) {
  std::vector<int> tasks;
  CViewBase* view = GetActivePlanView(plan);
  CTaskList* list = view != nullptr ? view->GetTaskList() : nullptr;
  // An empty result can mean no active view, a view without a task list, or a list with no rows;
  // the caller can't tell them apart.
  if (list == nullptr) return tasks;
  tasks.reserve(static_cast<std::size_t>(list->GetCount()));
  for (int row = 0; row < list->GetCount(); ++row) tasks.push_back(list->GetTaskAt(row));
  return tasks;
}

// The task and tab functions look up the active view and window when they are called, not when the
// host is made, so they follow a change of view in between. They hold the plan by pointer and may
// be called only while it exists.
ScheduleCheckHost MakeScheduleCheckHost(CBrenmoApp& app, CBrenmoDoc& plan) {
  ScheduleCheckHost host;
  CBrenmoDoc* doc = &plan;
  host.viewTasks = [doc] { return ActiveViewTasks(*doc); };
  host.hasSheetTab = [doc](const std::string& name) {
    PlanWorkspaces* workspaces = GetPlanWorkspaces(*doc);
    // The search covers the active window alone. A tab of the same name in another window of the
    // plan does not count, and a plan without an active window has no tabs at all.
    CQuelTabView* window = workspaces != nullptr ? workspaces->ActiveWindow() : nullptr;
    if (window == nullptr) return false;
    for (int tab = 0; tab < window->GetTabsNum(); ++tab)
      if (window->GetTabLabel(tab) == name) return true;
    return false;
  };
  host.progressView = std::make_shared<CScheduleCheckProgressDlg>(app.MainFrame());
  host.appDataFolder = app.GetAppDataFolder(false);
  return host;
}

// The Gantt chart that is the plan window's active view, or null.
CViewBarchart* ActiveBarchart(const CBrenmoDoc& plan) { return dynamic_cast<CViewBarchart*>(GetActivePlanView(plan)); }

// The resource graph that is the plan window's active view, or null.
CViewResGraph* ActiveResGraph(const CBrenmoDoc& plan) {
  return dynamic_cast<CViewResGraph*>(GetActivePlanView(plan));
}

}  // namespace

// Puts hooks into the plan list, the PERT format dialogs, the view activation and the router.
// Those in the list, the dialogs and the router lead back to this object, so the destructor has to
// withdraw them; a hook added here needs its counterpart there.
PlanWindows::PlanWindows(CBrenmoApp& app, PlanDocumentList& plans)
    : app_(app), plans_(plans), registerHost_(std::make_unique<RiskRegisterHost>(app)) {
  plans_.SetWindows(this);
  // The PERT view's format commands open their dialogs over the frame.
  PertFormatDialogs() = [this](CViewPERT& view, int command) { RunPertFormatCommand(view, command, app_.MainFrame()); };
  // A view made active first ends the cell edit of the view left.
  ProgramViewActivation().SetCellEditorSlot(&ProgramCellEditorSlot());
  app_.Router().SetActivePlanTargets([this] {
    ActivePlanTargets targets;
    // The targets are worked out afresh at each call, so nothing has to be updated when the user
    // changes the plan or the view. With no active plan the lookup is for null, which is not a key
    // of targets_, and neither a document nor a view target is filled in.
    CBrenmoDoc* plan = ActivePlan();
    const auto found = targets_.find(plan);
    if (found != targets_.end()) targets.document = found->second.get();
    // A resource graph answers its own commands while it is the active view.
    if (CViewResGraph* graph = plan != nullptr ? ActiveResGraph(*plan) : nullptr) targets.view = &graph->Commands();
    if (CViewBarchart* barchart = plan != nullptr ? ActiveBarchart(*plan) : nullptr) targets.view = &barchart->Commands();
    if (auto* sheet = plan != nullptr ? dynamic_cast<CViewResSheet*>(GetActivePlanView(*plan)) : nullptr)
      targets.view = &sheet->Commands();
    if (auto* pert = plan != nullptr ? dynamic_cast<CViewPERT*>(GetActivePlanView(*plan)) : nullptr)
      targets.view = &pert->Commands();
    // While the write-back holds the plan its views' commands wait too.
    targets.viewHeld = plan != nullptr && plan->GetSession().IsHeld();
    return targets;
  });
  if (CMainFrame* frame = app_.MainFrame()) {
    // This object is the context of the connection below. Qt drops the connection when the context
    // is destroyed, so resetting areaWatch_ is enough to stop the area from calling into this
    // object.
    areaWatch_ = std::make_unique<QObject>();
    QObject::connect(frame->PlanArea(), &QMdiArea::subWindowActivated, areaWatch_.get(),
                     [this](QMdiSubWindow* active) {
                       // The plan's commands act on the window made active.
                       for (const ShownWindow& shown : shown_) {
                         // Qt passes null when no sub-window is active. No entry matches then, the
                         // workspaces keep their active window, and the status bar is left alone
                         // because ActivePlan is null as well.
                         if (shown.window != active) continue;
                         if (PlanWorkspaces* workspaces = GetPlanWorkspaces(*shown.plan))
                           workspaces->SetActiveWindow(shown.tabs);
                       }
                       ShowActivePlanInStatusBar();
                     });
  }
}

void PlanWindows::ShowActivePlanInStatusBar() {
  CBrenmoDoc* plan = ActivePlan();
  if (plan == nullptr) return;
  // As when the view is clicked: its filter and sort, the plan's costs and
  // finish.
  if (CViewBase* view = GetActivePlanView(*plan)) {
    ProgramViewActivation().ViewActivated(*view);
    return;
  }
  // Reached by a plan with no active view. There is no filter or sort to report then, so the costs
  // and the finish are shown directly.
  plan->ShowCostsInStatusBar(false);
  plan->ShowPlanFinishInStatusBar(false);
}

PlanWindows::~PlanWindows() {
  // The connection goes first because deleting sub-windows below makes the area activate others,
  // and its handler would then walk shown_ while entries still point at deleted windows.
  areaWatch_.reset();
  // The plans outlive their windows only briefly: the panes let go of them
  // now, before the list frees them.
  for (const auto& plan : plans_.Plans()) ForgetInPanes(*plan);
  ProgramViewActivation().SetCellEditorSlot(nullptr);
  PertFormatDialogs() = nullptr;
  app_.Router().SetActivePlanTargets({});
  plans_.SetWindows(nullptr);
  for (const ShownWindow& shown : shown_) {
    // The callbacks capture this object, and the workspaces belong to plans that are still there
    // after it, so they are emptied before the window is deleted.
    if (PlanWorkspaces* workspaces = GetPlanWorkspaces(*shown.plan)) {
      workspaces->SetReplacedCallback({});
      workspaces->SetAddedCallback({});
      workspaces->SetRemovingCallback({});
    }
    static_cast<PlanSubWindow*>(shown.window)->SetClosing();
    // Deleted at once, with its panes. DropWindow and RemovePlan use deleteLater instead, because
    // they can run inside an event of the very window they remove.
    delete shown.window;
  }
}

// Null when there is no main frame, when no sub-window is active, or when the active one isn't in
// shown_. Qt also reports no active sub-window while a window outside the area is the active one,
// so callers must expect null even with plans open.
CBrenmoDoc* PlanWindows::ActivePlan() const {
  CMainFrame* frame = app_.MainFrame();
  QMdiSubWindow* active = frame != nullptr ? frame->PlanArea()->activeSubWindow() : nullptr;
  for (const ShownWindow& shown : shown_) {
    if (shown.window == active) return shown.plan;
  }
  return nullptr;
}

// Asks for the area's current sub-window, where ActivePlan asks for the active one. The current
// one stays set while another top-level window has the focus, so this still answers true for the
// plan the user was working in.
bool PlanWindows::IsCurrentPlan(const CBrenmoDoc& plan) const {
  CMainFrame* frame = app_.MainFrame();
  QMdiSubWindow* current = frame != nullptr ? frame->PlanArea()->currentSubWindow() : nullptr;
  for (const ShownWindow& shown : shown_) {
    if (shown.window == current) return shown.plan == &plan;
  }
  return false;
}

QMdiSubWindow* PlanWindows::WindowOf(const CBrenmoDoc& plan) const {
  const std::vector<QMdiSubWindow*> windows = WindowsOf(plan);
  return windows.empty() ? nullptr : windows.front();
}

// The workspace's windows are the outer loop and shown_ the inner one, so the result follows the
// workspace's order and not the order in which the sub-windows were made. ShowTitle depends on
// this to match titles by index.
std::vector<QMdiSubWindow*> PlanWindows::WindowsOf(const CBrenmoDoc& plan) const {
  std::vector<QMdiSubWindow*> windows;
  const PlanWorkspaces* workspaces = GetPlanWorkspaces(plan);
  for (int index = 0; workspaces != nullptr && index < workspaces->CountWindows(); ++index) {
    for (const ShownWindow& shown : shown_)
      if (shown.tabs == workspaces->Window(index)) windows.push_back(shown.window);
  }
  return windows;
}

void PlanWindows::CloseWindow(QMdiSubWindow& window) {
  const auto found =
      std::find_if(shown_.begin(), shown_.end(), [&](const ShownWindow& shown) { return shown.window == &window; });
  // A window that has already been dropped is no longer listed, and a late request to close it
  // ends here.
  if (found == shown_.end()) return;
  // The plan is taken out of the entry first. RemoveWindow can call back into DropWindow, which
  // erases that entry from shown_, so found must not be used after the call.
  CBrenmoDoc& plan = *found->plan;
  PlanWorkspaces* workspaces = GetPlanWorkspaces(plan);
  // One of several windows goes alone (its sub-window with it); the last
  // one takes the plan with it, after the save question.
  if (workspaces != nullptr && workspaces->RemoveWindow(found->tabs)) {
    ShowTitle(plan);
    return;
  }
  // Reached when the workspace did not give up the window, or when the plan has no workspaces.
  // Closing the plan may be refused at the save question, and nothing has been taken away by then.
  if (plans_.Contains(&plan)) plans_.Close(plan);
}

namespace {

constexpr int kLogicViewSettingsCommand = 33256;
constexpr int kSplitTaskCommand = 35910;
constexpr int kTimescaleCommand = 33063;
constexpr int kColumnsCommand = 33062;
constexpr int kGanttChartCommand = 33065;
constexpr int kBarsCommand = 33159;
constexpr int kCustomTaskBarsCommand = 33162;
constexpr int kFormatColumnCommand = 33177;
constexpr int kBestFitColumnCommand = 33178;
constexpr int kPrintCommand = 57607;
constexpr int kPrintPreviewCommand = 57609;
constexpr int kPageSetupCommand = 57605;
// The smallest normal size of a plan window, for an area not yet laid out.
constexpr int kPlanWindowMinimumWidth = 480;
constexpr int kPlanWindowMinimumHeight = 320;

// The plan window's active view when it prints itself (the Gantt chart, the
// PERT chart, the resource graph and the resource sheet), or null.
CViewBase* ActivePrintingView(const CBrenmoDoc& plan) {
  // The update rules for Print, Page Setup and Print Preview and their handlers all go through
  // this test, so an enabled entry and the command behind it agree on which views can print.
  CViewBase* view = GetActivePlanView(plan);
  return ViewPrints(view) ? view : nullptr;
}


// Each pane shows its view's own window; kinds without one show nothing.
QWidget* MakePaneContent(CViewBase& view, QWidget* parent) {
  if (auto* barchart = dynamic_cast<CViewBarchart*>(&view)) return new BarchartWidget(*barchart, parent);
  if (auto* pert = dynamic_cast<CViewPERT*>(&view)) return new PertChartWidget(*pert, parent);
  if (auto* graph = dynamic_cast<CViewResGraph*>(&view)) return new ResGraphWidget(*graph, parent);
  if (auto* sheet = dynamic_cast<CViewResSheet*>(&view)) return new ResSheetWidget(*sheet, parent);
  return nullptr;
}

}  // namespace

// Fills one sub-window with the panes of the given tabs and discards what it showed before. Null
// tabs leave the window empty, which is how a plan without workspaces is shown.
void PlanWindows::ShowTabs(CBrenmoDoc& plan, CQuelTabView* tabs, QMdiSubWindow& window) {
  QWidget* previous = window.widget();
  // A sub-window gives up a widget that is taken out this way, so the old content must be deleted
  // here or it would leak. It is taken out first so that the window doesn't hold a pointer to a
  // deleted widget.
  window.setWidget(nullptr);
  delete previous;
  if (tabs == nullptr) return;
  // The window is the parent, so the tabs go with it unless they are replaced earlier. The caption
  // connection made below has the tab widget as its context and ends with it, so it can't fire for
  // tabs that were replaced.
  auto* tabWidget = new PlanTabWidget(
      *tabs,
      [this](CViewBase& view, QWidget* parent) {
        // Makes the content of one pane. The resource views are connected themselves, before their
        // widget exists, while the Gantt chart takes its command functions on the widget and must
        // wait until it has been made. A null content is passed on for a view kind without a
        // widget.
        if (auto* graph = dynamic_cast<CViewResGraph*>(&view))
          ConnectResGraphCommands(*graph, [this](int command) { app_.Router().Execute(command); });
        if (auto* sheet = dynamic_cast<CViewResSheet*>(&view))
          ConnectResSheetCommands(*sheet, [this](int command) { app_.Router().Execute(command); });
        QWidget* content = MakePaneContent(view, parent);
        if (auto* chart = dynamic_cast<BarchartWidget*>(content))
          chart->SetCommandSink([this](int command) { app_.Router().Execute(command); },
                                [this](int command) { return app_.Router().QueryState(command).enabled; });
        return content;
      },
      &window);
  // Commands from the tabs go through the router and not straight to the plan's target, so view,
  // plan and application handlers can all answer them. Their enabled state is asked from the same
  // router.
  tabWidget->SetCommandSink([this](int command) { app_.Router().Execute(command); },
                            [this](int command) { return app_.Router().QueryState(command).enabled; });
  // The caption names the active sheet.
  QObject::connect(tabWidget, &QTabWidget::currentChanged, tabWidget, [this, &plan] { ShowTitle(plan); });
  window.setWidget(tabWidget);
}

void PlanWindows::ShowPlan(CBrenmoDoc& plan) {
  // The resident modules follow the plan just opened.
  RebindResidentModules(app_, &plan);
  // Without a main frame there is nowhere to put a window, so neither a command target nor
  // callbacks are set up. The resident modules have been bound to the plan by then.
  if (app_.MainFrame() == nullptr) return;
  // Comes before the windows: AddWindow makes its window the active one, and from then on the
  // router can be asked for this plan's target.
  RegisterPlanCommands(plan);
  if (PlanWorkspaces* workspaces = GetPlanWorkspaces(plan)) {
    // The callbacks capture the plan by reference, so they must be emptied before it is destroyed;
    // RemovePlan does that, and the destructor does it for plans still shown.
    workspaces->SetReplacedCallback([this, &plan] { ShowReplacedWindows(plan); });
    workspaces->SetAddedCallback([this, &plan](CQuelTabView& tabs) {
      AddWindow(plan, &tabs);
      ShowTitle(plan);
    });
    workspaces->SetRemovingCallback([this](CQuelTabView& tabs) { DropWindow(tabs); });
    // The added callback tells of windows made from now on. Those the workspace already has are
    // added here, in its order.
    for (int index = 0; index < workspaces->CountWindows(); ++index) AddWindow(plan, workspaces->Window(index));
  } else {
    // A plan without workspaces still gets a sub-window, an empty one. It makes the plan appear in
    // shown_, so that the plan can be active, closed and counted like the others.
    AddWindow(plan, nullptr);
  }
  ShowTitle(plan);
  PlansChanged();
}

// Builds the plan's command target in two layers: entries registered directly here, then the
// plan's command table for the ids that are left. The functions look up the active view each time
// they are called, so one target serves all windows of the plan and needs no rebuilding when the
// view changes. They capture the plan by reference, and RemovePlan erases the target while the
// plan is still there.
void PlanWindows::RegisterPlanCommands(CBrenmoDoc& plan) {
  auto target = std::make_unique<CommandTarget>();
  target->OnUpdate(kSplitTaskCommand, [&plan](CommandState& state) {
    const CViewBarchart* barchart = ActiveBarchart(plan);
    state.Enable(barchart != nullptr && barchart->CanSplitTask());
  });
  target->OnCommand(kSplitTaskCommand, [&plan](int) {
    if (CViewBarchart* barchart = ActiveBarchart(plan)) barchart->OnSplitTask();
  });
  target->OnUpdate(kTimescaleCommand, [&plan](CommandState& state) {
    // A false return means the state has been settled for an open edit, and the Enable below would
    // overwrite it. The rules for Columns, Gantt Chart, Bars, custom bars and Insert Picture are
    // built the same way.
    if (!DisableCmdWhileEditing(state, true)) return;
    const CViewResGraph* graph = ActiveResGraph(plan);
    state.Enable(ActiveBarchart(plan) != nullptr || (graph != nullptr && graph->CanFormatTimescale()));
  });
  target->OnCommand(kTimescaleCommand, [this, &plan](int) {
    // A Gantt chart is tried first and opens its dialog over the main frame. Otherwise a resource
    // graph handles the command itself, and with any other view nothing happens.
    if (CViewBarchart* barchart = ActiveBarchart(plan)) {
      FormatBarchartTimescale(*barchart, app_.MainFrame());
      return;
    }
    if (CViewResGraph* graph = ActiveResGraph(plan)) graph->OnFormatTimescale();
  });
  target->OnUpdate(kColumnsCommand, [&plan](CommandState& state) {
    if (!DisableCmdWhileEditing(state, true)) return;
    state.Enable(ActiveBarchart(plan) != nullptr);
  });
  target->OnCommand(kColumnsCommand, [this, &plan](int) {
    if (CViewBarchart* barchart = ActiveBarchart(plan)) FormatBarchartColumns(*barchart, 0, app_.MainFrame());
  });
  target->OnUpdate(kGanttChartCommand, [&plan](CommandState& state) {
    if (!DisableCmdWhileEditing(state, true)) return;
    state.Enable(ActiveBarchart(plan) != nullptr);
  });
  target->OnCommand(kGanttChartCommand, [this, &plan](int) {
    if (CViewBarchart* barchart = ActiveBarchart(plan)) FormatGanttChart(*barchart, app_.MainFrame());
  });
  target->OnUpdate(kBarsCommand, [&plan](CommandState& state) {
    if (!DisableCmdWhileEditing(state, true)) return;
    state.Enable(ActiveBarchart(plan) != nullptr);
  });
  target->OnCommand(kBarsCommand, [this, &plan](int) {
    if (CViewBarchart* barchart = ActiveBarchart(plan)) FormatDefaultTaskStyles(*barchart, app_.MainFrame());
  });
  target->OnUpdate(kCustomTaskBarsCommand, [&plan](CommandState& state) {
    if (!DisableCmdWhileEditing(state, true)) return;
    state.Enable(ActiveBarchart(plan) != nullptr);
  });
  target->OnCommand(kCustomTaskBarsCommand, [this, &plan](int) {
    if (CViewBarchart* barchart = ActiveBarchart(plan)) FormatCustomTaskBars(*barchart, app_.MainFrame());
  });
  RegisterBarchartStyleDialogCommands(*target, [&plan] { return ActiveBarchart(plan); },
                                      [this]() -> QWidget* { return app_.MainFrame(); });
  target->OnUpdate(kFormatColumnCommand,
                   [&plan](CommandState& state) { state.Enable(ActiveBarchart(plan) != nullptr); });
  target->OnCommand(kFormatColumnCommand, [this, &plan](int) {
    // The same dialog as the Columns command, which passes 0. Here the column comes from
    // HeadingMenuColumn, so the dialog is opened for the heading the user chose.
    if (CViewBarchart* barchart = ActiveBarchart(plan))
      FormatBarchartColumns(*barchart, barchart->HeadingMenuColumn(), app_.MainFrame());
  });
  target->OnUpdate(kBestFitColumnCommand,
                   [&plan](CommandState& state) { state.Enable(ActiveBarchart(plan) != nullptr); });
  target->OnCommand(kBestFitColumnCommand, [&plan](int) {
    CViewBarchart* barchart = ActiveBarchart(plan);
    if (barchart == nullptr) return;
    // A negative value means that no column was chosen, and nothing is fitted. Column 0 is a real
    // column, so the test is for at least 0 and not for a non-zero value.
    if (const int column = barchart->HeadingMenuColumn(); column >= 0) barchart->BestFitColumn(column);
  });
  RegisterBarchartFormatCommands(*target, [&plan] { return ActiveBarchart(plan); });
  RegisterBarchartRiskCommands(*target, [&plan] { return ActiveBarchart(plan); }, [this](int page) {
    CMainFrame* main = app_.MainFrame();
    QDockWidget* pane = main != nullptr ? main->TaskDetailsPane() : nullptr;
    if (pane == nullptr) return;
    // The order is show, raise, activate: a hidden dock must be visible before it can come to the
    // front of docks tabbed with it and take the focus. The page is turned last, and only if the
    // pane has its task box.
    pane->show();
    pane->raise();
    pane->activateWindow();
    if (TaskBoxWidget* box = main->TaskDetailsBox()) box->GoToPage(page);
  });
  BarchartRiskDialogs riskDialogs;
  riskDialogs.lagsQuickRisk = [this, &plan](CViewBarchart* view) {
    // The risk commands are fetched when the entry is used, not when it is registered, and may be
    // null; the entry then does nothing.
    if (RiskCommands* risk = app_.RiskRunCommands()) risk->QuickLagRisk(plan, view);
  };
  riskDialogs.resourceQuickRisk = [this, &plan](CViewBarchart* view) {
    if (RiskCommands* risk = app_.RiskRunCommands()) risk->QuickResourceRisk(plan, view);
  };
  riskDialogs.showDistribution = [this, &plan](CViewBarchart&, const std::string& taskId) {
    OpenDistributionGraph(app_, plan, app_.MainFrame(), taskId);
  };
  RegisterBarchartRiskDialogCommands(*target, [&plan] { return ActiveBarchart(plan); }, std::move(riskDialogs));
  // Logic View Settings of the active Gantt or PERT view.
  const auto runSpider = [this, &plan](LogicViewSettings& values) {
    // The dialog works on its own copy of the settings. They are copied back only when it is
    // accepted, so after a cancel the caller's values are unchanged and false tells it to apply
    // nothing.
    CSpiderDlg dialog(plan, app_.MainFrame());
    dialog.values = values;
    if (dialog.exec() != QDialog::Accepted) return false;
    values = dialog.values;
    return true;
  };
  target->OnUpdate(kLogicViewSettingsCommand, [&plan](CommandState& state) {
    CViewBase* view = GetActivePlanView(plan);
    auto* barchart = dynamic_cast<CViewBarchart*>(view);
    auto* pert = dynamic_cast<CViewPERT*>(view);
    // The view test is passed in as the condition, so one call covers both an open edit and a view
    // that is neither Gantt nor PERT. On false the check mark is not touched; otherwise it shows
    // whether the active view is in logic view.
    if (!DisableCmdWhileEditing(state, barchart != nullptr || pert != nullptr)) return;
    state.SetCheck((barchart != nullptr && barchart->IsLogicView()) || (pert != nullptr && pert->Settings().logicView) ? 1
                                                                                                                      : 0);
  });
  target->OnCommand(kLogicViewSettingsCommand, [&plan, runSpider](int) {
    CViewBase* view = GetActivePlanView(plan);
    if (auto* barchart = dynamic_cast<CViewBarchart*>(view))
      barchart->OnLogicViewSettings(runSpider);
    else if (auto* pert = dynamic_cast<CViewPERT*>(view))
      pert->OnLogicViewSettings(runSpider);
  });
  // The drivers are shown as duration sensitivity; the task chosen there is
  // shown in the chart.
  RegisterBarchartDriversCommands(*target, [&plan] { return ActiveBarchart(plan); }, [this, &plan](CViewBarchart&) {
    OpenTornadoGraph(app_, plan, app_.MainFrame(), kDurationSensitivityTornado);
  });
  RegisterBarchartOutlineCommands(*target, [&plan] { return ActiveBarchart(plan); });
  RegisterBarchartStructureCommands(*target, [&plan] { return ActiveBarchart(plan); });
  RegisterBarchartClipboardCommands(*target, [&plan] { return ActiveBarchart(plan); }, ApplicationClipboard());
  // Export View Contents and Copy Gantt Chart Picture on the active Gantt view.
  auto pictureOutput = std::make_shared<QtBarchartPictureOutput>(
      app_.Context(), ApplicationClipboard(), app_.FileDialogs(), app_.TypeFolderMemory(),
      [this]() -> QWidget* { return app_.MainFrame(); });
  // The last function holds the picture output by shared pointer and hands out the plain one. The
  // output object therefore lives as long as that function does, though the local variable ends
  // with this method.
  RegisterBarchartOutputCommands(
      *target, [&plan] { return ActiveBarchart(plan); },
      MakeBarchartExportPrompt(app_.Context(), [this]() -> QWidget* { return app_.MainFrame(); }),
      [pictureOutput]() -> IBarchartPictureOutput* { return pictureOutput.get(); });
  RegisterBarchartDialogCommands(
      *target, [&plan] { return ActiveBarchart(plan); },
      [this, &plan](SerialLinkChoice& choice) { return RunSerialLinkDialog(plan, app_.MainFrame(), choice); },
      [this, &plan](TaskRenumber& renumber) { return RunTaskRenumDialog(renumber, plan, app_.MainFrame()); });
  // One function opens the property sheet for both the text box commands and the free text list,
  // so an item gets the same sheet from either place.
  const FreeTextPropertiesDialog freeTextProperties = [this](CFreeTextItem& item, CViewBarchart& view) {
    return RunFreeTextSheet(item, &view, app_.MainFrame());
  };
  RegisterBarchartTextBoxCommands(*target, [&plan] { return ActiveBarchart(plan); }, freeTextProperties);
  target->OnUpdate(kListFreeTextsCommand, [&plan](CommandState& state) {
    DisableCmdWhileEditing(state, ActiveBarchart(plan) != nullptr);
  });
  target->OnCommand(kListFreeTextsCommand, [this, &plan, freeTextProperties](int) {
    if (CViewBarchart* barchart = ActiveBarchart(plan)) ListFreeTexts(*barchart, freeTextProperties, app_.MainFrame());
  });
  target->OnUpdate(kInsertPictureCommand, [&plan](CommandState& state) {
    if (!DisableCmdWhileEditing(state, true)) return;
    state.Enable(ActiveBarchart(plan) != nullptr);
  });
  target->OnCommand(kInsertPictureCommand, [this, &plan](int) {
    CViewBarchart* barchart = ActiveBarchart(plan);
    if (barchart == nullptr) return;
    CFilePrompt prompt(app_.Context(), app_.FileDialogs(), app_.TypeFolderMemory());
    const FilePromptResult chosen = prompt.PromptOpen(DocTypePicture, {}, {}, -1);
    if (chosen.accepted != 0) InsertPictureFile(*barchart, chosen.path);
  });
  RegisterResourceViewCommands(*target, plan, [this]() -> QWidget* { return app_.MainFrame(); });
  RegisterPlanResourcesCommand(
      *target, plan, [this]() -> QWidget* { return app_.MainFrame(); }, app_.Context(), app_.FileDialogs(),
      app_.TypeFolderMemory());
  RegisterLevellingCommands(*target, plan, [this]() -> QWidget* { return app_.MainFrame(); },
                            [this, &plan](int /*resource*/) {
                              // Over the levelling dialog that asked.
                              OpenPlanResourcesDialog(plan, QApplication::activeModalWidget(), app_.Context(),
                                                      app_.FileDialogs(), app_.TypeFolderMemory());
                            });
  RegisterPlanOptionsCommand(*target, plan, [this]() -> QWidget* { return app_.MainFrame(); });
  RegisterBarchartFindCommand(*target, [&plan] { return ActiveBarchart(plan); }, app_.FindInColumns());
  RegisterCalendarCommands(*target, plan, [this]() -> QWidget* { return app_.MainFrame(); });
  // File > Print, Page Setup and Print Preview run the print flow on the
  // active view with its page setup and print options; an accepted page
  // setup is a change to the plan.
  target->OnUpdate(kPrintCommand,
                   [&plan](CommandState& state) { state.Enable(ActivePrintingView(plan) != nullptr); });
  target->OnCommand(kPrintCommand, [this, &plan](int) {
    CViewBase* view = ActivePrintingView(plan);
    // A modified plan opened without the right to save is not printed from
    // any of its views.
    if (view == nullptr || !MayPrintOrCopyPlan(plan)) return;
    // The flow takes the view found above, not a fresh lookup, so the view that was tested for
    // printing is the one that prints.
    RunViewPrintFlow(kPrintFlowPrintDialog, *view, app_.MainFrame());
  });
  target->OnUpdate(kPageSetupCommand,
                   [&plan](CommandState& state) { state.Enable(ActivePrintingView(plan) != nullptr); });
  target->OnCommand(kPageSetupCommand, [this, &plan](int) {
    CViewBase* view = ActivePrintingView(plan);
    if (view != nullptr && RunViewPrintFlow(kPrintFlowPageSetupDialog, *view, app_.MainFrame()) == kPrintFlowOk)
      plan.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  });
  // Window > New Window: a further window on the plan.
  target->OnCommand(commands::kWindowNew, [&plan](int) { OpenNewWindow(plan); });
  target->OnUpdate(kPrintPreviewCommand,
                   [&plan](CommandState& state) { state.Enable(ActivePrintingView(plan) != nullptr); });
  target->OnCommand(kPrintPreviewCommand, [this, &plan](int) {
    if (CViewBase* view = ActivePrintingView(plan)) RunViewPrintFlow(kPrintFlowPreview, *view, app_.MainFrame());
  });
  // Must stay after the entries above. The table leaves out ids that the target already answers,
  // and it can see only those registered by now; an entry added after this line would not be taken
  // into account.
  FillPlanCommandTable(plan, *target);
  // Stored once it is complete. Moving the pointer doesn't move the target itself, so references
  // to it taken while the table was filled stay good. Registering the same plan again would
  // replace its earlier target.
  targets_[&plan] = std::move(target);
}

void PlanWindows::AddWindow(CBrenmoDoc& plan, CQuelTabView* tabs) {
  CMainFrame* frame = app_.MainFrame();
  if (frame == nullptr) return;
  auto* window = new PlanSubWindow(*this);
  // Qt must not delete the window on a close event: shown_ would keep a pointer to a dead window.
  // DropWindow, RemovePlan and the destructor decide when it goes.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  ShowTabs(plan, tabs, *window);
  // A provisional caption, that of the plan's first window. The callers finish with ShowTitle,
  // which gives the second and later windows their own.
  window->setWindowTitle(PlanWindowTitle(plan));
  frame->PlanArea()->addSubWindow(window);
  // The entry must exist before the window is shown and made active, because the activation
  // handler searches shown_ to set the workspace's active window. It is also counted for the
  // cascade below: the first window gets place 1 - 1 = 0, the third gets place 2.
  shown_.push_back({&plan, tabs, window});
  // A normal size of its own, kept while maximised: the window comes back
  // to it when the user restores it or when the area leaves maximised mode
  // (another plan window closes), instead of shrinking to its title bar.
  // Placed in a cascade, not where the area finds room: its place there
  // would lie past the area's edge once windows are several.
  frame->PlaceInCascade(*window, static_cast<int>(shown_.size()) - 1,
                        QSize(kPlanWindowMinimumWidth, kPlanWindowMinimumHeight));
  window->showMaximized();
  frame->PlanArea()->setActiveSubWindow(window);
}

// Removes the sub-window of these tabs, without a question and without closing the plan. It serves
// both the workspace's removing callback and ShowReplacedWindows. The tabs are compared by address
// and not otherwise used.
void PlanWindows::DropWindow(const CQuelTabView& tabs) {
  const auto found =
      std::find_if(shown_.begin(), shown_.end(), [&](const ShownWindow& shown) { return shown.tabs == &tabs; });
  if (found == shown_.end()) return;
  auto* window = static_cast<PlanSubWindow*>(found->window);
  // The window pointer was read out first, since erasing makes found invalid. The entry goes
  // before the window does, so an activation set off by the removal can't find the tabs that are
  // going away.
  shown_.erase(found);
  window->SetClosing();
  // Its panes go now, before the window's views; the frame itself goes
  // once the event that closes it has ended.
  QWidget* content = window->widget();
  window->setWidget(nullptr);
  delete content;
  if (CMainFrame* frame = app_.MainFrame()) frame->PlanArea()->removeSubWindow(window);
  // Taking the window out of the area does not delete it, so that is left to do here.
  window->deleteLater();
}

// Fits the sub-windows to a new set of workspace windows, reusing them in order. With three
// sub-windows and two new windows the first two are refilled and the third is dropped; with one
// sub-window and three new windows it is refilled and two are added.
void PlanWindows::ShowReplacedWindows(CBrenmoDoc& plan) {
  PlanWorkspaces* workspaces = GetPlanWorkspaces(plan);
  // These pointers lead into shown_ and hold only until it changes, and both DropWindow and
  // AddWindow change it. That is why the surplus is kept as window pointers, and why only the size
  // of this list is used after the first loop.
  std::vector<ShownWindow*> mine;
  for (ShownWindow& shown : shown_)
    if (shown.plan == &plan) mine.push_back(&shown);
  const int count = workspaces != nullptr ? workspaces->CountWindows() : 0;
  std::vector<QMdiSubWindow*> surplus;
  for (std::size_t index = 0; index < mine.size(); ++index) {
    if (static_cast<int>(index) < count) {
      mine[index]->tabs = workspaces->Window(static_cast<int>(index));
      ShowTabs(plan, mine[index]->tabs, *mine[index]->window);
    } else {
      surplus.push_back(mine[index]->window);
    }
  }
  for (QMdiSubWindow* window : surplus) {
    // Searched anew for each window, because the DropWindow before it erased an entry and moved
    // those behind it.
    const auto found = std::find_if(shown_.begin(), shown_.end(),
                                    [&](const ShownWindow& shown) { return shown.window == window; });
    DropWindow(*found->tabs);
  }
  for (int index = static_cast<int>(mine.size()); index < count; ++index) AddWindow(plan, workspaces->Window(index));
  ShowTitle(plan);
}

void PlanWindows::FillPlanCommandTable(CBrenmoDoc& plan, CommandTarget& target) {
  const auto mainWindow = [this]() -> QWidget* { return app_.MainFrame(); };
  // The handlers are gathered by name first and bound to the target at the end in one step, so
  // that the held-plan guard can act on the whole set.
  DocumentCommandHandlers handlers;
  AddUndoCommandHandlers(handlers, plan, [this, &plan] { ShowUndoList(plan); });
  // The active view takes Baseline, a barchart with its selection.
  AddPlanServiceCommandHandlers(handlers, plan, MakePlanInformationDialog(plan, mainWindow),
                                [&plan](std::vector<int>& rows) -> IDocumentView* {
                                  // The rows are filled for a Gantt chart only. For another view
                                  // they stay as the caller passed them, and the view is returned
                                  // all the same; it is null when the plan has no active view.
                                  if (CViewBarchart* barchart = ActiveBarchart(plan)) rows = barchart->SelectedListRows();
                                  return GetActivePlanView(plan);
                                });
  AddPlanExportCommandHandlers(handlers, plan);
  AddRiskFactorsCommandHandlers(handlers, plan, app_);
  if (RiskCommands* risk = app_.RiskRunCommands()) risk->AddCommandHandlers(handlers, plan);
  handlers.Command("OnTornadoGraph", [this, &plan](int) { OpenTornadoGraph(app_, plan, app_.MainFrame()); });
  handlers.Command("OnProbabilisticCashFlow",
                   [this, &plan](int) { OpenCashFlowWindow(app_, plan, app_.MainFrame()); });
  handlers.Command("OnDistributionGraph", [this, &plan](int) { OpenDistributionGraph(app_, plan, app_.MainFrame()); });
  handlers.Command("OnDistributionAnalyzer", [this](int) { OpenDistributionAnalyzer(app_, app_.MainFrame()); });
  handlers.Command("OnShowCustomData", [this, &plan](int) { RunCustomDataDialog(plan, app_.MainFrame()); });
  handlers.Command("OnSummaryRiskReport", [this, &plan](int) {
    RunSummaryRiskReport(plan, app_.MainFrame(), [&plan] { return ActiveViewTasks(plan); });
  });
  // The older planner's project takes the plan's values back through its
  // mappings dialog, from its own menu entry and from File > Update.
  PlanUpdateTargets updateTargets;
  updateTargets.olderPlanner = [this](CBrenmoDoc& doc) { ShowMallorUpdateDialog(doc, app_.MainFrame()); };
  updateTargets.projectFile = [this](CBrenmoDoc& doc) { ShowMspUpdateDialog(doc, app_.MainFrame()); };
  // A plan read from Project Server writes back through its mappings dialog.
  const auto serverUpdate = [this](CBrenmoDoc& doc) {
    ShowMspsUpdateDialog(doc, {&ProcessClassRegistry(), &app_.ServerSessions()}, app_.MainFrame());
  };
  // The same function serves File > Update and the direct command below, as with the enterprise
  // update. File > Update passes the plan it is given, while the direct command passes the plan of
  // this table.
  updateTargets.serverProject = serverUpdate;
  // A plan from the enterprise database writes its results back through the bridge.
  const auto enterpriseUpdate = [this](CBrenmoDoc& doc) { OnUpdateVantryProject(app_, doc); };
  updateTargets.enterpriseProject = enterpriseUpdate;
  handlers.Command("OnUpdateEnterpriseProject", [enterpriseUpdate, &plan](int) { enterpriseUpdate(plan); });
  handlers.Command("OnUpdateServerProject", [serverUpdate, &plan](int) { serverUpdate(plan); });
  AddPlanDocumentCommandHandlers(handlers, plan, std::move(updateTargets), registerHost_.get());
  AddDemergeCommandHandler(handlers, plan, app_);
  AddModuleCallCommandHandlers(handlers, plan.Context(), app_.g_bSuppressModalFlag);
  AddScheduleInterchangeExportHandler(handlers, app_, plan);
  // The first function makes a new host, and with it a new progress window, each time it is
  // called. The second opens the options dialog and gives true only when it is accepted.
  AddScheduleCheckCommandHandlers(handlers, plan,
                                  {[this, &plan] { return MakeScheduleCheckHost(app_, plan); },
                                   [this, &plan] {
                                     CScheduleCheckOptionsDlg dialog(plan.Context(), app_.GetAppDataFolder(false),
                                                                     app_.MainFrame());
                                     return dialog.exec() == QDialog::Accepted;
                                   }});
  // While the write-back holds the plan its commands wait.
  AddHeldPlanCommandGuard(handlers, plan);
  // Commands this window's other entries, the main frame or the application
  // answer are theirs; the rest of the table waits, disabled.
  FillDocumentCommandTarget(target, handlers, [this, &target](int id) {
    // The first test finds the entries that RegisterPlanCommands put on this target directly.
    // Without it the table would take them over, or disable those it has no handler for.
    return target.HasHandler(id) || app_.MainFrameTarget().HasHandler(id) || app_.ApplicationTarget().HasHandler(id);
  });
}

void PlanWindows::ForgetInPanes(const CBrenmoDoc& plan) {
  if (CMainFrame* frame = app_.MainFrame(); frame != nullptr && frame->TaskDetailsBox() != nullptr)
    frame->TaskDetailsBox()->ForgetPlan(plan);
}

// Takes away all that ShowPlan set up. The plan itself is still used throughout, so this must run
// before it is destroyed. The panes and the resident modules let go of it first, then the
// callbacks, the list entries, the command target and finally the windows.
void PlanWindows::RemovePlan(CBrenmoDoc& plan) {
  ForgetInPanes(plan);
  RebindResidentModulesAfterClose(app_, plan);
  if (PlanWorkspaces* workspaces = GetPlanWorkspaces(plan)) {
    // Emptied first, so that a workspace that drops or replaces its windows while the plan closes
    // doesn't call back into the removal under way here.
    workspaces->SetReplacedCallback({});
    workspaces->SetAddedCallback({});
    workspaces->SetRemovingCallback({});
  }
  std::vector<QMdiSubWindow*> going;
  // All entries of the plan leave shown_ before any window is touched. Removing a sub-window can
  // make the area activate another, and the handler for that must not come upon this plan. Erasing
  // gives the next position, so the loop steps forward only past entries it keeps.
  for (auto shown = shown_.begin(); shown != shown_.end();) {
    if (shown->plan != &plan) {
      ++shown;
      continue;
    }
    going.push_back(shown->window);
    shown = shown_.erase(shown);
  }
  targets_.erase(&plan);
  for (QMdiSubWindow* window : going) {
    static_cast<PlanSubWindow*>(window)->SetClosing();
    // The plan may be closing from inside the window's own event (its
    // title-bar close box): its panes go now, before the plan's views; the
    // frame once that event has ended.
    QWidget* content = window->widget();
    window->setWidget(nullptr);
    delete content;
    if (CMainFrame* frame = app_.MainFrame()) frame->PlanArea()->removeSubWindow(window);
    window->deleteLater();
  }
  // Comes last because the menu follows shown_: it must see the list without this plan, or the
  // menu would stay after the last plan has gone.
  PlansChanged();
}

void PlanWindows::ShowTitle(CBrenmoDoc& plan) {
  const std::vector<QMdiSubWindow*> windows = WindowsOf(plan);
  const std::vector<QString> titles = PlanWindowTitles(plan);
  // Both lists follow the workspace's order, so the same index means the same window. The loop
  // ends with the shorter one: a plan without workspace windows has one title but no window in the
  // list, and nothing is set.
  for (std::size_t index = 0; index < windows.size() && index < titles.size(); ++index)
    windows[index]->setWindowTitle(titles[index]);
}

IFileDialogSystem* PlanWindows::FileDialogs() { return &app_.FileDialogs(); }

FileDialogFolders* PlanWindows::RememberedFolders() { return &app_.TypeFolderMemory(); }

void PlanWindows::AfterLastPlanClosed() {
  if (CMainFrame* frame = app_.MainFrame()) frame->ResetStatusBar(true);
}

void PlanWindows::ShowUndoList(CBrenmoDoc& plan) {
  CUndoList dialog(app_.MainFrame());
  // The dialog gets the plan's own history and not a copy. It is modal and ends with this method,
  // so the pointer is needed no longer than the plan is sure to exist.
  dialog.SetHistory(&plan.GetUndoHistory());
  dialog.exec();
}

void PlanWindows::PlansChanged() {
  if (CMainFrame* frame = app_.MainFrame()) frame->ShowPlanMenu(!shown_.empty());
}

}  // namespace quel
