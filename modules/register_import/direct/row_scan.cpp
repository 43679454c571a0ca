/*
 * Finds where a section's data rows begin and end by looking at a single key column, so that the
 * row readers know their range and their progress total. It returns nothing without a sheet, used
 * cells or a header.
 */
#include <algorithm>

#include "modules/register_import/direct/direct_build.h"
#include "modules/register_import/import_cells.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regimport {

std::optional<SectionRows> ScanSection(ExcelWorksheet* sheet, int keyColumn, bool numbersCount, const UserLocale& locale) {
  if (sheet == nullptr) return std::nullopt;
  const std::optional<CellRange> used = sheet->Model().UsedRange();
  if (!used) return std::nullopt;
  // Rows past the last one holding anything are never read.
  const int lastRow = static_cast<int>(used->last.row) + 1;
  int header = 0;
  for (int row = 2; row <= lastRow && header == 0; ++row) {
    const CellValue value = sheet->Cells(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(keyColumn)).Value();
    const bool text = (value.type == CellType::Text || value.type == CellType::RichText) && !value.text.empty();
    if (text || (numbersCount && !GetCellText(sheet, row, keyColumn, false, locale).empty())) header = row;
  }
  if (header == 0) return std::nullopt;
  SectionRows rows;
  rows.first = header + 1;
  rows.last = header;
  int emptyInARow = 0;
  // Three empty key cells in a row end the section; one or two are bridged but not counted. Keys
  // in rows 3, 4 and 7 give a count of 3 and a last row of 7.
  for (int row = rows.first; row <= lastRow + 3 && emptyInARow < 3; ++row) {
    if (GetCellText(sheet, row, keyColumn, false, locale).empty()) {
      ++emptyInARow;
      continue;
    }
    emptyInARow = 0;
    ++rows.count;
    rows.last = row;
  }
  return rows;
}

}  // namespace quel::regimport
