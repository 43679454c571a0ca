/*
 * Filters the events of a Gantt window to open, commit and refresh the in-place cell editor. Mouse
 * and key events reach the filter before the window's own handlers: returning true stops an event
 * here, returning false lets the window handle it as usual. The editor itself sits in a slot
 * shared across the program, so the filter asks that slot for the current editor each time. A
 * press first commits an open edit, then remembers the cell for the release that may start a new
 * one. Paint events are run through the window and then completed with the drop button and the
 * editor's refresh.
 */
#include "views/barchart/ui/barchart_cell_edit_binding.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "document/brenmo_doc.h"
#include "document/task_edit/cell_editor_slot.h"
#include "document/task_edit/top_edit.h"
#include "document/task_edit/ui/program_cell_editor.h"
#include "model/dates/plan_dates.h"
#include "views/barchart/editing/barchart_cell_edit.h"
#include "views/barchart/geometry/bar_hit_test.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

namespace {

// The row buttons left of the first sheet column end here.
constexpr int kRowButtonsRight = 15;

}  // namespace

BarchartCellEditBinding::BarchartCellEditBinding(QWidget& window, CViewBarchart& view)
    : QObject(&window),
      window_(window),
      view_(view),
      host_(window, [] { return ProgramCellEditorSlot().current.get(); }),
      cellEdit_(std::make_unique<BarchartCellEdit>(view, ProgramCellEditorSlot())) {
  cellEdit_->SetPorts(&host_, &calls_);
  // The plan dates are fetched on each call, so the host sees the document the view has then;
  // without one the pointer is left as it was built.
  host_.SetDatePlan([&view] {
    CBrenmoDoc* plan = view.GetDocument();
    DateEntryPlan dates;
    if (plan != nullptr) dates.dates = &plan->GetDates();
    return dates;
  });
  window.installEventFilter(this);
}

void BarchartCellEditBinding::PaintThenRefresh(QEvent& event) {
  painting_ = true;
  // Calling event() directly bypasses the event filters. The cast is needed because event() is
  // protected in QWidget but public in QObject.
  static_cast<QObject&>(window_).event(&event);
  painting_ = false;
  // The old rectangle is cleared first, so DropButton() is empty unless this paint draws a button.
  dropButton_ = QRect();
  if (!cellEdit_->IsEditing() && cellEdit_->PrepareCellEdit(false)) {
    const CellEditContext& cell = cellEdit_->Context();
    CellRect rect;
    if (cell.editorKind == CellEditorKind::List && cellEdit_->CellRectangle(cell.column, cell.row, rect)) {
      QPainter painter(&window_);
      dropButton_ = QtCellEditorHost::DrawDropButton(painter, window_, rect, false);
    }
  }
  // The editor's text counts as changed again after the sheet repainted.
  if (CTopEdit* edit = ProgramCellEditorSlot().current.get()) edit->Refresh(cellEdit_.get());
}

BarchartCellEditBinding::~BarchartCellEditBinding() {
  window_.removeEventFilter(this);
  cellEdit_.reset();
}

bool BarchartCellEditBinding::CommitOpenEdit() {
  CTopEdit* edit = ProgramCellEditorSlot().current.get();
  // No editor, or one that is idle, counts as committed.
  if (edit == nullptr || !edit->IsEditing()) return true;
  return edit->CommitEdit(true, cell_keys::kNone) != CTopEdit::kRefused;
}

bool BarchartCellEditBinding::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Paint:
      // A paint that arrives while the window is already painting goes straight through, which
      // prevents endless nesting.
      if (painting_) return false;
      PaintThenRefresh(*event);
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      // Swallowing the click keeps the refused text in its editor and the current cell in place.
      if (!CommitOpenEdit()) return true;
      const auto& mouse = *static_cast<QMouseEvent*>(event);
      const QPoint at = mouse.position().toPoint();
      const SheetCell cell = cellEdit_->CellAt(at.x(), at.y());
      // A plain click on the cell that is current already edits it.
      clickedCurrent_ = event->type() == QEvent::MouseButtonPress && mouse.button() == Qt::LeftButton &&
                        mouse.modifiers() == Qt::NoModifier && cell.column >= 0 && cellEdit_->Anchor() == cell;
      pressedCell_ = cell;
      const bool leftDoubleClick = mouse.button() == Qt::LeftButton && event->type() == QEvent::MouseButtonDblClick;
      // On the row buttons below the last task: the current cell edits.
      if (leftDoubleClick && at.x() < kRowButtonsRight && at.y() >= view_.Geometry().m_headerHeight &&
          view_.Geometry().m_firstVisibleRow + RowOffsetAt(view_.Geometry(), at.y()) >= view_.Rows().RowCount())
        return cellEdit_->StartCellEdit(std::string(), true);
      // The view's own click handling makes the cell current.
      if (cell.column < 0 || !leftDoubleClick) return false;
      // Below the last task the view adds a task instead.
      if (cell.row >= view_.Rows().RowCount()) return false;
      if (cellEdit_->Anchor() != cell) cellEdit_->MoveAnchor(cell.column, cell.row);
      // The row's task details open first, then its cell edits.
      if (IViewHost* host = view_.GetHost()) host->ShowTaskDetails();
      return cellEdit_->StartCellEdit(std::string(), true);
    }
    case QEvent::MouseButtonRelease: {
      const auto& mouse = *static_cast<QMouseEvent*>(event);
      if (!clickedCurrent_ || mouse.button() != Qt::LeftButton) return false;
      clickedCurrent_ = false;
      const QPoint at = mouse.position().toPoint();
      const SheetCell cell = cellEdit_->CellAt(at.x(), at.y());
      // Dragging to another cell, a moved anchor or an editor opened meanwhile cancels the edit.
      if (cell != pressedCell_ || cellEdit_->Anchor() != cell || cellEdit_->IsEditing()) return false;
      // The view ends its click first.
      static_cast<QObject&>(window_).event(event);
      cellEdit_->StartCellEdit(std::string(), true);
      return true;
    }
    case QEvent::KeyPress: {
      const auto& key = *static_cast<QKeyEvent*>(event);
      if (key.key() == Qt::Key_F2) return cellEdit_->StartCellEdit(std::string(), true);
      const QString text = key.text();
      // The keypad's + and - stretch the current task.
      const bool stretchKey = key.key() == Qt::Key_Plus || key.key() == Qt::Key_Minus;
      // Without Shift these keys are left for the window's own key handling instead of being typed
      // into the cell.
      if (stretchKey && (key.modifiers() & Qt::KeypadModifier) && !(key.modifiers() & Qt::ShiftModifier)) return false;
      // Control and Alt combinations are shortcuts, and keys without printable text, such as
      // arrows, have nothing to type.
      if (text.isEmpty() || !text.at(0).isPrint() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
      return cellEdit_->OnCellChar(text.toUcs4().value(0));
    }
    default:
      return false;
  }
}

}  // namespace quel
