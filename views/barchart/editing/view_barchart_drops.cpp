// What a drop on the Gantt view changes in the plan (a bar moved or
// stretched, a link drawn, a column or row resized), each as one undo step,
// and the tips that show a drag's dates and a bar's constraint or a cut-off
// cell while the mouse hovers.
#include <algorithm>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/add_task_undo.h"
#include "document/editing/tasks/task_bar_undo.h"
#include "document/editing/text_edit_undo.h"
#include "document/editing/undo/undo_task_numbering.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"
#include "platform/drawing/text_measurer.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/commands/barchart_layout_undo.h"
#include "views/barchart/editing/bar_drops.h"
#include "views/barchart/editing/column_width_undo.h"
#include "views/barchart/geometry/bar_ends.h"
#include "views/barchart/geometry/bar_hit_test.h"
#include "views/barchart/geometry/row_geometry.h"
#include "views/barchart/editing/alignment_hold.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// The views' list code for a task whose links changed.
constexpr int kTaskLinksChanged = 7;
constexpr int kEditErrorBaselineOnlyLink = 99;
// Added to the measured text width in all three tips, so the text does not fill its box edge to
// edge.
constexpr int kTipPadding = 8;


}  // namespace

void CViewBarchart::ShowOverlay() {
  if (IViewHost* host = GetHost()) host->UpdateOverlay();
}

// Link drags go straight to DropLink, which judges the drop point itself. A stretch or move counts
// only once its feedback has been drawn, and a stretch also needs a normal task; otherwise the
// release is handled as a plain click on the row.
void CViewBarchart::EndBarDrag(int x, int y) {
  switch (drag_.mode) {
    case BarchartDrag::LinkFromStart:
    case BarchartDrag::LinkFromFinish:
      DropLink(x, y);
      return;
    case BarchartDrag::StretchBar:
      if (drag_.feedbackDrawn && GetDocument()->GetTask(drag_.task)->TaskType == kTaskNormal) {
        DropStretch(x);
        return;
      }
      break;
    case BarchartDrag::MoveBar:
      if (drag_.feedbackDrawn) {
        DropMove(x);
        return;
      }
      break;
    default:
      break;
  }
  // Pressed but not dragged: the bar's row becomes current.
  const int offset = RowOffsetAt(geometry_, y);
  if (offset < 0) return;
  // The hold is a scoped object, so it must be declared before MoveToCell to cover that call.
  const AlignmentHold guard(holdAlignTaskBars_);
  // The row is capped at the last one and never goes below 0: first visible row 10, offset 5 and
  // 12 rows give min(15, 11) = 11, while an empty list gives 0. The kKeep arguments leave the
  // other coordinates as the anchor has them.
  MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, CCellSelection::kKeep,
             std::min(geometry_.m_firstVisibleRow + offset, std::max(rows_.RowCount() - 1, 0)), false, CellMove::New);
}

// The common end of a move, a stretch and a link. The callers store their undo record first, then
// come here to bring the link ends, the task lists and the plan's derived data up to date, in that
// order, before the document is marked modified.
void CViewBarchart::FinishBarDrop() {
  CBrenmoDoc* document = GetDocument();
  document->UpdateTaskLinkEnds(-1);
  document->UpdateViewTaskLists(this, drag_.task, -1, kTaskLinksChanged);
  document->OnPlanDataChanged(1, document->Context().IsTimeAnalysisSuspended());
  document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
}

void CViewBarchart::DropMove(int x) {
  CBrenmoDoc* document = GetDocument();
  CTask* task = document->GetTask(drag_.task);
  // Both parts are needed: a must-start or must-finish type without a date does not block the
  // move. The check comes before the undo record and any change, so a refused drop leaves the plan
  // as it was.
  if (task->ConstraintDate != 0 &&
      (task->ConstraintType == kConstraintMustStartOn || task->ConstraintType == kConstraintMustFinishOn)) {
    PromptRequest request;
    request.text = LoadResString(kStrMustDateMove);
    request.icon = PromptIcon::Information;
    document->Context().Prompt().Ask(request);
    return;
  }
  // The record is made while the task still has its old values and is given the new ones after
  // ApplyMoveDrop. HasChanged depends on that order, and a bar dropped where it already was adds
  // no undo step.
  auto record = std::make_unique<CUndoTaskMove>(*document, task->ID);
  const int date = ComputeMoveDrop(*document, *task, geometry_, x, drag_.grabOffset, false);
  ApplyMoveDrop(*document, *task, date);
  record->SaveAfterValues();
  if (record->HasChanged()) document->AddUndo(std::move(record), this);
  document->RollUpParentDates(drag_.task, false);
  FinishBarDrop();
}

