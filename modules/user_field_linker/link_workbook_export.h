#pragma once
// "Export to Excel": the All Links list on the sheet "Link User Fields" of
// a new workbook (the plan's path and the module's name on top, the
// headers in row 5, a row per link from row 6, panes frozen above it),
// saved as "<plan name> Link User Fields.xlsx" in `folder` and handed to
// the desktop's spreadsheet program.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/automation/dispatch.h"

namespace quel {
class ExcelApplication;
class ExcelWorkbook;
class IProgressWindow;
}  // namespace quel

namespace quel::userfields {

class LinkList;

inline constexpr const char* kLinkSheetName = "Link User Fields";
inline constexpr std::uint32_t kFirstLinkRow = 6;

// Writes the list into a new workbook of `excel` and leaves it open there.
ExcelWorkbook& WriteLinkWorkbook(ExcelApplication& excel, const std::string& planPath, const LinkList& list);

// The whole export: false (after saying why) when no spreadsheet program
// can be started or the workbook cannot be written. The progress window,
// when given, shows the export's line while it runs.
bool ExportLinkValues(Dispatch& plan, const LinkList& list, const std::filesystem::path& folder,
                      IProgressWindow* progress);

// "<plan name> Link User Fields.xlsx"; a plan never saved is "Plan".
std::string LinkWorkbookName(const std::string& planPath);

}  // namespace quel::userfields
