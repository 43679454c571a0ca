/*
 * Puts the Links and Resources engine pages on screen as grids that work directly on the pages'
 * cell models. Focus moves are reported back to the engine grids, so that the page's commands know
 * where the user is. On the Links page one of the two grids is active at a time, and changes made
 * by Delete or the column dialog are shown by calling Load afterwards. Both constructors create
 * the grids first, then run the page's OnInitDialog, then Load.
 */
#include "document/task_edit/ui/link_pages_widgets.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>

#include "document/brenmo_doc.h"
#include "document/task_edit/links_page.h"
#include "document/task_edit/ui/links_setup_dialog.h"
#include "document/task_edit/resources_page.h"
#include "document/task_edit/ui/page_widget_helpers.h"
#include "document/task_select/ui/task_picker_dlg.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/ui/widgets/grid_widget.h"
#include "platform/ui/widgets/widget_teardown.h"

namespace quel {

namespace {

// The buttons' distance from the predecessor grid and from each other.
constexpr int kButtonGap = 2;
// Room beside a heading's text in its cell.
constexpr int kHeadingPadding = 12;
// Narrower than this, the resources grid keeps its place.
constexpr int kMinimumResourcesWidth = 100;

}  // namespace

LinksPageWidget::LinksPageWidget(CTaskBoxLinks& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("2038"));
  predecessors_ = MakeGrid(page_.Predecessors());
  predecessors_->setObjectName(QStringLiteral("1597"));
  successors_ = MakeGrid(page_.Successors());
  successors_->setObjectName(QStringLiteral("803"));
  goto_ = new QPushButton(QStringLiteral("&Goto"), this);
  goto_->setObjectName(QString::number(CTaskBoxLinks::kGotoCommand));
  delete_ = new QPushButton(QStringLiteral("&Delete"), this);
  delete_->setObjectName(QString::number(CTaskBoxLinks::kDeleteCommand));
  columns_ = new QPushButton(QStringLiteral("&Columns..."), this);
  columns_->setObjectName(QString::number(CTaskBoxLinks::kColumnsCommand));
  // A click on a button leaves the focus, and with it the active grid, where it was when the
  // command runs.
  for (QPushButton* button : {goto_, delete_, columns_}) button->setFocusPolicy(Qt::NoFocus);
  connect(goto_, &QPushButton::clicked, this, [this] { page_.OnGoto(); });
  connect(columns_, &QPushButton::clicked, this, [this] { ChooseColumns(); });
  connect(delete_, &QPushButton::clicked, this, [this] {
    page_.OnDelete();
    Load();
  });
  page_.OnInitDialog();
  Load();
}

// The widths live in the engine grids, which the page owns, so they are saved from there;
// detaching comes last so that children going away no longer call into this widget.
LinksPageWidget::~LinksPageWidget() {
  page_.Predecessors().SaveColumnWidths();
  page_.Successors().SaveColumnWidths();
  DetachChildrenFromOwner(*this);
}

// The hook keeps the engine grid's focus cell in step with the widget and has that cell drawn
// again. A negative row or column means no cell: the engine grid is still told, but there is
// nothing to redraw.
GridWidget* LinksPageWidget::MakeGrid(CLinkGrid3& grid) {
  auto* widget = new GridWidget(grid.Cells(), this);
  SetUpPageGrid(*widget);
  widget->SetFocusCellHook([&grid, widget](int row, int column) {
    grid.SetFocusCell(row, column);
    if (row >= 0 && column >= 0) widget->ItemModel().CellChanged(row, column);
  });
  widget->installEventFilter(this);
  return widget;
}

// Taking the focus makes a grid the active one. The other loses its selection and is redrawn, so
// the two never both look selected. The event then goes on as usual.
bool LinksPageWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && (watched == predecessors_ || watched == successors_)) {
    const bool successor = watched == successors_;
    page_.OnGridFocus(successor);
    GridWidget& other = successor ? *predecessors_ : *successors_;
    other.clearSelection();
    other.ItemModel().Refresh();
  }
  return QWidget::eventFilter(watched, event);
}