// The drop is worked out first and applied later, so the question about spread resources can be
// asked with the result known but the task still untouched.
void CViewBarchart::DropStretch(int x) {
  CBrenmoDoc* document = GetDocument();
  CTask* task = document->GetTask(drag_.task);
  const StretchDrop drop = ComputeStretchDrop(*document, *task, geometry_, x);
  bool scaleSpread = false;
  if (StretchAsksAboutSpreadResources(*document, *task, drop)) {
    PromptRequest request;
    request.text = LoadResString(kStrSpreadResourcesStretch);
    request.buttons = PromptButtons::YesNo;
    request.icon = PromptIcon::Question;
    // No is the default, so the spread resources are scaled only on an explicit Yes.
    request.defaultResult = PromptResult::No;
    scaleSpread = document->Context().Prompt().Ask(request).result == PromptResult::Yes;
  }
  auto record = std::make_unique<CUndoStretch>(*document, task->ID);
  // Kept before ApplyStretchDrop changes the task, because ScaleSpreadRemaining needs the
  // remaining duration from both before and after the stretch.
  const int remainingBefore = task->RemainingDuration;
  ApplyStretchDrop(*document, *task, drop);
  // Done before SaveAfterValues, so that the values saved for redo are taken after the scaling as
  // well.
  if (scaleSpread) ScaleSpreadRemaining(*document, *task, remainingBefore, task->RemainingDuration);
  record->SaveAfterValues();
  // A stretch that changes nothing ends here, with no undo step, no roll-up and no modified mark.
  if (!record->HasChanged()) return;
  document->AddUndo(std::move(record), this);
  document->UpdatePercentLags(drag_.task, true);
  document->RollUpParentDates(drag_.task, false);
  FinishBarDrop();
}

// Finds the task under the drop point, or adds one when the row is empty, then links the dragged
// task to it. The checks that can refuse the drop outright all come before a task is inserted.
void CViewBarchart::DropLink(int x, int y) {
  CBrenmoDoc* document = GetDocument();
  const int source = drag_.task;
  const CTask* dragged = document->GetTask(source);
  const int offset = RowOffsetAt(geometry_, y);
  const int row = geometry_.m_firstVisibleRow + offset;
  if (offset < 0 || dragged->TaskType == kTaskMonitor) return;
  int target = -1;
  // The range test comes first, so GetTaskAtRow is asked only about rows in the list. A row past
  // the end and a listed row without a task both count as a request for a new task.
  bool newTask = row >= rows_.RowCount() || rows_.GetTaskAtRow(row) < 0;
  if (!newTask) {
    target = rows_.GetTaskAtRow(row);
    const CTask* record = document->GetTask(target);
    if (record->IgnoreTask || record->TaskType == kTaskMonitor) return;
  }
  const BarEndsMode mode{settings_.m_showBaseline != 0, settings_.m_baselineMode};
  if (mode.BaselineOnly()) {
    ShowEditError(document->Context(), kEditErrorBaselineOnlyLink, true);
    return;
  }
  if (target == source) return;
  // This type stands for a new task, which has no bar to aim at and is treated as hit in its left
  // half. For an existing task it is replaced below according to the half that was hit.
  int type = LinkTypeOfDrop(drag_.mode, true);
  std::unique_ptr<CUndoAddTask> added;
  if (newTask) {
    // Saved before InsertNewTask, since the undo record of the added task needs the numbering as
    // it was without that task.
    const SavedTaskNumbering numbering = SavedTaskNumbering::Save(*document);
    const BarchartTaskRows taskRows(rows_);
    const int newRow = rows_.RowCount();
    // The new task goes to the end of the list wherever the drop fell: with 20 rows, a drop on row
    // 25 still inserts at row 20.
    target = document->InsertNewTask(this, newRow, false, &taskRows, true, true);
    // Refused (a risk analysis runs, or the table is full): nothing changes.
    if (target < 0) return;
    added = std::make_unique<CUndoAddTask>(*document, this, document->GetTask(target)->ID, newRow, numbering);
  } else {
    const auto [start, finish] = BarEndsOf(*document->GetTask(target));
    type = LinkTypeOfDrop(drag_.mode, IsInLeftHalf(x, start, finish));
  }
  // From here on the source is looked up again by its index; the pointer taken before a possible
  // insertion is not used any more.
  const std::string sourceId = document->GetTask(source)->ID;
  // A link is undone as an edit of the source's successor text, so the text has to be read once
  // before AddLink and once after it.
  std::string oldText = document->GetTaskFieldText(task_field::kSucceedingTasks, *document->GetTask(source));
  // The model refuses a link the pair already has with that type (or its
  // mirror), as the successor list refuses it, and takes back a loop.
  const bool linked = document->AddLink(source, target, 0, type, true);
  std::string newText = document->GetTaskFieldText(task_field::kSucceedingTasks, *document->GetTask(source));
  if (linked && newText != oldText) {
    auto record = std::make_unique<CUndoTextEdit>(*document, sourceId, task_field::kSucceedingTasks,
                                                  std::move(oldText), std::move(newText));
    record->SetDescription(LoadResString(kStrLinkUndo));
    // Nesting the added task in the link's record makes one undo step take back both.
    if (added != nullptr) record->SetNestedRecord(std::move(added));
    document->AddUndo(std::move(record), this);
  } else if (added != nullptr) {
    // The new task stays, as typed into the empty row.
    document->AddUndo(std::move(added), this);
  }
  // Reached whatever AddLink answered, so a task added without a link is still taken into the
  // lists and the plan.
  FinishBarDrop();
}

