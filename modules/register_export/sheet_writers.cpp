#include "modules/register_export/sheet_writers.h"

#include <stdexcept>

#include "modules/common/register_toolbox.h"
#include "modules/register_export/export_run.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regexport {

void SelectSheet(ExcelWorksheet& sheet) {
  if (!sheet.Select()) throw std::runtime_error("Method 'Select' of object '_Worksheet' failed");
}

void AutoFitColumns(ExcelWorksheet& sheet) {
  const std::optional<CellRange> used = sheet.Model().UsedRange();
  if (used) sheet.Model().AutoFitColumns(used->first.column, used->last.column);
}

void SetTitleRowsBold(ExcelWorksheet& sheet) {
  sheet.Rows(1).Font().SetBold(true);
  sheet.Rows(2).Font().SetBold(true);
}

void ReportItem(ExportContext& context, int item, std::string_view templateText, const std::vector<std::string>& values) {
  context.Report(item, ReplaceParams(templateText, values));
}

SheetWriters StandardSheetWriters() {
  return {
      [](ExportContext& context) { WriteQualitativeRisksSheet(context, false); },
      WriteRiskActionsSheet,
      [](ExportContext& context) { WriteQualitativeRisksSheet(context, true); },
      WriteQuantitativeRisksSheet,
      WriteTaskImpactsSheet,
      WriteOptionsSheet,
      WritePIDSheet,
  };
}

}  // namespace quel::regexport
