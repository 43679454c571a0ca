/*
 * Runs the cash-flow window as a view on the engine model: a user action is passed to the model,
 * and the trees, period list, table or chart are then refilled from what the model holds. The
 * widgets keep no results of their own. Refills run with filling_ set, so that the period list's
 * change signal is not taken for a choice by the user. DoModal gives the order needed: the model
 * is initialised before the window is built, and the window is filled before it is shown.
 */
#include "outputs/cashflow/ui/pcf_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "document/cashflow/plan_cash_flow.h"
#include "outputs/cashflow/pcf_dlg.h"
#include "outputs/cashflow/ui/pcf_measure_dialogs.h"
#include "outputs/cashflow/ui/pcf_option_dialogs.h"
#include "outputs/common/ui/graph_picture_files.h"
#include "outputs/string_ids.h"
#include "platform/plot/plot_interaction.h"
#include "platform/ui/qt_clipboard.h"
#include "platform/ui/qt_text_measurer.h"
#include "platform/ui/plot/plot_look_dialog.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/widgets/window_settings.h"

namespace quel {

namespace {

QString PcfText(unsigned int id) { return QString::fromStdString(LoadResString(id)); }

// In the resource tree this role holds the combination number, or -1 for a group heading; in the
// series tree it holds the node's index in the model's tree.
constexpr int kPcfItemRole = Qt::UserRole + 1;
// The save prompt's document type of chart pictures.
constexpr int kPcfPictureDocumentType = 25;

// A state other than checked or partly checked shows as unchecked.
Qt::CheckState PcfCheckOf(int state) {
  if (state == kPcfChecked) return Qt::Checked;
  if (state == kPcfPartlyChecked) return Qt::PartiallyChecked;
  return Qt::Unchecked;
}

// Shows the wait cursor for the life of the object.
class PcfWaitCursor {
 public:
  PcfWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~PcfWaitCursor() { QApplication::restoreOverrideCursor(); }
  // Qt stacks override cursors, so each set needs exactly one restore; a copy would restore twice.
  // Nested waits are fine for the same reason.
  PcfWaitCursor(const PcfWaitCursor&) = delete;
  PcfWaitCursor& operator=(const PcfWaitCursor&) = delete;
};

}  // namespace

// Builds the widgets, menus and connections but fills in no model data; ShowModel does that. The
// services are moved into the member before the body runs, so the body must read services_ and not
// the emptied parameter.
PcfDialog::PcfDialog(CPCFDlg& model, Profile* profile, QWidget* parent, Services services)
    : QDialog(parent), model_(model), profile_(profile), services_(std::move(services)) {
  setWindowTitle(PcfText(kStrPcfTitle));
  setSizeGripEnabled(true);
  // Opens within a 1366 x 768 screen, its task bar left free.
  resize(1140, 680);

  auto* left = new QWidget(this);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  auto* percentileBox = new QGroupBox(PcfText(kStrPcfPercentilesBox), left);
  auto* percentileLayout = new QHBoxLayout(percentileBox);
  percentiles_ = new QLineEdit(percentileBox);
  process_ = new QPushButton(PcfText(kStrPcfProcess), percentileBox);
  // Otherwise the dialog would make this button the default whenever it has the focus; eventFilter
  // decides that instead.
  process_->setAutoDefault(false);
  percentileLayout->addWidget(percentiles_);
  percentileLayout->addWidget(process_);
  leftLayout->addWidget(percentileBox);

  auto* trees = new QSplitter(Qt::Vertical, left);
  resourceTree_ = new QTreeView(trees);
  resourceItems_ = new QStandardItemModel(resourceTree_);
  resourceTree_->setModel(resourceItems_);
  resourceTree_->setHeaderHidden(true);
  resourceTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  seriesTree_ = new QTreeView(trees);
  seriesItems_ = new QStandardItemModel(seriesTree_);
  seriesTree_->setModel(seriesItems_);
  seriesTree_->setHeaderHidden(true);
  seriesTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  trees->addWidget(resourceTree_);
  trees->addWidget(seriesTree_);
  trees->setStretchFactor(0, 1);
  trees->setStretchFactor(1, 3);
  trees->setChildrenCollapsible(false);
  // Neither tree is dragged below a few rows.
  resourceTree_->setMinimumHeight(30);
  seriesTree_->setMinimumHeight(30);
  leftLayout->addWidget(trees, 1);

  auto* periodBox = new QGroupBox(PcfText(kStrPcfDisplayPeriod), left);
  auto* periodLayout = new QHBoxLayout(periodBox);
  displayPeriod_ = new QComboBox(periodBox);
  periodLayout->addWidget(displayPeriod_);
  leftLayout->addWidget(periodBox);

  // Created without a parent; adding it to the horizontal splitter below gives it one, which then
  // deletes it.
  auto* right = new QSplitter(Qt::Vertical);
  // The widget draws the plot the model's chart owns, so changes to the model's plot need just a
  // refresh here.
  chart_ = new PlotWidget(model_.Chart().Plot(), right);
  chart_->setMinimumHeight(120);
  chart_->Interaction().SetListener([this](PlotEvent& event) { OnChartEvent(event); });
  table_ = new QTableWidget(right);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->hide();
  table_->verticalHeader()->hide();
  right->addWidget(chart_);
  right->addWidget(table_);
  right->setStretchFactor(0, 3);
  right->setStretchFactor(1, 1);

  auto* panes = new QSplitter(Qt::Horizontal, this);
  panes->addWidget(left);
  panes->addWidget(right);
  panes->setStretchFactor(1, 1);
  left->setMinimumWidth(140);
  left->setMaximumWidth(400);

  useAsDefault_ = new QCheckBox(PcfText(kStrPcfUseAsDefault), this);
  ok_ = new QPushButton(tr("OK"), this);
  cancel_ = new QPushButton(tr("Cancel"), this);
  ok_->setDefault(true);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(useAsDefault_);
  bottom->addStretch(1);
  bottom->addWidget(ok_);
  bottom->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  auto* menus = new QMenuBar(this);
  QMenu* file = menus->addMenu(QStringLiteral("&File"));
  // Builds a File command on one service. The action holds a reference to the service inside
  // services_, not to a local copy, so it stays valid as long as the dialog does. Whether the
  // command is greyed is settled once, here.
  const auto fileCommand = [this, file](const char* text, auto& service) {
    QAction* action = file->addAction(QString::fromLatin1(text), this, [this, &service] {
      if (service) service(model_, this);
    });
    action->setEnabled(static_cast<bool>(service));
    return action;
  };
  print_ = fileCommand("&Print", services_.print);
  print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  preview_ = fileCommand("Print Pre&view...", services_.preview);
  pageSetup_ = fileCommand("Page Setup...", services_.pageSetup);
  file->addSeparator();
  // close() goes through closeEvent, where the model may still keep the window open.
  file->addAction(QStringLiteral("Close"), this, [this] { close(); });
  QMenu* edit = menus->addMenu(QStringLiteral("&Edit"));
  settingsAction_ = edit->addAction(QStringLiteral("&Settings..."), this, [this] { OnSettings(); });
  settingsAction_->setEnabled(static_cast<bool>(services_.settings));
  edit->addSeparator();
  copyPicture_ = edit->addAction(QStringLiteral("&Copy picture to clipboard"), this, [this] { OnCopyPicture(); });
  copyPictureToFile_ =
      edit->addAction(QStringLiteral("Copy picture to &file..."), this, [this] { OnCopyPictureToFile(); });
  copyPictureToFile_->setEnabled(static_cast<bool>(services_.savePrompt));
  edit->addSeparator();
  copyData_ = edit->addAction(QStringLiteral("C&opy data"), this, [this] { OnCopyData(); });
  QMenu* format = menus->addMenu(QStringLiteral("F&ormat"));
  formatGraph_ = format->addAction(QStringLiteral("&Graph..."), this, [this] { OnFormatGraph(); });
  axisRange_ = format->addAction(QStringLiteral("&Axis Range..."), this, [this] { OnAxisRange(); });
  format->addSeparator();
  discount_ = format->addAction(QStringLiteral("Discount Settings..."), this, [this] { OnDiscountSettings(); });
  difference_ = format->addAction(QStringLiteral("&Difference Settings..."), this, [this] { OnDifferenceSettings(); });
  format->addSeparator();
  look_ = format->addAction(QStringLiteral("Ad&vanced Graph Settings..."), this, [this] { OnAdvancedGraphSettings(); });
  QMenu* view = menus->addMenu(QStringLiteral("&View"));
  earnedValue_ = view->addAction(QStringLiteral("Earned Value Metrics..."), this, [this] { OnEarnedValueMetrics(); });
  QMenu* help = menus->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("&Probabilistic Cash Flow..."), this, [this] { model_.OnHelpTopic(); });
  layout->setMenuBar(menus);
  // The right-click menu reuses the Format menu's actions, so enabling or disabling one affects
  // both places.
  chartMenu_ = new QMenu(this);
  chartMenu_->addAction(axisRange_);
  chartMenu_->addAction(look_);
  layout->addWidget(panes, 1);
  layout->addLayout(bottom);

