/*
 * Puts a Qt window around a CTornadoDlgV8 and keeps the two in step. Menus, boxes, tabs and plot
 * events call the model, and the model answers through the host calls GraphChanged and
 * ActivateTab, which redraw the plot and copy its state back into the widgets. The updating_ flag
 * marks that copying, so that widget signals it raises are not taken for user input. DoModal fixes
 * the order of a run: build the window, initialise it, restore its position, then execute it.
 */
#include "outputs/tornado/ui/tornado_dialog.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "platform/ui/plot/plot_look_dialog.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/widgets/window_settings.h"
#include "outputs/common/ui/risk_stat_table.h"
#include "outputs/tornado/tornado_settings.h"
#include "outputs/tornado/ui/tornado_format_dialog.h"

namespace quel {
namespace {

// The order is that of the box numbers handed to SetTaskKindShown and of
// TornadoControls::kindChecked. It differs from the automation task kinds in the last two places:
// box 6 is the base task and box 7 the risk impact.
constexpr const char* kKindTexts[8] = {"Normal",         "Summary",    "Milestone",   "Monitor",
                                       "Hammock",        "Risk summary", "Base task", "Risk impact"};

}  // namespace

// Keeps a reference to the model, which must therefore outlive the dialog. Nothing is drawn or
// read into the controls here; Initialise does that once the widgets have a size.
TornadoDialog::TornadoDialog(CTornadoDlgV8& model, Profile* profile, QWidget* parent, TornadoDialogServices services)
    : QDialog(parent), model_(model), profile_(profile), services_(std::move(services)) {
  setWindowTitle(QStringLiteral("Tornado"));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);

  plot_ = new PlotWidget(model_.Plot(), this);
  plot_->setMinimumSize(200, 150);
  plot_->Interaction().SetListener([this](PlotEvent& event) { OnPlotEvent(event); });
  stats_ = MakeRiskStatTable(this);
  stats_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu is looked up when the signal arrives, because BuildMenus creates it further down. Qt
  // gives the point of a scroll area's request in viewport coordinates, hence the mapping through
  // the viewport.
  connect(stats_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { statisticsMenu_->popup(stats_->viewport()->mapToGlobal(at)); });
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->addWidget(plot_);
  splitter_->addWidget(stats_);
  splitter_->setHandleWidth(5);
  splitter_->setStretchFactor(0, 7);
  splitter_->setStretchFactor(1, 3);
  // The signal comes from dragging the handle and not from setSizes, so PlaceStatistics does not
  // lead back into SplitterMoved.
  connect(splitter_, &QSplitter::splitterMoved, this, [this] { SplitterMoved(); });

  tabs_ = new QTabBar(this);
  tabs_->setShape(QTabBar::RoundedSouth);
  // Tabs are added in the model's numbering, so a tab bar index can be passed to OnTabChanged and
  // compared with SelectedTab without translation.
  for (int tab = 0; tab < kTornadoTabCount; ++tab) tabs_->addTab(QString::fromStdString(CTornadoDlgV8::TabName(tab)));
  for (int tab = kTornadoRiskDurationTab; tab <= kTornadoRiskCostTab; ++tab)
    tabs_->setTabEnabled(tab, model_.IsRiskModeAvailable());

  // Must run before the layout is made below, which finds the menu bar among the dialog's
  // children.
  BuildMenus();
  panel_ = BuildControlPanel();

  useAsDefault_ = new QCheckBox(QStringLiteral("Use as default for new projects"), this);
  bookmark_ = new QPushButton(QStringLiteral("Bookmark Visible Tasks"), this);
  connect(bookmark_, &QPushButton::clicked, this, [this] { model_.BookmarkVisibleTasks(); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // The settings are saved before accept, which ends the dialog without passing through
  // closeEvent, so the question of OnClose is not asked. Cancel goes to reject and neither asks
  // nor saves.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    model_.SaveAndClose(useAsDefault_->isChecked(), isMaximized());
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(useAsDefault_);
  bottom->addStretch(1);
  bottom->addWidget(bookmark_);
  bottom->addWidget(buttons);

  auto* main = new QVBoxLayout(this);
  main->setMenuBar(findChild<QMenuBar*>());
  main->addWidget(splitter_, 1);
  main->addWidget(tabs_);
  main->addWidget(panel_);
  main->addLayout(bottom);

  // Clicks and the View menu arrive here. Changes that UpdateControls makes while it mirrors the
  // model are dropped, or the model would be told of its own state as if the user had chosen it.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
    if (updating_) return;
    model_.OnTabChanged(tab);
    UpdateViewMenu();
  });
  // Connected last, so that a callback from the model finds every widget in place.
  model_.SetHost(this);
}

