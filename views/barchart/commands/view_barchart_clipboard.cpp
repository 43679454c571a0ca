// Cut, Copy and Paste in the Gantt view: text boxes whole, cell blocks as
// tab-separated text, whole rows as tasks.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "core/app/clipboard_port.h"
#include "core/app/wait_cursor_scope.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/editing/recorded_field_edit.h"
#include "document/editing/tasks/add_task_undo.h"
#include "document/editing/text_edit_undo.h"
#include "document/editing/text_paste_undo.h"
#include "document/editing/undo/undo_list.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/commands/cell_clipboard_text.h"
#include "views/barchart/view_barchart.h"
#include "views/string_ids.h"
#include "views/styles/free_text_item.h"

namespace quel {

namespace {

// Moves text boxes, whole tasks and cell text between the view and the clipboard. Copy and cut
// look first for a selected text box, then for a selection of whole rows or the whole sheet, and
// otherwise take the cells as text, while paste picks by the formats offered, with tasks before a
// text box before text. Cell text is pasted by walking the target rows with one read position,
// repeating the text over a larger selection and adding tasks past the last row, with every edit
// gathered in one undo record. A selected box is an index into the settings' list, so that index
// must be reset whenever the list changes.
constexpr int kUpdateAfterCellPaste = 0;
// A pasted text box lands this many fifths right and down of the copied one.
constexpr int kPastedBoxShift = 5;

// Sorts the corners so that left is at most right and top at most bottom. A selection dragged
// upwards from row 7 to row 3 comes out as 3 to 7, which the row and column loops below rely on.
CellBlock Ordered(const CellBlock& block) {
  return {std::min(block.left, block.right), std::min(block.top, block.bottom), std::max(block.left, block.right),
          std::max(block.top, block.bottom)};
}

}  // namespace

// Copying needs the right to edit the structure too, not just cutting. Both handlers ask again
// before they act.
bool CViewBarchart::CanCutOrCopy() const { return CanEditStructure(); }

// Looks at the offered formats without reading any data, so a paste allowed here can still end
// with nothing pasted, for example when the box data cannot be loaded.
bool CViewBarchart::CanPaste(const ClipboardPort& clipboard) const {
  return CanEditStructure() &&
         (clipboard.IsOffered(kClipText) || clipboard.IsOffered(kClipTextBox) || clipboard.IsOffered(kClipTasks));
}

// Builds one line for each row of the selection's bounding block, ended by CR LF. Returns an empty
// string without a plan or when the block starts below the last task row.
std::string CViewBarchart::CopyCellsAsText() {
  std::string text;
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return text;
  CellBlock block = Ordered(selection_.GetBounds());
  // The selection may reach past the tasks: with 6 rows, a block from 3 to 9 is cut to 3 to 5.
  // With no rows the bottom becomes -1, and the next test returns before the loop.
  block.bottom = std::min(block.bottom, rows_.RowCount() - 1);
  if (block.top >= rows_.RowCount()) return text;
  const int columns = settings_.ColumnCount();
  for (int row = block.top; row <= block.bottom; ++row) {
    const int task = rows_.GetTaskAtRow(row);
    const CTask* record = document->GetTask(task);
    for (int column = block.left; column <= block.right; ++column) {
      // A cell inside the bounding block but outside the selection adds no text, and neither does
      // a row without a record.
      if (record != nullptr && column >= 0 && column < columns && selection_.Contains(column, row)) {
        const int field = settings_.m_columns[static_cast<std::size_t>(column)].GetFieldId(document->GetTaskFields());
        // Calculated text is asked for by column and task, since it belongs to the column; other
        // fields are read from the record by their id.
        if (field == task_field::kCalculatedValue && cells_ != nullptr)
          AppendCellField(text, cells_->GetCalculatedCellText(column, task));
        else if (field >= 0)
          AppendCellField(text, document->GetTaskFieldText(field, *record));
      }
      // The tab is written even for a skipped cell, so later cells keep their place: columns 1 and
      // 3 selected out of 1 to 3 give "a", two tabs, "c".
      if (column < block.right) text += '\t';
    }
    text += "\r\n";
  }
  return text;
}

// Writes the text into the block at the selection, growing the block to fit the text and repeating
// the text to fill the block. The caller suspends the time analysis around this and runs it
// afterwards.
void CViewBarchart::PasteCellsFromText(std::string text) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return;
  // Every line, the last included, must end in a newline for the measuring and reading below.
  if (text.empty() || text.back() != '\n') text += '\n';
  const CellTextSize size = MeasureCellText(text);
  if (size.columns == 0) return;
  // Without rows there are no cells to take bounds from, so the anchor cell alone is the target.
  CellBlock block = rows_.RowCount() > 0 ? Ordered(selection_.GetBounds())
                                         : CellBlock{selection_.GetAnchorColumn(), selection_.GetAnchorRow(),
                                                     selection_.GetAnchorColumn(), selection_.GetAnchorRow()};
  if (block.left < 0 || block.top < 0) return;
  // The block takes the larger of the selection and the text: 3 fields pasted at column 2 reach
  // column 4. Columns stop at the last one of the sheet, while rows may run past the list and
  // create tasks there.
  block.right = std::min(std::max(block.right, block.left + size.columns - 1), settings_.ColumnCount() - 1);
  block.bottom = std::max(block.bottom, block.top + size.lines - 1);