void CViewBarchart::DropColumnWidth() {
  CBrenmoDoc* document = GetDocument();
  const int column = drag_.borderColumn;
  if (column < 0 || column >= settings_.ColumnCount()) return;
  int& width = settings_.m_columns[static_cast<std::size_t>(column)].m_nWidth;
  // The new width comes from where the dragged line ended relative to the column's left edge.
  const int newWidth = DroppedColumnWidth(drag_.linePosition, drag_.borderLeft, geometry_.m_rowCharWidth);
  if (newWidth == width) return;
  // `width` is a reference into the settings, so the old value must be copied before the
  // assignment below overwrites it.
  const int oldWidth = width;
  auto record =
      std::make_unique<CUndoColWidth>(*document, this, column, oldWidth, newWidth, LoadResString(kStrColumnWidthUndo));
  width = newWidth;
  document->AddUndo(std::move(record), this);
}

void CViewBarchart::DropRowHeight(int y) {
  // The height the row would have after the drag, not just the distance moved: row height 20,
  // pressed at 100 and released at 106 gives 26.
  const int delta = y + geometry_.m_rowHeight - drag_.rowPressY;
  const int old = settings_.m_rowSpacing;
  // GetRowExtent reads the settings, so the spacing is set to 0 first to measure the row without
  // it. The new spacing is written straight afterwards, and `old` keeps the former one for the
  // comparison and the undo record.
  settings_.m_rowSpacing = 0;
  const int extent = GetRowExtent(settings_).Size();
  settings_.m_rowSpacing = DroppedRowSpacing(delta, geometry_.m_lineHeight, extent);
  drag_.rowPressY = 0;
  if (settings_.m_rowSpacing != old) {
    CBrenmoDoc* document = GetDocument();
    document->AddUndo(std::make_unique<CUndoRowHeight>(*document, *this, settings_.m_rowSpacing, old), this);
    RecalcLayout();
    document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  }
}