// The model lives on after the dialog and must not keep a pointer to a destroyed host.
TornadoDialog::~TornadoDialog() { model_.SetHost(nullptr); }

// Adds a menu item and records it under its command number, by which the popups and UpdateViewMenu
// find it again. An empty `run` means the command is not offered: the item still appears, but
// disabled and unconnected.
QAction* TornadoDialog::AddCommand(QMenu* menu, int command, const QString& text, std::function<void()> run) {
  QAction* action = menu->addAction(text);
  actions_[command] = action;
  if (run)
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
  else
    action->setEnabled(false);
  return action;
}

QAction* TornadoDialog::Action(int command) const {
  const auto found = actions_.find(command);
  return found == actions_.end() ? nullptr : found->second;
}

void TornadoDialog::BuildMenus() {
  namespace c = tornado_cmd;
  auto* menus = new QMenuBar(this);
  const bool files = static_cast<bool>(services_.savePrompt);
  QMenu* file = menus->addMenu(QStringLiteral("&File"));
  std::function<void()> print;
  // The service is wrapped only when it exists. A wrapper around an empty service would itself
  // count as a function, and AddCommand would enable the item.
  if (services_.print) print = [this] { services_.print(model_, this); };
  AddCommand(file, c::kPrint, QStringLiteral("&Print\tCtrl+P"), print)->setShortcut(QKeySequence::Print);
  std::function<void()> preview;
  if (services_.printPreview) preview = [this] { services_.printPreview(model_, this); };
  AddCommand(file, c::kPrintPreview, QStringLiteral("Print Pre&view..."), preview);
  std::function<void()> pageSetup;
  if (services_.pageSetup) pageSetup = [this] { services_.pageSetup(model_, this); };
  AddCommand(file, c::kPageSetup, QStringLiteral("Page Setup..."), pageSetup);
  file->addSeparator();
  AddCommand(file, c::kExportGraphData, QStringLiteral("&Export Graph Data..."),
             files ? std::function<void()>([this] { ExportGraphData(); }) : std::function<void()>());
  file->addSeparator();
  AddCommand(file, c::kClose, QStringLiteral("Close"), [this] {
    model_.SaveAndClose(useAsDefault_->isChecked(), isMaximized());
    accept();
  });

  QMenu* edit = menus->addMenu(QStringLiteral("&Edit"));
  // New settings redraw the graph when it shows their mode.
  const auto sensitivity = [this](const std::function<bool(QWidget*)>& editSettings, bool riskMode) {
    if (!editSettings) return std::function<void()>();
    // The service is captured by value, since the parameter is gone by the time the menu item is
    // used.
    return std::function<void()>([this, editSettings, riskMode] {
      if (!editSettings(this)) return;
      // Mode 1 is risks and 0 is tasks. Changing the risk settings while tasks are shown compares
      // 0 with 1 and leaves the graph alone.
      if (model_.Settings().Window().GetInt(CTornadoSettings::kTornadoMode) == (riskMode ? 1 : 0)) model_.Refresh();
    });
  };
  AddCommand(edit, c::kTaskSensitivitySettings, QStringLiteral("&Task Sensitivity Settings..."),
             sensitivity(services_.taskSensitivitySettings, false));
  // The setEnabled that follows overrides what AddCommand decided, so it has to repeat the test
  // for the service besides asking for a plan built from the register.
  AddCommand(edit, c::kRiskSensitivitySettings, QStringLiteral("&Risk Sensitivity Settings..."),
             sensitivity(services_.riskSensitivitySettings, true))
      ->setEnabled(static_cast<bool>(services_.riskSensitivitySettings) && model_.IsBuiltFromRegister());
  edit->addSeparator();
  AddCommand(edit, c::kCopyGraph, QStringLiteral("&Copy Graph"), [this] { CopyGraph(false); });
  AddCommand(edit, c::kCopyGraphAndStatistics, QStringLiteral("Copy Graph and Statisitics"),
             [this] { CopyGraph(true); });
  AddCommand(edit, c::kCopyGraphToFile, QStringLiteral("Copy Graph to &File..."),
             files ? std::function<void()>([this] { CopyGraphToFile(false); }) : std::function<void()>());
  AddCommand(edit, c::kCopyGraphAndStatisticsToFile, QStringLiteral("Copy Graph and Statistics to File..."),
             files ? std::function<void()>([this] { CopyGraphToFile(true); }) : std::function<void()>());
  AddCommand(edit, c::kCopyGraphData, QStringLiteral("Copy Graph Data"), [this] { model_.CopyGraphData(Clipboard()); });
  AddCommand(edit, c::kCopyStatisticsText, QStringLiteral("C&opy Statistics Text"),
             [this] { model_.CopyStatisticsText(Clipboard()); });
  edit->addSeparator();
  AddCommand(edit, c::kBookmarkVisibleTasks, QStringLiteral("&Bookmark Visible Tasks"),
             [this] { model_.BookmarkVisibleTasks(); });

  QMenu* view = menus->addMenu(QStringLiteral("&View"));
  AddCommand(view, c::kTaskMode, QStringLiteral("Task Mode"), [this] { model_.OnModeRadio(false); });
  AddCommand(view, c::kRiskMode, QStringLiteral("Risk Mode"), [this] { model_.OnModeRadio(true); });
  view->addSeparator();
  static constexpr const char* kTabTexts[kTornadoTabCount] = {
      "&Duration Sensitivity", "&Cost Sensitivity", "C&riticality", "&Cruciality", "&Schedule Sensitivity Index",
      "Duration Sensitivity (Risk Mode)", "Cost Sensitivity (Risk Mode)"};
  for (int tab = 0; tab < kTornadoTabCount; ++tab)
    AddCommand(view, c::kTabCommands[static_cast<std::size_t>(tab)], QString::fromLatin1(kTabTexts[tab]), [this, tab] {
      // Choosing the tab that is already current emits no currentChanged, yet the click has
      // toggled the checkable item. The menu is therefore set again from the model to restore its
      // check mark.
      tabs_->setCurrentIndex(tab);
      UpdateViewMenu();
    });
  // Only the two modes and the seven tabs carry check marks; UpdateViewMenu sets them.
  for (const auto& [command, action] : actions_)
    if (command == c::kTaskMode || command == c::kRiskMode ||
        std::find(c::kTabCommands.begin(), c::kTabCommands.end(), command) != c::kTabCommands.end())
      action->setCheckable(true);

  QMenu* format = menus->addMenu(QStringLiteral("F&ormat"));
  AddCommand(format, c::kFormatGraph, QStringLiteral("&Graph..."), [this] {
    if (!RunTornadoFormatDialog(model_, this)) return;
    model_.Refresh();
    UpdateControls();
  });
  AddCommand(format, c::kGraphFont, QStringLiteral("Graph Font..."),
             services_.chooseFont ? std::function<void()>([this] { ChooseGraphFont(); }) : std::function<void()>());
  AddCommand(format, c::kFormatLayout, QStringLiteral("&Layout..."), [this] {
    if (!RunTornadoFormatLayoutDialog(model_, this)) return;
    // The layout dialog can change whether and how wide the statistics are shown. The panes are
    // placed first, so that the refresh measures with the new plot size.
    PlaceStatistics();
    model_.Refresh();
    UpdateControls();
  });
  AddCommand(format, c::kStatisticsFont, QStringLiteral("Statistics Font..."), [this] { FormatStatistics(); });
  format->addSeparator();
  AddCommand(format, c::kResetFormatting, QStringLiteral("Reset to default formatting"), [this] {
    model_.ResetFormatting();
    UpdateControls();
  });
  AddCommand(format, c::kAdvancedGraphSettings, QStringLiteral("Advanced Graph Settings..."), [this] {
    // The look does not affect which bars are listed, so the widget is redrawn without gathering
    // them again.
    if (EditPlotLook(this, model_.Plot().Look())) plot_->Refresh();
  });

  // The popups borrow the commands added above, so they have to be built after all of them.
  chartMenu_ = BuildPopup({{c::kFormatGraph, "Format Graph..."},
                           {c::kGraphFont, "Format Graph Font..."},
                           {c::kFormatLayout, "&Format Layout..."},
                           {c::kCopyGraph, "&Copy Graph"},
                           {c::kCopyGraphAndStatistics, "Copy Graph and Statisitics"},
                           {c::kExportGraphData, "&Export Graph Data..."},
                           {c::kAdvancedGraphSettings, "Advanced Graph Settings..."}});
  statisticsMenu_ = BuildPopup({{c::kStatisticsFont, "Format Statistics Font..."},
                                {c::kFormatLayout, "Format Layout..."},
                                {c::kCopyStatisticsText, "C&opy Statistics Text"},
                                {c::kCopyGraphAndStatistics, "Copy Graph and Statisitics"}});
}