  auto paste = std::make_unique<CUndoTextPaste>(*document);
  // The reference is taken before the pointer moves into the undo list, because the record is
  // filled while the list already owns it.
  CUndoTextPaste& record = *paste;
  document->AddUndo(std::move(paste), this);
  const auto keep = [&record](std::unique_ptr<CUndoTextEdit> edit) { record.AddEdit(std::move(edit)); };
  std::size_t position = 0;
  int line = 0;
  for (int row = block.top; row <= block.bottom; ++row) {
    int task = row < rows_.RowCount() ? rows_.GetTaskAtRow(row) : -1;
    if (row >= rows_.RowCount()) {
      // The numbering must be saved before the insertion changes it, as the undo of the new task
      // needs the earlier state.
      const SavedTaskNumbering numbering = SavedTaskNumbering::Save(*document);
      task = document->InsertNewTask(this, row, true, &taskRows_, true, false);
      // A refused insertion ends the paste; what was written up to here stays in the undo record.
      if (task < 0) break;
      record.AddTask(std::make_unique<CUndoAddTask>(*document, this, document->GetTask(task)->ID, row, numbering));
    }
    if (document->GetRecords().TryGetTask(task) != nullptr) {
      const std::size_t lineStart = position;
      for (int column = block.left; column <= block.right; ++column) {
        const int offset = column - block.left;
        // Back to the start of the line once its fields are used up: a line "a, b" over four
        // columns gives a, b, a, b.
        if (offset != 0 && offset % size.columns == 0) position = lineStart;
        // The field is read before the column is judged, so a column that cannot be edited still
        // uses up its field and the following ones stay aligned.
        const std::string field = ReadCellField(text, position, false);
        const int id = settings_.m_columns[static_cast<std::size_t>(column)].GetFieldId(document->GetTaskFields());
        if (id < 0 || id == task_field::kCalculatedValue) continue;
        EditTaskFieldInto(*document, task, id, field, keep, false);
      }
    }
    if (++line >= size.lines) {
      position = 0;
      line = 0;
    } else {
      // Goes on to the next line past any fields not read, as happens when the block was cut at
      // the last column or the row has no record.
      ReadCellField(text, position, true);
    }
  }
  // The first move starts a new selection at the top left and the second extends it, so the pasted
  // block ends up selected.
  MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, block.left, block.top, false, CellMove::New);
  MoveToCell(CCellSelection::kKeep, CCellSelection::kKeep, block.right, block.bottom, false, CellMove::Extend);
}

void CViewBarchart::OnEditCopy(ClipboardPort& clipboard) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || !CanCutOrCopy()) return;
  const WaitCursorScope waitCursor(document->Context());
  std::vector<CFreeTextItem>& items = settings_.m_freeTextItems;
  // An index outside the list, such as -1, means that no box is selected.
  if (m_selectedFreeText >= 0 && m_selectedFreeText < static_cast<int>(items.size())) {
    CArchive archive = CArchive::ForStoring();
    // The box is written with the same Serialize that OnEditPaste uses for loading, so both
    // directions share one layout.
    items[static_cast<std::size_t>(m_selectedFreeText)].Serialize(archive);
    const std::string bytes = archive.TakeBuffer();
    clipboard.SetBytes(kClipTextBox, {bytes.begin(), bytes.end()});
    return;
  }
  if (selection_.IsRowMode() || selection_.IsAllMode()) {
    CopyTasks(clipboard);
    return;
  }
  CopyTextToClipboard(clipboard, CopyCellsAsText());
}

