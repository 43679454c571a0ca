#pragma once
// Everything the tornado graph window keeps of its look, as one settings
// document: the window-wide record (15 keys), one record per tornado type
// (seven tabs of 25 keys each, with the task field the tab shows) and the
// plot's own configuration text. It is stored as the plan data entry
// "TORNADO" (root `Tornado`), with a per-user default file for plans that
// have none; the plan's copy wins over the file, the file over the
// built-in defaults. A text that does not parse leaves the defaults.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/colour_ref.h"
#include "outputs/common/settings_record.h"

namespace quel {

inline constexpr std::string_view kTornadoPlanData = "TORNADO";
inline constexpr std::string_view kTornadoDefaultSettingsFileName = "TornadoGraphDefaultSettings.xml";
inline constexpr int kTornadoTabCount = 7;
// The two tabs of risks mode, and the first of them.
inline constexpr int kTornadoRiskDurationTab = 5;
inline constexpr int kTornadoRiskCostTab = 6;
inline constexpr int kTornadoCostTab = 1;

class CTornadoSettings : public CSettings {
 public:
  enum Key {
    kShowHeading = 0,
    kShowStats,
    kShowDefinitionInStats,
    kShowAnalysisInStats,
    kShowCalculationInStats,
    kShowDisplayInStats,
    kShowControls,
    kMaximiseDialog,
    kAutoPlotFont,
    kAutoGridFont,
    kTornadoMode,
    kSelectedTab,
    kLastSelectedTabInStandardMode,
    kPlotFont,
    kGridFont,
    kKeyCount
  };

  // The defaults; unchanged.
  explicit CTornadoSettings(CBrenmoDoc* document = nullptr);

  void WriteXml(CXmlNodeWrapper& node) const override;
  void ReadXml(const CXmlNodeWrapper& node) override;
};

// The four values a plan built from the risk register gives its tab
// records (section "Tornado" of its "RR2BUILTPLAN" entry), already read.
struct TornadoBuiltPlanDefaults {
  bool showRiskSummary = true;
  bool showBaseTask = false;
  bool showRiskImpact = false;
  ColourRef riskBarsFillColour = MakeRgb(0x80, 0, 0);
};

class CTornadoTabSettings : public CSettings {
 public:
  enum Key {
    kShowNormal = 0,
    kShowSummary,
    kShowMilestone,
    kShowMonitor,
    kShowHammock,
    kShowRiskSummary,
    kShowBaseTask,
    kShowRiskImpact,
    kShowTopNumTasks,
    kShowValsHigherThan,
    kIgnoreNegs,
    kShowPercText,
    kShowValuesAsPercentages,
    kShowYAxis,
    kNormalizePerc,
    kNumTasks,
    kValTasks,
    kPrecision,
    kNameDescr,
    kBarFillPattern,
    kBarHeight,
    kBorderWidth,
    kBarFillColor,
    kBarBorderColor,
    kRiskBarsFillColor,
    kKeyCount
  };

  // The class defaults; a built plan's values when given (otherwise its
  // four keys have no text). Unchanged.
  explicit CTornadoTabSettings(CBrenmoDoc* document = nullptr, const TornadoBuiltPlanDefaults* builtPlan = nullptr);

  void WriteXml(CXmlNodeWrapper& node) const override;
  void ReadXml(const CXmlNodeWrapper& node) override;

  // The task field whose value the tab shows; -1 on the risks-mode tabs.
  int FieldId = -1;
};

// One tornado type: its task field and the colour of its bars.
struct TornadoTab {
  int fieldId;
  ColourRef barColour;
};
extern const std::array<TornadoTab, kTornadoTabCount> kTornadoTabs;

class TornadoSettings {
 public:
  // Built-in defaults; `builtPlan` null for a plan not built from the
  // risk register.
  TornadoSettings(CBrenmoDoc* document, const TornadoBuiltPlanDefaults* builtPlan);

  // Replaces every record from the text, or from the default file when the
  // text is empty (a missing file gives the defaults). False when a text
  // was there but could not be read: the defaults then stand.
  bool Read(std::string_view text, const std::filesystem::path& defaultFile);
  // The settings document as XML text.
  std::string Write() const;

  // Fresh tab records with each tab's own colour and switches; they count
  // as changed.
  void RebuildTabSettings();
  // "Reset to default formatting": a fresh window record and tab records.
  void ResetFormatting();

  CTornadoSettings& Window() { return window_; }
  const CTornadoSettings& Window() const { return window_; }
  CTornadoTabSettings& Tab(int tab) { return tabs_[static_cast<std::size_t>(tab)]; }
  const CTornadoTabSettings& Tab(int tab) const { return tabs_[static_cast<std::size_t>(tab)]; }
  // The record of the tab in `SelectedTab` (tab 0 when out of range).
  const CTornadoTabSettings& CurrentTab() const;
  CTornadoTabSettings& CurrentTab();
  int SelectedTab() const;

  const std::string& PlotProperties() const { return plotProperties_; }
  void SetPlotProperties(std::string text) { plotProperties_ = std::move(text); }

  bool IsChanged() const;
  void ClearChanged();

 private:
  CBrenmoDoc* document_;
  bool builtPlan_;
  TornadoBuiltPlanDefaults builtDefaults_;
  CTornadoSettings window_;
  std::array<CTornadoTabSettings, kTornadoTabCount> tabs_;
  std::string plotProperties_;
};

}  // namespace quel