void LinksPageWidget::ChooseColumns() {
  // The view's document stands in when the page itself has none, so columns can be chosen then
  // too.
  CBrenmoDoc* plan = page_.GetDocument() != nullptr ? page_.GetDocument() : page_.ViewState().document;
  if (plan == nullptr) return;
  // The dialog works on this copy, so Cancel leaves the page's list as it was.
  std::vector<CFieldName> columns = page_.Columns();
  CLinksSetupDlg dialog(*plan, columns, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Both grids take the new columns at once.
  page_.SetColumns(std::move(columns));
  // The cells have to be rebuilt for the new columns before Load fits widths and lays out the
  // grids.
  page_.UpdatePage();
  Load();
}

// Widths are settled in the cell models before ApplyLayout, since the grids take their widths from
// there. Without a document the date plan is emptied, while a task picker set earlier stays.
void LinksPageWidget::Load() {
  const CBrenmoDoc* plan = page_.GetDocument() != nullptr ? page_.GetDocument() : page_.ViewState().document;
  columns_->setEnabled(plan != nullptr);
  for (CLinkGrid3* links : {&page_.Predecessors(), &page_.Successors()}) FitDefaultWidthsToHeadings(*links);
  for (GridWidget* grid : {predecessors_, successors_}) {
    grid->ApplyLayout();
    grid->SetDatePlan(DateEntryOf(page_.GetDocument()));
    // The task cells' browse button opens "Select a Task" on this plan.
    if (CBrenmoDoc* document = page_.GetDocument()) grid->SetTaskPicker(MakeTaskPicker(*document));
    grid->ItemModel().Refresh();
  }
}

// Only widens. A heading 70 pixels wide needs 82 with the padding: a default column of 60 becomes
// 82, one of 90 stays. Columns without a default width are skipped, which keeps widths the user
// has set.
void LinksPageWidget::FitDefaultWidthsToHeadings(CLinkGrid3& links) const {
  GridCellModel& cells = links.Cells();
  for (int column = 0; column < cells.ColumnCount(); ++column) {
    const GridCell* heading = cells.Cell(CLinkGrid3::kHeadingRow, column);
    if (heading == nullptr || !links.HasDefaultWidth(column)) continue;
    const int needed = fontMetrics().horizontalAdvance(QString::fromStdString(heading->text)) + kHeadingPadding;
    if (cells.GetColumnWidth(column) < needed) cells.SetColumnWidth(column, needed);
  }
}

void LinksPageWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  CTaskBoxLinks::GridPlaces places = CTaskBoxLinks::Layout(width());
  // The buttons between the grids show their whole texts: where the
  // page's gap is narrower than the widest of them, the grids give way.
  int widest = 0;
  for (const QPushButton* button : {goto_, delete_, columns_}) widest = std::max(widest, button->sizeHint().width());
  // The gap must hold the widest button plus a margin on either side. For a width of 600 and a
  // widest button of 80, the predecessor grid gets (600 - 80) / 2 - 2 = 258, the successor grid
  // starts at 258 + 80 + 4 = 342 and is 258 wide. On a very narrow page the max calls stop both
  // widths at 0.
  if (places.successorLeft - places.predecessorWidth - 2 * kButtonGap < widest) {
    places.predecessorWidth = std::max((width() - widest) / 2 - kButtonGap, 0);
    places.successorLeft = places.predecessorWidth + widest + 2 * kButtonGap;
    places.successorWidth = std::max(width() - places.successorLeft, 0);
  }
  predecessors_->setGeometry(places.predecessorLeft, 0, places.predecessorWidth, height());
  successors_->setGeometry(places.successorLeft, 0, places.successorWidth, height());
  // Measured from the final places, so the buttons fill whatever gap was settled above: in that
  // example, with predecessorLeft at 0, they start at 260 and are 80 wide.
  const int left = places.predecessorLeft + places.predecessorWidth + kButtonGap;
  const int buttonWidth = places.successorLeft - left - kButtonGap;
  const int buttonHeight = goto_->sizeHint().height();
  int top = 0;
  for (QPushButton* button : {goto_, delete_, columns_}) {
    button->setGeometry(left, top, buttonWidth, buttonHeight);
    top += buttonHeight + kButtonGap;
  }
}

ResourcesPageWidget::ResourcesPageWidget(CTaskBoxResources& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("2037"));
  grid_ = new GridWidget(page_.Grid().Cells(), this);
  grid_->setObjectName(QStringLiteral("1598"));
  SetUpPageGrid(*grid_);
  grid_->SetFocusCellHook([this](int row, int column) {
    page_.Grid().SetFocusCell(row, column);
    if (row >= 0 && column >= 0) grid_->ItemModel().CellChanged(row, column);
  });
  // The page is set up only now, when the grid that shows its cells exists.
  page_.OnInitDialog();
  Load();
}

ResourcesPageWidget::~ResourcesPageWidget() { DetachChildrenFromOwner(*this); }

void ResourcesPageWidget::Load() {
  // The viewport's width leaves out the frame and any scroll bar, so it is the room the columns
  // really have. It is set before the refresh redraws the cells.
  page_.Grid().SetClientWidth(grid_->viewport()->width());
  grid_->ItemModel().Refresh();
}

void ResourcesPageWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // At a width of 99 the grid keeps its last geometry, at 100 it fills the page; the engine grid
  // is told the viewport width in either case.
  if (width() >= kMinimumResourcesWidth) grid_->setGeometry(rect());
  page_.Grid().SetClientWidth(grid_->viewport()->width());
}

}  // namespace quel
