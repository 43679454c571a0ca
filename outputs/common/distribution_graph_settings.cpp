#include "outputs/common/distribution_graph_settings.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "core/dates/number_conversion.h"
#include "model/plan_texts.h"
#include "platform/files/atomic_file.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/results/result_bars.h"

namespace quel {
namespace {

constexpr const char* kRootElement = "HistogramSettings";
constexpr const char* kVersionText = "2.0";
constexpr int kQuarterHourUnitsPerDay = 96;
constexpr int kHourUnitsPerDay = 24;

// The period codes the bar width list offers on a time tab (hours and
// quarter hours are fitted to the plan before this is asked).
bool IsOfferedPeriod(int resultType, int code) {
  switch (code) {
    case kBarDay:
    case kBarWeek:
    case kBarFourWeeks:
    case kBarQuarter:
    case kBarYear:
    case kBarHour:
    case kBarSubUnit: return true;
    case kBarMonth: return resultType == kResultStart || resultType == kResultFinish;
    default: return false;
  }
}

// A stored bar width the tab can draw: automatic, a positive value on the
// value tabs, or a period code the time tab offers. Anything else would
// give bars of no width.
bool IsDrawableBarWidth(int resultType, double width) {
  if (width == kAutomaticBarWidth) return true;
  if (!std::isfinite(width)) return false;
  if (!IsTimeResultType(resultType)) return width > 0;
  const double code = std::trunc(width);
  return code == width && code >= 0 && code <= kBarSubUnit && IsOfferedPeriod(resultType, static_cast<int>(code));
}

// The plot's configuration text as stored: every line followed by CR LF.
// (An XML reader hands line ends back as LF alone, so the stored text stays
// the same from one save to the next.)
std::string CrLfLines(std::string_view text) {
  std::string lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.append(line);
    lines += "\r\n";
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// A number stored in a child element, always with the point; the default
// when the element is missing or empty.
double NumberChild(const CXmlNodeWrapper& node, const char* name, double defaultValue) {
  const std::string text = node.GetChildText(name);
  return text.empty() ? defaultValue : ParseDoublePrefix(text);
}

// Removes the root's first child of the name, if any.
void RemoveFirstChild(CXmlNodeWrapper& root, const char* name) {
  const CXmlNodeWrapper child = root.FindNode(name);
  if (child.IsValid()) root.RemoveChild(child);
}

}  // namespace

DistributionGraphSettings::DistributionGraphSettings(HistogramPlanFacts facts)
    : facts_(std::move(facts)),
      window_(facts_.document, facts_.planPath, facts_.currentResourceId),
      tabs_(kHistogramTabCount, CHistogramTabSettings(facts_.document)) {
  CreateDefaultTabSettings();
  ClearChanged();
}

bool DistributionGraphSettings::LoadFromPlan(PlanTexts& texts, const std::filesystem::path& defaultFile) {
  return LoadSettings(texts.GetPlanData(kHistogramPlanData), defaultFile);
}

bool DistributionGraphSettings::LoadSettings(std::string_view text, const std::filesystem::path& defaultFile) {
  std::string source(text);
  if (source.empty()) {
    std::string error;
    if (!ReadWholeFile(defaultFile, source, error)) source.clear();
  }
  // A text that does not parse leaves the document empty: every read below
  // then gives its default.
  CXmlDocumentWrapper document;
  if (!document.LoadXml(source)) source.clear();
  CXmlNodeWrapper root = document.GetRoot();

  ReadWindow(root);
  gridProportion_ = NumberChild(root, "GridProportion", -1.0);
  plotProportion_ = NumberChild(root, "PlotProportion", -1.0);
  CheckSelections();
  CreateDefaultTabSettings();
  ReadTabs(root);
  ReadHighlighters(source);
  plotProperties_ = root.GetChildText("PlotProperties");
  resultType_ = kHistogramTabs[static_cast<std::size_t>(CurrentTabIndex())].resultType;
  // Nothing the user did has changed yet: the corrections above and the
  // highlighters added for a plan without settings are not changes.
  ClearChanged();
  return true;
}

void DistributionGraphSettings::ReadWindow(CXmlNodeWrapper& root) {
  window_ = CHistogramSettings(facts_.document, facts_.planPath, facts_.currentResourceId);
  if (root.IsValid() && root.GetChildText("FileName") != facts_.planPath) {
    // Choices made for another plan file take this plan's defaults.
    RemoveFirstChild(root, "SelectedTask");
    RemoveFirstChild(root, "SelectedResource");
    RemoveFirstChild(root, "FileName");
  }
  window_.ReadXml(root);
}

void DistributionGraphSettings::CheckSelections() {
  using Key = CHistogramSettings::Key;
  const int plotTab = window_.GetInt(Key::kSelectedPlotTab);
  const int resourcesTab = HistogramTabOfResultType(kResultResources);
  if (facts_.resultResourceCount < 1) {
    if (plotTab == resourcesTab) {
      window_.SetInt(Key::kSelectedPlotTab, 0, true);
      window_.SetInt(Key::kSelectedTreeTab, 0, true);
    }
  } else if (facts_.resourceIndex) {
    // Resources past the ones the results hold have no distribution.
    const int index = facts_.resourceIndex(window_.GetValue(Key::kSelectedResource));
    if (index >= facts_.resultResourceCount)
      window_.SetValue(Key::kSelectedResource, facts_.currentResourceId, true);
  }
  const std::string task = window_.GetValue(Key::kSelectedTask);
  if (!task.empty() && !(facts_.hasTask && facts_.hasTask(task))) window_.SetValue(Key::kSelectedTask, "", true);
  const int current = window_.GetInt(Key::kSelectedPlotTab);
  if ((!facts_.resultsHaveNpv && current == HistogramTabOfResultType(kResultNpv)) ||
      (!facts_.resultsHaveIrr && current == HistogramTabOfResultType(kResultIrr)))
    window_.SetInt(Key::kSelectedPlotTab, 0, true);
}

void DistributionGraphSettings::ReadTabs(const CXmlNodeWrapper& root) {
  const CXmlNodeWrapper tabs = root.FindNode("Tabs");
  for (int tab = 0; tab < kHistogramTabCount; ++tab) {
    const std::string path = "Tab[Name=\"" + HistogramTabName(tab) + "\"]";
    Tab(tab).ReadXml(tabs.IsValid() ? tabs.FindNode(path) : CXmlNodeWrapper());
    FitTab(tab);
  }
}

void DistributionGraphSettings::FitTab(int tab) {
  using Key = CHistogramTabSettings::Key;
  CHistogramTabSettings& record = Tab(tab);
  const int resultType = kHistogramTabs[static_cast<std::size_t>(tab)].resultType;
  if (resultType == kResultFinish || resultType == kResultStart || resultType == kResultDuration) {
    if (facts_.subUnitsPerDay < kQuarterHourUnitsPerDay && record.GetInt(Key::kBarWidth) == kBarSubUnit)
      record.SetDouble(Key::kBarWidth, kBarHour, true);
    if (facts_.subUnitsPerDay < kHourUnitsPerDay && record.GetInt(Key::kBarWidth) == kBarHour)
      record.SetDouble(Key::kBarWidth, kBarDay, true);
  }
  if (!IsDrawableBarWidth(resultType, record.GetDouble(Key::kBarWidth)))
    record.SetDouble(Key::kBarWidth, kAutomaticBarWidth, true);
  // Axis steps below 1 would never reach the end of the axis.
  for (const int key : {Key::kVARIncrement, Key::kVALUserIncrement})
    if (record.GetInt(key) < 1) record.SetInt(key, 1, true);
}

void DistributionGraphSettings::ReadHighlighters(std::string_view text) {
  highlighters_.RemoveAll();
  highlighters_.LoadXml(text);
  if (highlighters_.GetCount() == 0) highlighters_.ResetToDefaults();
  if (highlighters_.FindDynamic() == nullptr) {
    CHighlighter& dynamic = highlighters_.AddNew();
    dynamic.SetValue(CHighlighter::kStrName, "", true);
    dynamic.SetColour(CHighlighter::kRgbLineColour, MakeRgb(0, 0, 0), true);
    dynamic.SetInt(CHighlighter::kEHLType, HL_DYNAMIC_ARROW, true);
    dynamic.SetInt(CHighlighter::kEHLValue, HL_PERCENTILE, true);
  }
}

std::string DistributionGraphSettings::BuildSettingsXml() const {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot(kRootElement, root);
  root.SetChildText("version", kVersionText);
  window_.WriteXml(root);
  CXmlNodeWrapper tabs = root.InsertChildElement(0, "Tabs");
  for (int tab = 0; tab < kHistogramTabCount; ++tab) {
    // Each tab goes before the second: the tabs stand as 0, 7, 6, ... 1.
    CXmlNodeWrapper element = tabs.InsertChildElement(1, "Tab");
    element.SetChildText("Name", HistogramTabName(tab));
    Tab(tab).WriteXml(element);
  }
  CXmlNodeWrapper highlighters = root.InsertChildElement(0, "Highlighters");
  highlighters_.WriteElements(highlighters, HistogramResultTypeNames());
  root.SetChildDouble("GridProportion", gridProportion_);
  root.SetChildDouble("PlotProportion", plotProportion_);
  root.AppendCDataElement("PlotProperties", CrLfLines(plotProperties_));
  return document.GetXml();
}

std::string DistributionGraphSettings::SaveToPlan(PlanTexts& texts, bool useAsDefault,
                                                  const std::filesystem::path& defaultFile) const {
  texts.SetPlanData(kHistogramPlanData, BuildSettingsXml());
  const std::string stored = texts.GetPlanData(kHistogramPlanData);
  if (useAsDefault) {
    // The data folder may not exist yet; a default that cannot be written
    // is skipped without a message.
    std::error_code ignored;
    std::filesystem::create_directories(defaultFile.parent_path(), ignored);
    std::string error;
    WriteFileAtomically(defaultFile, stored, error);
  }
  return stored;
}

void DistributionGraphSettings::CreateDefaultTabSettings() {
  using Key = CHistogramTabSettings::Key;
  for (int tab = 0; tab < kHistogramTabCount; ++tab) {
    const HistogramTab& entry = kHistogramTabs[static_cast<std::size_t>(tab)];
    CHistogramTabSettings record(facts_.document);
    record.SetColour(Key::kBarFillColor, entry.barColour, false);
    record.SetBool(Key::kReverseCumulativeCurve, entry.reverseCumulative, false);
    Tab(tab) = std::move(record);
  }
}

void DistributionGraphSettings::ResetFormatting() {
  window_ = CHistogramSettings(facts_.document, facts_.planPath, facts_.currentResourceId);
  resultType_ = kHistogramTabs[static_cast<std::size_t>(CurrentTabIndex())].resultType;
  CreateDefaultTabSettings();
}

int DistributionGraphSettings::CurrentTabIndex() const {
  const int tab = window_.GetInt(CHistogramSettings::kSelectedPlotTab);
  return tab >= 0 && tab < kHistogramTabCount ? tab : 0;
}

const CHistogramTabSettings& DistributionGraphSettings::CurrentTab() const { return Tab(CurrentTabIndex()); }

bool DistributionGraphSettings::SetSelectedTask(std::string_view taskId) {
  window_.SetValue(CHistogramSettings::kSelectedTask, taskId, false);
  return true;
}

bool DistributionGraphSettings::SetSelectedResource(std::string_view resourceId) {
  window_.SetValue(CHistogramSettings::kSelectedResource, resourceId, false);
  return true;
}

bool DistributionGraphSettings::SetResultType(int resultType) {
  const int tab = HistogramTabOfResultType(resultType);
  if (tab >= 0) window_.SetInt(CHistogramSettings::kSelectedPlotTab, tab, false);
  resultType_ = resultType;
  return true;
}

bool DistributionGraphSettings::IsChanged() const {
  return window_.m_bChanged != 0 || highlighters_.IsAnyChanged() ||
         std::any_of(tabs_.begin(), tabs_.end(), [](const CHistogramTabSettings& tab) { return tab.m_bChanged != 0; });
}

void DistributionGraphSettings::ClearChanged() {
  window_.m_bChanged = 0;
  for (CHistogramTabSettings& tab : tabs_) tab.m_bChanged = 0;
  highlighters_.ClearChanged();
}

}  // namespace quel
