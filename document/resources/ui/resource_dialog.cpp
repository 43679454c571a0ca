#include "document/resources/ui/resource_dialog.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <set>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "document/resources/escalation_file.h"
#include "document/resources/resource_risk_panel.h"
#include "document/resources/ui/rate_dates_dialog.h"
#include "document/resources/ui/resource_risk_dialog.h"
#include "document/string_ids.h"
#include "document/task_edit/ui/page_widget_helpers.h"
#include "document/task_edit/ui/qt_deferred_calls.h"
#include "platform/outside_program.h"
#include "platform/ui/widgets/grid_widget.h"

namespace quel {

namespace {

// The commands of the dialog's menu.
constexpr int kDefineEscalationDates = 33609;
constexpr int kLoadEscalationData = 33612;
constexpr int kSaveEscalationData = 33614;
constexpr int kHelpTopic = 57670;
constexpr int kLoadResources = 33607;
constexpr int kSaveResources = 33605;
constexpr int kCloseDialog = 57602;

// The client size the children are first placed for.
constexpr int kStartWidth = 960;
constexpr int kStartHeight = 520;

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

QFrame* MakeLine(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

// Sizes a caption to its text plus two blanks and starts the line after it.
void SizeCaptionAndLine(QLabel* caption, QFrame* line, const QString& text) {
  caption->setText(text);
  const int width = caption->fontMetrics().horizontalAdvance(text + "  ");
  caption->resize(width, caption->height());
  const int start = caption->x() + width;
  const int end = line->x() + line->width();
  line->setGeometry(start, line->y(), std::max(end - start, 0), line->height());
}

}  // namespace

CResourceDlg::CResourceDlg(CBrenmoDoc& document, ResourceDialogFiles files, QWidget* parent)
    : QDialog(parent), document_(document), files_(std::move(files)),
      state_(std::make_unique<ResourceDialogState>(document)), calls_(std::make_unique<QtDeferredCalls>()),
      panel_(std::make_unique<ResourceRiskPanel>(document, *calls_)) {
  state_->SetRiskPanel(panel_.get());
  panel_->onGridsChanged = [this] { state_->RefreshAfterDetailEdit(); };
  setWindowTitle(FromUtf8(LoadResString(kStrResourcesDescription)));
  setMinimumSize(kResourceDialogMinWidth / 2, kResourceDialogMinHeight / 2);

  auto* menuBar = new QMenuBar(this);
  QMenu* file = menuBar->addMenu(tr("&File"));
  const auto add = [this](QMenu* menu, int command, const char* text, auto slot) {
    QAction* action = menu->addAction(tr(text));
    connect(action, &QAction::triggered, this, slot);
    actions_.emplace_back(command, action);
  };
  add(file, kDefineEscalationDates, "Define Escalation Dates...", &CResourceDlg::DefineEscalationDates);
  add(file, kLoadEscalationData, "Load Escalation Data...", &CResourceDlg::LoadEscalationData);
  add(file, kSaveEscalationData, "Save Escalation Data...", &CResourceDlg::SaveEscalationData);
  file->addSeparator();
  add(file, kLoadResources, "&Load Resources...", &CResourceDlg::LoadResources);
  add(file, kSaveResources, "&Save Resources...", &CResourceDlg::SaveResources);
  file->addSeparator();
  add(file, kCloseDialog, "&Close", &QDialog::accept);
  QMenu* help = menuBar->addMenu(tr("Help"));
  add(help, kHelpTopic, "Help", &CResourceDlg::ShowHelp);
  const int top = menuBar->sizeHint().height();
  menuBar->setGeometry(0, 0, kStartWidth, top);

  tabs_ = new QTabBar(this);
  tabs_->addTab(FromUtf8(LoadResString(kStrStandardViewTab)));
  tabs_->addTab(FromUtf8(LoadResString(kStrAdvancedViewTab)));
  Place(tabs_, ResourceChildRole::grow, 8, top + 4, kStartWidth - 16, tabs_->sizeHint().height());
  const int gridTop = top + 8 + tabs_->sizeHint().height();
  auto* resourcesBox = new QGroupBox(FromUtf8(LoadResString(kStrResourcesDescription)), this);
  Place(resourcesBox, ResourceChildRole::grow, 8, gridTop, kStartWidth - 16, 300);
  grid_ = new GridWidget(state_->Grid().Cells(), this);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grid_->SetUseModelWidths(true);
  // The headings stay in view while the resources scroll.
  grid_->SetHeadingRowFixed(true);
  Place(grid_, ResourceChildRole::grow, 16, gridTop + 20, kStartWidth - 32, 272);

  // The lower area: captions with their lines, and the three panels.
  const int lower = gridTop + 308;
  simple_ = new QLabel(tr("Simple"), this);
  Place(simple_, ResourceChildRole::moveDown, 16, lower, 100, 16);
  simpleLine_ = MakeLine(this);
  Place(simpleLine_, ResourceChildRole::moveDownAndWiden, 116, lower + 8, kStartWidth - 124, 2);
  advanced1_ = new QLabel(tr("Advanced 1"), this);
  Place(advanced1_, ResourceChildRole::moveDown, 16, lower, 100, 16);
  auto* line1 = MakeLine(this);
  Place(line1, ResourceChildRole::moveDown, 116, lower + 8, 420, 2);
  advanced2_ = new QLabel(tr("Advanced 2"), this);
  Place(advanced2_, ResourceChildRole::moveDown, 548, lower, 80, 16);
  auto* line2 = MakeLine(this);
  Place(line2, ResourceChildRole::moveDownAndWiden, 628, lower + 8, kStartWidth - 636, 2);
  standardLines_ = {line1, line2};

  const int panelTop = lower + 22;
  const int panelHeight = kStartHeight - panelTop - 8;
  supplyBox_ = new QGroupBox(this);
  Place(supplyBox_, ResourceChildRole::moveDown, 8, panelTop, 260, panelHeight);
  supplyGrid_ = MakeDetailGrid(state_->Supply().Cells());
  supplyGrid_->SetDatePlan(DateEntryOf(&document_));
  Place(supplyGrid_, ResourceChildRole::moveDown, 16, panelTop + 20, 244, panelHeight - 28);
  subResourceBox_ = new QGroupBox(this);
  Place(subResourceBox_, ResourceChildRole::moveDown, 276, panelTop, 260, panelHeight);
  subResourceGrid_ = MakeDetailGrid(state_->SubResources().Cells());
  Place(subResourceGrid_, ResourceChildRole::subResourceGrid, 284, panelTop + 20, 244, panelHeight - 28);
  costBox_ = new QGroupBox(this);
  Place(costBox_, ResourceChildRole::moveDownAndWiden, 544, panelTop, kStartWidth - 552, panelHeight);
  // The escalation grid and the cost-distribution panel share the box.
  ratesGrid_ = MakeDetailGrid(state_->Rates().Cells());
  Place(ratesGrid_, ResourceChildRole::moveDownAndWiden, 552, panelTop + 20, kStartWidth - 568, panelHeight - 28);
  riskPanel_ = new CResourceRiskDlg(*panel_, this);
  Place(riskPanel_, ResourceChildRole::moveDownAndWiden, 552, panelTop + 20, kStartWidth - 568, panelHeight - 28);
  resize(kStartWidth, kStartHeight);
  sizer_.Start(kStartWidth, kStartHeight);

  TellGridWidths();
  state_->SetChangedHook([this] { RefreshLater(); });
  state_->Initialise();
  grid_->ItemModel().Refresh();

  connect(tabs_, &QTabBar::currentChanged, this, [this](int) {
    state_->SwitchView();
    grid_->ItemModel().Refresh();
    ShowSelection();
  });
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (!current.isValid() || restoring_) return;
            state_->Grid().OnSelecting(current.row(), current.column());
            grid_->ItemModel().CellChanged(current.row(), current.column());
            ShowSelection();
          });
  connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    std::set<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes()) rows.insert(index.row());
    state_->Grid().SetSelectedRows(std::vector<int>(rows.begin(), rows.end()));
  });
  // The standard view's header row holds two lines of its wrapped titles.
  subResourceGrid_->ItemModel().onRefresh = [this] {
    subResourceGrid_->ApplyLayout();
    if (state_->View() != kResourceAdvancedView && subResourceGrid_->model()->rowCount() > 0)
      subResourceGrid_->setRowHeight(0, 2 * subResourceGrid_->verticalHeader()->defaultSectionSize());
  };
  subResourceGrid_->SetFocusCellHook([this](int row, int column) {
    if (row < 0 || column < 0) return;
    state_->SubResources().OnSelecting(row, column);
    subResourceGrid_->ItemModel().CellChanged(row, column);
    ShowDetails();
  });
  ShowSelection();
  grid_->setFocus();
}

