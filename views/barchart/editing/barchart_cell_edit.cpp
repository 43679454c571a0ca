/*
 * Runs an in-place edit of a sheet cell, from the current cell to the plan and on to the next
 * cell. StartCellEdit fills context_ through PrepareCellEdit, scrolls the cell into view and puts
 * a CTopEdit in the slot, with this object as its client. CommitCellEdit then writes to the cell
 * held in context_, not to the view's current cell, and moves on only after a write that was
 * accepted. The slot is shared, so OwnEdit decides whether the editor in it belongs to this view
 * before anything here touches it.
 */
#include "views/barchart/editing/barchart_cell_edit.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/application_context.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "document/editing/recorded_field_edit.h"
#include "document/editing/text_edit_undo.h"
#include "document/editing/undo/undo_task_numbering.h"
#include "document/task_edit/cell_editor_slot.h"
#include "document/task_edit/top_edit.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/geometry/barchart_task_rows.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

namespace tf = task_field;

namespace {

// What making a task in the empty row answers when no task could be made.
constexpr int kNoNewTask = std::numeric_limits<int>::min();

// Fields a text typed into the empty row after the last task makes a task
// with.
bool MakesTaskInEmptyRow(int field) {
  switch (field) {
    case tf::kId:
    case tf::kDescription:
    case tf::kWbs:
    case tf::kRemainingDuration:
    case tf::kObs:
    case tf::kComment:
      return true;
    default:
      return false;
  }
}

CellEditorKind EditorKindOf(const CTaskField& field) {
  if (field.Type == kFieldTypeCode) return CellEditorKind::List;
  if (field.Type == kFieldTypeStartDate || field.Type == kFieldTypeFinishDate) return CellEditorKind::Date;
  return CellEditorKind::Text;
}

// A single space counts as empty here, but only for the ID field; a space in another field is
// written as typed.
bool IsClearedId(int field, const std::string& text) { return field == tf::kId && (text.empty() || text == " "); }

}  // namespace

// The document is dereferenced for its context here, so the view must already have one. The flag
// in alive_ is shared with posted calls, which can outlive this object.
BarchartCellEdit::BarchartCellEdit(CViewBarchart& view, CellEditorSlot& slot)
    : view_(view), app_(view.GetDocument()->Context()), slot_(slot), alive_(std::make_shared<bool>(true)) {}

// The flag is cleared first, so that a call still queued by CancelCellEdit returns before it
// touches the destroyed object.
BarchartCellEdit::~BarchartCellEdit() {
  *alive_ = false;
  CloseNow();
}

// An open editor was built on the old host and queue, so it is closed before either of them is
// taken away.
void BarchartCellEdit::SetPorts(ICellEditorHost* host, IDeferredCalls* calls) {
  if (host == nullptr || calls == nullptr) CloseNow();
  host_ = host;
  calls_ = calls;
}

// Null when the slot is empty or holds an editor opened by another client. Since the callers go
// through this, one view cannot commit, cancel or close an edit of another.
CTopEdit* BarchartCellEdit::OwnEdit() const {
  CTopEdit* edit = slot_.current.get();
  return edit != nullptr && edit->GetView() == this ? edit : nullptr;
}

bool BarchartCellEdit::IsEditing() const {
  const CTopEdit* edit = OwnEdit();
  return edit != nullptr && edit->IsOpen();
}

void BarchartCellEdit::CloseNow() {
  if (OwnEdit() != nullptr) slot_.current.reset();
}

SheetCell BarchartCellEdit::Anchor() const { return {view_.CurrentColumn(), view_.CurrentRow()}; }

void BarchartCellEdit::MoveAnchor(int column, int row) {
  // With no columns the upper bound would be -1, below the lower one, which std::clamp does not
  // allow; the max keeps it at 0. The row may equal the row count: with 5 rows, 0 to 5 are valid
  // and 5 is the empty row.
  const int columns = view_.Settings().ColumnCount();
  view_.MoveToCell(0, 0, std::clamp(column, 0, std::max(columns - 1, 0)),
                   std::clamp(row, 0, view_.Rows().RowCount()), true, CellMove::New);
  if (IViewHost* host = view_.GetHost()) host->Invalidate();
}

SheetCell BarchartCellEdit::CellAt(int x, int y) const {
  int column = -1;
  int row = -1;
  // A hit that gives only a column or only a row is treated as no cell, so callers get either a
  // full pair or -1 for both.
  if (!view_.HitTestCell(x, y, column, row) || column < 0 || row < 0) return {};
  return {column, row};
}

bool BarchartCellEdit::CellRectangle(int column, int row, CellRect& rect) const {
  CanvasRect cell;
  if (!view_.GetCellRect(column, row, cell)) return false;
  // The editor starts one pixel above the cell: a cell with its top at 40 gets an editor with its
  // top at 39.
  rect = {cell.left, cell.top - 1, cell.right, cell.bottom};
  return true;
}