  // Brings the box's focus changes to eventFilter, which moves the default button between OK and
  // "Process".
  percentiles_->installEventFilter(this);
  connect(process_, &QPushButton::clicked, this, [this] { OnProcess(); });
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(seriesTree_, &QTreeView::clicked, this, [this](const QModelIndex& index) { OnSeriesClicked(index); });
  connect(resourceTree_, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { OnResourceFilterClicked(index); });
  connect(displayPeriod_, &QComboBox::currentIndexChanged, this, [this](int index) { OnDisplayPeriodChosen(index); });
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { OnTableSelectionChanged(); });
}

// Returns whether the window was shown, not how it was closed: Cancel also gives true.
bool PcfDialog::DoModal(CPCFDlg& model, Profile* profile, QWidget* parent, Services services) {
  if (model.CloseAtOnce()) return false;
  {
    // The inner block ends the wait cursor before the window appears.
    PcfWaitCursor wait;
    if (!model.Initialise()) return false;
  }
  PcfDialog dialog(model, profile, parent, std::move(services));
  dialog.ShowModel();
  // Done after the fill and before exec, so the window opens in its stored place. Without a
  // profile the size set in the constructor stands.
  if (profile != nullptr) RestoreWindowPosition(dialog, *profile, kPcfWindowName, false);
  dialog.exec();
  return true;
}