CResourceDlg::~CResourceDlg() {
  // The panel window goes first: it holds hooks into the engine panel.
  delete riskPanel_;
  riskPanel_ = nullptr;
  // The grids go before the cells they show (the dialog's state): a header
  // asks for its texts while it is hidden on the way out.
  for (GridWidget* grid : {grid_, subResourceGrid_, supplyGrid_, ratesGrid_}) delete grid;
}

GridWidget* CResourceDlg::MakeDetailGrid(GridCellModel& cells) {
  auto* grid = new GridWidget(cells, this);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->SetUseModelWidths(true);
  return grid;
}

QAction* CResourceDlg::Action(int command) const {
  for (const auto& [id, action] : actions_) {
    if (id == command) return action;
  }
  return nullptr;
}

QLabel* CResourceDlg::DetailsCaption() const {
  return state_->View() == kResourceAdvancedView ? simple_ : advanced1_;
}

void CResourceDlg::Place(QWidget* widget, ResourceChildRole role, int x, int y, int width, int height) {
  widget->setGeometry(x, y, width, height);
  children_.push_back({widget, role});
}

void CResourceDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const auto [dx, dy] = sizer_.Resize(event->size().width(), event->size().height());
  if (dx == 0 && dy == 0) return;
  for (const Child& child : children_) {
    const QRect r = child.widget->geometry();
    const ResourceChildRect moved =
        MoveResourceChild({r.x(), r.y(), r.width(), r.height()}, child.role, dx, dy);
    // The tab row keeps its own height.
    const int height = child.widget == tabs_ ? r.height() : moved.height;
    child.widget->setGeometry(moved.x, moved.y, moved.width, height);
  }
  // The grids' next fills widen their columns to the sizes they now have.
  TellGridWidths();
}

