#pragma once
// The cell routines the register export's sheet writers share: texts into
// cells, number formats, grid borders, shading, merges, drop-down lists and
// the risk-type colours. Blocks are first column, last column, first row,
// last row, 1-based.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

class ExcelWorksheet;

struct CellBlock {
  int firstColumn = 0;
  int lastColumn = 0;
  int firstRow = 0;
  int lastRow = 0;
};

// "A" for 1, "Z" 26, "AA" 27, up to "XFD" (16384); "" outside.
std::string ColumnLetter(int column);
// "A2:C10"; "" when a column or row is outside the sheet.
std::string BlockAddress(const CellBlock& block);

// The plan's currency symbols as a number format.
std::string CurrencyFormat(std::string_view prefixSymbol, std::string_view suffixSymbol);

// Writes the text as the cell's format takes a typed text ("@" keeps it as
// it is, a date format reads "yyyy-mm-dd", others numbers with the point);
// nothing for "" or row or column below 1. A text longer than a cell holds
// throws, naming sheet and cell.
void SetCellText(ExcelWorksheet& sheet, int row, int column, std::string_view text);
inline constexpr int kLongestCellText = 32767;

// The block routines do nothing for a block outside the sheet.
void SetNumberFormat(ExcelWorksheet& sheet, const CellBlock& block, const std::string& format);
void SetNumberFormatByAddress(ExcelWorksheet& sheet, std::string_view address, const std::string& format);
inline constexpr std::string_view kWholeNumberFormat = "0";
inline constexpr std::string_view kTextFormat = "@";
inline constexpr std::string_view kPercentFormat = "0.00%";
inline constexpr std::string_view kDateFormat = "dd mmm yyyy";

// Edges medium, inside lines thin, no diagonals; a line the sheet refuses
// stops none of the others.
void DrawBorders(ExcelWorksheet& sheet, const CellBlock& block);
void DrawBordersByAddress(ExcelWorksheet& sheet, std::string_view address);

void ShadeCell(ExcelWorksheet& sheet, int row, int column, int colourIndex);
void ShadeByAddress(ExcelWorksheet& sheet, std::string_view address, int colourIndex);
void ShadeBlock(ExcelWorksheet& sheet, const CellBlock& block, int colourIndex);
void MergeAndShadeBlock(ExcelWorksheet& sheet, const CellBlock& block, bool merge, int colourIndex);
void MergeByAddress(ExcelWorksheet& sheet, std::string_view address, bool merge);

// Where lists go that a choice list cannot carry (over 255 characters
// joined, or an item holding a comma or a quote): a column each, from
// `nextColumn` on, of a sheet the workbook keeps hidden.
// A list written once serves every later rule with the same items.
struct DropDownListStore {
  ExcelWorksheet* sheet = nullptr;
  int nextColumn = 0;
  std::vector<std::pair<std::vector<std::string>, std::string>> written;  // items, the cells' reference
};

// An in-cell list of the items, replacing an earlier one; an empty list
// keeps what the block had. A list a choice list cannot carry is written
// to the store and the rule reads it from there (without a store it
// throws).
void SetDropDownList(ExcelWorksheet& sheet, const CellBlock& block, const std::vector<std::string>& items,
                     DropDownListStore* store = nullptr);

// "Threat" cells show colour 22, "Opportunity" cells 37.
void SetRiskTypeColoursByAddress(ExcelWorksheet& sheet, std::string_view address);

}  // namespace quel
