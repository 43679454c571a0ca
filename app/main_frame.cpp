/*
 * Builds the main window and keeps it in step with the active plan. Create makes the binder first,
 * then menus, toolbars, status bar and panes, and registers the handlers that act on them; from
 * then on the binder carries command states from the router to the bars. One timer refreshes
 * commands, cursor and automatic saving each second, and a faster one keeps the task details box
 * on the active view's task. ShowPlanMenu swaps the menu bar and must then put back what was added
 * to the old one. Closing stores the toolbars, placement and layout that Create and
 * RestorePlacement read at the next start.
 */
#include "app/main_frame.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <string_view>
#include <system_error>

#include "app/active_plan_window.h"
#include "app/brenmo_app.h"
#include "app/arrangement_command_table.h"
#include "app/definition_commands.h"
#include "app/go_to_task_command.h"
#include "app/insert_view_command.h"
#include "app/frame/customize_dialog.h"
#include "app/merge/merge_commands.h"
#include "app/frame/html_sidebar.h"
#include "app/frame/toolbar_customizer.h"
#include "app/plan_windows.h"
#include "core/application_context.h"
#include "app/frame/menu_action_binding.h"
#include "app/shell/main_frame_close.h"
#include "app/shell/program_folder_rules.h"
#include "app/shell/run_profile_values.h"
#include "app/string_ids.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "document/task_edit/cell_editor_slot.h"
#include "document/task_edit/top_edit.h"
#include "document/task_edit/ui/program_cell_editor.h"
#include "document/task_edit/ui/task_box_widget.h"
#include "platform/commands/command_ids.h"
#include "platform/ui/widgets/window_settings.h"
#include "platform/widgets/window_placement.h"
#include "platform/commands/command_router.h"
#include "platform/commands/command_target.h"
#include "platform/commands/menu_definitions.h"
#include "platform/outside_program.h"
#include "platform/ui/commands/command_binder.h"
#include "platform/ui/widgets/tab_window.h"
#include "views/common/quel_tab_view.h"
#include "views/common/ui/program_busy_cursor.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_base.h"

namespace quel {

namespace {
namespace cmd = quel::commands;

constexpr int kTaskDetailsPaneId = 33479;
constexpr int kTimerPeriodMs = 1000;
// How often the task details box looks at the current task.
constexpr int kTaskBoxFollowMs = 200;
constexpr int kSideBarWidth = 235;
constexpr int kTaskDetailsHeight = 200;
const QColor kPlanAreaGrey(149, 149, 149);
// The profile's name of the main window's place.
constexpr std::string_view kFramePlacementName = "MainFrame";
constexpr std::string_view kBarLayoutSection = "Menus";
constexpr std::string_view kBarLayoutKey = "BarLayout";
// The buttons of the toolbars the user changed and the user's own toolbars.
constexpr std::string_view kToolbarsKey = "Toolbars";
// Passed to both saveState and restoreState. Qt refuses a layout saved under a different number,
// so changing it drops the layouts users have stored.
constexpr int kBarLayoutVersion = 1;
constexpr int kFirstStartScreenShare = 80;

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// The Links page's Goto through the active plan window's view.
class LinkGotoViews final : public QObject, public quel::ILinkGotoViews {
 public:
  LinkGotoViews(CBrenmoApp& app, QObject* parent) : QObject(parent), app_(app) {}

  bool HasActivePlanView(const CBrenmoDoc& plan) const override { return ActiveView(plan) != nullptr; }
  void GoToTask(CBrenmoDoc& plan, int task) override {
    // With no fitting view the cast gets a null pointer and yields null, so the call does nothing.
    if (auto* barchart = dynamic_cast<quel::CViewBarchart*>(ActiveView(plan))) barchart->RevealAndGoToTask(task);
  }

 private:
  // Gives the active view only if it shows the plan asked about and is of one of two types. In
  // other cases the answer is null, which HasActivePlanView reports as false.
  quel::CViewBase* ActiveView(const CBrenmoDoc& plan) const {
    const quel::CQuelTabView* window = quel::ActivePlanWindow(app_);
    quel::CViewBase* view = window != nullptr ? window->GetFrameActiveView() : nullptr;
    if (view == nullptr || view->GetDocument() != &plan) return nullptr;
    const int type = view->GetViewType();
    return type == quel::CTaskBox::kBarchartView || type == quel::CTaskBox::kPertView ? view : nullptr;
  }

