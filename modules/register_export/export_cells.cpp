/*
 * Formats and fills worksheet cells for the register export, addressed by 1-based blocks or by
 * address texts. Blocks pass through BlockAddress, and one that lies outside the sheet is skipped
 * silently. Address texts go through RangeOfAddress, which throws on a malformed one, except when
 * drawing borders. Drop-down lists that cannot be written inside the validation rule go to a store
 * sheet that the rule then refers to.
 */
#include "modules/register_export/export_cells.h"

#include <stdexcept>

#include "core/text.h"
#include "modules/common/register_toolbox.h"
#include "modules/register_export/export_messages.h"
#include "platform/spreadsheet/cell_reference.h"
#include "platform/spreadsheet/excel/entered_text.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel {
namespace {

// Null stands for a block outside the sheet, so callers must test the result before using it.
std::unique_ptr<ExcelRange> RangeOfBlock(ExcelWorksheet& sheet, const CellBlock& block) {
  const std::string address = BlockAddress(block);
  return address.empty() ? nullptr : sheet.range(address);
}

// A malformed address is the caller's fault: it ends the writer.
ExcelRange RangeOfAddress(ExcelWorksheet& sheet, std::string_view address) {
  std::unique_ptr<ExcelRange> range = sheet.range(address);
  if (!range) throw std::invalid_argument("Method 'Range' failed for '" + std::string(address) + "'");
  return *range;
}

// The outer edges get a medium line and the inner ones a thin line.
void DrawGridBorders(const ExcelRange& range) {
  const bool singleColumn = range.Area().first.column == range.Area().last.column;
  const bool singleRow = range.Area().first.row == range.Area().last.row;
  for (const int edge : {xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight}) {
    ExcelBorder border = range.Borders(edge);
    border.SetLineStyle(xlContinuous);
    border.SetWeight(xlMedium);
  }
  // Inside lines of a single column or row do not exist; the others go on.
  if (!singleColumn) {
    ExcelBorder border = range.Borders(xlInsideVertical);
    border.SetLineStyle(xlContinuous);
    border.SetWeight(xlThin);
  }
  if (!singleRow) {
    ExcelBorder border = range.Borders(xlInsideHorizontal);
    border.SetLineStyle(xlContinuous);
    border.SetWeight(xlThin);
  }
}

// The cells of the store holding the items, written there the first time.
std::string StoredListReference(DropDownListStore* store, const std::vector<std::string>& items) {
  if (store == nullptr || store->sheet == nullptr) throw std::invalid_argument("No sheet to hold a long drop-down list");
  // A list already stored with the same items in the same order is reused, so repeated drop-downs
  // do not each take up a column.
  for (const auto& [stored, reference] : store->written) {
    if (stored == items) return reference;
  }
  // Each new list takes a whole column of its own, so nextColumn must point past any column
  // already in use.
  const int column = store->nextColumn++;
  // An empty item writes nothing but keeps its row, so the positions and the item count still
  // match the reference.
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The items are data: kept as texts, never read as numbers or dates.
    if (!items[i].empty()) {
      store->sheet->Cells(static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(column))
          .SetValue(CellValue::OfText(items[i]));
    }
  }
  // Three items in column 2 of a sheet named Lists give 'Lists'!$B$1:$B$3. The dollar signs keep
  // the reference fixed for every cell of the validated block.
  const std::string letters = ColumnLetter(column);
  std::string reference =
      "'" + store->sheet->Name() + "'!$" + letters + "$1:$" + letters + "$" + std::to_string(items.size());
  store->written.emplace_back(items, reference);
  return reference;
}

}  // namespace

// Columns count from 1 here and from 0 in ColumnName: 1 gives A, 27 gives AA, and 0 or a column
// past the sheet's last gives an empty text.
std::string ColumnLetter(int column) {
  if (column < 1 || column > static_cast<int>(kSheetColumnCount)) return {};
  return ColumnName(static_cast<std::uint32_t>(column - 1));
}

// Rows 2 to 5 of columns 1 to 3 give A2:C5. One corner outside the sheet is enough to make the
// whole address empty.
std::string BlockAddress(const CellBlock& block) {
  const std::string first = ColumnLetter(block.firstColumn);
  const std::string last = ColumnLetter(block.lastColumn);
  const auto rowInSheet = [](int row) { return row >= 1 && row <= static_cast<int>(kSheetRowCount); };
  if (first.empty() || last.empty() || !rowInSheet(block.firstRow) || !rowInSheet(block.lastRow)) return {};
  return first + std::to_string(block.firstRow) + ":" + last + std::to_string(block.lastRow);
}

// A prefix symbol wins when both are given. A prefix of € gives [$€]#,##.00, and the same symbol
// as suffix gives #,##.00[$€]. The dollar takes a form of its own with a locale tag.
std::string CurrencyFormat(std::string_view prefixSymbol, std::string_view suffixSymbol) {
  constexpr std::string_view kNumber = "#,##.00";
  constexpr std::string_view kDollar = "[$$-409]";
  if (!prefixSymbol.empty()) {
    if (prefixSymbol == "$") return std::string(kDollar) + std::string(kNumber);
    return "[$" + std::string(prefixSymbol) + "]" + std::string(kNumber);
  }
  if (suffixSymbol == "$") return std::string(kNumber) + std::string(kDollar);
  return std::string(kNumber) + "[$" + std::string(suffixSymbol) + "]";
}

