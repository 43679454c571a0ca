/*
 * Builds the analyzer window and keeps its widgets in step with the engine model. A user's action
 * goes to the model first, and the tabs, grid and plot are then filled again from it: ShowModel
 * redraws all three, ShowChart the grid and plot. While the widgets are refilled, showing_ is set
 * so that the signal handlers don't take the refill for user input. The constructor already reads
 * the model, which is why DoModal initialises it beforehand. OnOk saves before closing, the
 * window's close box asks first, and both end in done, which stores the window's place.
 */
#include "outputs/distribution_analyzer/ui/distr_analyzer_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "outputs/distribution_analyzer/analyzer_data_file.h"
#include "outputs/string_ids.h"
#include "platform/profile/profile.h"
#include "platform/ui/plot/plot_widget.h"
#include "platform/ui/qt_text_measurer.h"
#include "platform/plot/plot_interaction.h"
#include "platform/ui/qt_colour.h"
#include "platform/ui/widgets/window_settings.h"

namespace quel {
namespace {

QString ResText(unsigned int id) { return QString::fromStdString(LoadResString(id)); }

// The splitter's share is kept in thousandths of the height.
constexpr int kShareScale = 1000;

}  // namespace

DistrAnalyzerDialog::DistrAnalyzerDialog(CDistrAnalyzerDlg& model, IPrompt& prompt, Profile* profile,
                                         DistrAnalyzerServices services, QWidget* parent)
    : QDialog(parent), model_(model), prompt_(prompt), profile_(profile), services_(std::move(services)) {
  setWindowTitle(ResText(kStrDistributionAnalyzerCaption));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);

  plot_ = new PlotWidget(model_.Plot(), this);
  plot_->setMinimumSize(200, 120);
  grid_ = new QTableWidget(this);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->verticalHeader()->hide();
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->addWidget(plot_);
  splitter_->addWidget(grid_);
  splitter_->setChildrenCollapsible(true);
  tabs_ = new QTabBar(this);
  tabs_->setShape(QTabBar::RoundedSouth);
  tabs_->setExpanding(false);

  remember_ = new QCheckBox(ResText(kStrAnalyzerRememberData), this);
  remember_->setChecked(model_.RememberData());
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  // Enter does nothing in this window: neither button is a default.
  for (QPushButton* button : {ok, cancel}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  auto* lower = new QHBoxLayout;
  lower->addWidget(remember_);
  lower->addStretch(1);
  lower->addWidget(ok);
  lower->addWidget(cancel);

  auto* bar = new QMenuBar(this);
  // BuildMenus creates the menu bar's menus itself but only adds actions to these four popups, so
  // they must exist before it is called.
  rowMenu_ = new QMenu(this);
  tableMenu_ = new QMenu(this);
  chartMenu_ = new QMenu(this);
  annotationMenu_ = new QMenu(this);
  BuildMenus();
  bar->addMenu(fileMenu_);
  bar->addMenu(editMenu_);
  bar->addMenu(formatMenu_);
  bar->addMenu(helpMenu_);
  noDataTimer_ = new QTimer(this);
  noDataTimer_->setSingleShot(true);
  connect(noDataTimer_, &QTimer::timeout, this, [this] { OnNoDataTimer(); });

  auto* main = new QVBoxLayout(this);
  main->setMenuBar(bar);
  main->addWidget(splitter_, 1);
  main->addWidget(tabs_);
  main->addLayout(lower);

  connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(remember_, &QCheckBox::clicked, this, [this](bool checked) { model_.SetRememberData(checked); });
  // The model must learn the new tab before ShowGrid runs, because ShowGrid copies the model's
  // current grid.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
    if (showing_) return;
    model_.OnActiveTabChanged(tab);
    ShowGrid();
    plot_->Refresh();
  });
  // Stores the chart's share of the height: sizes of 450 and 150 give 450 / 600 = 0.75. A total of
  // zero is skipped to avoid dividing by it, and the last share is kept.
  connect(splitter_, &QSplitter::splitterMoved, this, [this] {
    const QList<int> sizes = splitter_->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (total > 0) model_.Settings().plotVertProportion = static_cast<double>(sizes.value(0)) / total;
  });
  // Reacts to check boxes alone. The model grid's last row is taken as the highlighter row: with 5
  // rows, item row 4 gives 4 + 1 == 5, and the column picks the highlighter. In other rows the
  // entry stored in the item names the distribution, and a negative entry is ignored.
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (showing_ || !(item->flags() & Qt::ItemIsUserCheckable)) return;
    const bool checked = item->checkState() == Qt::Checked;
    if (static_cast<std::size_t>(item->row()) + 1 == model_.Grid().rows.size()) {
      const CHighlighter* highlighter = model_.ColumnHighlighter(static_cast<std::size_t>(item->column()));
      if (highlighter != nullptr) model_.OnHighlighterShownChanged(highlighter->GetId(), checked);
      plot_->Refresh();
      return;
    }
    const int entry = item->data(Qt::UserRole).toInt();
    if (entry < 0) return;
    model_.OnDistributionShownChanged(static_cast<std::size_t>(entry), checked);
    plot_->Refresh();
  });
  // Only a click in column 0, above the last row, opens the row menu; a click elsewhere opens the
  // table menu and sets clickedEntry_ to -1. Selecting the row also makes it current, which
  // OnRemoveDistribution relies on, while OnDistributionProperties reads clickedEntry_.
  connect(grid_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& point) {
    const QTableWidgetItem* item = grid_->itemAt(point);
    const std::size_t rows = model_.Grid().rows.size();
    const bool distributionRow = item != nullptr && item->column() == 0 && static_cast<std::size_t>(item->row()) + 1 < rows;
    clickedEntry_ = distributionRow ? item->data(Qt::UserRole).toInt() : -1;
    if (distributionRow) grid_->selectRow(item->row());
    (distributionRow ? rowMenu_ : tableMenu_)->popup(grid_->viewport()->mapToGlobal(point));
  });
  plot_->Interaction().SetListener([this](PlotEvent& event) { OnPlotEvent(event); });
  // Arrow heads and offsets are drawn in pixels of the plot as shown.
  static const QtTextMeasurer measurer;
  // The measurer is static, so a reference the model may keep to it stays valid after this window
  // is gone.
  model_.SetMeasurer(measurer);
  // Installed before the window is sized below, so that eventFilter can pass the plot's resizes on
  // to the model from the start.
  plot_->installEventFilter(this);
  setSizeGripEnabled(true);
  resize(1000, 700);
  ShowModel();
  ApplySplitterShare();
}

