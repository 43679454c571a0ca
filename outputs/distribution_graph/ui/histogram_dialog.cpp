/*
 * Puts the Qt window around the histogram model: it builds the pickers, plot, statistics table and
 * lower panel, and passes tab changes, picks and plot clicks on to the model. The model answers
 * through the host interface implemented here, switching tabs, selecting items or announcing a
 * changed graph, which leads to a new fitting of the panes and a redraw. Context menu items and
 * double clicks run the menu actions through RunCommand. The model is borrowed and has to outlive
 * the dialog, and Initialise must succeed before the window is shown.
 */
#include "outputs/distribution_graph/ui/histogram_dialog.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/string_ids.h"
#include "document/task_select/ui/task_collection_dlg.h"
#include "platform/plot/plot_layout.h"
#include "platform/ui/plot/plot_look_dialog.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/qt_fonts.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/widgets/window_settings.h"
#include "risk/results/risk_results_plan.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/common/ui/risk_stat_table.h"
#include "outputs/common/histogram_settings.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"
#include "outputs/distribution_graph/ui/histogram_lower_panel.h"
#include "outputs/distribution_graph/ui/histogram_pane_area.h"
#include "outputs/distribution_graph/ui/item_picker_pages.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

// The window is not made narrower than its lower panel needs.
constexpr int kMinimumWidth = 716;
// The task pane's layout is kept in the plan under this name.
constexpr const char* kDistributionGraphSelector = "DistributionGraph";

QString ResText(unsigned int id) { return QString::fromStdString(LoadResString(id)); }

}  // namespace