  CBrenmoApp& app_;
};
}  // namespace

CMainFrame::CMainFrame(CBrenmoApp& app, QWidget* parent) : QMainWindow(parent), app_(app) {
  setObjectName("5004");
}

// Runs after Create, because restoreState matches bars and panes by object name and can only place
// those that already exist.
void CMainFrame::RestorePlacement() {
  std::vector<unsigned char> layout;
  if (app_.GetProfile().GetProfileBinary(kBarLayoutSection, kBarLayoutKey, layout) && !layout.empty())
    restoreState(QByteArray(reinterpret_cast<const char*>(layout.data()), static_cast<qsizetype>(layout.size())),
                 kBarLayoutVersion);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen there is nothing to check the stored place against, so the window keeps its
  // default place.
  if (screen == nullptr) return;
  const QRect a = screen->availableGeometry();
  // Right and bottom are computed instead of taken from QRect, whose right() is one less: a screen
  // 1920 wide starting at 0 gives 1920 here and not 1919.
  const quel::WindowRect available{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
  const quel::StoredWindowPosition stored = quel::ReadWindowPosition(app_.GetProfile(), kFramePlacementName);
  const quel::WindowRect& r = stored.rect;
  // A stored place that no longer fits the screen is not used.
  const bool fits = r.Width() > 0 && r.Height() > 0 && r.left >= available.left && r.top >= available.top &&
                    r.right <= available.right && r.bottom <= available.bottom;
  const quel::WindowRect normal = fits ? r : quel::CentredShareOf(available, kFirstStartScreenShare);
  // The program always starts maximised; the place kept is its normal
  // place, so that restoring the window gives it the size it last had.
  setGeometry(normal.left, normal.top, normal.Width(), normal.Height());
  // Comes after setGeometry, so that the geometry just set is what the window returns to from
  // maximised.
  setWindowState(windowState() | Qt::WindowMaximized);
}

CMainFrame::~CMainFrame() = default;

// The order counts. The menu actions and toolbars use the binder, and RegisterFrameCommands walks
// toolbars_, which CreateToolbars fills. A false result means the placeholder toolbar is missing;
// the later steps are then not done.
bool CMainFrame::Create() {
  binder_ = new quel::CommandBinder(app_.Router(), this);
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setViewMode(QMdiArea::SubWindowView);
  mdiArea_->setBackground(kPlanAreaGrey);
  setCentralWidget(mdiArea_);

  binder_->BuildMenuBar(*menuBar(), quel::NoPlanMenu());
  CreateMenuActions();
  binder_->InstallAccelerators(*this, quel::AcceleratorsOf(quel::NoPlanMenu()));
  if (!CreateToolbars())
    return false;
  CreateStatusBar();
  // CreateToolbars keeps this text back because the status panes do not exist yet while it runs,
  // and CreateStatusBar clears them once they do.
  if (!toolbarsUnreadText_.empty())
    SetStatusText(toolbarsUnreadText_);
  CreatePanes();
  RegisterFrameCommands();
  app_.Router().SetStateChanged([this] { binder_->UpdateAll(); });
  // Commands that must wait for a sheet cell's edit are disabled while it is open.
  app_.Router().SetEditBarQuery([] {
    const quel::CellEditorSlot& slot = quel::ProgramCellEditorSlot();
    // An editor may be present without an edit in progress, so both are tested.
    return slot.current != nullptr && slot.current->IsEditing();
  });
  binder_->UpdateAll();
  timerId_ = startTimer(kTimerPeriodMs);
  UpdateTitle();
  return true;
}

// ---- Bars -----------------------------------------------------------------

bool CMainFrame::CreateToolbars() {
  customizer_ = new quel::ToolbarCustomizer(*this, *binder_);
  for (const quel::ToolbarDefinition& definition : quel::ApplicationToolbars()) {
    auto* bar = new QToolBar(this);
    // The id as object name is what saveState and restoreState recognise the toolbar by, so it has
    // to stay the same from run to run.
    bar->setObjectName(QString::number(definition.id));
    bar->setWindowTitle(definition.titleString != 0 ? ToQString(LoadResString(definition.titleString))
                                                    : QStringLiteral("Dummy"));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    binder_->FillToolbar(*bar, definition);
    // An unlisted toolbar loses its entry in Qt's toggle actions and is not handed to the
    // customizer.
    if (!definition.listed)
      bar->toggleViewAction()->setVisible(false);
    else
      customizer_->AddApplicationToolbar(definition.id, *bar, quel::DefaultButtons(definition));
    toolbars_.emplace_back(definition.id, bar);
  }
  // Two rows at the top, each docked left to right in its order; the
  // placeholder sits hidden at the end of the lower row.
  for (int row : {0, 1}) {
    // The break starts the second row; without it the lower row's toolbars would carry on in the
    // first.
    if (row == 1)
      addToolBarBreak(Qt::TopToolBarArea);
    for (int id : quel::DockingOrder(row))
      addToolBar(Qt::TopToolBarArea, Toolbar(id));
  }
  QToolBar* placeholder = Toolbar(cmd::kPlaceholderToolbar);
  if (placeholder == nullptr)
    return false;
  addToolBar(Qt::TopToolBarArea, placeholder);
  // Only the starting state: the layout restored later by RestorePlacement can override it.
  for (const quel::ToolbarDefinition& definition : quel::ApplicationToolbars())
    Toolbar(definition.id)->setVisible(definition.visibleAtStart);
  // The user's toolbars and buttons before the layout places them.
  const std::vector<int> unread =
      customizer_->Restore(app_.GetProfile().GetProfileString(kBarLayoutSection, kToolbarsKey));
  if (!unread.empty()) {
    std::string lines;
    // Joins the numbers with commas: 2, 5 and 7 become "2, 5, 7".
    for (int line : unread) lines += (lines.empty() ? "" : ", ") + std::to_string(line);
    toolbarsUnreadText_ = quel::Format(LoadResString(kStrStoredToolbarsUnread), lines);
  }
  return true;
}

quel::CustomizeDialog* CMainFrame::CustomizeWindow() const { return customizeDialog_.data(); }

// At most one of these dialogs is open, and a second request brings the first to the front. It is
// shown without blocking, saves the toolbars when it finishes and deletes itself on closing.
void CMainFrame::OpenCustomizeDialog() {
  if (customizeDialog_) {
    customizeDialog_->raise();
    customizeDialog_->activateWindow();
    return;
  }
  customizeDialog_ = new quel::CustomizeDialog(
      *customizer_, quel::CustomizeCategories({&quel::NoPlanMenu(), &quel::PlanMenu()}), app_.Context().Prompt(), this);
  customizeDialog_->setAttribute(Qt::WA_DeleteOnClose);
  connect(customizeDialog_.data(), &QDialog::finished, this, [this] { SaveToolbars(); });
  customizeDialog_->show();
}

void CMainFrame::SaveToolbars() {
  // Without a change the stored value stays as it is.
  if (customizer_->Changed())
    app_.GetProfile().WriteProfileString(kBarLayoutSection, kToolbarsKey, customizer_->Stored());
}

// Gives null for an id that no application toolbar has; the user's own toolbars are not searched.
QToolBar* CMainFrame::Toolbar(int id) const {
  auto found = std::find_if(toolbars_.begin(), toolbars_.end(), [id](const auto& entry) { return entry.first == id; });
  return found == toolbars_.end() ? nullptr : found->second;
}

// Compares the active view, its plan and its current task with those of the last call and tells
// the box only when one differs, which keeps the frequent timer calls cheap. Without a plan
// window, or while the frame is not visible, the state has no view and the task is -1, so the box
// is told once that there is nothing to follow.
void CMainFrame::FollowActiveView() {
  quel::TaskBoxViewState state;
  const quel::CQuelTabView* window = quel::ActivePlanWindow(app_);
  quel::CViewBase* view = window != nullptr && isVisible() ? window->GetFrameActiveView() : nullptr;
  int task = -1;
  if (view != nullptr) {
    state.hasView = true;
    state.viewType = view->GetViewType();
    state.document = view->GetDocument();
    state.hasCurrentTask = view->GetCurrentTask(&task);
    state.currentTask = task;
  }
  if (view == followedView_ && state.document == followedPlan_ && task == followedTask_) return;
  // These pointers are kept for comparison only and are not dereferenced here, since the view may
  // have been closed by the next call.
  followedView_ = view;
  followedPlan_ = state.document;
  followedTask_ = task;
  taskBox_->Follow(state);
}

// The step is made in the view, which decides what the next or previous task is. The follow call
// at the end then moves the box at once instead of at the next timer tick.
void CMainFrame::StepTaskBox(bool next) {
  const quel::CQuelTabView* window = quel::ActivePlanWindow(app_);
  quel::CViewBase* view = window != nullptr ? window->GetFrameActiveView() : nullptr;
  if (view == nullptr)
    return;
  // A copy: the box still holds the old task when it follows the move.
  int task = taskBox_->Box().GetTaskIndex();
  if (next)
    view->NextTask(&task);
  else
    view->PreviousTask(&task);
  FollowActiveView();
}

void CMainFrame::CreatePanes() {
  taskDetails_ = new QDockWidget(ToQString(LoadResString(kStrTaskDetailsCaption)), this);
  taskDetails_->setObjectName(QString::number(kTaskDetailsPaneId));
  taskDetails_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                            QDockWidget::DockWidgetFloatable);
  // The pane holds a tab window whose one page is the task details box; the
  // strip shows only once there is a second page.
  auto* tabs = new quel::CQuelTabWnd(taskDetails_);
  tabs->setTabBarAutoHide(true);
  taskBox_ = new quel::TaskBoxWidget(app_.Context(), tabs);
  tabs->addTab(taskBox_, ToQString(LoadResString(kStrTaskDetailsTab)));
  taskBox_->stepTask = [this](bool next) { StepTaskBox(next); };
  taskBox_->choosePointFile = [this](bool save) {
    // A new prompt is made for each choice, and both ways give back the path alone.
    quel::CFilePrompt prompt(app_.Context(), app_.FileDialogs(), app_.TypeFolderMemory());
    return save ? prompt.PromptSave(quel::DocTypeRiskProfile, "", "", -1).path
                : prompt.PromptOpen(quel::DocTypeRiskProfile, "", "", -1).path;
  };
  // The frame is the object's parent and so deletes it.
  taskBox_->LinksPage().SetGotoViews(new LinkGotoViews(app_, this));
  auto* follow = new QTimer(this);
  connect(follow, &QTimer::timeout, this, [this] { FollowActiveView(); });
  // Five looks a second, so a change of task in a view reaches the box within about 200 ms.
  follow->start(kTaskBoxFollowMs);
  taskDetails_->setWidget(tabs);
  addDockWidget(Qt::BottomDockWidgetArea, taskDetails_);

  sideBar_ = new QDockWidget(QStringLiteral("Shortcuts"), this);
  sideBar_->setObjectName(QStringLiteral("Shortcuts"));
  quel::CHtmlSidebar::Host sidebarHost;
  // The sidebar knows neither the application nor the router; it reaches both through these
  // callables, which hold the frame and are evaluated at each use.
  sidebarHost.hasActivePlan = [this] { return app_.GetPlanWindows() && app_.GetPlanWindows()->ActivePlan(); };
  sidebarHost.runCommand = [this](int id) { app_.Router().Execute(id); };
  sidebarHost.commandEnabled = [this](int id) { return app_.Router().QueryState(id).enabled; };
  sidebarHost.showMessage = [this](const std::string& text) {
    quel::PromptRequest request;
    request.text = text;
    request.caption = app_.m_strProductName;
    app_.Context().Prompt().Ask(request);
  };
  sideBar_->setWidget(quel::CreateSidebarPages(sidebarHost, sideBar_));
  addDockWidget(Qt::LeftDockWidgetArea, sideBar_);
  // Sizes can only be given to docks already placed in the window, so both calls follow
  // addDockWidget.
  resizeDocks({sideBar_}, {kSideBarWidth}, Qt::Horizontal);
  resizeDocks({taskDetails_}, {kTaskDetailsHeight}, Qt::Vertical);
}

// HideControlBars pairs this list with the stored visibilities by position, so the order and the
// set of bars must be the same when hiding and when showing again.
std::vector<QWidget*> CMainFrame::ControlBars() const {
  std::vector<QWidget*> bars{menuBar()};
  for (const auto& [id, bar] : toolbars_) {
    if (id != cmd::kPlaceholderToolbar)
      bars.push_back(bar);
  }
  for (QToolBar* bar : customizer_->UserToolbars())
    bars.push_back(bar);
  bars.push_back(taskDetails_);
  return bars;
}

void CMainFrame::HideControlBars(bool hide) {
  // The full window is no place to customise the bars it hides.
  if (hide && customizeDialog_)
    customizeDialog_->close();
  const std::vector<QWidget*> bars = ControlBars();
  if (hide) {
    // A second hide must not forget how the bars were before the first.
    if (!m_bBarsHidden) {
      hiddenBarsVisibility_.clear();
      // Uses isHidden because isVisible is also false for a bar whose window is not shown. With
      // the second of three bars hidden, the list becomes true, false, true.
      for (QWidget* bar : bars)
        hiddenBarsVisibility_.push_back(!bar->isHidden());
    }
    for (QWidget* bar : bars)
      bar->hide();
  } else if (m_bBarsHidden) {
    // Each bar gets back its own earlier state, so one the user had hidden stays hidden. Showing
    // without an earlier hide skips this branch.
    for (std::size_t i = 0; i < bars.size() && i < hiddenBarsVisibility_.size(); ++i)
      bars[i]->setVisible(hiddenBarsVisibility_[i]);
  }
  m_bBarsHidden = hide;
}

// Qt calls this for a right click on a toolbar or pane; null means that no menu appears.
QMenu* CMainFrame::createPopupMenu() {
  if (m_bBarsHidden)
    return nullptr;
  auto* menu = new QMenu(this);
  // The menu is made fresh for each call, so its states are updated once here before it is shown.
  binder_->FillMenu(*menu, quel::ToolbarListEntries());
  binder_->UpdateMenu(*menu);
  return menu;
}

// ---- Status bar -------------------------------------------------------------

void CMainFrame::CreateStatusBar() {
  for (int pane = 0; pane < quel::kStatusPaneCount; ++pane) {
    auto* label = new QLabel(statusBar());
    label->setObjectName(QStringLiteral("pane%1").arg(pane));
    panes_[static_cast<std::size_t>(pane)] = label;
    // The first pane takes the spare width. The others are permanent widgets, which sit at the
    // right and are not covered by temporary messages.
    if (pane == 0)
      statusBar()->addWidget(label, 1);
    else
      statusBar()->addPermanentWidget(label);
  }
  ResetStatusBar(true);
}

// Takes back the widths that SetStatusPaneText fitted to its texts. The texts themselves go only
// when clear is true.
void CMainFrame::ResetStatusBar(bool clear) {
  for (int pane = 0; pane < quel::kStatusPaneCount; ++pane) {
    QLabel* label = panes_[static_cast<std::size_t>(pane)];
    const int width = quel::kStatusPaneWidths[static_cast<std::size_t>(pane)];
    if (pane == 0)
      label->setMinimumWidth(width);  // the first pane stretches
    else
      label->setFixedWidth(width);
    if (clear)
      label->clear();
  }
  if (clear)
    statusBar()->repaint();
}

void CMainFrame::SetStatusText(const std::string& text) {
  panes_[0]->setText(ToQString(text));
  // repaint draws at once, where update would wait for the event loop, so the text also shows
  // during a long operation.
  statusBar()->repaint();
}

// Fits the pane to its padded text, so the pane grows or shrinks with each new text. A pane number
// out of range is ignored.
void CMainFrame::SetStatusPaneText(const std::string& text, int pane) {
  if (pane < 0 || pane >= quel::kStatusPaneCount)
    return;
  QLabel* label = panes_[static_cast<std::size_t>(pane)];
  const QString padded = ToQString(quel::PadStatusPaneText(text));
  const int extent = QFontMetrics(label->font()).horizontalAdvance(padded);
  // The first pane only gets a lower limit, as it must still be able to stretch.
  if (pane == 0)
    label->setMinimumWidth(extent);
  else
    label->setFixedWidth(extent);
  label->setText(padded);
  statusBar()->repaint();
}

void CMainFrame::SetFinishText(const std::string& text) { SetStatusPaneText(text, quel::kFinishPane); }

void CMainFrame::SetFilterSortText(const std::string& sortName, const std::string& filterName) {
  SetStatusPaneText(quel::FilterPaneText(filterName), quel::kFilterPane);
  SetStatusPaneText(quel::SortPaneText(sortName), quel::kSortPane);
}

void CMainFrame::SetCostText(const std::function<std::string(double)>& formatCost, double actual, double remaining) {
  SetStatusPaneText(quel::CostPaneText(actual, remaining, formatCost), quel::kCostPane);
}

// An index out of range throws here, a negative one too because it becomes a huge unsigned number.
QString CMainFrame::StatusPaneText(int pane) const { return panes_.at(static_cast<std::size_t>(pane))->text(); }

int CMainFrame::StatusPaneWidth(int pane) const {
  const QLabel* label = panes_.at(static_cast<std::size_t>(pane));
  // setFixedWidth sets minimum and maximum alike, so the maximum is the fixed width. The first
  // pane has no maximum set, so its minimum is read.
  return pane == 0 ? label->minimumWidth() : label->maximumWidth();
}

// ---- Commands ---------------------------------------------------------------

void CMainFrame::RegisterToggle(int id, std::function<QWidget*()> bar, bool toolbar) {
  // The widget comes from a callable that runs at each use, so it is looked up when the command is
  // run or updated and not at registration.
  quel::CommandTarget& target = app_.MainFrameTarget();
  target.OnCommand(id, [bar](int) {
    QWidget* widget = bar();
    // isHidden tells the widget's own setting, so the toggle turns the right way even while the
    // window around it is not shown.
    widget->setVisible(widget->isHidden());
  });
  target.OnUpdate(id, [this, bar, toolbar](quel::CommandState& state) {
    // With the bars hidden for the full window, toolbars keep their state.
    if (toolbar) state.Enable(!m_bBarsHidden);
    state.SetCheck(bar()->isHidden() ? 0 : 1);
  });
}

void CMainFrame::RegisterFrameCommands() {
  quel::CommandTarget& target = app_.MainFrameTarget();
  quel::RegisterInsertViewCommand(app_);
  quel::RegisterMergeCommand(app_);
  quel::RegisterArrangementCommands(app_);
  quel::RegisterDefinitionCommands(app_);
  quel::RegisterGoToTaskCommand(app_);
  const auto whileNotEditing = [](quel::CommandState& state) { quel::DisableCmdWhileEditing(state, true); };

  const std::pair<int, const char*> helpTopics[] = {{cmd::kHelpContents, "index.html"},
                                                    {cmd::kContextHelp, "index.html"},
                                                    {cmd::kHelp, "c00_1welcome.html"},
                                                    {cmd::kDefaultHelp, "c00_1welcome.html"},
                                                    {cmd::kTutorials, "tutorials.html"}};
  for (const auto& [id, topic] : helpTopics)
    target.OnCommand(id, [this, topic = topic](int) { quel::ShowHelpTopic(app_.Context(), topic); });
  for (int id : {cmd::kHelpContents, cmd::kContextHelp, cmd::kHelp})
    target.OnUpdate(id, whileNotEditing);

  // The application shows the plan open dialog on the Samples folder; the
  // frame only knows whether samples exist.
  target.OnUpdate(cmd::kOpenSamples, [this](quel::CommandState& state) {
    state.Enable(quel::CanOpenSamples(app_.m_strProgramFolder));
  });

  target.OnCommand(cmd::kUpdateTitle, [this](int) { UpdateTitle(); });

  target.OnCommand(cmd::kEditTaskDetails, [this](int) {
    // Showing is not enough if the pane is stacked behind another one, so it is also raised before
    // it takes the keys.
    taskDetails_->show();
    taskDetails_->raise();
    taskDetails_->setFocus();
  });
  RegisterToggle(cmd::kViewTaskDetails, [this] { return taskDetails_; });
  RegisterToggle(cmd::kViewSidebar, [this] { return sideBar_; });
  RegisterToggle(cmd::kViewStatusBar, [this] { return statusBar(); });
  // A toolbar's id is also the id of the command that shows and hides it. The placeholder gets no
  // such command.
  for (const auto& [id, bar] : toolbars_) {
    if (id != cmd::kPlaceholderToolbar)
      RegisterToggle(id, [bar = bar] { return bar; }, true);
  }
  quel::RegisterUserToolbarCommands(target, *customizer_, [this] { return m_bBarsHidden; });
  target.OnCommand(cmd::kCustomize, [this](int) { OpenCustomizeDialog(); });
  target.OnUpdate(cmd::kCustomize, [this](quel::CommandState& state) { state.Enable(!m_bBarsHidden); });

  target.OnCommand(cmd::kWindowCascade, [this](int) { CascadePlanWindows(); });
  target.OnCommand(cmd::kWindowTileHorizontal, [this](int) { mdiArea_->tileSubWindows(); });
  target.OnCommand(cmd::kWindowTileVertical, [this](int) { mdiArea_->tileSubWindows(); });
  for (int id : {cmd::kWindowNew, cmd::kWindowArrange, cmd::kWindowCascade, cmd::kWindowTileHorizontal,
                 cmd::kWindowTileVertical})
    target.OnUpdate(id, whileNotEditing);
}

// ---- Title, cursor, timer, closing ---------------------------------------------

void CMainFrame::CreateMenuActions() {
  quel::MenuActionBinding::Host host;
  // Worked out each time the folders are asked for, so changed options take effect without a new
  // binding.
  host.folders = [this] {
    const quel::ApplicationOptions& options = app_.Context().options;
    return quel::MenuActionFolders(options.otherPath, options.globalOthersPath, app_.GetAppDataFolder(false),
                                   app_.m_strProgramFolder);
  };
  // Reads planMenuShown_, which ShowPlanMenu sets before it has the new menu bar watched.
  host.isNoPlanMenu = [this] { return !planMenuShown_; };
  host.showStatus = [this](const std::string& text) { SetStatusText(text); };
  menuActions_ = new quel::MenuActionBinding(*binder_, std::move(host), this);
  menuActions_->Watch(*menuBar());
  quel::RegisterModuleCommands(app_.ApplicationTarget(), app_.MainFrameTarget(), *menuActions_, app_.GetProfile(),
                               [this]() -> QWidget* { return this; }, &app_.g_bSuppressModalFlag);
}

void CMainFrame::UpdateTitle() {
  setWindowTitle(ToQString(quel::MainFrameTitle(app_.m_strProductName, app_.GetProfile())));
}

// Filling the menu bar from a definition brings only the entries of that definition. Watching the
// menus, the recent files and the window list are therefore set up again each time.
void CMainFrame::ShowPlanMenu(bool planOpen) {
  const quel::MenuDefinition& menu = planOpen ? quel::PlanMenu() : quel::NoPlanMenu();
  binder_->BuildMenuBar(*menuBar(), menu);
  planMenuShown_ = planOpen;
  menuActions_->Watch(*menuBar());
  // A plan window adds its own keys to the menu's.
  binder_->InstallAccelerators(*this, planOpen ? quel::PlanWindowAccelerators() : quel::AcceleratorsOf(menu));
  SetRecentFiles(recentFiles_);
  // The Window menu is recognised by its exact caption, ampersand included, so a changed caption
  // would leave it without the window list. The menu is the context of the connection, which ends
  // when the menu is deleted.
  for (QAction* popup : menuBar()->actions()) {
    if (popup->menu() != nullptr && popup->text() == QStringLiteral("&Window"))
      connect(popup->menu(), &QMenu::aboutToShow, popup->menu(), [this, menu = popup->menu()] { ListPlanWindows(*menu); });
  }
  binder_->UpdateAll();
}

// Runs each time the menu is about to open. Entries from the last time carry the planWindow
// property and are removed first, so they do not pile up.
void CMainFrame::ListPlanWindows(QMenu& menu) {
  // actions() returns a copy of the list, so deleting an action inside the loop does not disturb
  // it.
  for (QAction* action : menu.actions()) {
    if (action->property("planWindow").isValid()) delete action;
  }
  const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  auto* separator = new QAction(&menu);
  separator->setSeparator(true);
  separator->setProperty("planWindow", true);
  menu.addAction(separator);
  for (int index = 0; index < windows.size(); ++index) {
    QMdiSubWindow* window = windows[index];
    // Numbers start at 1: a first window titled Bridge becomes "&1 Bridge", with 1 as its key.
    auto* action = new QAction(QStringLiteral("&%1 %2").arg(index + 1).arg(window->windowTitle()), &menu);
    action->setProperty("planWindow", true);
    action->setCheckable(true);
    action->setChecked(window == mdiArea_->activeSubWindow());
    // The window can be closed while its entry still exists. The QPointer is then null and
    // choosing the entry does nothing.
    connect(action, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
      if (window) mdiArea_->setActiveSubWindow(window);
    });
    menu.addAction(action);
  }
}