// Uses the same compute functions as DropStretch and DropMove, so the tip follows the rules of the
// drop itself. The task is only read here.
void CViewBarchart::UpdateDragTip(int x) {
  const CBrenmoDoc* document = GetDocument();
  const CTask* task = document->GetTask(drag_.task);
  if (measurer_ == nullptr || task == nullptr) return;
  std::string text;
  bool bold = false;
  const bool finishMilestone = task->TaskType == kTaskFinishMilestone;
  if (drag_.mode == BarchartDrag::StretchBar) {
    const StretchDrop drop = ComputeStretchDrop(*document, *task, geometry_, x);
    text = document->FormatDuration(drop.ShownDuration(), false) + "     " + document->FormatDate(drop.finish, true);
    // Bold tells the user that a drop at this point would leave the finish where it is; the move
    // branch does the same with its present date.
    bold = drop.finish == task->Finish;
  } else {
    const int date = ComputeMoveDrop(*document, *task, geometry_, x, drag_.grabOffset, true);
    text = document->FormatDate(date, finishMilestone);
    bold = date == PresentMoveDate(*task);
  }
  BarchartTip tip;
  tip.font = TipFont(bold);
  tip.text = std::move(text);
  // The width only grows during a drag, so the box does not shrink and jump as the text changes:
  // after a width of 100, a text needing 88 still gets 100.
  drag_.tipWidth = std::max(measurer_->TextWidth(tip.font, tip.text) + kTipPadding, drag_.tipWidth);
  const int chartRight = std::min(settings_.m_rightSplitterX, geometry_.m_chartWidth);
  // Placed from the point where the button went down, not from the pointer, so the box does not
  // follow the mouse.
  tip.box = PlaceDragTip(drag_.pressX, drag_.pressY, drag_.tipWidth, settings_.m_leftSplitterX, chartRight);
  tip.clip = {settings_.m_leftSplitterX + 4, geometry_.m_headerHeight + 1, chartRight, geometry_.m_chartHeight};
  tip.fill = kDragTipFill;
  tip.rounded = drag_.mode == BarchartDrag::MoveBar;
  overlay_.dragTip = std::move(tip);
}

void CViewBarchart::ClearTips() {
  HoverTipState& shared = GetDocument()->Context().hoverTips;
  // Read before the resets, so that the overlay is redrawn only when one of the two tips was up.
  // The drag tip is left alone.
  const bool shown = overlay_.constraintTip.has_value() || overlay_.cellTip.has_value();
  overlay_.constraintTip.reset();
  overlay_.cellTip.reset();
  shared.constraintShown = false;
  shared.cellShown = false;
  if (shown) ShowOverlay();
}

// Runs as the mouse hovers: finds the row, tests whether the pointer is near a constrained end of
// its bar, then builds the tip or hides the present one. Nothing is shown while a drag has the
// mouse.
void CViewBarchart::ShowConstraintTip(int x, int y) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || measurer_ == nullptr || drag_.captured) return;
  HoverTipState& shared = document->Context().hoverTips;
  const auto hide = [&] {
    // Does nothing when no tip is up, so moving over empty chart does not redraw the overlay each
    // time.
    if (!overlay_.constraintTip.has_value() && !shared.constraintShown) return;
    overlay_.constraintTip.reset();
    shared.constraintShown = false;
    ShowOverlay();
  };
  const int w1 = settings_.m_leftSplitterX;
  const int x2 = settings_.m_rightSplitterX;
  const int h = geometry_.m_headerHeight;
  const int r = geometry_.m_rowHeight;
  const int offset = RowOffsetAt(geometry_, y);
  const int row = geometry_.m_firstVisibleRow + offset;
  if (settings_.m_highlightConstraintDates == 0 || !(w1 + 3 < x && x < x2) || y <= h + 1 ||
      settings_.m_customBarsOnly != 0 || offset < 0 || row >= rows_.RowCount() || rows_.GetTaskAtRow(row) < 0) {
    hide();
    return;
  }
  const int taskIndex = rows_.GetTaskAtRow(row);
  const CTask& task = *document->GetTask(taskIndex);
  const auto [start, finish] = BarEndsOf(task);
  const int type = task.ConstraintType;
  // These are range tests on the constraint numbers, so they rely on the finish types lying
  // together and the start types lying together. Renumbering the constants would break them.
  const bool finishConstraint = type >= kConstraintFinishOn && type <= kConstraintMustFinishOn;
  const bool startConstraint = (type >= kConstraintStartOn && type <= kConstraintMustStartOn) ||
                               type == kConstraintAsLateAsPossible || task.NudgeDate != 0;
  std::string text;
  int at = 0;
  // With a row height of 20, a finish at 300 is hit from 281 to 309 and a start at 100 from 91 to
  // 119. The zones reach further into the bar than outside it, and on a short bar where they
  // overlap the finish wins.
  if (finishConstraint && finish - r < x && x < finish + r / 2) {
    at = finish;
  } else if (startConstraint && start - r / 2 < x && x < start + r) {
    at = start;
  } else {
    hide();
    return;
  }
  // A nudge date takes precedence over the constraint at the start. As `at` is compared by
  // position, this also holds for a bar whose start and finish coincide.
  if (at == start && task.NudgeDate != 0) {
    text = LoadResString(kStrNudgeDateTip) + ": " + document->FormatDate(task.NudgeDate, false);
  } else {
    // The constraint number picks the token from the list, so the order of the string must match
    // the constants. As late as possible has no date to add.
    text = GetHashToken(LoadResString(kStrConstraintList), type);
    if (type != kConstraintAsLateAsPossible) text += " " + document->FormatDate(task.ConstraintDate, finishConstraint);
  }
  BarchartTip tip;
  tip.font = TipFont(false);
  tip.text = std::move(text);
  const int chartRight = std::min(x2, geometry_.m_chartWidth);
  // offset - 1 puts the top one row higher than the offset itself would: header height 40, row
  // height 20 and offset 3 give 81, not 101.
  tip.box = PlaceConstraintTip(at, h + 1 + (offset - 1) * r, measurer_->TextWidth(tip.font, tip.text) + kTipPadding, w1,
                               chartRight);
  tip.clip = {w1 + 4, h, chartRight, geometry_.m_chartHeight};
  tip.fill = kConstraintTipFill;
  // Compared before the new tip is moved into the overlay, and the has_value test must come first
  // because the others read the old tip. A move to another row is noticed through the task index,
  // as the box's top is not compared.
  const bool changed = !overlay_.constraintTip.has_value() || overlay_.constraintTip->text != tip.text ||
                       overlay_.constraintTip->box.left != tip.box.left || shared.constraintTask != taskIndex;
  overlay_.constraintTip = std::move(tip);
  shared.constraintShown = true;
  shared.constraintTask = taskIndex;
  if (changed) ShowOverlay();
}