void CViewBarchart::OnEditCut(ClipboardPort& clipboard) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || !CanCutOrCopy()) return;
  const WaitCursorScope waitCursor(document->Context());
  std::vector<CFreeTextItem>& items = settings_.m_freeTextItems;
  if (m_selectedFreeText >= 0 && m_selectedFreeText < static_cast<int>(items.size())) {
    // The copy must come before the erase; with the box still selected it takes the text box
    // branch.
    OnEditCopy(clipboard);
    items.erase(items.begin() + m_selectedFreeText);
    m_selectedFreeText = -1;
    // The boxes are stored with the plan: it has changed, though no undo
    // step brings the box back.
    document->SetModifiedAndUpdate(false, true, true, nullptr, 0);
    if (IViewHost* host = GetHost()) host->Invalidate(true);
    return;
  }
  if (selection_.IsRowMode() || selection_.IsAllMode()) {
    CutTasks(clipboard);
    return;
  }
  // The text is gathered before the cells are cleared, and reaches the clipboard at the end.
  const std::string text = CopyCellsAsText();
  // Clearing may add no undo step, so the newest step is compared before and after. Without this
  // an older, unrelated step would be renamed as a cut.
  const CUndo* before = document->GetUndoHistory().GetNewestUndo();
  ClearSelectedCells();
  if (CUndo* cleared = document->GetUndoHistory().GetNewestUndo(); cleared != nullptr && cleared != before)
    cleared->SetDescription(LoadResString(kStrCutCellsUndo));
  document->SetModifiedAndUpdate(true, true, true, nullptr, kUpdateAfterCellPaste);
  CopyTextToClipboard(clipboard, text);
}

void CViewBarchart::OnEditPaste(ClipboardPort& clipboard) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || !CanEditStructure()) return;
  if (clipboard.IsOffered(kClipTasks)) {
    // Tasks land under the summaries the list shows above them, so the list
    // must show the outline.
    const CFilter& filter = taskList_->GetFilter();
    if (filter.GetCriteriaCount() > 0 && !filter.GetIgnoreFilter() && !CheckStructureShown(false)) return;
    const WaitCursorScope waitCursor(document->Context());
    const std::vector<unsigned char> bytes = clipboard.GetBytes(kClipTasks);
    if (!bytes.empty()) PasteTasks(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return;
  }
  const WaitCursorScope waitCursor(document->Context());
  if (clipboard.IsOffered(kClipTextBox)) {
    const std::vector<unsigned char> bytes = clipboard.GetBytes(kClipTextBox);
    // Loaded into a local item first, so a failed load leaves the view's boxes untouched.
    CFreeTextItem item;
    try {
      CArchive archive = CArchive::ForLoading(std::string(bytes.begin(), bytes.end()));
      item.Serialize(archive);
    } catch (const CArchiveException&) {
      return;  // not a text box this program wrote: nothing to paste
    }
    item.rowPos += kPastedBoxShift;
    item.timePos += kPastedBoxShift;
    // Inserted at the front, hence index 0 becomes the selected box.
    settings_.m_freeTextItems.insert(settings_.m_freeTextItems.begin(), std::move(item));
    m_selectedFreeText = 0;
    document->SetModifiedAndUpdate(false, true, true, nullptr, 0);
    if (IViewHost* host = GetHost()) host->Invalidate(true);
    return;
  }
  if (!clipboard.IsOffered(kClipText)) return;
  {
    // The inner block ends the suspension before RunTimeAnalysis below, so the plan is calculated
    // once for the whole paste and not while cells are being written.
    const TimeAnalysisSuspension suspension(document->Context());
    PasteCellsFromText(GetClipboardText(clipboard));
  }
  document->RunTimeAnalysis(1, 1);
  document->SetModifiedAndUpdate(false, true, true, nullptr, kUpdateAfterCellPaste);
}

}  // namespace quel