void CMainFrame::CascadePlanWindows() {
  const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
  if (windows.isEmpty()) return;
  // Noted before the loop, because showing and raising each window in turn can change which one is
  // active; it is made active again at the end.
  QMdiSubWindow* active = mdiArea_->activeSubWindow();
  for (int index = 0; index < windows.size(); ++index) {
    QMdiSubWindow* window = windows[index];
    // A maximised or minimised window has to return to its normal state before it can take a size
    // and place of its own.
    window->showNormal();
    PlaceInCascade(*window, index, QSize(200, 150));
    window->raise();
  }
  if (active != nullptr) mdiArea_->setActiveSubWindow(active);
}

// Steps windows down and to the right and starts again at the corner when the room is used up. In
// an area of 800 by 600 with a 20 pixel title bar, the step is 24 and the size 600 by 450, leaving
// 200 by 150. That gives 150 / 24 + 1 = 7 places, so window 2 goes to 48 and window 7 back to 0.
void CMainFrame::PlaceInCascade(QMdiSubWindow& window, int index, QSize minimum) const {
  const QSize area = mdiArea_->viewport()->size();
  // At least 1, as the step is a divisor below.
  const int step = std::max(1, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4);
  // Three quarters of the area, so every window shows a useful part of its
  // plan and the title bars of those behind it stay in view.
  const QSize size = QSize(area.width() * 3 / 4, area.height() * 3 / 4).expandedTo(minimum);
  // A minimum size larger than the area makes the difference negative; the lower limit of 1 then
  // puts each window at the corner and keeps the remainder below defined.
  const int room = std::max(1, std::min(area.width() - size.width(), area.height() - size.height()) / step + 1);
  window.resize(size);
  const int offset = (index % room) * step;
  window.move(offset, offset);
}

