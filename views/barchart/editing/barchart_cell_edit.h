#pragma once
// The Gantt view's side of editing a sheet cell in place: which cell may be
// edited and with which editor, where the editor goes, what the typed text
// does to the plan (one undo step, a new task when typed into the empty row
// after the last) and where the cell moves afterwards.
//
// The edited cell is the view's current cell.
#include <memory>
#include <string>

#include "document/task_edit/cell_editor_ports.h"

namespace quel {

class ApplicationContext;
struct CellEditorSlot;
class CTopEdit;
class CViewBarchart;

// The state of the cell being edited.
struct CellEditContext {
  int column = 0;
  int row = 0;
  // The empty row after the last task, in a field that makes a task.
  bool newRow = false;
  // -1 in the empty row.
  int task = -1;
  bool editable = false;
  std::string text;
  CellEditorKind editorKind = CellEditorKind::Text;
};

// A sheet cell: column of the settings' column table, row of the view.
struct SheetCell {
  int column = -1;
  int row = -1;
  friend bool operator==(const SheetCell&, const SheetCell&) = default;
};

class BarchartCellEdit final : public ICellEditClient {
 public:
  // The view must have a plan; the slot holds the program's cell editor.
  BarchartCellEdit(CViewBarchart& view, CellEditorSlot& slot);
  ~BarchartCellEdit() override;
  BarchartCellEdit(const BarchartCellEdit&) = delete;
  BarchartCellEdit& operator=(const BarchartCellEdit&) = delete;

  // The window's editor and queue; without them no edit opens.
  void SetPorts(ICellEditorHost* host, IDeferredCalls* calls);

  SheetCell Anchor() const;
  // Moves the view's current cell, kept within the columns and the rows with
  // the empty row after the last; the row is scrolled into view.
  void MoveAnchor(int column, int row);
  // The sheet cell under a point of the view; -1s outside the sheets' rows.
  SheetCell CellAt(int x, int y) const;
  // The editor's rectangle over a shown cell; false when the column was not
  // drawn.
  bool CellRectangle(int column, int row, CellRect& rect) const;

  const CellEditContext& Context() const { return context_; }
  // Fills the context for the anchor cell; without force nothing changes
  // while an edit is live. Whether the cell may be edited.
  bool PrepareCellEdit(bool force);
  // Opens the editor over the anchor cell with that text (the cell's text
  // when empty); edit mode for F2 and a click on the current cell.
  bool StartCellEdit(const std::string& initial, bool editMode);
  // A printable character typed on the sheet opens the editor with it.
  bool OnCellChar(char32_t character);
  // Whether this view's edit is open.
  bool IsEditing() const;
  // Ends this view's edit now (its window goes).
  void CloseNow();

  // ICellEditClient.
  int CommitCellEdit(int key) override;
  void EndCellEdit(bool cancelled) override;
  void CancelCellEdit() override;
  void TakeFocus() override;
  void SetWaitCursor(bool busy) override;
  void Beep() override;

 private:
  CTopEdit* OwnEdit() const;
  int ApplyToNewRow(int field, const std::string& text);
  void MoveByKey(int key);

  CViewBarchart& view_;
  ApplicationContext& app_;
  CellEditorSlot& slot_;
  ICellEditorHost* host_ = nullptr;
  IDeferredCalls* calls_ = nullptr;
  CellEditContext context_;
  std::shared_ptr<bool> alive_;
};

}  // namespace quel
