// The one-off sort by the column under the heading menu or by the selected
// columns: the list is sorted once by those fields as one undo step, and
// the view's own sort keys come back for its next re-sort, under a name
// that says how the rows were sorted.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/view_state_undo.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "views/barchart/settings/column_def.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// The row buttons' strip, and the slack right of a column's border.
constexpr int kRowButtonStrip = 14;
constexpr int kBorderSlack = 4;

}  // namespace

// Falls back to an edge column when no span is hit: the first one in the button strip, the last
// left one before the splitter, the last of all beyond it. With no columns the result can be -1,
// which SortColumns rejects.
int CViewBarchart::HeadingColumnAt(int x) const {
  int column = x < kRowButtonStrip                ? 0
               : x < settings_.m_leftSplitterX    ? settings_.m_leftColumnCount - 1
                                                  : settings_.ColumnCount() - 1;
  for (const SheetColumnSpan& span : SheetColumns()) {
    // The first match wins, so the few pixels right of a border belong to the column on its left:
    // a span ending at 100 still takes x = 104, but not 105.
    if (span.left <= x && span.right + kBorderSlack >= x) {
      column = span.column;
      break;
    }
  }
  return column;
}

// Gives the column under the heading menu, or the selected ones block by block. That order becomes
// the order of the sort keys.
std::vector<int> CViewBarchart::SortColumns(bool fromHeading) const {
  std::vector<int> columns;
  if (fromHeading) {
    const int column = HeadingColumnAt(headingMenuX_);
    if (column >= 0 && column < settings_.ColumnCount()) columns.push_back(column);
    return columns;
  }
  for (const CellBlock& block : selection_.Blocks()) {
    // A negative left edge stands for whole rows and is widened to all columns.
    const int left = block.left < 0 ? 0 : std::min(block.left, block.right);
    const int right = block.left < 0 ? settings_.ColumnCount() - 1 : std::max(block.left, block.right);
    // Membership is tested in row 0, so a block that does not include the top row contributes no
    // column.
    for (int column = left; column <= right; ++column)
      if (selection_.Contains(column, 0)) columns.push_back(column);
  }
  return columns;
}

// Borrows the list's own sort definition: its keys are replaced, the list is sorted, the undo
// record takes the result, and then the earlier keys are put back. The order of these steps
// matters, because the record must see the one-off keys.
void CViewBarchart::SortByColumns(bool ascending, bool fromHeading) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr || rows_.RowCount() == 0) return;
  const std::vector<int> columns = SortColumns(fromHeading);
  if (fromHeading && columns.empty()) return;
  // Remembered by ID, since the sort moves the task to another row.
  const std::optional<std::string> current = CurrentTaskId();
  auto record = std::make_unique<CUndoSort>(*document, *this);
  record->SetDescription(LoadResString(ascending ? kStrSortAscendingUndo : kStrSortDescendingUndo));

  CTaskFields& fields = document->GetTaskFields();
  CSortSpec& sort = taskList_->GetSortSpec();
  // A full copy is kept aside because the keys are cleared in place in the list's own definition.
  CSortSpec kept(sort.GetFields());
  kept.Copy(sort);
  sort.ClearKeys();
  std::string columnName;
  if (fromHeading) columnName = settings_.m_columns[static_cast<std::size_t>(columns.front())].m_field.GetDisplayName(fields);
  for (const int column : columns) {
    ColumnDef& definition = settings_.m_columns[static_cast<std::size_t>(column)];
    const int field = definition.GetFieldId(fields);
    // Calculated columns and unknown fields have no stored value to sort by and are passed over,
    // without using up a key.
    if (field == ColumnDef::kCalculatedField || field < 0) continue;
    const int slot = sort.AddKey();
    // No more keys fit, so the remaining columns are left out of the sort.
    if (slot < 0) break;
    CSortKey& key = sort.GetKey(slot);
    key.Field = definition.m_field;
    key.Descending = !ascending;
    // Text is compared over its full length, other types take length 0. The position is 1 just for
    // a text column sorted from its heading.
    const bool text = fields.GetField(field).Type == kFieldTypeText;
    key.Length = text ? kSortKeyLengthAll : 0;
    key.Position = text && fromHeading ? 1 : 0;
  }
  RefreshTaskList(false);
  MoveToTaskId(current, false);
  // Must come before the kept keys are copied back, or redoing the step would not find the keys
  // that gave this order.
  record->SaveAfterState();
  document->AddUndo(std::move(record));

  const std::string direction = LoadResString(ascending ? kStrAscendingWord : kStrDescendingWord);
  const std::string name = fromHeading ? Format(LoadResString(kStrSortByColumnName), direction, columnName)
                                       : Format(LoadResString(kStrSortByColumnsName), direction);
  // The rows stay as sorted, since the list is not refreshed again here. The name is set after the
  // copy, which would otherwise overwrite it.
  sort.Copy(kept);
  sort.SetName(name);
  FinishFilterSortChange();
}

}  // namespace quel
