// The hidden "Options" sheet: the parts of the register that have no sheet
// of their own as XML text, the layout version and the column map the
// import reads the risk sheets by.
#include <stdexcept>

#include "modules/common/register_toolbox.h"
#include "modules/register_export/export_run.h"
#include "modules/register_export/sheet_writers.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regexport {

void WriteOptionsSheet(ExportContext& context) {
  ExcelWorksheet& sheet = context.workbook.Sheet(ExportSheet::Options);
  SelectSheet(sheet);
  sheet.SetName("Options");
  SetNumberFormatByAddress(sheet, "A1:Z1003", std::string(kTextFormat));
  if (!context.optionsNode.IsValid()) throw std::runtime_error("The register holds no Options element for cell A1");
  const CXmlNodeWrapper root = context.document.GetRoot();
  const CXmlNodeWrapper riskRegister = context.elements.Find(root, "RiskRegister");
  SetCellText(sheet, 1, 1, GetNodeXML(context.optionsNode, "."));
  // RiskPlans belongs to registers of other programs; the breakdown
  // structure (A7) has no sheet of its own and would be lost otherwise.
  const char* parts[] = {"RiskPlans", "UserFieldDefinitions", "PID", "SourceProjectID"};
  int row = 2;
  for (const char* part : parts) SetCellText(sheet, row++, 1, GetNodeXML(riskRegister, part));
  SetCellText(sheet, 6, 1, GetNodeXML(root, "PlanData"));
  SetCellText(sheet, 7, 1, GetNodeXML(riskRegister, "RBS"));
  SetCellText(sheet, 14, 1, kLayoutVersion);
  SetCellText(sheet, 15, 1, "[AdditionalInfo]");
  const ColumnMap& columns = context.columns;
  const std::pair<const char*, int> map[] = {{"RiskCurProbCol", columns.riskCurProbCol},
                                             {"RiskCurScoreCol", columns.riskCurScoreCol},
                                             {"RiskTarProbCol", columns.riskTarProbCol},
                                             {"RiskTarScoreCol", columns.riskTarScoreCol},
                                             {"MitActPostProbCol", columns.mitActPostProbCol},
                                             {"MitActPostScoreCol", columns.mitActPostScoreCol},
                                             {"RiskUserFieldOneCol", columns.riskUserFieldOneCol},
                                             {"RiskUserFieldTwoCol", columns.riskUserFieldTwoCol}};
  row = 16;
  for (const auto& [key, column] : map) {
    SetCellText(sheet, row, 1, key);
    SetCellText(sheet, row, 2, std::to_string(column));
    ++row;
  }
}

void WritePIDSheet(ExportContext& context) {
  ExcelWorksheet& sheet = context.workbook.Sheet(ExportSheet::Options);
  SelectSheet(sheet);
  AutoFitColumns(sheet);
}

}  // namespace quel::regexport
