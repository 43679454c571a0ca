#pragma once
// What the "Resources" dialog of one task edits, apart from its window: the
// task's assignments as a grid of resource ID, description and quantity with
// an empty row for adding one. Every accepted cell edit is written into the
// task at once through the field setter; Cancel puts the task back as it was
// when the dialog opened.
#include <string>
#include <vector>

#include "model/records/assignment_record.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

class CBrenmoDoc;

// The task's own assignments (not its summary resources), in their order.
std::vector<CAssignment> CopyOwnAssignments(const CBrenmoDoc& document, int task);
// Gives each of the task's own assignments the saved record of the same
// resource, all but its risk (which the plan's risk list places).
void RestoreOwnAssignments(CBrenmoDoc& document, int task, const std::vector<CAssignment>& saved);

// The grid of the dialog: a header row, one row per assignment and an empty
// last row. The first cell of each row holds the resource index (-1 in the
// empty row).
class CTaskResGrid3 {
 public:
  enum Column : int { kId = 0, kDescription = 1, kQuantity = 2 };
  static constexpr int kColumns = 3;

  // `fieldId`: which quantity the grid shows and writes (32 assigned, 53
  // budgeted, 54 remaining, 55 earned, 56 actual units; 57 shows assigned).
  CTaskResGrid3(CBrenmoDoc& document, int taskIndex, int fieldId);

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  int FieldId() const { return fieldId_; }
  int TaskIndex() const { return task_; }

  // The rows again from the task; the focus cell is kept where it was.
  void Fill();
  // The focus moved: an ID cell below the header becomes a list of every
  // resource as "ID - Description", in plan order.
  void SetFocusCell(int row, int column);
  // An edit ended with the text (the cell already shows it); false refuses
  // it and the cell gets its old text back. "__DELETE__" removes the row's
  // assignment.
  bool ValidateEdit(int row, int column, const std::string& text);
  // The Delete button: removes the focus row's assignment; false when the
  // focus is on the header or the empty row.
  bool DeleteFocusRow();

  // The task's field text the rows give: "ID[quantity]" for every row whose
  // ID cell names a resource, joined by the list separator.
  std::string BuildFieldText() const;
  // Whether an edit was accepted (and so written into the task).
  bool Changed() const { return changed_; }
  // The quantity of an assignment that the grid's field shows.
  double QuantityOf(const CAssignment& assignment) const;

 private:
  int EmptyRow() const { return cells_.RowCount() - 1; }
  bool WriteField(const std::string& text);

  CBrenmoDoc& document_;
  int task_;
  int fieldId_;
  GridCellModel cells_;
  bool changed_ = false;
};

// The dialog's state besides the grid: its title, and the task as it was
// when it opened for Cancel.
class TaskResourcesEdit {
 public:
  TaskResourcesEdit(CBrenmoDoc& document, int taskIndex, int fieldId);

  CTaskResGrid3& Grid() { return grid_; }
  // The task's ID, " - " and what the field's quantity is ("Resource
  // Amount", "Resource Budget", ...).
  const std::string& Title() const { return title_; }
  const std::string& OpeningText() const { return openingText_; }
  // Puts the opening text back into the task's field and the assignments
  // back to their exact quantities.
  void Cancel();

 private:
  CBrenmoDoc& document_;
  CTaskResGrid3 grid_;
  std::string title_;
  std::string openingText_;
  std::vector<CAssignment> openingAssignments_;
};

}  // namespace quel