// Makes a context menu whose items forward to the menu bar's actions under texts of their own.
// Each command must already have been added with AddCommand, because its action is used here
// without a null check.
QMenu* TornadoDialog::BuildPopup(std::initializer_list<std::pair<int, const char*>> items) {
  auto* menu = new QMenu(this);
  for (const auto& [command, text] : items) {
    QAction* source = Action(command);
    QAction* item = menu->addAction(QString::fromLatin1(text));
    item->setData(command);
    connect(item, &QAction::triggered, source, [source] {
      if (source->isEnabled()) source->trigger();
    });
  }
  // Each item follows its menu command's state when the menu opens.
  connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
    for (QAction* item : menu->actions())
      if (const QAction* source = Action(item->data().toInt())) item->setEnabled(source->isEnabled());
  });
  return menu;
}

QWidget* TornadoDialog::BuildControlPanel() {
  auto* panel = new QWidget(this);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);

  auto* mode = new QGroupBox(QStringLiteral("Display mode"), panel);
  auto* modeLayout = new QVBoxLayout(mode);
  tasksRadio_ = new QRadioButton(QStringLiteral("Tasks"), mode);
  risksRadio_ = new QRadioButton(QStringLiteral("Risks"), mode);
  modeLayout->addWidget(tasksRadio_);
  modeLayout->addWidget(risksRadio_);
  auto* group = new QButtonGroup(mode);
  group->addButton(tasksRadio_);
  group->addButton(risksRadio_);
  // The two buttons exclude each other, so listening to one is enough: choosing Tasks unchecks
  // Risks and arrives as false. Listening to both would report each change twice.
  connect(risksRadio_, &QRadioButton::toggled, this, [this](bool risks) {
    if (updating_) return;
    model_.OnModeRadio(risks);
    UpdateControls();
  });
  row->addWidget(mode);

  auto* kinds = new QGroupBox(QStringLiteral("Show"), panel);
  auto* kindLayout = new QGridLayout(kinds);
  for (int box = 0; box < 8; ++box) {
    auto* check = new QCheckBox(QString::fromLatin1(kKindTexts[box]), kinds);
    kindBoxes_[static_cast<std::size_t>(box)] = check;
    // Fills two columns of four from top to bottom: box 5, "Risk summary", goes to row 1 of column
    // 1.
    kindLayout->addWidget(check, box % 4, box / 4);
    // The toggled signal also fires for setChecked, so the flag is needed to tell the user's
    // clicks from those of UpdateControls.
    connect(check, &QCheckBox::toggled, this, [this, box](bool on) {
      if (!updating_) model_.SetTaskKindShown(box, on);
    });
  }
  row->addWidget(kinds);

  auto* filters = new QGroupBox(QStringLiteral("Filter"), panel);
  auto* filterLayout = new QGridLayout(filters);
  showTop_ = new QCheckBox(QStringLiteral("Show top"), filters);
  numTasks_ = new QLineEdit(filters);
  threshold_ = new QCheckBox(QStringLiteral("Ignore values smaller than +/-"), filters);
  valTasks_ = new QLineEdit(filters);
  ignoreNegatives_ = new QCheckBox(QStringLiteral("Ignore negative values"), filters);
  numTasks_->setMaximumWidth(60);
  valTasks_->setMaximumWidth(60);
  filterLayout->addWidget(showTop_, 0, 0);
  filterLayout->addWidget(numTasks_, 0, 1);
  filterLayout->addWidget(threshold_, 1, 0);
  filterLayout->addWidget(valTasks_, 1, 1);
  filterLayout->addWidget(ignoreNegatives_, 2, 0, 1, 2);
  const auto onSwitch = [this](QCheckBox* box, TornadoSwitch which) {
    connect(box, &QCheckBox::toggled, this, [this, which](bool on) {
      if (!updating_) model_.SetSwitch(which, on);
    });
  };
  onSwitch(showTop_, TornadoSwitch::showTop);
  onSwitch(threshold_, TornadoSwitch::threshold);
  onSwitch(ignoreNegatives_, TornadoSwitch::ignoreNegatives);
  // The textEdited signal is raised by typing but not by setText, so these two edits need no
  // updating_ test.
  connect(numTasks_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.SetNumTasksText(text.toStdString()); });
  connect(valTasks_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.SetValTasksText(text.toStdString()); });
  row->addWidget(filters);
  row->addStretch(1);
  return panel;
}

