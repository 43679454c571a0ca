#pragma once
// A report grid copied into a new workbook through the spreadsheet
// application the program gives its modules. One export: ExportGridToExcel
// writes the grid and returns the sheet, the calling window writes its own
// heading into the rows it kept free, then ShowWorkbook saves the workbook
// and hands it to the desktop's spreadsheet program.
#include <cstdint>
#include <memory>
#include <string>

#include "core/text/user_locale.h"
#include "platform/automation/dispatch.h"

namespace quel {

class ExcelApplication;
class ExcelWorkbook;
class ExcelWorksheet;
class QuelGrid;

struct GridExportSettings {
  // The title of the calling module's message boxes.
  std::string moduleTitle;
  std::string sheetName;
  // Body texts that are full dates in the user's short date form become
  // date values; otherwise every cell holds its text.
  bool datesAsValues = false;
};

GridExportSettings ComparerExportSettings();
GridExportSettings CriticalPathExportSettings();

class GridExport {
 public:
  GridExport(Dispatch& application, GridExportSettings settings);
  ~GridExport();
  GridExport(const GridExport&) = delete;
  GridExport& operator=(const GridExport&) = delete;

  // The grid from sheet row `firstRow` and column `firstColumn` (1 or more)
  // on; none when the spreadsheet program cannot be used or the copy failed
  // (the user has been told). The program's wait pointer is on while the
  // grid is copied and off again on every path.
  ExcelWorksheet* ExportGridToExcel(const QuelGrid& grid, std::int16_t firstRow, std::int16_t firstColumn);
  // Saves the workbook and hands it to the desktop; false, with a message
  // naming the file, when it cannot be written (no partial file is left).
  bool ShowWorkbook();

 private:
  bool StartExcelWorkbook();
  void CopyGridToSheet(const QuelGrid& grid, std::int16_t firstRow, std::int16_t firstColumn);

  Ref<Dispatch> application_;
  GridExportSettings settings_;
  std::unique_ptr<ExcelApplication> excel_;
  ExcelWorkbook* workbook_ = nullptr;
  std::unique_ptr<ExcelWorksheet> worksheet_;
};

// The date a text shows when it is a full date (with or without the time)
// in the user's short date form, exactly as the reports write dates:
// "dd/mm/yyyy", "m/d/yyyy" or "yyyy-mm-dd", then " hh:mm:ss" when the time
// is not midnight.
bool ReadReportDate(const std::string& text, double& date);
bool ReadReportDate(const std::string& text, UserLocale::DateOrder order, double& date);

}  // namespace quel
