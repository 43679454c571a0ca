/*
 * Carries out what the report window does: builds the report, exports it to Excel, bookmarks the
 * path tasks on closing and works out the layout on resizing. Build has to come before
 * CloseAndBookmark, which passes on the task IDs that Build stored.
 */
#include "modules/critical_path_report/path_report_form.h"

#include "modules/common/module_host.h"
#include "modules/common/wait_pointer_scope.h"
#include "modules/critical_path_report/bookmark_tasks.h"
#include "modules/critical_path_report/path_report_builder.h"
#include "modules/grid_export/grid_export.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::critpath {

void PathReportForm::Build(QuelGrid& grid, const std::function<void(bool)>& setVisible) {
  const MouseWaitPointerScope waitPointer(application_);
  ProcessModuleMessages();
  PathReportBuilder builder(application_, options_);
  builder.CreatePathReport(grid, setVisible);
  // Copied out because the builder, with its cached values, ends with this method.
  pathTaskIds_ = builder.PathTaskIDs();
  controlWidth_ = builder.ControlWidth();
}

bool PathReportForm::ExportToExcel(const QuelGrid& grid) {
  GridExport exported(application_, CriticalPathExportSettings());
  // Starting the grid at row 4 keeps the rows above it free for the heading and the legend.
  ExcelWorksheet* sheet = exported.ExportGridToExcel(grid, 4, 1);
  if (sheet == nullptr) return false;
  ExcelRange heading = sheet->Cells(1, 1);
  heading.SetValue(CellValue::OfText(kPathReportHeading));
  heading.Font().SetBold(true);
  heading.Font().SetName("Arial");
  heading.Font().SetSize(kHeadingFontSize);
  ExcelRange legend = sheet->Cells(2, 1);
  legend.SetValue(CellValue::OfText(std::string(kLegendTitle) + "  " + std::string(kLegendCompleted) + "  " +
                                    std::string(kLegendUnderway)));
  // Characters count from 1, and the length covers the legend's title alone, so the rest stays
  // unbolded.
  legend.Characters(1, static_cast<int>(kLegendTitle.size())).Font().SetBold(true);
  legend.Font().SetName("Arial");
  legend.Font().SetSize(kLegendFontSize);
  return exported.ShowWorkbook();
}

void PathReportForm::CloseAndBookmark() {
  BookmarkTasksForm bookmarking(application_);
  // This clears the plan's bookmarks even when the path is empty.
  bookmarking.Initialize(pathTaskIds_);
  ModuleHost* host = CurrentModuleHost();
  // Without a window the loop runs here, as the window would run it.
  if (host == nullptr || host->windows == nullptr || !host->windows->ShowModal(bookmarking)) bookmarking.BookMarkTasks();
}

bool ResizePathReportWindow(int width, int height, PathReportGeometry& geometry) {
  // A window too small leaves the geometry untouched. The smallest one accepted, 16 by 126, gives
  // a grid of 1 by 46.
  if (width <= 15 || height <= 125) return false;
  geometry.gridWidth = width - 15;
  geometry.gridHeight = height - 80;
  // Lines the button up with the grid's right edge, 1 inside it: a grid at 5 that is 600 wide and
  // a button 80 wide give 524.
  geometry.buttonLeft = geometry.gridLeft + geometry.gridWidth - geometry.buttonWidth - 1;
  return true;
}

}  // namespace quel::critpath
