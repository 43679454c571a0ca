#pragma once
// What the Filter dialog does without its window: a working filter edited as
// a table of criteria, one per row (rows 1-50 below a heading row; columns:
// row number, Logic, Task Field, Position, Operator, Selection). The row
// number cell's item data holds the row's field id, -1 for an empty row.
// The Qt dialog shows the cell model in the widget kit's grid and calls the
// hooks; tests drive it headless. The same object reads and writes filter
// files for views and the libraries without showing anything.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/filters/filter.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

class CBrenmoDoc;

class FilterCriteriaTable {
 public:
  enum Column : int { kNumber = 0, kLogic = 1, kField = 2, kPosition = 3, kOperator = 4, kSelection = 5 };
  static constexpr int kRows = 51;
  static constexpr int kColumns = 6;
  // Library mode: OK saves a filter file in the user folder. List mode: OK
  // only checks the name against the caller's names.
  enum class Mode { library = 0, list = 1 };

  FilterCriteriaTable(CBrenmoDoc& document, Mode mode = Mode::library, bool simple = false);

  GridCellModel& Cells() { return cells_; }
  const GridCellModel& Cells() const { return cells_; }
  // The working filter: callers copy theirs in before and out after OK.
  CFilter& GetFilter() { return filter_; }
  const CFilter& GetFilter() const { return filter_; }

  // The Name text (the filter's description).
  std::string name;
  // Callers editing an existing filter file set it: saving then replaces
  // that file instead of making a new one.
  bool keepFileName = false;
  // List mode: the names already used, separated by TAB characters.
  std::string existingNames;
  // The Show Parent Tasks box is hidden and the dialog titled for monitor tasks.
  bool IsSimple() const { return simple_; }

  // The dialog opens: header texts, the table cleared and filled from the
  // working filter, the name from its description.
  void Open();
  // "Clear All": 50 empty, numbered rows.
  void ClearGrid();
  // The working filter's criteria into the rows.
  void FillGrid();
  // The focus came to a cell: Logic, Task Field and, on a row with a field,
  // Operator and Selection cells become drop-down cells with their choices.
  void OnFocusCell(int row, int column);
  std::vector<std::string> GetChoices(int row, int column) const;
  // The end of an in-place edit (the cell already holds `text`); false
  // refuses it and the cell gets its old text back.
  bool ValidateEdit(int row, int column, const std::string& text);
  // The rows into the working filter. A filled row after an empty one shows
  // 6936 naming the row above it and gives false, the filter unchanged.
  bool ReadGrid();
  // OK: true when the dialog may close with OK (in library mode the filter
  // was saved and the plan's filter menu rebuilt). False keeps the dialog
  // open with the rows as typed: a gap in the rows, a name used already or
  // refused, a file that could not be written.
  bool OnOK();

  // Reads a filter file into the working filter; false (the reason shown,
  // the filter unchanged) when it cannot be read.
  bool LoadFilterFile(const std::filesystem::path& path);
  // Reads the rows and writes the working filter to a file: its own file
  // with keepFileName, else a new "<Name>_flt<token>.flt" in the user
  // folder. False, with the file error shown, when nothing was written.
  bool SaveFilterFile();

  // Operator texts: "=" 0, ">" 1, ">=" 2, "<" 3, "<=" 4, "<>" 5; -1 for any
  // other text. Only the last two characters count, trimmed.
  static int ParseOperator(std::string_view text);

 private:
  int RowField(int row) const;
  bool IsEmptyRow(int row) const { return RowField(row) < 0; }
  void RenumberRows();
  void DeleteRow(int row);
  void UpdatePositionCell(int row, int position);
  bool ValidateField(int row, const std::string& text);
  bool ValidateSelection(int row, const std::string& text);
  // The id of the filterable field of that long name (ignoring case); -1.
  int FindFilterField(std::string_view longName) const;
  std::vector<std::string> SelectionChoices(int field) const;

  CBrenmoDoc& document_;
  Mode mode_;
  bool simple_;
  CFilter filter_;
  GridCellModel cells_;
};

}  // namespace quel
