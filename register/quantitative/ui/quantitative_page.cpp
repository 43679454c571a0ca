/*
 * Builds the widgets of the two views and wires them to the engine page_, which holds the grid
 * contents, the selections and the split fractions. User actions travel from widget signals to the
 * engine; the engine answers through the view interface or by asking for a refresh, which copies
 * its state back into the widgets. Both directions touch the same widgets, so updating_ is raised
 * while the page itself changes tabs, cells or selections, and the handlers for those signals
 * ignore what arrives meanwhile. The engine learns of the page at the end of the constructor and
 * is told to forget it in the destructor.
 */
#include "register/quantitative/ui/quantitative_page.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <functional>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/task_select/task_tree_model.h"
#include "document/task_select/ui/task_collection_dlg.h"
#include "document/task_select/ui/task_tree_ctrl.h"
#include "model/records/task_record.h"
#include "platform/ui/widgets/grid_widget.h"
#include "register/quantitative/impact_grids.h"
#include "register/quantitative/risk_grids.h"
#include "register/quantitative/risk_register_qnt.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

QString PageText(unsigned int id) { return QString::fromStdString(LoadResString(id)); }

// The selectors keep their layout in the plan under these names.
constexpr const char* kRiskViewSelector = "RiskRegisterRiskView";
constexpr const char* kTaskViewSelector = "RiskRegisterTaskView";

// Turns a selector's task index into the ID the engine works with. A negative index, or one
// without a task, gives an empty string.
std::string TaskIdAt(CBrenmoDoc& document, int index) {
  const CTask* task = index >= 0 ? document.GetTask(index) : nullptr;
  return task != nullptr ? task->ID : std::string();
}

// Two widgets side by side or one above the other.
QSplitter* MakeSplitter(Qt::Orientation orientation, QWidget* parent) {
  auto* splitter = new QSplitter(orientation, parent);
  // The user cannot drag a pane down to nothing.
  splitter->setChildrenCollapsible(false);
  splitter->setHandleWidth(5);
  return splitter;
}

}  // namespace