// The tab signals are connected after the tabs exist and the host is registered last, so filling
// the window neither reports a tab change to the model nor lets it call widgets that are not there
// yet.
HistogramDialog::HistogramDialog(CHistogramDlg& model, Profile* profile, QWidget* parent)
    : QDialog(parent), model_(model), profile_(profile) {
  setWindowTitle(ResText(kStrDistributionGraphCaption));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  const PlanRecords& records = model_.Plan().ResultsPlan().GetRecords();

  treeTabs_ = new QTabWidget(this);
  treeTabs_->setTabPosition(QTabWidget::South);
  QWidget* taskPane = nullptr;
  // A plan with a document gets the full task selector, one without it the plain picker page. Just
  // one of selector_ and tasks_ is created, so code that reaches for the task pane has to test
  // selector_ first, as SelectTaskInPicker does.
  if (CBrenmoDoc* document = model_.Plan().Document()) {
    selector_ = new CTaskCollectionDlg(document, false, true, kDistributionGraphSelector, treeTabs_);
    TaskSelectorHooks hooks;
    hooks.currentChanged = [this](int index) { model_.OnItemSelected(index); };
    selector_->SetHooks(std::move(hooks));
    taskPane = selector_;
  } else {
    tasks_ = new TaskPickerPage(records, [this](int index) { model_.OnItemSelected(index); }, treeTabs_);
    taskPane = tasks_;
  }
  resources_ = new ResourcePickerPage(records, [this](int index) { model_.OnItemSelected(index); }, treeTabs_);
  // The order of these calls sets the indexes the model works with: tasks must be 0 and resources
  // 1, as in kHistogramTreeTabTasks and kHistogramTreeTabResources.
  treeTabs_->addTab(taskPane, ResText(kStrTasks));
  treeTabs_->addTab(resources_, ResText(kStrResourcesDescription));

  plot_ = new PlotWidget(model_.Plot(), this);
  plot_->setMinimumSize(200, 150);
  stats_ = MakeRiskStatTable(this);

  plotTabs_ = new QTabBar(this);
  plotTabs_->setShape(QTabBar::RoundedSouth);
  // Tabs 0 to 6 are added so that a tab's index is the model's plot tab index; 7 stands for the
  // resource view and gets no tab.
  for (int tab = 0; tab < kHistogramResourcesTab; ++tab) plotTabs_->addTab(QString::fromStdString(HistogramTabName(tab)));

  paneArea_ = new HistogramPaneArea(model_, treeTabs_, plot_, stats_, plotTabs_, [this] { PanesFitted(); }, this);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  addToAnalyzer_ = buttons->addButton(QStringLiteral("Add to Distribution Analyzer"), QDialogButtonBox::ActionRole);
  showAnalyzer_ = buttons->addButton(QStringLiteral("Show Distribution Analyzer..."), QDialogButtonBox::ActionRole);
  // With autoDefault on, Enter would click whichever of these has the focus rather than OK. Both
  // stay disabled until SetAnalyzerHandOver supplies what they need.
  for (QPushButton* button : {addToAnalyzer_, showAnalyzer_}) {
    button->setAutoDefault(false);
    button->setEnabled(false);
  }
  auto* addKey = new QAction(this);
  addKey->setShortcut(QKeySequence(Qt::Key_F10));
  addKey->setShortcutContext(Qt::WindowShortcut);
  addKey->setEnabled(false);
  addKey->setObjectName(QStringLiteral("addToAnalyzer"));
  addAction(addKey);
  // The click and F10 share one action. A disabled QAction ignores trigger, so enabling the button
  // alone would leave it without effect.
  connect(addToAnalyzer_, &QPushButton::clicked, addKey, &QAction::trigger);
  connect(addKey, &QAction::triggered, this, [this] {
    if (!analyzerDataFile_.empty()) model_.OnAddToAnalyzer(analyzerDataFile_);
  });
  connect(showAnalyzer_, &QPushButton::clicked, this, [this] {
    if (showAnalyzerWindow_) showAnalyzerWindow_(this);
  });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { SaveAndClose(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  lowerPanel_ = new HistogramLowerPanel(model_, this);
  auto* main = new QVBoxLayout(this);
  main->addWidget(paneArea_, 1);
  main->addWidget(lowerPanel_);
  main->addWidget(buttons);

  connect(treeTabs_, &QTabWidget::currentChanged, this, [this](int tab) { model_.OnTreeTabChanged(tab); });
  connect(plotTabs_, &QTabBar::currentChanged, this, [this](int tab) { model_.OnPlotTabChanged(tab); });
  plot_->Interaction().SetListener([this](PlotEvent& event) { OnPlotEvent(event); });
  // The menus come first because BuildContextMenu reads the state of their actions through Action.
  BuildMenus();
  BuildContextMenu();
  setSizeGripEnabled(true);
  setMinimumWidth(kMinimumWidth);
  model_.SetHost(this);
}

// The model can live on after the window, so it must drop its host pointer here or it would call a
// destroyed dialog.
HistogramDialog::~HistogramDialog() { model_.SetHost(nullptr); }

// The plot's pixel size is reported before the model first draws, because arrow heads and captions
// are measured in it; PanesFitted reports it again once the panes are placed.
bool HistogramDialog::Initialise() {
  resize(1000, 650);
  model_.SetPlotSize(plot_->width(), plot_->height());
  return model_.Initialise();
}

// The two parts are independent: an empty path leaves adding off, an empty function leaves showing
// off.
void HistogramDialog::SetAnalyzerHandOver(std::filesystem::path dataFile, std::function<void(QWidget*)> showAnalyzer) {
  analyzerDataFile_ = std::move(dataFile);
  showAnalyzerWindow_ = std::move(showAnalyzer);
  addToAnalyzer_->setEnabled(!analyzerDataFile_.empty());
  showAnalyzer_->setEnabled(static_cast<bool>(showAnalyzerWindow_));
  // Found by the object name given in the constructor; the two strings have to match or F10 and
  // the button stay dead.
  if (auto* add = findChild<QAction*>(QStringLiteral("addToAnalyzer"))) add->setEnabled(!analyzerDataFile_.empty());
  UpdateCommands();
}

// Settings and selector layout are stored before accept, which goes on to done and closes the
// window.
void HistogramDialog::SaveAndClose() {
  model_.OnSaveAndClose();
  if (selector_ != nullptr) selector_->SaveSelectorState();
  accept();
}

void HistogramDialog::SetRiskDataExport(std::function<void(QWidget*)> exportRiskData) {
  exportRiskData_ = std::move(exportRiskData);
  UpdateCommands();
}

void HistogramDialog::SetServices(HistogramDialogServices services) {
  services_ = std::move(services);
  UpdateCommands();
}

// Gives Rejected without showing a window when the model refused its results or the first load
// fails. The callbacks run before Initialise, so their commands are in place for the first
// drawing.
int HistogramDialog::DoModal(CHistogramDlg& model, Profile* profile, QWidget* parent,
                             const std::function<void(QWidget*)>& exportRiskData,
                             const std::function<void(HistogramDialog&)>& setUp) {
  if (model.IsFailed()) return QDialog::Rejected;
  HistogramDialog dialog(model, profile, parent);
  if (exportRiskData) dialog.SetRiskDataExport(exportRiskData);
  if (setUp) setUp(dialog);
  if (!dialog.Initialise()) return QDialog::Rejected;
  // Restored after Initialise, whose resize to 1000 by 650 would otherwise replace the remembered
  // size.
  if (profile != nullptr) RestoreWindowPosition(dialog, *profile, kHistogramWindowName, true);
  return dialog.exec();
}

// OK, Cancel and an accepted close all end here, the last through QDialog::closeEvent and reject,
// so the position is stored in one place, before the base call hides the window.
void HistogramDialog::done(int result) {
  if (profile_ != nullptr) SaveWindowPosition(*this, *profile_, kHistogramWindowName);
  QDialog::done(result);
}

void HistogramDialog::closeEvent(QCloseEvent* event) {
  if (!model_.OnClose()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Runs after the pane area has placed the panes: the model gets the new plot size first, so that
// the highlighters fit it when the plot is repainted.
void HistogramDialog::PanesFitted() {
  model_.SetPlotSize(plot_->width(), plot_->height());
  ShowStatistics();
  plot_->Refresh();
}

// Called when the model itself moves the tab. Without the blocker, currentChanged would send the
// move back to OnTreeTabChanged as if the user had made it.
void HistogramDialog::ActivateTreeTab(int tab) {
  const QSignalBlocker blocker(treeTabs_);
  treeTabs_->setCurrentIndex(tab);
}

void HistogramDialog::ActivatePlotTab(int tab) {
  const QSignalBlocker blocker(plotTabs_);
  plotTabs_->setCurrentIndex(tab);
}

// The tab bar takes room beside the panes, so they are fitted again when it appears or goes.
void HistogramDialog::ShowPlotTabs(bool shown) {
  plotTabs_->setVisible(shown);
  paneArea_->FitPanes();
}

void HistogramDialog::SelectTaskInPicker(std::string_view taskId) {
  if (selector_ != nullptr)
    selector_->SelectTask(std::string(taskId));
  else
    tasks_->SelectTask(taskId);
}

void HistogramDialog::FillResourceTree() { resources_->Fill(); }

void HistogramDialog::SelectResourceInTree(int resource) { resources_->SelectResource(resource); }

void HistogramDialog::GraphChanged() {
  const CHistogramSettings& window = model_.Settings().Window();
  lowerPanel_->setVisible(window.GetBool(CHistogramSettings::kShowControls));
  lowerPanel_->Show();
  // Placing the panes shows the statistics and redraws the plot.
  paneArea_->FitPanes();
}

void HistogramDialog::OnPlotEvent(PlotEvent& event) {
  switch (event.kind) {
    case PlotEventKind::mouseDown: {
      // Shift and the left button mark the percentile at the pointer's
      // height on the cumulative axis.
      if (event.button != PlotButton::left || !event.shift) return;
      const PlotAxisLayout* axis =
          plot_->Interaction().Layout().Axis(model_.Plot(), std::string(kHistogramCumulativeAxis));
      // The pixel is turned back into an axis value, which is a number of hits and not a
      // percentage. When the layout has no cumulative axis, the click is ignored.
      if (axis != nullptr) model_.OnPercentileClick(axis->mapping.ToValue(event.pixel.y));
      return;
    }
    case PlotEventKind::contextMenu:
      // The window's own menu replaces the plot's.
      event.handled = true;
      // The event's pixel is relative to the plot widget, while popup expects screen coordinates.
      contextMenu_->popup(plot_->mapToGlobal(QPoint(event.pixel.x, event.pixel.y)));
      return;
    case PlotEventKind::doubleClick:
      // A part without a format page gives command 0, which runs nothing as long as no menu action
      // is registered under 0.
      RunCommand(CHistogramDlg::DoubleClickCommand(event.hit));
      return;
    case PlotEventKind::axisRangeChanged:
      model_.OnChartAxesChanged();
      return;
    default:
      return;
  }
}

void HistogramDialog::BuildContextMenu() {
  contextMenu_ = new QMenu(this);
  for (const HistogramMenuItem& item : HistogramContextMenu()) {
    QAction* action = contextMenu_->addAction(QString::fromStdString(item.text));
    // The command number travels with the item so that the aboutToShow handler can find the
    // matching menu action: the item for 33198 looks up Action(33198).
    action->setData(item.command);
    const QAction* source = Action(static_cast<int>(item.command));
    action->setEnabled(source != nullptr && source->isEnabled());
    // The command is captured by value because item refers into a temporary list that is gone once
    // the loop ends.
    connect(action, &QAction::triggered, this, [this, command = item.command] { RunCommand(command); });
  }
  // Each item follows its menu command's state when the menu opens.
  connect(contextMenu_, &QMenu::aboutToShow, this, [this] {
    for (QAction* item : contextMenu_->actions()) {
      const QAction* source = Action(item->data().toInt());
      item->setEnabled(source != nullptr && source->isEnabled());
    }
  });
}

// Goes through the menu action instead of calling the model, so a command disabled in the menus
// cannot be run this way. False means it is unknown or disabled.
bool HistogramDialog::RunCommand(unsigned int command) {
  QAction* action = Action(static_cast<int>(command));
  if (action == nullptr || !action->isEnabled()) return false;
  action->trigger();
  return true;
}

void HistogramDialog::ShowStatistics() { ShowRiskStatRows(*stats_, model_.StatisticsRows()); }

}  // namespace quel
