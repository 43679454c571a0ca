#pragma once
// The comparison report window (frmComparePlansQG) as the module fills it:
// the program's window makes its grid, hands it to Build before it shows
// the window, and shows nothing when Build throws. The layout rule of the
// window's resize is here too.
#include <functional>
#include <string_view>

#include "modules/common/module_window.h"
#include "modules/plan_comparer/comparison_request.h"

namespace quel {
class QuelGrid;
}

namespace quel::comparer {

inline constexpr std::string_view kReportFormName = "frmComparePlansQG";
inline constexpr std::string_view kReportCaption = "Compare Plans Report";
inline constexpr std::string_view kReportHeading = "Comparison Report";
inline constexpr std::string_view kReportExcelCaption = "  View in Excel";
inline constexpr double kReportHeadingPoints = 14.25;

class ComparePlansReportForm : public ModuleWindow {
 public:
  ComparePlansReportForm(Dispatch& application, const ComparisonRequest& request)
      : application_(application), request_(request) {}
  std::string_view FormName() const override { return kReportFormName; }

  // Writes the report into the window's grid; `setVisible` shows or hides
  // the grid. Throws AutomationFailure when a call fails.
  void Build(QuelGrid& grid, const std::function<void(bool)>& setVisible);
  // The grid into a new workbook from row 3, the heading in row 1, then
  // handed to the desktop. True when it was, and the window closes; false
  // (the user has been told) keeps it open.
  bool ExportToExcel(const QuelGrid& grid);

 private:
  Dispatch& application_;
  const ComparisonRequest& request_;
};

// Places in the window's interior (pixels).
struct ReportWindowGeometry {
  int gridLeft = 8;
  int gridTop = 64;
  int gridWidth = 715;
  int gridHeight = 462;
  int buttonLeft = 601;
  int buttonTop = 16;
  int buttonWidth = 121;
  int buttonHeight = 41;
  int columnWidth = 176;
};

// The resize: the grid fills all but 15 pixels of the width and 70 of the
// height, the Excel button ends a pixel inside the grid's right edge, and
// the four columns share the grid's width less 10 (halves to even). An
// interior 15 wide or 125 high or less changes nothing (false).
bool ResizeReportWindow(int width, int height, ReportWindowGeometry& geometry);

}  // namespace quel::comparer