void SetCellText(ExcelWorksheet& sheet, int row, int column, std::string_view text) {
  // An empty text leaves the cell's present content alone; it does not clear it.
  if (text.empty() || row < 1 || column < 1) return;
  const auto r = static_cast<std::uint32_t>(row);
  const auto c = static_cast<std::uint32_t>(column);
  // The length is counted in UTF-16 units, so a character outside the basic plane counts as two.
  // The error names the cell, whose reference is built from 0-based indexes, hence the -1.
  if (Utf16Length(text) > kLongestCellText) {
    throw std::length_error(ReplaceParams(regexport::kTextTooLong, {CellReferenceText({r - 1, c - 1}), sheet.Name()}));
  }
  ExcelRange cell = sheet.Cells(r, c);
  // Register numbers are written with the point whatever the user's own
  // settings: the default locale reads them so.
  static const UserLocale kPointNumbers{};
  // The cell's present number format takes part in reading the text, so a format meant to affect
  // it must be set before this call.
  cell.SetValue(InterpretEnteredText(text, cell.NumberFormat(), kPointNumbers));
}

void SetNumberFormat(ExcelWorksheet& sheet, const CellBlock& block, const std::string& format) {
  if (std::unique_ptr<ExcelRange> range = RangeOfBlock(sheet, block)) range->SetNumberFormat(format);
}

void SetNumberFormatByAddress(ExcelWorksheet& sheet, std::string_view address, const std::string& format) {
  RangeOfAddress(sheet, address).SetNumberFormat(format);
}

void DrawBorders(ExcelWorksheet& sheet, const CellBlock& block) {
  if (std::unique_ptr<ExcelRange> range = RangeOfBlock(sheet, block)) DrawGridBorders(*range);
}

// Unlike the other functions that take an address, this one ignores a malformed address and does
// not throw.
void DrawBordersByAddress(ExcelWorksheet& sheet, std::string_view address) {
  if (std::unique_ptr<ExcelRange> range = sheet.range(address)) DrawGridBorders(*range);
}

void ShadeCell(ExcelWorksheet& sheet, int row, int column, int colourIndex) {
  if (row < 1 || column < 1) return;
  sheet.Cells(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column)).Interior().SetColorIndex(colourIndex);
}

void ShadeByAddress(ExcelWorksheet& sheet, std::string_view address, int colourIndex) {
  RangeOfAddress(sheet, address).Interior().SetColorIndex(colourIndex);
}

void ShadeBlock(ExcelWorksheet& sheet, const CellBlock& block, int colourIndex) {
  if (std::unique_ptr<ExcelRange> range = RangeOfBlock(sheet, block)) range->Interior().SetColorIndex(colourIndex);
}

void MergeAndShadeBlock(ExcelWorksheet& sheet, const CellBlock& block, bool merge, int colourIndex) {
  std::unique_ptr<ExcelRange> range = RangeOfBlock(sheet, block);
  if (!range) return;
  // The merge flag works both ways: false splits cells that were merged. The shading is applied in
  // either case.
  range->SetMergeCells(merge);
  range->Interior().SetColorIndex(colourIndex);
}

void MergeByAddress(ExcelWorksheet& sheet, std::string_view address, bool merge) {
  RangeOfAddress(sheet, address).SetMergeCells(merge);
}

void SetDropDownList(ExcelWorksheet& sheet, const CellBlock& block, const std::vector<std::string>& items,
                     DropDownListStore* store) {
  std::string joined;
  bool carried = true;
  for (std::size_t i = 0; i < items.size(); ++i) {
    joined += (i == 0 ? "" : ",") + items[i];
    // Commas separate the items inside a rule, so an item holding one would be split into two
    // choices. Such a list, or one with a quotation mark, has to go to the store sheet.
    if (items[i].find_first_of(",\"") != std::string::npos) carried = false;
  }
  // No items, or a single empty one, leave any existing rule on the block as it was.
  if (joined.empty()) return;
  constexpr int kLongestChoiceList = 255;
  // Excel takes at most 255 characters of list text in a rule. Fifty items of six letters make 300
  // plus 49 commas, 349 in all, and go to the store.
  if (Utf16Length(joined) > kLongestChoiceList) carried = false;
  std::unique_ptr<ExcelRange> range = RangeOfBlock(sheet, block);
  // Leaving here, before the store is touched, means a block outside the sheet uses up no store
  // column.
  if (!range) return;
  std::string formula = joined;
  if (!carried) formula = "=" + StoredListReference(store, items);
  ExcelValidation validation = range->Validation();
  // Excel refuses to add a rule where one exists, so the old one goes first. The store reference
  // is made earlier, so a failure there leaves the old rule in place.
  validation.Delete();
  if (!validation.Add(xlValidateList, 1, 1, formula))
    throw std::runtime_error("Method 'Add' of object 'Validation' failed");
}

void SetRiskTypeColoursByAddress(ExcelWorksheet& sheet, std::string_view address) {
  ExcelRange range = RangeOfAddress(sheet, address);
  ExcelFormatConditions conditions = range.FormatConditions();
  // The inner quotation marks belong to the formula: they make Excel compare with a text and not
  // look for a name. As the rules are conditional, the colour follows later edits of the cell.
  const std::pair<std::string_view, int> rules[] = {{"\"Threat\"", 22}, {"\"Opportunity\"", 37}};
  for (const auto& [formula, colour] : rules) {
    std::unique_ptr<ExcelFormatCondition> condition = conditions.Add(xlCellValue, xlEqual, formula);
    if (!condition) throw std::runtime_error("Method 'Add' of object 'FormatConditions' failed");
    condition->SetInteriorColorIndex(colour);
  }
}

}  // namespace quel
