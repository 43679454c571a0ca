// Workbook files, .xlsx and .xls alike: any bytes are read or refused with
// a reason, never half-loaded; a workbook that was read shows every cell.
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "platform/files/atomic_file.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/workbook_reader.h"
#include "platform/spreadsheet/xlsx_writer.h"
#include "tests/support/source_tree.h"

namespace quel {

void FuzzWorkbookReader(std::span<const std::uint8_t> input) {
  const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
  Workbook book;
  std::string error;
  if (!OpenWorkbookBytes(bytes, "fuzz input", book, error)) {
    if (error.empty()) FuzzFailure("a refused workbook without a reason");
    if (book.SheetCount() != 0) FuzzFailure("a refused workbook left sheets behind");
    return;
  }
  for (std::size_t s = 0; s < book.SheetCount(); ++s) {
    const Sheet& sheet = book.SheetAt(s);
    std::size_t shown = 0;
    for (const SheetRow& row : sheet.Rows()) {
      for (const StoredCell& cell : row.cells) shown += DescribeCellValue(sheet.Value(row.row, cell.column)).size();
    }
    if (sheet.CellCount() != 0 && (!sheet.UsedRange() || shown == 0)) FuzzFailure("cells without a used range");
  }
}

std::vector<std::string> WorkbookReaderSeeds() {
  std::vector<std::string> seeds;
  // One of our own: the kinds of cell, a merge, a validation and a fill.
  Workbook book;
  Sheet& sheet = book.AddSheet("Seed");
  book.AddSheet("Hidden").SetHidden(true);
  sheet.SetValue(0, 0, CellValue::OfText("caf\xC3\xA9 \xE2\x9C\x93\nline"));
  sheet.SetValue(0, 1, CellValue::OfNumber(12.5));
  sheet.SetValue(0, 2, CellValue::OfDate(45366));
  sheet.SetValue(0, 3, CellValue::OfBoolean(true));
  sheet.SetValue(1, 0, CellValue::OfFormula("B1*2"));
  sheet.SetRichText(1, 1, {{"ab", true}, {"cd"}});
  sheet.AddMerge(*ParseRangeReference("A3:C3"));
  sheet.AddListValidation({*ParseRangeReference("D2:D9"), {"Open", "Closed"}});
  sheet.AddConditionalFill({*ParseRangeReference("E2:E9"), "Threat", 22});
  const std::filesystem::path file = WriteFuzzFile("seed.xlsx", {});
  std::string error, bytes;
  if (SaveWorkbook(book, file, error) && ReadWholeFile(file, bytes, error)) seeds.push_back(bytes);
  // The fixtures python3 makes, good and bad.
  for (const char* name : {"raw_xml.xlsx", "date1904.xlsx", "entities.xlsx", "openpyxl_two_sheets.xlsx",
                           "xlwt_two_sheets.xls", "bad_shared_index.xlsx", "bad_truncated.xlsx", "bad_encrypted.xls"}) {
    if (ReadWholeFile(SourceTreePath("tests/data/spreadsheet").append(name), bytes, error)) seeds.push_back(bytes);
  }
  return seeds;
}

}  // namespace quel