// Runs the window until it closes and returns the dialog's result code. The model belongs to the
// caller and must outlive the call, since the dialog holds it by reference.
int DistrAnalyzerDialog::DoModal(CDistrAnalyzerDlg& model, IPrompt& prompt, Profile* profile,
                                 DistrAnalyzerServices services, QWidget* parent) {
  model.Initialise();
  DistrAnalyzerDialog dialog(model, prompt, profile, std::move(services), parent);
  // Comes after the constructor's own resize, which would otherwise overwrite what the profile
  // restores.
  if (profile != nullptr) RestoreWindowPosition(dialog, *profile, kDistrAnalyzerWindowName, true);
  // The timer can fire only once exec runs the event loop, so the question comes up over a running
  // window. OnNoDataTimer tests the condition again at that moment.
  if (model.WantsNoDataPrompt()) dialog.noDataTimer_->start(500);
  return dialog.exec();
}

// Only the ratio of the two numbers counts, as QSplitter spreads its real height by their relative
// weight: a share of 0.75 gives 750 and 250, whatever the window's height.
void DistrAnalyzerDialog::ApplySplitterShare() {
  const double share = model_.Settings().plotVertProportion;
  splitter_->setSizes({static_cast<int>(share * kShareScale), static_cast<int>((1 - share) * kShareScale)});
}

void DistrAnalyzerDialog::ShowModel() {
  ShowTabs();
  ShowChart();
}

void DistrAnalyzerDialog::ShowChart() {
  ShowGrid();
  plot_->Refresh();
}

// Removing and adding tabs makes QTabBar emit currentChanged for passing indexes. Unblocked, these
// would reach the model and change its active tab before it is read back below.
void DistrAnalyzerDialog::ShowTabs() {
  showing_ = true;
  const QSignalBlocker blocker(tabs_);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  for (const std::string& label : model_.Tabs()) tabs_->addTab(QString::fromStdString(label));
  tabs_->setCurrentIndex(model_.ActiveTab());
  showing_ = false;
}

// Rebuilds every cell from the model's grid, keeping rows and columns in the same order, so a row
// number in the widget is also an index into the model's rows.
void DistrAnalyzerDialog::ShowGrid() {
  showing_ = true;
  const AnalyzerGrid& grid = model_.Grid();
  grid_->clear();
  grid_->setColumnCount(static_cast<int>(grid.headers.size()));
  grid_->setRowCount(static_cast<int>(grid.rows.size()));
  QStringList headers;
  for (const std::string& header : grid.headers) headers << QString::fromStdString(header);
  grid_->setHorizontalHeaderLabels(headers);
  // The labels must be set before this loop: clear() dropped the old header items, and
  // horizontalHeaderItem returns null for a column without one.
  for (int c = 0; c < grid_->columnCount(); ++c)
    if (model_.ColumnHighlighter(static_cast<std::size_t>(c)) != nullptr)
      grid_->horizontalHeaderItem(c)->setBackground(QColor(255, 128, 64));
  for (std::size_t r = 0; r < grid.rows.size(); ++r) {
    const AnalyzerGridRow& row = grid.rows[r];
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(row.cells[c]));
      // Replaces the default flags, which include user-checkable. The itemChanged handler tells
      // switches from plain cells by that flag, so it is added back only to cells with a check
      // box.
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      // Each cell carries its row's entry, so a handler can go from an item to the distribution
      // without looking up the row.
      item->setData(Qt::UserRole, row.entry);
      if (c == 0 && row.entry >= 0) {
        item->setBackground(ToQColor(row.background));
        item->setForeground(row.whiteText ? Qt::white : Qt::black);
      }
      if (c == 1 && row.entry >= 0) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(row.shown ? Qt::Checked : Qt::Unchecked);
      }
      // Gives check boxes to the columns the row names as switches. Each is a pair of column and
      // state, and columns not listed stay plain text.
      for (const auto& [column, state] : row.switches) {
        if (column != c) continue;
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(state ? Qt::Checked : Qt::Unchecked);
      }
      // The table takes ownership of the item, and the next clear() deletes it, so no item pointer
      // may be kept across a refill.
      grid_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  grid_->resizeColumnsToContents();
  showing_ = false;
}

