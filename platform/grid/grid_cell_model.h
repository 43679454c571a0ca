#pragma once
// The cells of one grid and what editing them does, without any window: the
// Qt grid widget shows and edits this model, and dialogs fill it and test
// it headless. The owning dialog hears of edits through hooks.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/canvas_types.h"
#include "platform/grid/grid_cell.h"

namespace quel {

// The text a Delete key press puts through the edit hooks: the owning grid
// takes it as a request to delete the row.
inline constexpr std::string_view kDeleteRowText = "__DELETE__";

struct GridCellPos {
  int row = -1;
  int column = -1;
  bool IsValid() const { return row >= 0 && column >= 0; }
  bool operator==(const GridCellPos&) const = default;
};

// How an edit was started.
struct GridEditStart {
  enum class Kind { key, space, point };
  Kind kind = Kind::key;
  // Key: the character typed (0 for a start without one, such as F2).
  char32_t character = 0;
  // Point: where, relative to the cell's top-left corner.
  int x = 0;
  int y = 0;
  // Point: the cell's width, which places a centred check box.
  int cellWidth = 0;
};

// What the view has to do after an edit start.
enum class GridEditAction {
  none,            // nothing opens (refused, or done at once such as a check toggle)
  textEditor,      // the plain in-place text editor
  textBesideBox,   // the text editor right of a check box
  comboEditor,     // a drop-down list of the cell's choices
  colourDialog,    // the colour dialog; answer with FinishColourChoice
  dateEditor,      // the date editor (date only when the cell says so)
  taskEditor,      // the task editor with the cell's context
};

// The check box of a check cell: 16 x 16 at the top, centred when the cell's
// format asks for centring, else at the left edge. Coordinates relative to
// the cell.
inline constexpr int kCheckBoxSize = 16;
CanvasRect CheckBoxRect(const GridCell& cell, int cellWidth);

// The drop button of a combo cell (button width x height at the right end of
// the top edge); none when the cell is read-only, being edited, not wider
// than the button or lower than it.
std::optional<CanvasRect> ComboButtonRect(const GridCell& cell, bool editing, int cellWidth, int cellHeight,
                                       int buttonWidth, int buttonHeight);

// Orders two cell texts for a sort: negative, 0 or positive.
using GridTextCompare = int (*)(std::string_view a, std::string_view b);
// The whole numbers formed by the digits of the texts (every other
// character dropped): durations, numbers and costs.
int CompareGridDigits(std::string_view a, std::string_view b);
// The texts without regard to case.
int CompareGridTextNoCase(std::string_view a, std::string_view b);

// Cells of a row shown as one, from `first` to `last` column.
struct GridMergedCells {
  int row = -1;
  int first = -1;
  int last = -1;
  // Rows the merge covers from `row` down.
  int rows = 1;
  int LastRow() const { return row + rows - 1; }
};

class GridCellModel {
 public:
  // Called when an edit ends with the new text; false refuses it. Calendar
  // and colour cells call it with "" once they have been used.
  using ValidateEditHook = std::function<bool(int row, int column, const std::string& text)>;
  using CheckChangedHook = std::function<void(int row, int column, bool checked)>;
  using EditNotifyHook = std::function<void(int row, int column)>;
  using ColumnWidthHook = std::function<void(int column, int width)>;
  // The comparison a sort by the column uses.
  using SortCompareHook = std::function<GridTextCompare(int column)>;

  GridCellModel() = default;
  GridCellModel(int rows, int columns) { SetSize(rows, columns); }

  void SetSize(int rows, int columns);
  int RowCount() const { return rows_; }
  int ColumnCount() const { return columns_; }
  bool IsValid(int row, int column) const;
  // The grid asks its owner for texts instead of keeping cells; cell types
  // cannot be changed then.
  void SetVirtualMode(bool on) { virtualMode_ = on; }

  // Title rows at the top: never edited, never sorted.
  void SetFixedRowCount(int rows) { fixedRows_ = rows < 0 ? 0 : rows; }
  int FixedRowCount() const { return fixedRows_; }
  // Changes the row count, keeping the cells of the rows that stay (new
  // rows are empty); merges and the focus cell of rows that go are dropped.
  void SetRowCount(int rows);
  // Removes one row; the rows below move up.
  bool DeleteRow(int row);

  // Shows the cells of the row from `first` to `last` as one, with the text
  // of the first (replacing merges it overlaps); false for a range outside
  // the grid or of one cell.
  bool MergeCells(int row, int first, int last);
  // Shows the block from (top, left) to (bottom, right) as one cell, with
  // the text of its top left cell, replacing merges it overlaps; false for
  // a block outside the grid or of one cell.
  bool MergeCellBlock(int top, int left, int bottom, int right);
  void UnmergeCells(int row);
  const std::vector<GridMergedCells>& MergedCells() const { return merges_; }

