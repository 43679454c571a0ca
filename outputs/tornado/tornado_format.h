#pragma once
// The engine halves of the tornado graph's "Format Graph" (pages Filtering
// and Drawing options, the active tab or all seven) and "Format Layout"
// dialogs, on the key-to-control model. The risk controls are enabled only
// for a plan built from the risk register, and the task-kind boxes are
// disabled on the risk-mode tabs.
#include <memory>
#include <string>
#include <vector>

#include "outputs/common/format_controls.h"

namespace quel {

class CTornadoDlgV8;

namespace tornado_format {
inline constexpr int kShowNormal = 2089;
inline constexpr int kShowSummary = 2090;
inline constexpr int kShowMilestone = 2091;
inline constexpr int kShowMonitor = 2092;
inline constexpr int kShowHammock = 2093;
inline constexpr int kShowRiskSummary = 2110;
inline constexpr int kShowBaseTask = 2144;
inline constexpr int kShowRiskImpact = 2145;
inline constexpr int kShowTop = 2096;
inline constexpr int kIgnoreSmaller = 2097;
inline constexpr int kIgnoreNegatives = 2098;
inline constexpr int kNumTasks = 2094;
inline constexpr int kValTasks = 2095;
inline constexpr int kNameDescription = 2102;
inline constexpr int kBarFillColour = 1716;
inline constexpr int kRiskBarsFillColour = 1718;
inline constexpr int kBarFillPattern = 2011;
inline constexpr int kBarBorderColour = 1717;
inline constexpr int kBorderWidth = 2009;
inline constexpr int kBarHeight = 2103;
inline constexpr int kShowYAxis = 2099;
inline constexpr int kShowPercentText = 2100;
inline constexpr int kPrecision = 2101;
inline constexpr int kNormalizePercent = 2104;
}  // namespace tornado_format

class CTornadoFormatDlg {
 public:
  explicit CTornadoFormatDlg(CTornadoDlgV8& window, int initialPage = 0);
  ~CTornadoFormatDlg();

  FormatControlModel& Controls() { return *model_; }
  int InitialPage() const { return initialPage_; }
  // "Apply settings to %s Tornado Graph" with the active tab's name.
  std::string ThisGraphText() const;
  std::vector<FormatControlLook> Looks() const;
  // Loads the controls of the scope, then the enabling rules.
  void SetScope(int scope);
  void Ok() { model_->Ok(); }

 private:
  void ApplyEnabling();

  CTornadoDlgV8& window_;
  int initialPage_;
  int activeTab_;
  std::unique_ptr<FormatControlModel> model_;
};

class CTornadoFormatLayoutDlg {
 public:
  explicit CTornadoFormatLayoutDlg(CTornadoDlgV8& window);
  ~CTornadoFormatLayoutDlg();
  FormatControlModel& Controls() { return *model_; }
  std::vector<FormatControlLook> Looks() const;
  void Ok() { model_->Ok(); }

 private:
  std::unique_ptr<FormatControlModel> model_;
};

}  // namespace quel
