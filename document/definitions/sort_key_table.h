#pragma once
// What the Sort dialog does without its window: a sort edited
// as a table of keys (rows 1-50 below a heading row; columns: row number,
// Task Field, Direction, Position, Length). The row number cell's item data
// holds the key's field id + 1, 0 for an empty row. Named sorts are saved as
// sort files in the user's library folder.
#include <filesystem>
#include <string>

#include "model/sorting/sort_spec.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

class CBrenmoDoc;

class SortKeyTable {
 public:
  enum Column : int { kNumber = 0, kField = 1, kDirection = 2, kPosition = 3, kLength = 4 };
  static constexpr int kRows = 51;
  static constexpr int kColumns = 5;

  // `editOnly`: OK only closes; otherwise OK saves the sort as a named file.
  SortKeyTable(CBrenmoDoc& document, bool editOnly);

  GridCellModel& Cells() { return cells_; }
  CSortSpec& GetSortSpec() { return spec_; }

  // The name edit's text.
  std::string name;
  // Editing an existing named sort: saving replaces its file.
  bool overwrite = false;
  // The order-by choice (false sort criteria, true group code) and whether
  // it is offered: only when some task of the plan has a group code.
  bool orderByGroupCode = false;
  bool ShowsOrderBy() const { return showsOrderBy_; }

  // The dialog opens: headings, the rows filled from the sort.
  void Open();
  void FillGrid();
  // Column 1 and 2 cells of key rows become drop-down cells.
  void OnFocusCell(int row, int column);
  bool ValidateEdit(int row, int column, const std::string& text);
  // "Clear All" and "Insert Row".
  void ClearAll();
  void InsertRow(int row);
  // The rows into the sort; a key after an empty row shows 6948
  // naming the row above it and gives false, the sort unchanged.
  bool ReadGrid();
  // OK: true when the dialog closes with OK. A gap in the keys is named
  // and keeps the dialog open with the rows as typed.
  bool OnOK();
  // Saves to the sort's file (overwrite) or to a new
  // "<name>_srt<token>.srt" in the user folder; false with the file error shown.
  bool SaveSortFile();
  // Reads a sort file into the sort being edited; false, the reason shown and
  // the sort unchanged, when it cannot be read.
  bool LoadSortFile(const std::filesystem::path& path);

 private:
  int RowField(int row) const { return static_cast<int>(cells_.GetItemData(row, kNumber)) - 1; }
  int FindSortField(std::string_view longName) const;
  void AdjustRow(int row);
  void RenumberRows();
  void RebindRows();
  void DeleteRow(int row);

  CBrenmoDoc& document_;
  bool editOnly_;
  bool showsOrderBy_ = true;
  CSortSpec spec_;
  GridCellModel cells_;
};

}  // namespace quel