// Divides the splitter by the model's share and reports the resulting sizes to the model. With a
// width of 1000 and a share of 0.3 the plot gets 700 and the statistics 300; when they are hidden
// the plot gets all 1000.
void TornadoDialog::PlaceStatistics() {
  // The statistics keep their share of the width unless they are hidden.
  const int width = std::max(1, splitter_->width());
  const bool stats = model_.Settings().Window().GetBool(CTornadoSettings::kShowStats);
  const int grid = stats ? static_cast<int>(width * model_.GridShare()) : 0;
  splitter_->setSizes({width - grid, grid});
  // Read after setSizes, so that the model measures with the new widths.
  model_.SetPlotSize(plot_->width(), plot_->height());
  model_.SetStatisticsWidth(stats_->viewport()->width());
}

// The model must know the plot size before its own Initialise, which makes the first drawing and
// measures labels and bars in those pixels.
void TornadoDialog::Initialise() {
  resize(1000, 700);
  model_.SetPlotSize(plot_->width(), plot_->height());
  PlaceStatistics();
  // The number is an automation type, not a tab index: type 3 opens criticality, which is tab 2. A
  // negative value keeps the stored tab. No refresh is asked for because Initialise draws next.
  if (services_.openingType >= 0) model_.SetTornadoType(services_.openingType, false);
  model_.Initialise();
  UpdateControls();
  UpdateViewMenu();
}

