#pragma once
// The rows of the two-column statistics grid beside the risk graphs: label
// and value rows, shaded bold heading rows across both columns, and labels
// that wrap onto several lines. The window fills it row by row; the Qt grid
// view shows the rows, a painter draws them into pictures, and GetText gives
// the clipboard text.
#include <string>
#include <string_view>
#include <vector>

#include "core/colour_ref.h"
#include "platform/log_font.h"

namespace quel {

class TextMeasurer;

// Background of heading rows.
inline constexpr ColourRef kRiskStatHeadingColour = MakeRgb(196, 217, 253);
// What a wrapped label leaves free of the width it wraps in.
inline constexpr int kRiskStatWrapAllowance = 25;
// Space above and below the text lines of every row.
inline constexpr int kRiskStatRowMargin = 2;

struct RiskStatRow {
  std::string label;  // column 0 (or the merged cell)
  std::string value;  // column 1; empty in a merged row
  bool heading = false;
  bool merged = false;  // one cell across both columns
  bool wrap = false;
  ColourRef background = MakeRgb(255, 255, 255);
  int lines = 1;
  int height = 0;
};

class CGridRiskStat {
 public:
  explicit CGridRiskStat(const TextMeasurer& measurer);

  void SetFont(const LOGFONT& font) { font_ = font; }
  const LOGFONT& GetFont() const { return font_; }
  // The font of a row's cells: bold in heading rows.
  LOGFONT RowFont(const RiskStatRow& row) const;
  void SetColumnWidth(int column, int width);
  int GetColumnWidth(int column) const;

  // Appends a row and returns its index. A heading is one shaded bold cell
  // holding the label; a row without a value spans both columns. A wrapped
  // label of text width E in a cell W wide takes ceil(E / (W - 25)) lines
  // (one line when W is 25 or less).
  int AddRow(std::string_view label, std::string_view value, bool bHeading, bool bWrap);
  // Drops rows beyond `count`; new rows are empty one-line rows.
  void SetRowCount(int count);
  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  const RiskStatRow& GetRow(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  const std::vector<RiskStatRow>& Rows() const { return rows_; }

  // Every row as its two cell texts joined by a tab, each followed by CR LF.
  std::string GetText() const;

 private:
  int LineHeight(const RiskStatRow& row) const;

  const TextMeasurer& measurer_;
  LOGFONT font_;
  int columnWidths_[2] = {120, 80};
  std::vector<RiskStatRow> rows_;
};

}  // namespace quel
