#pragma once
// The engine halves of the distribution graph's "Format Graph" (pages Graph
// and Axes, this graph's tab or all tabs) and "Format Layout" dialogs, on
// the key-to-control model. Format Graph's special controls: the bar width
// list (the window's widths for one tab, "Automatic" or "Keep current
// values" for all), the axis start and finish (dates on the date tabs) and
// the start-at and finish-at switches.
#include <memory>
#include <string>
#include <vector>

#include "outputs/common/format_controls.h"

namespace quel {

class CHistogramDlg;

// Control ids of "Format Graph".
namespace hist_format {
inline constexpr int kShowHistogram = 2012;
inline constexpr int kShowCumulative = 1990;
inline constexpr int kReverseCumulative = 1992;
inline constexpr int kCurveLineWidth = 2008;
inline constexpr int kCurveColour = 1715;
inline constexpr int kBarFillColour = 1716;
inline constexpr int kBarFillStyle = 2011;
inline constexpr int kBarBorderColour = 1717;
inline constexpr int kBarBorderWidth = 2009;
inline constexpr int kBarGap = 2036;
inline constexpr int kAxisColour = 1313;
inline constexpr int kShowVarValues = 1322;
inline constexpr int kVarIncrement = 1323;
inline constexpr int kShowVarCaption = 1325;
inline constexpr int kVarCaption = 1344;
inline constexpr int kShowValValues = 1297;
inline constexpr int kValDisplayType = 2037;
inline constexpr int kValUserDefined = 1298;
inline constexpr int kValUserIncrement = 1299;
inline constexpr int kShowValCaption = 1347;
inline constexpr int kValCaption = 1326;
inline constexpr int kBarWidth = 1975;
inline constexpr int kStartAtSwitch = 2193;
inline constexpr int kStartAt = 2195;
inline constexpr int kFinishAtSwitch = 1373;
inline constexpr int kFinishAt = 2196;
inline constexpr int kShowHaCaption = 1345;
inline constexpr int kHaCaption = 1336;
}  // namespace hist_format

class CHistFormatDlg {
 public:
  CHistFormatDlg(CHistogramDlg& window, int initialPage);
  ~CHistFormatDlg();

  FormatControlModel& Controls() { return *model_; }
  int InitialPage() const { return initialPage_; }
  // "Apply settings to %s graph" with the tab's name.
  std::string ThisGraphText() const;
  std::vector<FormatControlLook> Looks() const;
  // The bar width list's items as the current scope fills it.
  const std::vector<std::string>& BarWidthItems() const { return barWidthItems_; }

  void SetScope(int scope);
  // A switch beside "Start at:" or "Finish at:" clicked (or after loading):
  // its edit is enabled while the switch is set, and an empty one gets the
  // distribution's minimum or maximum.
  void OnStartAtClicked();
  void OnFinishAtClicked();
  // OK: every mapped control into the tab record, or into every tab record
  // but for "Indeterminate" texts.
  void Ok();

 private:
  bool LoadSpecial(const FormatControl& control, const std::optional<std::string>& text, bool all,
                   FormatControlState& state);
  std::optional<std::string> ReadSpecial(const FormatControl& control, const FormatControlState& state, bool all) const;
  void AxisEndRule(int switchId, int editId, bool minimum);
  bool DateTab() const;

  CHistogramDlg& window_;
  int initialPage_;
  std::unique_ptr<FormatControlModel> model_;
  std::vector<std::string> barWidthItems_;
  std::vector<int> barWidthData_;
};

class CHistFormatLayoutDlg {
 public:
  explicit CHistFormatLayoutDlg(CHistogramDlg& window);
  ~CHistFormatLayoutDlg();
  FormatControlModel& Controls() { return *model_; }
  std::vector<FormatControlLook> Looks() const;
  void Ok() { model_->Ok(); }

 private:
  std::unique_ptr<FormatControlModel> model_;
};

}  // namespace quel