void DistrAnalyzerDialog::ShowFailure(unsigned int text, const std::filesystem::path& path) {
  PromptRequest request;
  request.text = Format(LoadResString(text), path.string());
  request.icon = PromptIcon::Warning;
  prompt_.Ask(request);
}

// A cancelled prompt or a failed open returns before the widgets are refilled. After success the
// splitter is set again too, because its share is part of the model's settings, which the file may
// have changed.
void DistrAnalyzerDialog::OnOpen() {
  if (!services_.promptOpen) return;
  const std::filesystem::path path = services_.promptOpen();
  if (path.empty()) return;
  if (!model_.Open(path)) {
    ShowFailure(kStrAnalyzerOpenFailed, path);
    return;
  }
  ShowModel();
  ApplySplitterShare();
}

void DistrAnalyzerDialog::OnSave() {
  if (model_.AnalyzerFilePath().empty()) {
    OnSaveAs();
    return;
  }
  if (!model_.Save()) ShowFailure(kStrAnalyzerSaveFailed, model_.AnalyzerFilePath());
}

void DistrAnalyzerDialog::OnSaveAs() {
  if (!services_.promptSave) return;
  const std::filesystem::path path = services_.promptSave();
  if (path.empty()) return;
  if (!model_.SaveAs(path)) ShowFailure(kStrAnalyzerSaveFailed, path);
}

void DistrAnalyzerDialog::OnClearReport() {
  model_.ClearReport();
  ShowModel();
}

// Works on the current row, whether chosen by a click or by the context menu. The row is checked
// against the model's grid and turned into an entry, because a row such as the highlighters' has
// no distribution to remove.
void DistrAnalyzerDialog::OnRemoveDistribution() {
  const int row = grid_->currentRow();
  if (row < 0 || static_cast<std::size_t>(row) >= model_.Grid().rows.size()) return;
  const int entry = model_.Grid().rows[static_cast<std::size_t>(row)].entry;
  if (entry < 0) return;
  model_.RemoveDistribution(static_cast<std::size_t>(entry));
  ShowModel();
}

// Shared by the OK button, the File menu's Close and the "save and close" answer. The remember
// switch reaches the profile only after the data was saved, so a failed save leaves the stored
// setting alone.
void DistrAnalyzerDialog::OnOk() {
  if (!model_.SaveToDataFile()) {
    // The file keeps its last good content; the window stays open.
    ShowFailure(kStrAnalyzerSaveFailed, {});
    return;
  }
  if (profile_ != nullptr)
    profile_->WriteProfileInt(kAnalyzerProfileSection, kAnalyzerRememberKey, model_.RememberData() ? 1 : 0);
  accept();
}

// QDialog's accept and reject both end here, so the window's place is stored whichever way it
// closes.
void DistrAnalyzerDialog::done(int result) {
  if (profile_ != nullptr) SaveWindowPosition(*this, *profile_, kDistrAnalyzerWindowName);
  QDialog::done(result);
}

// The event is ignored up front, because the window must stay when the answer is "stay" or when
// OnOk fails to save. In the other cases the dialog is ended through accept or reject, which also
// gives exec its result.
void DistrAnalyzerDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  switch (model_.QueryClose(prompt_)) {
    case CDistrAnalyzerDlg::CloseAnswer::saveAndClose:
      OnOk();
      return;
    case CDistrAnalyzerDlg::CloseAnswer::close:
      QDialog::reject();
      return;
    case CDistrAnalyzerDlg::CloseAnswer::stay:
      return;
  }
}

// Passes the plot's new pixel size to the model before the highlighters are redrawn, as they
// depend on it. The event itself is not consumed, so the plot still handles its resize.
bool DistrAnalyzerDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == plot_ && event->type() == QEvent::Resize) {
    model_.SetPlotBounds(plot_->width(), plot_->height());
    model_.RedrawHighlighters();
  }
  return QDialog::eventFilter(watched, event);
}

// Accepting Enter here keeps it from QDialog's search for a default button and from the parent. A
// focused child that handles Enter itself gets the key first.
void DistrAnalyzerDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace quel