// A model that refused its results gives Rejected without a window being made. The stored position
// is restored after Initialise, whose fixed resize would otherwise replace the remembered size.
int TornadoDialog::DoModal(CTornadoDlgV8& model, Profile* profile, QWidget* parent, TornadoDialogServices services) {
  if (model.IsFailed()) return QDialog::Rejected;
  TornadoDialog dialog(model, profile, parent, std::move(services));
  dialog.Initialise();
  if (profile != nullptr) RestoreWindowPosition(dialog, *profile, kTornadoWindowName, true);
  return dialog.exec();
}

// Both accept and reject end here, so the position is stored whatever the outcome, and while the
// window is still showing.
void TornadoDialog::done(int result) {
  if (profile_ != nullptr) SaveWindowPosition(*this, *profile_, kTornadoWindowName);
  QDialog::done(result);
}

// When the model agrees, QDialog's handler ends the dialog through reject. DoModal then returns
// Rejected even if OnClose saved the settings, so that result does not tell whether they were
// saved.
void TornadoDialog::closeEvent(QCloseEvent* event) {
  if (!model_.OnClose(useAsDefault_->isChecked(), isMaximized())) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// A new size changes the measurements but not the list of bars, so the model is given the size and
// the plot redrawn without a model refresh.
void TornadoDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  model_.SetPlotSize(plot_->width(), plot_->height());
  plot_->Refresh();
}

// The sizes come in the order the panes were added: plot, then statistics. The model takes the new
// share first and the pixel sizes next, so that the refresh at the end works with both.
void TornadoDialog::SplitterMoved() {
  const QList<int> sizes = splitter_->sizes();
  if (sizes.size() < 2) return;
  model_.OnSplitterReleased(sizes[0], sizes[1]);
  model_.SetPlotSize(plot_->width(), plot_->height());
  model_.SetStatisticsWidth(stats_->viewport()->width());
  model_.Refresh();
}

// Called by the model, so the tab bar's signal is blocked to keep the change from returning as
// OnTabChanged. The menu update that the signal's handler would have done is made here instead.
void TornadoDialog::ActivateTab(int tab) {
  const QSignalBlocker blocker(tabs_);
  tabs_->setCurrentIndex(tab);
  UpdateViewMenu();
}

void TornadoDialog::GraphChanged() {
  plot_->Refresh();
  ShowStatistics();
  UpdateControls();
}

void TornadoDialog::ShowStatistics() { ShowRiskStatRows(*stats_, model_.StatisticsGrid()); }

// Items 0 and 1 are the modes and tab n is item n + 2, so cost sensitivity, tab 1, is item 3.
// Setting a check mark emits toggled but not triggered, so no command runs.
void TornadoDialog::UpdateViewMenu() {
  const TornadoViewMenu menu = model_.ViewMenu();
  const auto apply = [&](int command, std::size_t item) {
    if (QAction* action = Action(command)) {
      action->setChecked(menu.checked[item]);
      action->setEnabled(menu.enabled[item]);
    }
  };
  apply(tornado_cmd::kTaskMode, 0);
  apply(tornado_cmd::kRiskMode, 1);
  for (std::size_t tab = 0; tab < tornado_cmd::kTabCommands.size(); ++tab)
    apply(tornado_cmd::kTabCommands[tab], tab + 2);
}