// Refills the whole window, for the first showing and after commands that may have changed more
// than the table or chart.
void PcfDialog::ShowModel() {
  filling_ = true;
  percentiles_->setText(QString::fromStdString(model_.Settings().GetValue(kPcfPercentiles)));
  FillResourceFilterTree();
  FillSeriesTree();
  FillDisplayPeriods();
  FillTable();
  RefreshChart();
  filling_ = false;
}

void PcfDialog::RefreshChart() { chart_->Refresh(); }

// Disabling a direct child disables what lies inside it as well, so the panes, the menu bar and
// the buttons need no deeper walk. Calls come in pairs around a run, false before and true after.
void PcfDialog::SetContentsEnabled(bool enabled) {
  // Windows of its own (the run's progress window) stay usable.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isWindow()) child->setEnabled(enabled);
}

void PcfDialog::OnChartEvent(PlotEvent& event) {
  // The percentile ticks follow the time axis; the plot's own menu never
  // shows.
  if (event.kind == PlotEventKind::axisRangeChanged) model_.Chart().MirrorTimeAxis();
  if (event.kind == PlotEventKind::contextMenu) {
    event.handled = true;
    // The event's pixel is relative to the chart and popup needs screen coordinates. popup returns
    // at once, so the event's handling ends while the menu is open.
    chartMenu_->popup(chart_->mapToGlobal(QPoint(event.pixel.x, event.pixel.y)));
  }
}