  // Column widths in pixels; a column without one has the default width.
  static constexpr int kDefaultColumnWidth = 64;
  int GetColumnWidth(int column) const;
  // Every change is heard by the width hook (which stores the widths).
  void SetColumnWidth(int column, int width);
  // Widens the columns of non-zero width evenly so that together they fill
  // the width; columns wider than it together stay as they are.
  void ExpandColumnsToFit(int totalWidth);

  // Sorts the rows below the fixed ones by the column's texts, with the
  // comparison the sort hook gives (case-insensitive text without one).
  // With SetSortLastRow(false) the last row stays last. False for a column
  // outside the grid.
  bool SortItems(int column, bool ascending);
  void SetSortLastRow(bool sort) { sortLastRow_ = sort; }
  bool GetSortLastRow() const { return sortLastRow_; }
  // A header click sorts by the column (descending when it is the sort
  // column already and ascending).
  void SetHeaderSort(bool on) { headerSort_ = on; }
  bool GetHeaderSort() const { return headerSort_; }
  bool ClickHeader(int column);
  // The last sort: column -1 when none.
  int GetSortColumn() const { return sortColumn_; }
  bool GetSortAscending() const { return sortAscending_; }

  // Null for a cell outside the grid.
  GridCell* Cell(int row, int column);
  const GridCell* Cell(int row, int column) const;

  // What the cell shows: a check cell without text shows "TRUE" or "FALSE".
  std::string GetItemText(int row, int column) const;
  bool SetItemText(int row, int column, std::string_view text);
  bool SetItemData(int row, int column, std::int64_t data);
  std::int64_t GetItemData(int row, int column) const;
  bool SetReadOnly(int row, int column, bool readOnly);
  bool IsCellEditable(int row, int column) const;
  bool SetChoices(int row, int column, std::vector<std::string> choices);
  // The value of a date cell, which also becomes its text: "05/03/2024", or
  // "14:30:00" in the time style; an invalid value shows nothing. False for
  // other cells.
  bool SetTime(int row, int column, const OleDateTime& time);
  OleDateTime GetTime(int row, int column) const;
  bool GetCheck(int row, int column) const;
  bool SetCheck(int row, int column, bool checked);

  // Makes the cell of that class, keeping its contents. False, changing
  // nothing, in virtual mode, for a cell outside the grid or for a name that
  // is not a cell class. A date cell made without time edits dates only.
  bool SetCellClass(int row, int column, std::string_view className, bool withTime = true);

  // The focus cell. Moving the focus turns the cell left into a plain cell
  // unless its type keeps (check, colour, date, calendar and task cells).
  GridCellPos FocusCell() const { return focus_; }
  void SetFocusCell(GridCellPos cell);

  // Starts an edit of a cell and says what the view must open. Check cells
  // toggle at once on the space bar or a point inside the box; calendar
  // cells call the validation hook with "".
  GridEditAction StartEdit(int row, int column, const GridEditStart& start);
  // The colour dialog ended: a chosen colour becomes the cell's background;
  // either way the validation hook hears "".
  void FinishColourChoice(int row, int column, std::optional<ColourRef> chosen);
  // Puts a text into a cell as an ended edit does: begin-edit notice, the
  // text set, the validation hook, and the end-edit notice when accepted;
  // a refusal brings the old text back. False when refused or not editable.
  bool CommitText(int row, int column, std::string_view text);
  // The Delete key on the focus cell: kDeleteRowText goes through
  // CommitText when the cell is editable; a read-only cell is left alone.
  bool PressDelete();

  void SetValidateEditHook(ValidateEditHook hook) { validate_ = std::move(hook); }
  void SetCheckChangedHook(CheckChangedHook hook) { checkChanged_ = std::move(hook); }
  void SetBeginEditHook(EditNotifyHook hook) { beginEdit_ = std::move(hook); }
  void SetEndEditHook(EditNotifyHook hook) { endEdit_ = std::move(hook); }
  void SetColumnWidthHook(ColumnWidthHook hook) { columnWidth_ = std::move(hook); }
  void SetSortCompareHook(SortCompareHook hook) { sortCompare_ = std::move(hook); }

 private:
  std::size_t IndexOf(int row, int column) const;
  bool Validate(int row, int column, const std::string& text) const;

  int rows_ = 0;
  int columns_ = 0;
  int fixedRows_ = 0;
  bool virtualMode_ = false;
  bool sortLastRow_ = true;
  bool headerSort_ = false;
  int sortColumn_ = -1;
  bool sortAscending_ = true;
  std::vector<GridMergedCells> merges_;
  std::vector<int> widths_;
  std::vector<GridCell> cells_;
  GridCellPos focus_;
  ValidateEditHook validate_;
  CheckChangedHook checkChanged_;
  EditNotifyHook beginEdit_;
  EditNotifyHook endEdit_;
  ColumnWidthHook columnWidth_;
  SortCompareHook sortCompare_;
};

}  // namespace quel