// Resets the whole context before filling it, so nothing from the previous cell is left over when
// it returns early. After a false answer the context may be only partly filled, with the task
// still at -1.
bool BarchartCellEdit::PrepareCellEdit(bool force) {
  if (!force && slot_.current != nullptr && slot_.current->IsEditing()) return true;
  CBrenmoDoc& document = *view_.GetDocument();
  context_ = CellEditContext{};
  context_.column = Anchor().column;
  context_.row = Anchor().row;
  auto& column = view_.Settings().m_columns[static_cast<std::size_t>(Anchor().column)];
  const int field = column.GetFieldId(document.GetTaskFields());
  if (field < 0) return false;
  const CTaskField& definition = document.GetTaskFields().GetField(field);
  context_.editorKind = EditorKindOf(definition);
  const int rows = view_.Rows().RowCount();
  bool editable = definition.Editable;
  if (Anchor().row < rows) {
    context_.task = view_.Rows().GetTaskAtRow(Anchor().row);
    if (const CTask* task = document.GetTask(context_.task)) context_.text = document.GetTaskFieldText(field, *task);
  } else {
    // In the empty row two things must hold: the field is editable and it is one that can make a
    // task. newRow gets the same answer, and CommitCellEdit later uses it to choose between
    // inserting a task and editing one.
    editable = editable && Anchor().row == rows && MakesTaskInEmptyRow(field);
    context_.newRow = editable;
  }
  context_.editable = editable;
  return editable;
}

// Gives false, with the slot unchanged, when the ports are missing, the cell is not editable or
// its rectangle is not known. From the assignment to the slot onwards the previous editor is
// replaced, whichever view it belonged to.
bool BarchartCellEdit::StartCellEdit(const std::string& initial, bool editMode) {
  if (host_ == nullptr || calls_ == nullptr || !PrepareCellEdit(true)) return false;
  CBrenmoDoc& document = *view_.GetDocument();
  auto& column = view_.Settings().m_columns[static_cast<std::size_t>(Anchor().column)];
  const CTaskField& definition = document.GetTaskFields().GetField(column.GetFieldId(document.GetTaskFields()));
  // Moving to the cell it is already on looks idle, but it scrolls the row into view, and the
  // rectangle asked for next exists only for a shown cell.
  MoveAnchor(Anchor().column, Anchor().row);
  CellRect rect;
  if (!CellRectangle(Anchor().column, Anchor().row, rect)) return false;

  slot_.current = std::make_shared<CTopEdit>(*host_, *calls_);
  CTopEdit& edit = *slot_.current;
  switch (context_.editorKind) {
    case CellEditorKind::List: {
      std::vector<std::string> items;
      // The format of the column decides whether the list offers the texts of the codes or the
      // codes themselves.
      for (int i = 0; i < definition.GetCodeValueCount(); ++i)
        items.push_back(column.m_nFormat == 1 ? definition.GetCodeValueText(i) : definition.GetCodeValue(i));
      edit.CreateListEditor(rect, std::move(items), view_.Geometry().m_rowHeight);
      break;
    }
    case CellEditorKind::Date:
      edit.CreateDateEditor(rect, definition.Type == kFieldTypeFinishDate);
      break;
    case CellEditorKind::Text:
      edit.CreateTextEditor(rect, column.m_bWrapText != 0);
      break;
  }
  // This makes the editor count as this view's own; until then OwnEdit would answer null for it.
  edit.SetView(this);
  edit.SetMaxLength(definition.MaxLength);
  edit.SetText(initial.empty() ? context_.text : initial);
  edit.SetEditMode(editMode);
  edit.SetOpen(true);
  edit.Activate();
  return true;
}

// Codes below 32 are control characters such as Tab, Enter and Escape and do not open an editor. A
// printable one becomes the whole initial text, so it replaces the cell's text instead of being
// added to it.
bool BarchartCellEdit::OnCellChar(char32_t character) {
  if (character < 32 || !PrepareCellEdit(false)) return false;
  std::string text;
  AppendUtf8(text, character);
  context_.text = text;
  return StartCellEdit(text, false);
}

