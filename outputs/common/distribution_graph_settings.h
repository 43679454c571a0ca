#pragma once
// Everything the distribution graph window keeps of its look, as one
// settings document: the window-wide record, the eight tab records, the
// highlighters, the two pane proportions and the plot's own configuration
// text. It is stored as the plan data entry "HISTOGRAM" (root
// `HistogramSettings`), with a per-user default file for plans that have
// none; the plan's copy always wins, and a broken text or file gives the
// built-in defaults. After loading nothing counts as changed.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "risk/results/risk_results_types.h"
#include "outputs/common/highlighter_collection.h"
#include "outputs/common/histogram_plan_facts.h"
#include "outputs/common/histogram_settings.h"

namespace quel {

class PlanTexts;

inline constexpr std::string_view kHistogramPlanData = "HISTOGRAM";

class DistributionGraphSettings {
 public:
  // Built-in defaults for the plan; nothing loaded yet.
  explicit DistributionGraphSettings(HistogramPlanFacts facts);

  // Rebuilds every record from the text, or from the default file when the
  // text is empty. Stored choices that do not fit this plan or its results
  // are put right silently, bar widths and axis steps a tab cannot draw
  // become automatic or 1, and every changed flag is then clear.
  bool LoadSettings(std::string_view text, const std::filesystem::path& defaultFile);
  // LoadSettings of the plan's "HISTOGRAM" entry.
  bool LoadFromPlan(PlanTexts& texts, const std::filesystem::path& defaultFile);
  // The settings document as XML text.
  std::string BuildSettingsXml() const;
  // Stores the document as the plan's "HISTOGRAM" entry and, when
  // `useAsDefault`, writes the same text to the default file (a file that
  // cannot be written is skipped). Returns the stored text.
  std::string SaveToPlan(PlanTexts& texts, bool useAsDefault, const std::filesystem::path& defaultFile) const;

  // Tab records with each tab's own bar colour and curve direction (flagged
  // changed where they differ from the class defaults).
  void CreateDefaultTabSettings();
  // "Reset to default formatting": built-in window and tab records; the
  // highlighters, proportions and plot configuration stay.
  void ResetFormatting();

  CHistogramSettings& Window() { return window_; }
  const CHistogramSettings& Window() const { return window_; }
  CHistogramTabSettings& Tab(int tab) { return tabs_[static_cast<std::size_t>(tab)]; }
  const CHistogramTabSettings& Tab(int tab) const { return tabs_[static_cast<std::size_t>(tab)]; }
  CHighlighterCollection& Highlighters() { return highlighters_; }
  const CHighlighterCollection& Highlighters() const { return highlighters_; }

  // The record of the tab in `SelectedPlotTab` (tab 0 when out of range).
  const CHistogramTabSettings& CurrentTab() const;
  bool GetTabBool(int key) const { return CurrentTab().GetBool(key); }
  int GetTabInt(int key) const { return CurrentTab().GetInt(key); }
  double GetTabDouble(int key) const { return CurrentTab().GetDouble(key); }
  ColourRef GetTabColour(int key) const { return CurrentTab().GetColour(key); }
  std::string GetTabValue(int key) const { return CurrentTab().GetValue(key); }

  bool SetSelectedTask(std::string_view taskId);
  bool SetSelectedResource(std::string_view resourceId);
  // Selects the first tab of the type; the current type changes even when
  // no tab has it.
  bool SetResultType(int resultType);
  int GetResultType() const { return resultType_; }

  double GridProportion() const { return gridProportion_; }
  double PlotProportion() const { return plotProportion_; }
  void SetGridProportion(double proportion) { gridProportion_ = proportion; }
  void SetPlotProportion(double proportion) { plotProportion_ = proportion; }
  // The plot's configuration text as stored; empty when none was.
  const std::string& PlotProperties() const { return plotProperties_; }
  void SetPlotProperties(std::string text) { plotProperties_ = std::move(text); }

  // Any record or highlighter changed since loading.
  bool IsChanged() const;
  void ClearChanged();

 private:
  int CurrentTabIndex() const;
  void ReadWindow(CXmlNodeWrapper& root);
  void CheckSelections();
  void ReadTabs(const CXmlNodeWrapper& root);
  void FitTab(int tab);
  void ReadHighlighters(std::string_view text);

  HistogramPlanFacts facts_;
  CHistogramSettings window_;
  std::vector<CHistogramTabSettings> tabs_;
  CHighlighterCollection highlighters_;
  double gridProportion_ = -1.0;
  double plotProportion_ = -1.0;
  std::string plotProperties_;
  int resultType_ = kResultFinish;
};

}  // namespace quel
