/*
 * Turns a link list into a saved workbook and then brings it up for the user. ExportLinkValues
 * runs the job: it starts the spreadsheet program hidden, lets WriteLinkWorkbook lay out the
 * sheet, saves it under the name from LinkWorkbookName and shows the program only once the file is
 * written. A failed start or save is told in a message and gives false. The cell positions must
 * agree with those the import reads, above all the link id in column G.
 */
#include "modules/user_field_linker/link_workbook_export.h"

#include <memory>

#include "companions/common/tool_box.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/user_field_linker/link_lists.h"
#include "modules/user_field_linker/link_user_field_form.h"
#include "platform/spreadsheet/excel/excel_application.h"
#include "platform/widgets/progress_window.h"

namespace quel::userfields {

namespace {

constexpr const char* kExportLine = "Exporting Link User Fields to Excel...";
constexpr const char* kStartFailure = "Either Microsoft Excel is not installed or there is a problem starting it.";
// Columns B to L, in characters; the link id column is hidden.
constexpr double kLinkColumnWidths[] = {25, 25, 13, 13, 13, 0, 25, 13, 13, 13, 13};

void ShowExportMessage(const std::string& text) {
  ShowModuleMessage(kModuleTitle, text, PromptButtons::Ok, PromptIcon::None);
}

// Stops the progress window on every way out.
class ExportProgress {
 public:
  // A null window is allowed and makes both constructor and destructor do nothing.
  explicit ExportProgress(IProgressWindow* window) : window_(window) {
    if (window_ == nullptr) return;
    window_->SetTitle(kModuleTitle);
    window_->SetProgress(kProgressLeaveBar, kExportLine, "");
    window_->PumpProgressMessages();
  }
  ~ExportProgress() {
    if (window_ != nullptr) window_->Close();
  }
  // A copy would close the same window a second time.
  ExportProgress(const ExportProgress&) = delete;
  ExportProgress& operator=(const ExportProgress&) = delete;

 private:
  IProgressWindow* window_;
};

}  // namespace

std::string LinkWorkbookName(const std::string& planPath) {
  std::string name = FileTitle(planPath);
  if (name.empty()) name = "Plan";
  return name + " Link User Fields.xlsx";
}

ExcelWorkbook& WriteLinkWorkbook(ExcelApplication& excel, const std::string& planPath, const LinkList& list) {
  ExcelWorkbook& book = excel.Workbooks().Add();
  ExcelSheets sheets = book.Sheets();
  // Count is 1-based and RemoveSheet 0-based, so three sheets lose index 2, then 1, and keep 0.
  // Going from the end keeps the remaining indexes valid.
  for (int index = sheets.Count(); index > 1; --index) book.Model().RemoveSheet(static_cast<std::size_t>(index - 1));
  book.Model().SetActiveSheet(0);
  ExcelWorksheet sheet = *sheets.Item(1);
  sheet.SetName(kLinkSheetName);
  excel.SetCalculation(xlCalculationManual);
  // The format of the whole sheet comes first; the two top lines turn wrapping off again below,
  // which this would undo if it came later.
  if (std::unique_ptr<ExcelRange> all = sheet.range("A1:XFD1048576")) {
    all->SetVerticalAlignment(xlTop);
    all->SetWrapText(true);
  }
  ExcelRange path = sheet.Cells(1, 1);
  path.SetValue(CellValue::OfText(planPath));
  path.SetWrapText(false);
  ExcelRange module = sheet.Cells(2, 1);
  module.SetValue(CellValue::OfText("Quellarion Link User Fields module"));
  module.SetWrapText(false);
  Sheet& model = sheet.Model();
  model.SetZoom(80);
  // The model counts columns from 0: i = 0 is B, and i = 5, with width 0, is G.
  for (std::uint32_t i = 0; i < std::size(kLinkColumnWidths); ++i) model.SetColumnWidth(i + 1, kLinkColumnWidths[i]);
  const std::vector<LinkListColumn>& columns = list.Columns();
  for (std::size_t k = 0; k < columns.size(); ++k)
    sheet.Cells(5, static_cast<std::uint32_t>(k + 2)).SetValue(CellValue::OfText(columns[k].title));
  // Every cell goes as text, so a field that looks like a number or a
  // date comes back from an import as it was typed; the category stays a
  // number.
  std::uint32_t row = kFirstLinkRow;
  for (const std::vector<std::string>& cells : list.Rows()) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      // The 1-based sheet column: c = 0 gives 2 (B), c = 5 gives 7 (G). The model calls below take
      // one off row and column, so the first cell goes to (5, 1), which is B6.
      const auto column = static_cast<std::uint32_t>(c + 2);
      if (static_cast<int>(c) == LinkList::kCategoryColumn) {
        // A category text that does not parse as a number is kept as text rather than dropped.
        const std::optional<double> number = NumberOfText(cells[c]);
        model.SetValue(row - 1, column - 1, number ? CellValue::OfNumber(*number) : CellValue::OfText(cells[c]));
      } else if (!cells[c].empty()) {
        model.SetValue(row - 1, column - 1, CellValue::OfText(cells[c]));
      }
    }
    ++row;
  }
  // Positions are 0-based, so row index 5 is sheet row 6: rows 1 to 5 stay in view and no column
  // is frozen.
  model.SetFreezePanes(CellPosition{kFirstLinkRow - 1, 0});
  model.SetSelection(CellRange{{kFirstLinkRow - 1, 0}, {kFirstLinkRow - 1, kSheetColumnCount - 1}});
  excel.SetCalculation(xlCalculationAutomatic);
  return book;
}

bool ExportLinkValues(Dispatch& plan, const LinkList& list, const std::filesystem::path& folder,
                      IProgressWindow* progress) {
  // Made before anything can fail, so each return below closes the progress window.
  ExportProgress shown(progress);
  ModuleHost* host = CurrentModuleHost();
  std::unique_ptr<ExcelApplication> excel =
      host != nullptr && host->excel != nullptr ? host->excel->CreateExcelApplication() : nullptr;
  if (!excel) {
    ShowExportMessage(kStartFailure);
    return false;
  }
  excel->SetVisible(false);
  const std::string planPath = GetText(plan, "Path");
  ExcelWorkbook& book = WriteLinkWorkbook(*excel, planPath, list);
  const std::filesystem::path file = folder / LinkWorkbookName(planPath);
  if (!book.SaveAs(file)) {
    ShowExportMessage("The workbook \"" + file.string() + "\" could not be written: " + excel->LastError());
    return false;
  }
  excel->SetVisible(true);
  return true;
}

}  // namespace quel::userfields