void CResourceDlg::TellGridWidths() {
  const auto inner = [](GridWidget* grid) {
    return grid->width() - 2 * grid->frameWidth() - grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  };
  state_->SetGridWidth(inner(grid_));
  state_->SubResources().SetWidth(inner(subResourceGrid_));
  state_->Supply().SetWidth(inner(supplyGrid_));
  state_->Rates().SetWidth(inner(ratesGrid_));
}

void CResourceDlg::ShowSelection() {
  const ResourcePanels& panels = state_->Grid().Panels();
  const bool advanced = panels.advancedCaption;
  simple_->setVisible(advanced);
  simpleLine_->setVisible(advanced);
  advanced1_->setVisible(!advanced);
  advanced2_->setVisible(!advanced);
  for (QFrame* line : standardLines_) line->setVisible(!advanced);
  SizeCaptionAndLine(advanced ? simple_ : advanced1_, advanced ? simpleLine_ : standardLines_.front(),
                     FromUtf8(panels.details));
  supplyBox_->setTitle(FromUtf8(panels.supplyCaption));
  subResourceBox_->setTitle(FromUtf8(panels.subResourceCaption));
  for (GridWidget* grid : {subResourceGrid_, supplyGrid_, ratesGrid_}) grid->ItemModel().Refresh();
  ShowDetails();
}