void CViewBarchart::ShowCellTip(int x, int y) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || measurer_ == nullptr || cells_ == nullptr || drag_.captured) return;
  // A repeated call for the same point stops here, before any text is fetched or measured.
  if (lastCellTipPoint_ == std::make_pair(x, y)) return;
  lastCellTipPoint_ = std::make_pair(x, y);
  HoverTipState& shared = document->Context().hoverTips;
  const auto hide = [&] {
    if (!overlay_.cellTip.has_value() && !shared.cellShown) return;
    overlay_.cellTip.reset();
    shared.cellShown = false;
    ShowOverlay();
  };
  int column = -1;
  int row = -1;
  // HitTestCell fills in column and row, so it has to run before they are tested, and GetTaskAtRow
  // comes last because it needs a row inside the list.
  if (y > geometry_.m_chartHeight || !HitTestCell(x, y, column, row) || column < 0 || row < 0 ||
      row >= rows_.RowCount() || rows_.GetTaskAtRow(row) < 0) {
    hide();
    return;
  }
  const int taskIndex = rows_.GetTaskAtRow(row);
  const CTask& task = *document->GetTask(taskIndex);
  ColumnDef& def = settings_.m_columns[static_cast<std::size_t>(column)];
  const std::string text = cells_->GetCellText(def.m_field.GetFieldId(), task, column, false, 0);
  // The text is measured in the font chosen for this task's row, and the tip takes the same font,
  // so the measured width holds for both.
  const LOGFONT& font = geometry_.fonts.rowFonts[static_cast<std::size_t>(TaskRowFontBits(settings_, task))];
  const int width = measurer_->TextWidth(font, text);
  if (!IsCellTextCutOff(width, def.m_nWidth, geometry_.m_rowCharWidth, def.m_chJustify == u'l', def.m_nIndent,
                        task.SummaryLevel)) {
    hide();
    return;
  }
  CanvasRect cell;
  if (!GetCellRect(column, row, cell)) {
    hide();
    return;
  }
  BarchartTip tip;
  tip.font = font;
  tip.text = text;
  // Starts at the cell's top left corner and is as wide as the whole text, so it can cover the
  // cells to the right; the clip below therefore spans the chart's full width and not just the
  // cell.
  tip.box = {cell.left, cell.top, cell.left + width + kTipPadding, cell.top + kTipHeight};
  tip.clip = {0, 0, geometry_.m_chartWidth, geometry_.m_fullHeight};
  tip.fill = kCellTipFill;
  // A change of row is seen through cellRow and a change of column through the box's left edge, so
  // two cells with equal text still cause a redraw.
  const bool changed = !overlay_.cellTip.has_value() || overlay_.cellTip->text != tip.text || shared.cellRow != row ||
                       overlay_.cellTip->box.left != tip.box.left;
  overlay_.cellTip = std::move(tip);
  shared.cellShown = true;
  shared.cellRow = row;
  if (changed) ShowOverlay();
}

}  // namespace quel