QuantitativePage::QuantitativePage(CRiskRegisterQnt& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName("RiskRegisterQuantitative");
  // The selector hooks below capture this pointer by value, so the document has to outlive the
  // page.
  CBrenmoDoc* document = page_.Register().m_pDoc;
  planTabs_ = new QTabBar(this);
  planTabs_->setObjectName("2186");
  planTabs_->setExpanding(false);
  viewTabs_ = new QTabBar(this);
  viewTabs_->setObjectName("1422");
  viewTabs_->setExpanding(false);
  // Tab order and stack order must agree: tab 0 and stack page 0 are the risk view, tab 1 and page
  // 1 the task view. One mode number indexes both.
  viewTabs_->addTab(PageText(kStrQuantRiskViewTab));
  viewTabs_->addTab(PageText(kStrQuantTaskViewTab));
  views_ = new QStackedWidget(this);

  riskRows_ = MakeSplitter(Qt::Vertical, views_);
  riskColumns_ = MakeSplitter(Qt::Horizontal, riskRows_);
  risksGrid_ = MakeGrid(page_.RisksGrid(), "1867", riskColumns_);
  impactSelector_ = new CTaskCollectionDlg(document, true, false, kRiskViewSelector, riskColumns_);
  riskImpactsGrid_ = MakeGrid(page_.RiskImpactsGrid(), "1865", riskRows_);
  // The order of the addWidget calls decides which pane comes first, and ApplySplits gives the
  // stored fraction to that first pane.
  riskColumns_->addWidget(risksGrid_);
  riskColumns_->addWidget(impactSelector_);
  riskRows_->addWidget(riskColumns_);
  riskRows_->addWidget(riskImpactsGrid_);

  taskRows_ = MakeSplitter(Qt::Vertical, views_);
  taskColumns_ = MakeSplitter(Qt::Horizontal, taskRows_);
  taskSelector_ = new CTaskCollectionDlg(document, false, false, kTaskViewSelector, taskColumns_);
  taskRisksGrid_ = MakeGrid(page_.TaskRisksGrid(), "376", taskColumns_);
  taskImpactsGrid_ = MakeGrid(page_.TaskImpactsGrid(), "377", taskRows_);
  taskColumns_->addWidget(taskSelector_);
  taskColumns_->addWidget(taskRisksGrid_);
  taskRows_->addWidget(taskColumns_);
  taskRows_->addWidget(taskImpactsGrid_);
  views_->addWidget(riskRows_);
  views_->addWidget(taskRows_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  layout->addWidget(planTabs_);
  layout->addWidget(viewTabs_);
  layout->addWidget(views_, 1);

  // Per grid: what a focus change, a click on its heading row and a user's
  // selection do in the engine.
  struct GridHooks {
    GridWidget* widget;
    QuantGrid* grid;
    std::function<void(int, int)> focus;
    // False means nothing was sorted; the click handler then keeps its record of the last sort and
    // skips the refresh.
    std::function<bool(int, bool)> sort;
  };
  // The array lives only as long as the constructor, so the connections below copy each function
  // and pointer out of it rather than refer to an entry.
  const GridHooks hooks[] = {
      {risksGrid_, &page_.RisksGrid(), [this](int r, int c) { page_.RisksGrid().OnFocusCell(r, c); },
       [this](int c, bool a) { return page_.RisksGrid().SortByColumn(c, a); }},
      {riskImpactsGrid_, &page_.RiskImpactsGrid(), [this](int r, int c) { page_.RiskImpactsGrid().OnFocusCell(r, c); },
       [this](int c, bool a) { return page_.RiskImpactsGrid().SortByColumn(c, a); }},
      {taskRisksGrid_, &page_.TaskRisksGrid(), [this](int r, int c) { page_.TaskRisksGrid().OnFocusCell(r, c); },
       [this](int c, bool a) { return page_.TaskRisksGrid().SortByColumn(c, a); }},
      {taskImpactsGrid_, &page_.TaskImpactsGrid(), [this](int r, int c) { page_.TaskImpactsGrid().OnFocusCell(r, c); },
       [this](int c, bool a) { return page_.TaskImpactsGrid().SortByColumn(c, a); }},
  };
  for (const GridHooks& hook : hooks) {
    GridWidget* widget = hook.widget;
    QuantGrid* grid = hook.grid;
    // The page's own placing of the focus cell is no move of the user's.
    widget->SetFocusCellHook([this, focus = hook.focus](int row, int column) {
      if (!updating_) focus(row, column);
    });
    // The link is to the selection model the widget has now. Giving the widget another model would
    // replace that selection model and silence this handler.
    connect(widget->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, widget, grid] {
      if (updating_) return;
      std::vector<int> rows;
      // selectedRows reports a row only when all its columns are selected, which the row-wise
      // selection set in MakeGrid provides. The numbers are rows of the cell grid, heading rows
      // included.
      for (const QModelIndex& index : widget->selectionModel()->selectedRows()) rows.push_back(index.row());
      grid->SetSelectedRows(std::move(rows));
    });
    // The grid's own heading row sorts; a second click reverses.
    auto lastSort = std::make_shared<std::pair<int, bool>>(-1, true);
    connect(widget, &QAbstractItemView::clicked, this, [this, lastSort, sort = hook.sort](const QModelIndex& index) {
      // Only the last heading row sorts; clicks on rows above or below it end here.
      if (index.row() != kQuantHeadingRows - 1) return;
      // Clicks on column 3, 3, 3 and then 5 give ascending, descending, ascending and, for the new
      // column, ascending again.
      const bool ascending = lastSort->first == index.column() ? !lastSort->second : true;
      if (!sort(index.column(), ascending)) return;
      *lastSort = {index.column(), ascending};
      // The sort has returned by now, so the views can follow at once instead of through the
      // posted refresh.
      RefreshNow();
    });
  }

  TaskSelectorHooks impactHooks;
  impactHooks.tickChanged = [this, document](int task, bool state) {
    // The selector reports a task index while the engine is addressed by ID, hence the translation
    // on every tick.
    page_.OnImpactSelectorTick(TaskIdAt(*document, task), state);
  };
  impactSelector_->SetHooks(std::move(impactHooks));
  TaskSelectorHooks taskHooks;
  taskHooks.currentChanged = [this, document](int task) { page_.OnTaskSelectorCurrent(TaskIdAt(*document, task)); };
  taskSelector_->SetHooks(std::move(taskHooks));

  connect(planTabs_, &QTabBar::currentChanged, this, [this](int index) {
    // A tab bar reports -1 when its last tab goes, and ShowPlans removes them all; neither that
    // nor its own choice of tab may look like a click.
    if (!updating_ && index >= 0) page_.OnPlanTabChanged(index);
  });
  connect(viewTabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (!updating_ && index >= 0) page_.ShowView(index);
  });
  // A drag in either view sets the fraction both views take.
  for (QSplitter* columns : {riskColumns_, taskColumns_}) {
    connect(columns, &QSplitter::splitterMoved, this, [this, columns](int position, int) {
      // The engine gets the handle's position together with the full width, since what both views
      // share is a fraction and not a pixel count. ApplySplits then reads that fraction back for
      // the two views.
      page_.SetSplitX(position, columns->width());
      ApplySplits();
    });
  }
  for (QSplitter* rows : {riskRows_, taskRows_}) {
    connect(rows, &QSplitter::splitterMoved, this, [this, rows](int position, int) {
      page_.SetSplitY(position, rows->height());
      ApplySplits();
    });
  }
  // The filter sees the resize of each splitter, hidden view included, so the proportions survive
  // a change of window size.
  for (QSplitter* splitter : {riskRows_, riskColumns_, taskRows_, taskColumns_}) splitter->installEventFilter(this);
  // A task's tip over either selector: its ID and description.
  for (CTaskCollectionDlg* selector : {impactSelector_, taskSelector_}) selector->Tree().viewport()->installEventFilter(this);
  // Comes after all widgets and hooks exist, because the view methods the engine may call from
  // here on use them without a null check.
  page_.SetView(this);
  page_.ShowView(page_.m_nViewMode);
  RefreshNow();
}