void CResourceDlg::ShowDetails() {
  subResourceGrid_->setEnabled(state_->SubResources().IsEnabled());
  supplyGrid_->setEnabled(state_->Supply().IsEnabled());
  ratesGrid_->setVisible(state_->Rates().IsShown());
  riskPanel_->setVisible(panel_->IsShown());
  costBox_->setTitle(FromUtf8(state_->CostCaption()));
  if (state_->View() != kResourceAdvancedView)
    SizeCaptionAndLine(advanced2_, standardLines_.back(), FromUtf8(state_->SubResources().DetailsCaption()));
}

void CResourceDlg::RefreshLater() {
  // An edit in the resources grid selects its cell again, which fills the
  // detail grids; an edit in a detail grid or the cost panel keeps their
  // selection (and any editor open in them).
  if (!state_->IsDetailRefresh()) reselect_ = true;
  // An edit is refreshed once the grid's editor has closed.
  if (refreshPending_) return;
  refreshPending_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshPending_ = false;
    const bool reselect = reselect_;
    reselect_ = false;
    const GridCellPos focus = state_->Grid().Cells().FocusCell();
    // The reset itself puts the current cell back.
    restoring_ = !reselect;
    grid_->ItemModel().Refresh();
    if (focus.IsValid()) grid_->setCurrentIndex(grid_->ItemModel().index(focus.row, focus.column));
    restoring_ = false;
    if (reselect) {
      ShowSelection();
      return;
    }
    for (GridWidget* grid : {subResourceGrid_, supplyGrid_, ratesGrid_}) grid->viewport()->update();
    ShowDetails();
  });
}

void CResourceDlg::ShowHelp() { ShowHelpTopic(document_.Context(), "dlgp_resources.html"); }

void CResourceDlg::DefineEscalationDates() {
  RunRateDatesDialog(document_, this);
  state_->ReselectFocusCell();
  ShowSelection();
}

void CResourceDlg::SaveEscalationData() {
  if (!files_.promptSave) return;
  const std::string path = files_.promptSave(DocTypeRiskProfile, "SubResProfile", "Save Escalation Data");
  if (!path.empty()) quel::SaveEscalationData(document_, path);
}

void CResourceDlg::LoadEscalationData() {
  if (!files_.promptOpen) return;
  const std::string path = files_.promptOpen(DocTypeRiskProfile, "Load Escalation Data");
  if (path.empty()) return;
  // Escalated entries lose their distributions.
  state_->ReleaseRiskPanel();
  if (quel::LoadEscalationData(document_, path) >= 0) state_->ReselectFocusCell();
  grid_->ItemModel().Refresh();
  ShowSelection();
}

void CResourceDlg::SaveResources() {
  if (!files_.promptSave || !files_.saveResources) return;
  const std::string path = files_.promptSave(DocTypeResourcesXml, "", "Save Resources");
  if (!path.empty()) state_->SaveResources([&] { return files_.saveResources(document_, path); }, path);
}

void CResourceDlg::LoadResources() {
  if (!files_.promptOpen || !files_.loadResources) return;
  const std::string path = files_.promptOpen(DocTypeResourcesXml, "Load Resources");
  if (path.empty()) return;
  const int choice = AskResourceLoad(this);
  if (choice < 0) return;
  state_->LoadResources([&] { return files_.loadResources(document_, path, choice == kResourceLoadDeleteAll); });
  grid_->ItemModel().Refresh();
  ShowSelection();
}

void RunResourcesDialog(CBrenmoDoc& document, ResourceDialogFiles files, QWidget* parent) {
  {
    CResourceDlg dialog(document, std::move(files), parent);
    dialog.exec();
  }
  FinishResourcesDialog(document);
}

}  // namespace quel