void PcfDialog::OnAxisRange() {
  // The dialog gets the model's own date formatting and parsing, so dates are typed and shown as
  // the model understands them.
  PcfAxisRangeDialog dialog(
      model_.GetAxisRange(), [this](int date) { return model_.FormatDate(date); },
      [this](std::string_view text) { return model_.ParseDate(text); }, this);
  if (dialog.exec() != QDialog::Accepted) return;
  model_.OnAxisRange(dialog.Range());
  RefreshChart();
}

void PcfDialog::OnFormatGraph() {
  PcfFormatGraphDialog dialog(model_.Settings().GetBool(kPcfShowPercentilesInReverse), this);
  const bool ok = dialog.exec() == QDialog::Accepted;
  PcfWaitCursor wait;
  // The model is told of Cancel too, through the flag, and the table and chart are refilled either
  // way.
  model_.OnFormatGraph(ok, dialog.ReverseBox()->isChecked());
  filling_ = true;
  FillTable();
  RefreshChart();
  filling_ = false;
}

// Offers the model's choices with the two stored channels preselected by their setting texts.
// After Cancel neither the model nor the chart is touched.
void PcfDialog::OnDifferenceSettings() {
  PcfDifferenceDialog dialog(model_.DifferenceChoices(), model_.Settings().GetValue(kPcfPPDiffChannel1),
                             model_.Settings().GetValue(kPcfPPDiffChannel2), this);
  if (dialog.exec() != QDialog::Accepted) return;
  model_.OnDifferenceSettings(dialog.First(), dialog.Second());
  RefreshChart();
}

// A clipboard lent through the services comes first, which lets a caller collect the copied texts
// and pictures itself.
ClipboardPort& PcfDialog::Clipboard() {
  return services_.clipboard != nullptr ? *services_.clipboard : ApplicationClipboard();
}

// Describes the chart as a picture that the model paints afresh on a given canvas, rather than a
// grab of the screen. The size is taken now and kept in the closure, at least 1 by 1 even for a
// collapsed pane. The closure holds this dialog, so it must not be used after the window is gone.
GraphPictureSource PcfDialog::ChartPicture() const {
  GraphPictureSource source;
  source.width = std::max(1, chart_->width());
  source.height = std::max(1, chart_->height());
  source.title = windowTitle().toStdString();
  source.paint = [this, width = source.width, height = source.height](ChartCanvas& canvas) {
    const QtTextMeasurer measurer;
    model_.PaintChart(canvas, CanvasRect{0, 0, width, height}, measurer);
  };
  return source;
}

void PcfDialog::OnCopyPicture() { CopyGraphPicture(Clipboard(), ChartPicture()); }

void PcfDialog::OnCopyPictureToFile() {
  // The menu command is greyed without the prompt, but this method is public and can be called
  // directly.
  if (!services_.savePrompt) return;
  const std::string path = services_.savePrompt(kPcfPictureDocumentType, "", "");
  // An empty path means the user cancelled the prompt, so nothing is written and no message
  // appears.
  if (path.empty()) return;
  std::string error;
  if (!SaveGraphPicture(path, ChartPicture(), error))
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
}

void PcfDialog::OnCopyData() { Clipboard().SetText(model_.CopyDataText()); }

// The dialog works on the live model and can run an analysis itself. OK additionally hands over
// the period and the texts as typed; the model reads them.
void PcfDialog::OnDiscountSettings() {
  PcfDiscountDialog dialog(model_, this);
  const bool ok = dialog.exec() == QDialog::Accepted;
  if (ok) {
    PcfWaitCursor wait;
    model_.OnDiscountSettings(dialog.Period(), dialog.RateText()->text().toStdString(),
                              dialog.FromText()->text().toStdString());
  }
  // A new analysis the dialog ran changed the data even after Cancel.
  ShowModel();
}

