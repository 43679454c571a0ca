/*
 * Exports the report grid to a worksheet from row 3, column 1, then puts a bold Arial heading in
 * its first cell and shows the workbook; when the export gives no sheet, it returns false before
 * touching a cell.
 */
#include "companions/quelgrid/quel_grid.h"
#include "modules/grid_export/grid_export.h"
#include "modules/plan_comparer/report_form.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::comparer {

bool ComparePlansReportForm::ExportToExcel(const QuelGrid& grid) {
  GridExport exported(application_, ComparerExportSettings());
  ExcelWorksheet* sheet = exported.ExportGridToExcel(grid, 3, 1);
  if (sheet == nullptr) return false;
  ExcelRange heading = sheet->Cells(1, 1);
  heading.SetValue(CellValue::OfText(kReportHeading));
  heading.Font().SetBold(true);
  heading.Font().SetName("Arial");
  heading.Font().SetSize(kReportHeadingPoints);
  return exported.ShowWorkbook();
}

}  // namespace quel::comparer
