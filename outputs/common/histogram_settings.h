#pragma once
// The distribution graph's two kinds of settings record: the window-wide
// record (31 keys: plan file, selections, shown panes and statistics rows,
// fonts) and the record of each of its eight result tabs (28 keys: curves,
// axes, captions, bar width and colours).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour_ref.h"
#include "outputs/common/settings_record.h"

namespace quel {

// The default plot and grid font: Arial, height -13, weight 400.
inline constexpr std::string_view kHistogramDefaultFontText = "0|2|0|Arial|-13|0|0|3|34|1|0|0|400|0|#";

// A bar width meaning "automatic" on every tab.
inline constexpr double kAutomaticBarWidth = -1.0;

inline constexpr int kHistogramTabCount = 8;

struct HistogramTab {
  int resultType;
  ColourRef barColour;
  bool reverseCumulative;
};

// The eight result tabs by tab index: Finish Date, Start Date, Duration,
// Float, Cost, NPV, IRR, Resources.
extern const std::array<HistogramTab, kHistogramTabCount> kHistogramTabs;

// The names of the result types, by type code ("Resources" ... "NPV").
std::vector<std::string> HistogramResultTypeNames();
// The name of a tab by tab index.
std::string HistogramTabName(int tab);
// The first tab showing the result type; -1 when none.
int HistogramTabOfResultType(int resultType);

class CHistogramSettings : public CSettings {
 public:
  enum Key {
    kFileName = 0,
    kSelectedTask,
    kShowHeader,
    kShowFooter,
    kShowTree,
    kShowControls,
    kShowStats,
    kShowData,
    kShowSimulations,
    kShowIters,
    kShowConverg,
    kShowMin,
    kShowMax,
    kShowMean,
    kShowMedian,
    kShowMode,
    kShowMaxHits,
    kShowStdDev,
    kShowVariance,
    kShowSkewness,
    kShowKurtosis,
    kShowBarWidth,
    kShowHighLighters,
    kAutoPlotFont,
    kAutoGridFont,
    kSelectedResource,
    kSelectedTreeTab,
    kSelectedPlotTab,
    kSelectedTaskPlotTab,
    kPlotFont,
    kGridFont,
    kKeyCount
  };

  // Defaults, with the plan's file path and current resource ID; unchanged.
  CHistogramSettings(CBrenmoDoc* document, std::string_view planPath, std::string_view currentResourceId);

  void WriteXml(CXmlNodeWrapper& node) const override;
  void ReadXml(const CXmlNodeWrapper& node) override;
};

class CHistogramTabSettings : public CSettings {
 public:
  enum Key {
    kShowHistogram = 0,
    kShowCumulativeCurve,
    kReverseCumulativeCurve,
    kShowVARCaption,
    kShowVALCaption,
    kShowHACaption,
    kShowVARValues,
    kShowVALValues,
    kVALUserDefinedIncrement,
    kHAAutoStart,
    kHAAutoFinish,
    kBarBorderWidth,
    kBarFillStyle,
    kCumulativeCurveLineWidth,
    kBarGapSize,
    kVALDispType,
    kVARIncrement,
    kVALUserIncrement,
    kBarWidth,
    kHAStart,
    kHAFinish,
    kVARCaption,
    kVALCaption,
    kHACaption,
    kAllAxesColor,
    kCumulativeCurveColor,
    kBarFillColor,
    kBarBorderColor,
    kKeyCount
  };

  // The class defaults (red bars, curve counted from the bottom); unchanged.
  explicit CHistogramTabSettings(CBrenmoDoc* document);

  void WriteXml(CXmlNodeWrapper& node) const override;
  void ReadXml(const CXmlNodeWrapper& node) override;
};

}  // namespace quel