void PcfDialog::OnEarnedValueMetrics() {
  PcfEarnedValueDialog dialog(model_, Clipboard(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The chart's visible series are brought in line with the settings before ShowModel redraws the
  // chart and the series tree.
  model_.Chart().RefreshVisibility(model_.Settings());
  ShowModel();
}

// Does nothing unless the settings were accepted. The contents are disabled during the analysis,
// so that no click can reach the model while it is being recomputed; the progress window stays
// usable.
void PcfDialog::OnSettings() {
  if (!services_.settings || !services_.settings(this)) return;
  SetContentsEnabled(false);
  {
    PcfWaitCursor wait;
    model_.OnNewAnalysis();
  }
  SetContentsEnabled(true);
  ShowModel();
}

void PcfDialog::OnAdvancedGraphSettings() {
  // The look is handed over by reference, so the editor works on the plot's own object; the model
  // is then told that it changed.
  if (!EditPlotLook(this, model_.Chart().Plot().Look())) return;
  model_.OnPlotLookChanged();
  RefreshChart();
}

// Turns the selected table rows into a range of period indexes, counted from 0 at the first data
// row. With firstDataRow 3, table rows 2 to 5 give 0 to 2: the heading row is cut off. Separate
// ranges are joined into one band, so periods 1 to 2 and 5 give 1 to 5. If nothing suitable is
// selected, first is passed as -1.
void PcfDialog::OnTableSelectionChanged() {
  const PcfTableLayout& l = model_.Table().layout;
  int first = -1, last = -1;
  for (const QTableWidgetSelectionRange& range : table_->selectedRanges()) {
    // Only whole rows count.
    if (range.leftColumn() != 0 || range.rightColumn() != table_->columnCount() - 1) {
      // One partly selected range cancels the whole band, even when earlier ranges were full rows.
      first = -1;
      break;
    }
    const int top = std::max(range.topRow(), l.firstDataRow) - l.firstDataRow;
    const int bottom = range.bottomRow() - l.firstDataRow;
    // A range lying wholly in the headings ends above the first data row and adds nothing.
    if (bottom < top) continue;
    first = first < 0 ? top : std::min(first, top);
    last = std::max(last, bottom);
  }
  model_.Chart().ShowSelectionBand(first, last);
  chart_->update();
}

bool PcfDialog::eventFilter(QObject* watched, QEvent* event) {
  // While the percentile box has the focus Enter recalculates instead of
  // closing the window.
  if (watched == percentiles_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
    const bool editing = event->type() == QEvent::FocusIn;
    process_->setDefault(editing);
    ok_->setDefault(!editing);
  }
  // The event is passed on, so the box still handles its own focus change.
  return QDialog::eventFilter(watched, event);
}

void PcfDialog::closeEvent(QCloseEvent* event) {
  // The model is asked before anything is saved or closed, because its answer can keep the window
  // open. The position is stored here just for the answer Stored.
  const PcfClose answer = model_.OnClose(useAsDefault_->isChecked());
  if (answer == PcfClose::Stay) {
    event->ignore();
    return;
  }
  // Stored or not, the window closes as Cancel closes it.
  if (answer == PcfClose::Stored && profile_ != nullptr) SaveWindowPosition(*this, *profile_, kPcfWindowName);
  QDialog::closeEvent(event);
}

// When the model turns the text down, the window is left as it was, with the typed percentiles
// still in the box for correction. The trees are not refilled after success.
void PcfDialog::OnProcess() {
  PcfWaitCursor wait;
  if (model_.Recalculate(percentiles_->text().toStdString())) {
    filling_ = true;
    FillDisplayPeriods();
    FillTable();
    RefreshChart();
    filling_ = false;
  }
}

// Hands the model the state of the default box, then stores the window's place whether or not that
// box is checked, and closes with an accepted result.
void PcfDialog::OnOk() {
  {
    PcfWaitCursor wait;
    model_.OnOK(useAsDefault_->isChecked());
  }
  if (profile_ != nullptr) SaveWindowPosition(*this, *profile_, kPcfWindowName);
  accept();
}

// Rebuilds the tree with one heading per group and its combinations below. Only the selected
// combination gets a check state; the others have none and so show no box at all, which makes the
// tick a marker and not a switch.
void PcfDialog::FillResourceFilterTree() {
  resourceItems_->clear();
  for (const PcfFilterGroup& group : model_.FilterGroups()) {
    auto* parent = new QStandardItem(QString::fromStdString(group.description));
    parent->setData(-1, kPcfItemRole);
    for (const int combination : group.combinations) {
      auto* child = new QStandardItem(QString::fromStdString(model_.CombinationText(combination)));
      child->setData(combination, kPcfItemRole);
      if (combination == model_.SelectedCombination()) child->setData(Qt::Checked, Qt::CheckStateRole);
      parent->appendRow(child);
    }
    resourceItems_->appendRow(parent);
  }
  // Clearing the items also lost which branches were open, so the tree is opened again.
  resourceTree_->expandAll();
}

void PcfDialog::OnResourceFilterClicked(const QModelIndex& index) {
  const int combination = index.data(kPcfItemRole).toInt();
  // Group headings carry -1 and are ignored, as is a click on the combination already shown, which
  // saves a needless recalculation.
  if (combination < 0 || combination == model_.SelectedCombination()) return;
  PcfWaitCursor wait;
  model_.OnResourceFilterSelected(combination);
  filling_ = true;
  // The tree is rebuilt to move the tick. This invalidates the clicked index, so the combination
  // was read from it beforehand.
  FillResourceFilterTree();
  FillDisplayPeriods();
  FillTable();
  RefreshChart();
  filling_ = false;
}

// Builds the Qt tree from the model's flat node list, where a node names its parent by index. A
// parent must come before its children in that list, because its item is looked up while the child
// is added.
void PcfDialog::FillSeriesTree() {
  seriesItems_->clear();
  const PcfCheckTree& tree = model_.SeriesTree();
  std::vector<QStandardItem*> items(tree.Nodes().size(), nullptr);
  for (std::size_t i = 0; i < tree.Nodes().size(); ++i) {
    const PcfCheckTree::Node& node = tree.Nodes()[i];
    auto* item = new QStandardItem(QString::fromStdString(node.text));
    item->setData(static_cast<int>(i), kPcfItemRole);
    item->setData(PcfCheckOf(node.state), Qt::CheckStateRole);
    // The tree's own rules toggle the states; Qt only shows them.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    items[i] = item;
    if (node.parent < 0) {
      seriesItems_->appendRow(item);
    } else {
      items[static_cast<std::size_t>(node.parent)]->appendRow(item);
    }
  }
  seriesTree_->expandAll();
  if (seriesItems_->rowCount() > 0) seriesTree_->scrollTo(seriesItems_->index(0, 0));
}

// Copies the states onto the existing items instead of rebuilding them, so the open branches and
// the scroll position stay. The walk uses its own stack, and its order does not matter, since an
// item finds its node through the stored index.
void PcfDialog::ShowSeriesStates() {
  const PcfCheckTree& tree = model_.SeriesTree();
  std::vector<QModelIndex> pending;
  for (int row = 0; row < seriesItems_->rowCount(); ++row) pending.push_back(seriesItems_->index(row, 0));
  while (!pending.empty()) {
    const QModelIndex index = pending.back();
    pending.pop_back();
    const int item = index.data(kPcfItemRole).toInt();
    seriesItems_->setData(index, PcfCheckOf(tree.At(item).state), Qt::CheckStateRole);
    for (int row = 0; row < seriesItems_->rowCount(index); ++row) pending.push_back(seriesItems_->index(row, 0, index));
  }
}

// The model's tree applies the click and returns the items it changed, which may be others than
// the one clicked. The ticks are updated at once, while the slower work on the chart is queued.
void PcfDialog::OnSeriesClicked(const QModelIndex& index) {
  const int item = index.data(kPcfItemRole).toInt();
  const std::vector<int> changed = model_.SeriesTree().Click(item);
  ShowSeriesStates();
  for (const int set : changed) PostSeriesStateChanged(set);
}

void PcfDialog::PostSeriesStateChanged(int item) {
  // Queued on this dialog, so the call runs when control is back in the event loop and is dropped
  // if the dialog has been destroyed by then. An item changed by the click gets its own call and
  // its own chart refresh.
  QMetaObject::invokeMethod(
      this,
      [this, item] {
        model_.OnSeriesCheckChanged(item);
        RefreshChart();
      },
      Qt::QueuedConnection);
}

void PcfDialog::FillDisplayPeriods() {
  // Callers may already be filling, so the earlier value is put back at the end rather than false.
  // Clearing the list, adding the first entry and setting the index all send the change signal.
  const bool wasFilling = filling_;
  filling_ = true;
  displayPeriod_->clear();
  int selected = -1;
  // The model's plan offers the periods; the list shows them by type.
  const std::vector<PeriodChoice> choices = model_.PeriodChoices(model_.DisplayPeriod(), selected);
  for (const PeriodChoice& choice : choices) displayPeriod_->addItem(QString::fromStdString(choice.name), choice.type);
  // If selected is still -1 the list shows no choice.
  displayPeriod_->setCurrentIndex(selected);
  filling_ = wasFilling;
}

void PcfDialog::OnDisplayPeriodChosen(int index) {
  // Ignores changes made by the fill itself and the -1 that an emptied list reports.
  if (filling_ || index < 0) return;
  // The model is given the period type stored with the entry, not its place in the list.
  const int type = displayPeriod_->itemData(index).toInt();
  PcfWaitCursor wait;
  SetContentsEnabled(false);
  const PcfPeriodChange change = model_.OnDisplayPeriodChanged(type);
  SetContentsEnabled(true);
  filling_ = true;
  // The list is refilled whatever the answer, so it goes back to the model's period if the model
  // did not take the new one. The table is refilled just after a recalculation.
  FillDisplayPeriods();
  if (change == PcfPeriodChange::Recalculated) FillTable();
  RefreshChart();
  filling_ = false;
}

// Copies the model's table into the grid cell by cell, with headings bold and centred, period
// columns centred and values right-aligned. The layout decides where headings end, so a title row
// for the discount rate needs no special case.
void PcfDialog::FillTable() {
  const PcfTable& table = model_.Table();
  const PcfTableLayout& l = table.layout;
  // Clearing the contents does not remove merged cells, so the old headings' spans have to go
  // separately.
  table_->clearSpans();
  table_->clear();
  table_->setRowCount(l.rows);
  table_->setColumnCount(l.columns);
  for (int row = 0; row < l.rows; ++row) {
    for (int column = 0; column < l.columns; ++column) {
      auto* cell = new QTableWidgetItem(QString::fromStdString(table.At(row, column)));
      cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (row >= l.firstDataRow) {
        cell->setTextAlignment(column < 2 ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignVCenter));
      } else {
        cell->setTextAlignment(Qt::AlignCenter);
        QFont font = cell->font();
        font.setBold(true);
        cell->setFont(font);
      }
      // The table takes ownership of the item.
      table_->setItem(row, column, cell);
    }
  }
  // Spans give their last column inclusively, while Qt wants a width: columns 2 to 8 become a
  // width of 7. A span of a single column is skipped, as there is nothing to merge.
  for (const PcfTableSpan& span : table.spans)
    if (span.lastColumn > span.firstColumn) table_->setSpan(span.row, span.firstColumn, 1, span.lastColumn - span.firstColumn + 1);
  table_->resizeColumnsToContents();
}

}  // namespace quel