void CMainFrame::SetRecentFiles(const std::vector<std::string>& paths) {
  // Kept so that ShowPlanMenu can fill the list again after it has changed the menu bar.
  recentFiles_ = paths;
  const QList<QAction*> popups = menuBar()->actions();
  // The File menu is taken to be the first one on the bar.
  QMenu* file = popups.isEmpty() ? nullptr : popups.front()->menu();
  if (file == nullptr || file->actions().isEmpty())
    return;
  for (QAction* action : file->actions()) {
    // The mark finds the earlier entries and their separator, so repeated calls replace the list.
    // With no paths they are removed and nothing is added.
    if (action->property("recentFile").isValid())
      delete action;
  }
  if (paths.empty())
    return;
  // The entries and their separator go before Exit, the last item.
  QAction* exit = file->actions().back();
  // Stops at kFileRecentCount, the number of command ids set aside for this. The first path gets
  // the number 1 and the id kFileRecentFirst, the third the number 3 and kFileRecentFirst + 2.
  for (std::size_t i = 0; i < paths.size() && i < static_cast<std::size_t>(cmd::kFileRecentCount); ++i) {
    const QString text = QStringLiteral("&%1 %2").arg(i + 1).arg(ToQString(paths[i]));
    auto* action = new QAction(text, file);
    action->setProperty("recentFile", true);
    const int id = cmd::kFileRecentFirst + static_cast<int>(i);
    connect(action, &QAction::triggered, this, [this, id] { app_.Router().Execute(id); });
    file->insertAction(exit, action);
  }
  QAction* separator = new QAction(file);
  separator->setSeparator(true);
  separator->setProperty("recentFile", true);
  // Inserted before Exit after the entries, which gives the order entries, separator, Exit.
  file->insertAction(exit, separator);
}

