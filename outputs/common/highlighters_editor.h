#pragma once
// The working state of the "Highlighters" dialog: one row per highlighter
// of a working copy of a window's collection (the dynamic arrow first),
// with the texts its cells show, which cells may be edited, the checks on
// edited texts, and Add, Delete, Up, Down and OK. The window's collection
// changes only on OK.
#include <string>
#include <vector>

#include "core/colour_ref.h"
#include "outputs/common/highlighter_collection.h"

namespace quel {

struct HighlighterEditRow {
  enum Column { kShow, kType, kValue1, kPercent1, kValue2, kPercent2, kColour, kThickness, kDescription, kColumnCount };
  bool shown = true;
  // The texts of the columns (kShow and kColour unused).
  std::string cells[kColumnCount];
  ColourRef colour = 0;
  std::string id;  // empty for a row added in the dialog
};

class CHighlightersEditor {
 public:
  // `tab` is the index of the per-tab flags the Show column edits.
  CHighlightersEditor(const CHighlighterCollection& window, int tab);

  std::vector<HighlighterEditRow>& Rows() { return rows_; }
  const std::vector<HighlighterEditRow>& Rows() const { return rows_; }
  // The names the type and value cells offer while edited.
  static std::vector<std::string> TypeChoices();
  static std::vector<std::string> ValueChoices();

  bool IsReadOnly(std::size_t row, int column) const;
  // Empties the read-only cells that are cleared (value 2, percentages,
  // the thickness of a shade).
  void UpdateCellStates();
  // An edit of a text cell: false when refused (the cell keeps its text).
  // "__DELETE__" empties the cell; percentages show "<n>%" or "error"; a
  // thickness outside 0-100 is refused.
  bool SetCellText(std::size_t row, int column, const std::string& text);

  bool CanMoveUp(std::size_t row) const { return row > 1 && row < rows_.size(); }
  bool CanMoveDown(std::size_t row) const { return row >= 1 && row + 1 < rows_.size(); }
  bool CanDelete(std::size_t row) const { return row >= 1 && row < rows_.size(); }
  // A ticked black "Arrow" at the 50th percentile, thickness 1; its index.
  std::size_t AddRow();
  bool DeleteRow(std::size_t row);
  bool MoveUp(std::size_t row);
  bool MoveDown(std::size_t row);

  // OK: every row stored into the working copy, numbered 0..n-1 in row
  // order, then the copy given to the window.
  void Apply(CHighlighterCollection& window);
  CHighlighterCollection& Working() { return working_; }

 private:
  void FillRow(HighlighterEditRow& row, const CHighlighter& highlighter) const;

  CHighlighterCollection working_;
  int tab_;
  std::vector<HighlighterEditRow> rows_;
};

}  // namespace quel
