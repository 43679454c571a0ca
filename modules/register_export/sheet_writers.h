#pragma once
// The writers of the export workbook's six sheets, in the order the run
// calls them. Each throws on a failure (the error's text is its
// description); what it wrote so far stays.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/cell_reference.h"

namespace quel {
class ExcelWorksheet;
}

namespace quel::regexport {

struct ExportContext;

// Formats and drop-down lists reach down to the sheet's last row (they are
// column formats in the file), so rows a reviewer adds below the written
// ones take the same formats and lists.
inline constexpr int kFormatLastRow = static_cast<int>(kSheetRowCount);
// Lists a drop-down cannot carry go to the options sheet from column AD on,
// right of its own cells.
inline constexpr int kFirstListStoreColumn = 30;
// The layout version the import reads in A14 of the options sheet.
inline constexpr std::string_view kLayoutVersion = "2.1";

// "Qualitative Risks", or with `history` "Risk History" from every history
// entry of the risks.
void WriteQualitativeRisksSheet(ExportContext& context, bool history);
void WriteRiskActionsSheet(ExportContext& context);
void WriteQuantitativeRisksSheet(ExportContext& context);
void WriteTaskImpactsSheet(ExportContext& context);
void WriteOptionsSheet(ExportContext& context);
void WritePIDSheet(ExportContext& context);

// Shared by the writers: the sheet made active, its columns fitted to their
// texts, and title rows in bold.
void SelectSheet(ExcelWorksheet& sheet);
void AutoFitColumns(ExcelWorksheet& sheet);
void SetTitleRowsBold(ExcelWorksheet& sheet);
// The progress text of an item with its values.
void ReportItem(ExportContext& context, int item, std::string_view templateText, const std::vector<std::string>& values);

}  // namespace quel::regexport