// A running module outranks the automation's wait cursor when both flags are set. The flags are
// looked at from the timer, so the cursor can follow a change up to a second late.
void CMainFrame::UpdateCursor() {
  ProgramBusy busy = ProgramBusy::None;
  if (app_.m_bRunningModuleCommand)
    busy = ProgramBusy::ModuleRunning;
  else if (app_.m_bAutomationWaitCursor)
    busy = ProgramBusy::AutomationWait;
  if (busy == ProgramBusy::None)
    unsetCursor();
  else
    setCursor(ProgramBusyCursor(busy));
  // The views' own cursors would hide the frame's.
  ShowProgramBusyInViews(*this, busy);
}

void CMainFrame::timerEvent(QTimerEvent* event) {
  // Only the frame's own timer is handled here; other timer ids belong to the base class.
  if (event->timerId() == timerId_)
    OnTimer();
  else
    QMainWindow::timerEvent(event);
}

void CMainFrame::OnTimer() {
  // Picks up, within a second, states that changed without the router reporting it.
  binder_->UpdateAll();
  UpdateCursor();
  app_.AutoSaveModifiedPlans();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Nothing is stored unless the application agrees to close. Otherwise the event is ignored,
  // which keeps the window open with its settings unsaved.
  if (quel::CloseMainFrame(app_, app_.Context().events, app_.Module()) == quel::CloseOutcome::Closed) {
    quel::SaveWindowPosition(*this, app_.GetProfile(), kFramePlacementName);
    // The toolbars and panes as the user left them; not while the bars are
    // hidden for the full window, which is no layout of the user's.
    SaveToolbars();
    if (!m_bBarsHidden) {
      const QByteArray layout = saveState(kBarLayoutVersion);
      app_.GetProfile().WriteProfileBinary(kBarLayoutSection, kBarLayoutKey,
                                           std::vector<unsigned char>(layout.begin(), layout.end()));
    }
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace quel
