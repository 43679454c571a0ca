#pragma once
// The report window (frmQuelGridReport) as the module fills it: the
// program's window makes its grid and hands it to Build before it shows;
// its Excel command and its "Close and bookmark tasks" come here. The
// layout rule of the window's resize is here too.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/common/module_window.h"
#include "modules/critical_path_report/report_options.h"
#include "platform/automation/dispatch.h"

namespace quel {
class QuelGrid;
}

namespace quel::critpath {

inline constexpr std::string_view kPathReportFormName = "frmQuelGridReport";
inline constexpr std::string_view kPathReportHeading = "Criticality Path Report";
inline constexpr std::string_view kLegendTitle = "Task Status:";
inline constexpr std::string_view kLegendCompleted = "*Completed*";
inline constexpr std::string_view kLegendUnderway = "+Underway+";
inline constexpr std::string_view kPathReportExcelCaption = "   View in Excel";
inline constexpr int kHeadingFontSize = 14;
inline constexpr int kLegendFontSize = 10;

class PathReportForm : public ModuleWindow {
 public:
  PathReportForm(Dispatch& application, const CriticalPathOptions& options)
      : application_(application), options_(options) {}
  std::string_view FormName() const override { return kPathReportFormName; }

  // Writes the report into the window's grid with the program's wait
  // pointer on; `setVisible` shows or hides the grid. Throws
  // AutomationFailure when a call fails.
  void Build(QuelGrid& grid, const std::function<void(bool)>& setVisible);

  const std::vector<std::string>& PathTaskIDs() const { return pathTaskIds_; }
  // Both "Close and Bookmark Tasks" and its menu entry: off for an empty path.
  bool BookmarkEnabled() const { return !pathTaskIds_.empty(); }
  // The grid control's width the report asks for (pixels).
  int ControlWidth() const { return controlWidth_; }

  // The grid into a new workbook from row 4, the heading in row 1 and the
  // legend in row 2, then handed to the desktop. True when it was, and the
  // window closes; false (the user has been told) keeps it open.
  bool ExportToExcel(const QuelGrid& grid);
  // Bookmarks the path tasks through the bookmarking window; the report
  // window closes after.
  void CloseAndBookmark();

 private:
  Dispatch& application_;
  const CriticalPathOptions& options_;
  std::vector<std::string> pathTaskIds_;
  int controlWidth_ = 0;
};

// Places in the window's interior (pixels).
struct PathReportGeometry {
  int gridLeft = 8;
  int gridTop = 72;
  int gridWidth = 465;
  int gridHeight = 305;
  int buttonLeft = 552;
  int buttonTop = 8;
  int buttonWidth = 137;
  int buttonHeight = 41;
};

// The grid fills all but 15 pixels of the width and 80 of the height, the
// Excel button ends a pixel inside the grid's right edge. An interior 15
// wide or 125 high or less changes nothing (false).
bool ResizePathReportWindow(int width, int height, PathReportGeometry& geometry);

}  // namespace quel::critpath
