/*
 * Keeps the tornado graph's settings, one record for the window and one for each tab, and turns
 * them into XML text and back. Defaults are built in two layers: the record constructors set what
 * is common, then RebuildTabSettings adds what differs by tab. Read starts again from those
 * defaults before it applies the text, so a record missing from the text ends up with its
 * defaults. Each record carries its own change mark, which IsChanged gathers and ClearChanged
 * resets once the starting values are in place.
 */
#include "outputs/tornado/tornado_settings.h"

#include <algorithm>

#include "model/fields/task_field_ids.h"
#include "platform/files/atomic_file.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "outputs/common/histogram_settings.h"

namespace quel {
namespace {

constexpr const char* kRootElement = "Tornado";
constexpr const char* kVersionText = "2.0";

// Indexed by key number, so the order must follow the key enumeration. A name too many does not
// compile, but one too few leaves a null pointer at the end.
constexpr const char* kWindowKeyNames[CTornadoSettings::kKeyCount] = {
    "ShowHeading",        "ShowStats",      "ShowDefinitionInStats", "ShowAnalysisInStats",
    "ShowCalculationInStats", "ShowDisplayInStats", "ShowControls",  "MaximiseDialog",
    "AutoPlotFont",       "AutoGridFont",   "TornadoMode",           "SelectedTab",
    "LastSelectedTabInStandardMode", "PlotFont", "GridFont"};

// The same rule of order holds here: a name in the wrong place would label another key's value.
constexpr const char* kTabKeyNames[CTornadoTabSettings::kKeyCount] = {
    "ShowNormal",     "ShowSummary",    "ShowMilestone",  "ShowMonitor",     "ShowHammock",
    "ShowRiskSummary", "ShowBaseTask",  "ShowRiskImpact", "ShowTopNumTasks", "ShowValsHigherThan",
    "IgnoreNegs",     "ShowPercText",   "ShowValuesAsPercentages", "ShowYAxis", "NormalizePerc",
    "NumTasks",       "ValTasks",       "Precision",      "NameDescr",       "BarFillPattern",
    "BarHeight",      "BorderWidth",    "BarFillColor",   "BarBorderColor",  "RiskBarsFillColor"};

constexpr ColourRef kBlack = MakeRgb(0, 0, 0);

}  // namespace

// Indexed by tab number: RebuildTabSettings copies each entry's colour and field id into the
// record of that tab. The last two entries carry -1 in place of a task field id.
const std::array<TornadoTab, kTornadoTabCount> kTornadoTabs = {{
    {task_field::kDurationSensitivity, MakeRgb(0xFF, 0x88, 0x11)},
    {task_field::kCostSensitivity, MakeRgb(0x00, 0x00, 0x80)},
    {task_field::kCriticalityIndex, MakeRgb(0x80, 0x00, 0x00)},
    {task_field::kDurationCruciality, MakeRgb(0x00, 0x00, 0x00)},
    {task_field::kScheduleSensitivityIndex, MakeRgb(0x00, 0x80, 0x00)},
    {-1, kBlack},
    {-1, kBlack},
}};

CTornadoSettings::CTornadoSettings(CBrenmoDoc* document) : CSettings(document) {
  for (int key = 0; key < kKeyCount; ++key) AddKey(key, kWindowKeyNames[key]);
  for (const int key : {kShowHeading, kShowStats, kShowDefinitionInStats, kShowAnalysisInStats,
                        kShowCalculationInStats, kShowDisplayInStats, kShowControls, kAutoPlotFont, kAutoGridFont})
    SetBool(key, true, false);
  // Counted from 0, so a new window opens on the schedule sensitivity index, the fifth entry of
  // kTornadoTabs.
  SetInt(kSelectedTab, 4, false);
  SetInt(kLastSelectedTabInStandardMode, 0, false);
  SetValue(kPlotFont, kHistogramDefaultFontText, false);
  SetValue(kGridFont, kHistogramDefaultFontText, false);
  // Defaults are not changes, so a fresh record must start unmarked.
  m_bChanged = 0;
}

void CTornadoSettings::WriteXml(CXmlNodeWrapper& node) const { WriteKeys(node, kKeyCount); }

void CTornadoSettings::ReadXml(const CXmlNodeWrapper& node) { ReadKeys(node, kKeyCount); }

// Sets the defaults that all tabs share. The bar fill colour is left out because it differs by
// tab; RebuildTabSettings supplies it.
CTornadoTabSettings::CTornadoTabSettings(CBrenmoDoc* document, const TornadoBuiltPlanDefaults* builtPlan)
    : CSettings(document) {
  for (int key = 0; key < kKeyCount; ++key) AddKey(key, kTabKeyNames[key]);
  SetBool(kShowNormal, true, false);
  for (const int key : {kShowSummary, kShowMilestone, kShowMonitor, kShowHammock, kIgnoreNegs, kShowYAxis,
                        kNormalizePerc})
    SetBool(key, false, false);
  for (const int key : {kShowTopNumTasks, kShowValsHigherThan, kShowPercText, kShowValuesAsPercentages})
    SetBool(key, true, false);
  // Without built-plan defaults, the four risk keys are given no value here.
  if (builtPlan != nullptr) {
    SetBool(kShowRiskSummary, builtPlan->showRiskSummary, false);
    SetBool(kShowBaseTask, builtPlan->showBaseTask, false);
    SetBool(kShowRiskImpact, builtPlan->showRiskImpact, false);
    SetColour(kRiskBarsFillColor, builtPlan->riskBarsFillColour, false);
  }
  SetInt(kNumTasks, 10, false);
  SetInt(kValTasks, 0, false);
  SetInt(kPrecision, 0, false);
  SetInt(kNameDescr, 0, false);
  SetInt(kBarFillPattern, 0, false);
  SetInt(kBarHeight, 50, false);
  SetInt(kBorderWidth, 0, false);
  SetColour(kBarBorderColor, kBlack, false);
  m_bChanged = 0;
}

void CTornadoTabSettings::WriteXml(CXmlNodeWrapper& node) const { WriteKeys(node, kKeyCount); }

void CTornadoTabSettings::ReadXml(const CXmlNodeWrapper& node) { ReadKeys(node, kKeyCount); }

// The built-plan defaults are copied, so the pointer need not outlive the call. The separate flag
// remembers whether there were any, which the copy alone could not tell.
TornadoSettings::TornadoSettings(CBrenmoDoc* document, const TornadoBuiltPlanDefaults* builtPlan)
    : document_(document),
      builtPlan_(builtPlan != nullptr),
      builtDefaults_(builtPlan != nullptr ? *builtPlan : TornadoBuiltPlanDefaults{}),
      window_(document) {
  RebuildTabSettings();
  ClearChanged();
}

// Replaces every tab record, dropping whatever was set in it; callers that read stored values must
// do so afterwards.
void TornadoSettings::RebuildTabSettings() {
  using Key = CTornadoTabSettings::Key;
  for (int tab = 0; tab < kTornadoTabCount; ++tab) {
    CTornadoTabSettings record(document_, builtPlan_ ? &builtDefaults_ : nullptr);
    const TornadoTab& entry = kTornadoTabs[static_cast<std::size_t>(tab)];
    record.SetColour(Key::kBarFillColor, entry.barColour, false);
    record.FieldId = entry.fieldId;
    // Normal tasks are already on from the constructor, so the cost tab starts with all five
    // ordinary task kinds shown.
    if (tab == kTornadoCostTab)
      for (const int key : {Key::kShowSummary, Key::kShowMilestone, Key::kShowMonitor, Key::kShowHammock})
        record.SetBool(key, true, false);
    if (tab == 2) record.SetBool(Key::kShowMilestone, true, false);
    // These two tabs start without normal and risk summary tasks. This comes after the constructor
    // and so overrides a built-plan default that shows risk summaries.
    if (tab == kTornadoRiskDurationTab || tab == kTornadoRiskCostTab) {
      record.SetBool(Key::kShowNormal, false, false);
      record.SetBool(Key::kShowRiskSummary, false, false);
    }
    Tab(tab) = std::move(record);
  }
}

// The window record is replaced too, so the selected tab also returns to its default. The plot
// properties are left alone.
void TornadoSettings::ResetFormatting() {
  window_ = CTornadoSettings(document_);
  RebuildTabSettings();
}

// Takes the given text, or the default file when that is empty. False means only that there was a
// text and it did not parse; having no text at all returns true with plain defaults.
bool TornadoSettings::Read(std::string_view text, const std::filesystem::path& defaultFile) {
  std::string source(text);
  if (source.empty()) {
    std::string error;
    // A default file that cannot be read counts as an empty one, not as a failure.
    if (!ReadWholeFile(defaultFile, source, error)) source.clear();
  }
  CXmlDocumentWrapper document;
  const bool readable = source.empty() || document.LoadXml(source);
  // A text that does not parse gives no root: every record below keeps its
  // defaults.
  const CXmlNodeWrapper root = readable ? document.GetRoot() : CXmlNodeWrapper();

  // Fresh records come first so that no value from an earlier Read stays behind.
  window_ = CTornadoSettings(document_);
  window_.ReadXml(root.IsValid() ? root.FindNode("Settings") : CXmlNodeWrapper());
  // Must come before the loop, since it would overwrite the tabs read there.
  RebuildTabSettings();
  const CXmlNodeWrapper tabs = root.IsValid() ? root.FindNode("Tabs") : CXmlNodeWrapper();
  for (int tab = 0; tab < kTornadoTabCount; ++tab) {
    // Found by its Id and not by its place, so the order in which Write leaves the tabs does not
    // matter. A tab without an element keeps its defaults.
    const CXmlNodeWrapper element =
        tabs.IsValid() ? tabs.FindNode("Tab[Id=\"" + std::to_string(tab) + "\"]") : CXmlNodeWrapper();
    if (element.IsValid()) Tab(tab).ReadXml(element);
  }
  plotProperties_ = root.IsValid() ? root.GetChildText("PlotProperties") : std::string();
  // What was read is where the window starts; nothing counts as changed.
  ClearChanged();
  return readable;
}

// Writes what Read looks for: the elements Settings, Tabs and PlotProperties under the root. It is
// const and leaves the change marks as they are.
std::string TornadoSettings::Write() const {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot(kRootElement, root);
  root.SetChildText("version", kVersionText);
  CXmlNodeWrapper settings = root.InsertChildElement(0, "Settings");
  window_.WriteXml(settings);
  CXmlNodeWrapper tabs = root.InsertChildElement(0, "Tabs");
  for (int tab = 0; tab < kTornadoTabCount; ++tab) {
    // Each tab goes before the second: the tabs stand as 0, 6, 5, ... 1.
    CXmlNodeWrapper element = tabs.InsertChildElement(1, "Tab");
    element.SetChildText("Id", std::to_string(tab));
    Tab(tab).WriteXml(element);
  }
  // As CDATA the plot properties may hold markup characters of their own without escaping.
  root.AppendCDataElement("PlotProperties", plotProperties_);
  return document.GetXml();
}

// The stored number may come from a file, so one outside the tabs gives 0: with seven tabs, 7 or
// -1 both select the first. The stored value itself is not corrected.
int TornadoSettings::SelectedTab() const {
  const int tab = window_.GetInt(CTornadoSettings::kSelectedTab);
  return tab >= 0 && tab < kTornadoTabCount ? tab : 0;
}

// Both forms go through SelectedTab, so the index is within range whatever is stored.
const CTornadoTabSettings& TornadoSettings::CurrentTab() const { return Tab(SelectedTab()); }
CTornadoTabSettings& TornadoSettings::CurrentTab() { return Tab(SelectedTab()); }

// One marked record is enough, be it the window's or that of a tab not selected at the moment.
bool TornadoSettings::IsChanged() const {
  return window_.m_bChanged != 0 ||
         std::any_of(tabs_.begin(), tabs_.end(), [](const CTornadoTabSettings& tab) { return tab.m_bChanged != 0; });
}

void TornadoSettings::ClearChanged() {
  window_.m_bChanged = 0;
  for (CTornadoTabSettings& tab : tabs_) tab.m_bChanged = 0;
}

}  // namespace quel