// The engine holds a pointer to this page; clearing it keeps later engine changes from calling
// into a destroyed widget.
QuantitativePage::~QuantitativePage() { page_.SetView(nullptr); }

// Makes the widget for one engine grid. The widget works on the engine's own cells, so the engine
// must outlive it, and the row-wise selection is what the selection handler in the constructor
// relies on.
GridWidget* QuantitativePage::MakeGrid(QuantGrid& grid, const char* name, QWidget* parent) {
  auto* widget = new GridWidget(grid.Cells(), parent);
  widget->setObjectName(name);
  widget->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
  // The cells hold their own heading rows.
  widget->horizontalHeader()->hide();
  widget->verticalHeader()->hide();
  widget->SetUseModelWidths(true);
  widget->setSelectionBehavior(QAbstractItemView::SelectRows);
  widget->setSelectionMode(QAbstractItemView::ExtendedSelection);
  return widget;
}

// Serves the splitters and the selectors' tree viewports. Resizes are acted on and passed along; a
// tip request over a selector is answered here and goes no further.
bool QuantitativePage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) ApplySplits();
  if (event->type() == QEvent::ToolTip) {
    for (CTaskCollectionDlg* selector : {impactSelector_, taskSelector_}) {
      if (watched != selector->Tree().viewport()) continue;
      const auto* help = static_cast<QHelpEvent*>(event);
      // The help event's position is relative to the viewport, which is the system indexAt
      // expects; the global position is used just to place the tip.
      const std::string tip = SelectorTaskTip(*selector, help->pos());
      if (tip.empty())
        QToolTip::hideText();
      else
        QToolTip::showText(help->globalPos(), QString::fromStdString(tip), selector->Tree().viewport());
      // Stops the tree from handling the same request and replacing or hiding the tip.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

std::string QuantitativePage::SelectorTaskTip(CTaskCollectionDlg& selector, const QPoint& at) const {
  CTaskTreeCtrl& tree = selector.Tree();
  const int item = TaskTreeItemModel::ItemOf(tree.indexAt(at));
  // A point beside the items gives no valid item number, so the range is checked before the engine
  // is asked for the item.
  if (item < 0 || item >= tree.Engine().ItemCount()) return {};
  const CTask* task = page_.Register().m_pDoc->GetTask(tree.Engine().Item(item).node);
  return task != nullptr ? task->ID + "  " + task->Description : std::string();
}

// Sets all four splitters from the engine's two fractions. The second pane takes the remainder, so
// rounding loses no pixel: width 401 at 0.5 gives 200 and 201. setSizes does not emit
// splitterMoved, so this does not call itself through the drag handlers.
void QuantitativePage::ApplySplits() {
  for (QSplitter* columns : {riskColumns_, taskColumns_}) {
    const int width = columns->width();
    const int left = static_cast<int>(width * page_.m_dSplitX);
    columns->setSizes({left, std::max(0, width - left)});
  }
  for (QSplitter* rows : {riskRows_, taskRows_}) {
    const int height = rows->height();
    const int top = static_cast<int>(height * page_.m_dSplitY);
    rows->setSizes({top, std::max(0, height - top)});
  }
}

// The guard keeps the tab change from being sent back to the engine as a user's choice of view.
void QuantitativePage::ShowViewControls(int mode) {
  updating_ = true;
  views_->setCurrentIndex(mode);
  viewTabs_->setCurrentIndex(mode);
  updating_ = false;
}

// Rebuilds the tabs from scratch. Both removing and adding tabs can change the current one, so the
// guard stays up until the active tab is set. A tab shows at most the first 99 bytes of its name.
void QuantitativePage::ShowPlans(const std::vector<std::string>& names, int active) {
  updating_ = true;
  while (planTabs_->count() > 0) planTabs_->removeTab(0);
  for (const std::string& name : names) planTabs_->addTab(QString::fromStdString(name.substr(0, 99)));
  planTabs_->setCurrentIndex(active);
  updating_ = false;
}

void QuantitativePage::SetImpactSelectorTicks(const std::vector<std::string>& taskIds) {
  impactSelector_->SetSelectedTasks(taskIds);
}

void QuantitativePage::EnableImpactSelector(bool enabled) { impactSelector_->EnableSelector(enabled); }

void QuantitativePage::SelectImpactSelectorTask(const std::string& taskId) { impactSelector_->SelectTask(taskId); }

void QuantitativePage::RefreshGrids() {
  // Edits reach the engine from inside the grid's own handlers: the views
  // follow once those have returned.
  if (refreshPosted_) return;
  // Several requests before the event loop runs again share one refresh. The timer has the page as
  // its context, so it dies with the page.
  refreshPosted_ = true;
  QTimer::singleShot(0, this, [this] {
    // A direct RefreshNow in the meantime has cleared the flag and done the work.
    if (refreshPosted_) RefreshNow();
  });
}

// Brings the four grids in line with the engine. For each, the model is refreshed first, as
// layout, row heights and selection all depend on its current rows and columns.
void QuantitativePage::RefreshNow() {
  refreshPosted_ = false;
  // The views' own resets move their current cells: none of that is the
  // user's doing.
  const bool wasUpdating = updating_;
  // The former value is put back at the end, so a refresh inside a guarded step does not lower the
  // guard early.
  updating_ = true;
  const std::pair<GridWidget*, QuantGrid*> grids[] = {{risksGrid_, &page_.RisksGrid()},
                                                      {riskImpactsGrid_, &page_.RiskImpactsGrid()},
                                                      {taskRisksGrid_, &page_.TaskRisksGrid()},
                                                      {taskImpactsGrid_, &page_.TaskImpactsGrid()}};
  for (const auto& [widget, grid] : grids) {
    widget->ItemModel().Refresh();
    widget->ApplyLayout();
    widget->resizeRowsToContents();
    ShowSelection(*widget, *grid);
  }
  riskImpactsGrid_->setEnabled(page_.RiskImpactsGrid().IsEnabled());
  updating_ = wasUpdating;
}

// Call with updating_ raised. Otherwise clearSelection would reach the selection handler and empty
// the engine's selected rows before they are read here.
void QuantitativePage::ShowSelection(GridWidget& widget, const QuantGrid& grid) {
  QItemSelectionModel* selection = widget.selectionModel();
  selection->clearSelection();
  const int columns = grid.Cells().ColumnCount();
  for (const int row : grid.SelectedRows()) {
    // Rows the grid no longer has are passed over, and without columns there is no last column to
    // select up to.
    if (row < 0 || row >= grid.Cells().RowCount() || columns == 0) continue;
    selection->select(QItemSelection(widget.model()->index(row, 0), widget.model()->index(row, columns - 1)),
                      QItemSelectionModel::Select);
  }
  const GridCellPos focus = grid.Cells().FocusCell();
  // NoUpdate moves the current cell without touching the rows just selected.
  if (focus.IsValid()) selection->setCurrentIndex(widget.model()->index(focus.row, focus.column), QItemSelectionModel::NoUpdate);
}

// Refreshes first, even if a refresh is already posted, because the cell may lie in a row the
// model does not show yet.
void QuantitativePage::EditRiskCell(int row, int column) {
  RefreshNow();
  const QModelIndex index = risksGrid_->model()->index(row, column);
  risksGrid_->setCurrentIndex(index);
  // Going through the base class picks its public one-argument edit, whatever overloads GridWidget
  // declares.
  static_cast<QAbstractItemView*>(risksGrid_)->edit(index);
}

}  // namespace quel