// The answer tells the editor whether there was nothing to apply, the text was refused or it was
// applied. The document is marked modified and the cell moves only in the last case, so a refused
// text leaves the current cell where it was.
int BarchartCellEdit::CommitCellEdit(int key) {
  CTopEdit* edit = OwnEdit();
  if (edit == nullptr) return CTopEdit::kNothingToApply;
  CBrenmoDoc& document = *view_.GetDocument();
  auto& column = view_.Settings().m_columns[static_cast<std::size_t>(context_.column)];
  int field = column.GetFieldId(document.GetTaskFields());
  const std::string text = edit->GetEditText();
  // Clearing an ID cancels the edit, with no message.
  if (field < 0 || (!context_.newRow && context_.task < 0) || (context_.newRow && text.empty()) ||
      IsClearedId(field, text))
    return CTopEdit::kNothingToApply;
  // A typed start nudges the task.
  if (field == tf::kStart) field = tf::kNudgedDate;

  // The editor is marked busy for exactly the time of the write, and the mark is taken off before
  // any of the returns below.
  edit->SetBusy(true);
  const int result = context_.newRow ? ApplyToNewRow(field, text) : EditTaskField(document, context_.task, field, text);
  edit->SetBusy(false);
  // No task could be made (a risk analysis runs): nothing was applied.
  if (result == kNoNewTask) return CTopEdit::kNothingToApply;
  if (IsFieldWriteRefused(result)) return CTopEdit::kRefused;
  document.SetModifiedAndUpdate(true, true, true, nullptr, 0);
  MoveByKey(key);
  return CTopEdit::kApplied;
}

// Makes the task first and writes the field second, because the write needs a task to go to. A
// refused write therefore has to take the new task out again.
int BarchartCellEdit::ApplyToNewRow(int field, const std::string& text) {
  CBrenmoDoc& document = *view_.GetDocument();
  // Saved before the insertion, as both the way back after a refusal and the undo step need the
  // numbering from before the new task.
  const SavedTaskNumbering numbering = SavedTaskNumbering::Save(document);
  const BarchartTaskRows rows(view_.Rows());
  const int row = context_.row;
  const int index = document.InsertNewTask(&view_, row, true, &rows, true, true);
  // The model refuses during a risk analysis: nothing changes.
  if (index < 0) return kNoNewTask;
  const int result = document.SetTaskField(index, field, document.GetTask(index), text);
  if (IsFieldWriteRefused(result)) {
    // The task goes first and the numbering is restored after it, which brings back the state
    // saved above. No undo step has been added yet, so a refused text leaves none from here.
    document.DeleteTask(&view_, index, false, true, false);
    numbering.Restore(document);
    return result;
  }
  // The insertion and the typed text share this one step. The old text is empty because the task
  // did not exist before.
  document.AddUndo(std::make_unique<CUndoTextEditAddTask>(document, &view_, row, numbering,
                                                          document.GetTask(index)->ID, field, std::string(), text),
                   &view_);
  return result;
}

// MoveAnchor clamps the target, so Tab in the last column or Up in row 0 stays on the cell. Enter
// moves down only when the cursor option is set, and an unlisted key does not move.
void BarchartCellEdit::MoveByKey(int key) {
  switch (key) {
    case cell_keys::kTab:
    case cell_keys::kRight:
      MoveAnchor(Anchor().column + 1, Anchor().row);
      break;
    case cell_keys::kLeft:
      MoveAnchor(Anchor().column - 1, Anchor().row);
      break;
    case cell_keys::kUp:
      MoveAnchor(Anchor().column, Anchor().row - 1);
      break;
    case cell_keys::kDown:
      MoveAnchor(Anchor().column, Anchor().row + 1);
      break;
    case cell_keys::kReturn:
      if (app_.options.cursor != 0) MoveAnchor(Anchor().column, Anchor().row + 1);
      break;
    default:
      break;
  }
}

void BarchartCellEdit::EndCellEdit(bool /*cancelled*/) {
  if (IViewHost* host = view_.GetHost()) host->Invalidate();
  view_.GetDocument()->UpdateViewBases(nullptr, kHintGeneral);
}

// Editing is switched off at once, but the editor is released from the queue. CloseNow drops the
// slot's reference and may destroy the editor, so the current call gets to finish first. The copy
// of alive_ held by the lambda stays valid even when this object is gone.
void BarchartCellEdit::CancelCellEdit() {
  CTopEdit* edit = OwnEdit();
  if (edit == nullptr || !edit->IsOpen() || calls_ == nullptr) return;
  edit->SetEditing(false);
  calls_->Post([this, alive = alive_] {
    if (!*alive) return;
    CloseNow();
    TakeFocus();
  });
}

void BarchartCellEdit::TakeFocus() {
  // An edit ended by a click on another pane leaves the focus there.
  if (!view_.IsFrameActiveView()) return;
  if (IViewHost* host = view_.GetHost()) host->TakeFocus();
}

void BarchartCellEdit::SetWaitCursor(bool busy) { app_.SetWaitCursor(busy); }

void BarchartCellEdit::Beep() {
  if (IPlanDocumentShell* shell = view_.GetDocument()->GetDocumentShell()) shell->Beep(true);
}

}  // namespace quel