// Copies the model's state into the panel and tabs. A nested call returns at once, which matters
// because the model can call GraphChanged while it handles a change.
void TornadoDialog::UpdateControls() {
  if (updating_) return;
  updating_ = true;
  const TornadoControls controls = model_.Controls();
  for (int tab = 0; tab < kTornadoTabCount; ++tab) {
    const bool riskTab = tab == kTornadoRiskDurationTab || tab == kTornadoRiskCostTab;
    // Shows the risk tabs in risk mode and the other five in task mode. Hiding the current tab
    // makes the tab bar move to another one by itself; the flag silences that, and the selected
    // tab is set afterwards.
    tabs_->setTabVisible(tab, riskTab == controls.riskMode);
  }
  tabs_->setCurrentIndex(model_.SelectedTab());
  for (std::size_t box = 0; box < kindBoxes_.size(); ++box) {
    kindBoxes_[box]->setChecked(controls.kindChecked[box]);
    kindBoxes_[box]->setEnabled(controls.kindEnabled[box]);
  }
  showTop_->setChecked(controls.showTop);
  threshold_->setChecked(controls.threshold);
  ignoreNegatives_->setChecked(controls.ignoreNegatives);
  // A text being typed that means the stored number stays as it is.
  const auto showNumber = [](QLineEdit* edit, const std::string& value) {
    const QString text = QString::fromStdString(value);
    // Compares numbers rather than texts, so "05" stays while the stored value is "5". An edit the
    // user has just emptied counts as 0 and stays empty if 0 is stored, whereas an untouched empty
    // edit is filled with "0".
    if (edit->text().toInt() != text.toInt() || (edit->text().isEmpty() && !edit->isModified())) edit->setText(text);
  };
  showNumber(numTasks_, controls.numTasks);
  showNumber(valTasks_, controls.valTasks);
  risksRadio_->setEnabled(controls.risksEnabled);
  (controls.riskMode ? risksRadio_ : tasksRadio_)->setChecked(true);
  panel_->setVisible(controls.panelShown);
  // Cleared only after the last widget is set; an early exit between the two assignments would
  // leave the controls deaf to the user.
  updating_ = false;
  UpdateViewMenu();
}

// Runs one scroll step and books the next after the wait the model returns, so the pace quickens
// as the wait falls. A negative wait books nothing and ends the chain. The dialog is the timer's
// context, so a pending step dies with it.
void TornadoDialog::ScrollTick() {
  const double wait = model_.ScrollStep();
  if (wait >= 0) QTimer::singleShot(static_cast<int>(std::lround(wait)), this, [this] { ScrollTick(); });
}

void TornadoDialog::OnPlotEvent(PlotEvent& event) {
  if (event.kind == PlotEventKind::contextMenu) {
    // The window's own menu replaces the plot's.
    event.handled = true;
    chartMenu_->popup(plot_->mapToGlobal(QPoint(event.pixel.x, event.pixel.y)));
    return;
  }
  if (event.kind == PlotEventKind::annotationClicked && event.button == PlotButton::left) {
    // The model answers false for an annotation that is no scroll button. Otherwise the first step
    // is taken at once, without waiting for a timer.
    if (model_.OnScrollButtonDown(static_cast<int>(event.hit.index))) ScrollTick();
    return;
  }
  if (event.kind == PlotEventKind::mouseUp) {
    // Any release over the plot ends the scrolling, whether or not the pointer is still on the
    // button.
    if (model_.IsScrolling()) model_.OnScrollButtonUp();
    return;
  }
  if (event.kind != PlotEventKind::doubleClick || event.hit.kind != PlotHitKind::bar) return;
  // For a bar hit, the index is the channel and the point its place there. BarAt turns the pair
  // into an index of the model's bar list, or -1 when there is no such bar.
  const int bar = model_.BarAt(event.hit.index, event.hit.point);
  // True from the model means the settings are already saved and a task is chosen, so accept needs
  // no further save. On false the window stays open.
  if (bar >= 0 && model_.OnBarDoubleClick(bar, useAsDefault_->isChecked(), isMaximized())) accept();
}

}  // namespace quel
