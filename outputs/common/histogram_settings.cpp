/*
 * Defines the key names, defaults and tab table behind the distribution graph's settings. Both
 * record classes work alike: the constructor registers the keys by number and name, sets defaults
 * and clears the changed mark, and the XML methods hand the key count to the base class. The tab
 * functions translate between a tab's position and its result type code, which are different
 * numberings. The tab table is separate from the tab record's defaults, which are the same
 * whichever tab the record is for.
 */
#include "outputs/common/histogram_settings.h"

#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "risk/results/risk_results_types.h"
#include "risk/string_ids.h"

namespace quel {
namespace {

// Position is the link to the Key enum: entry 2, "ShowHeader", belongs to kShowHeader. A new key
// needs its name at the same position; a name missing at the end still compiles and leaves a null
// pointer there.
constexpr const char* kWindowKeyNames[CHistogramSettings::kKeyCount] = {
    "FileName",      "SelectedTask",     "ShowHeader",      "ShowFooter",         "ShowTree",
    "ShowControls",  "ShowStats",        "ShowData",        "ShowSimulations",    "ShowIters",
    "ShowConverg",   "ShowMin",          "ShowMax",         "ShowMean",           "ShowMedian",
    "ShowMode",      "ShowMaxHits",      "ShowStdDev",      "ShowVariance",       "ShowSkewness",
    "ShowKurtosis",  "ShowBarWidth",     "ShowHighLighters", "AutoPlotFont",      "AutoGridFont",
    "SelectedResource", "SelectedTreeTab", "SelectedPlotTab", "SelectedTaskPlotTab", "PlotFont",
    "GridFont"};

// Follows CHistogramTabSettings::Key in the same way: entry 18, "BarWidth", belongs to kBarWidth.
// Swapping two names would attach them to each other's values.
constexpr const char* kTabKeyNames[CHistogramTabSettings::kKeyCount] = {
    "ShowHistogram",     "ShowCumulativeCurve", "ReverseCumulativeCurve",   "ShowVARCaption",
    "ShowVALCaption",    "ShowHACaption",       "ShowVARValues",            "ShowVALValues",
    "VALUserDefinedIncrement", "HAAutoStart",   "HAAutoFinish",             "BarBorderWidth",
    "BarFillStyle",      "CumulativeCurveLineWidth", "BarGapSize",          "VALDispType",
    "VARIncrement",      "VALUserIncrement",    "BarWidth",                 "HAStart",
    "HAFinish",          "VARCaption",          "VALCaption",               "HACaption",
    "AllAxesColor",      "CumulativeCurveColor", "BarFillColor",            "BarBorderColor"};

constexpr ColourRef kBlack = MakeRgb(0, 0, 0);

}  // namespace

// The array index is the tab index, so reordering entries changes what a tab number means. The
// colours and the reverse flag are not read by the CHistogramTabSettings constructor, which sets
// red bars and an unreversed curve.
const std::array<HistogramTab, kHistogramTabCount> kHistogramTabs = {{
    {kResultFinish, MakeRgb(0xFF, 0x88, 0x11), false},
    {kResultStart, MakeRgb(0x00, 0xC8, 0x00), false},
    {kResultDuration, MakeRgb(0xFF, 0x00, 0x00), false},
    {kResultFloat, MakeRgb(0x80, 0x80, 0x80), false},
    {kResultCost, MakeRgb(0x00, 0x00, 0x80), false},
    {kResultNpv, MakeRgb(0x00, 0x80, 0x80), true},
    {kResultIrr, MakeRgb(0x80, 0x00, 0x80), true},
    {kResultResources, MakeRgb(0x57, 0xFF, 0x57), false},
}};

std::vector<std::string> HistogramResultTypeNames() {
  StringArray names;
  LoadStringList(names, kStrResultTypeNames);
  // Fixes the list at eight entries, cutting a longer one and padding a shorter one with empty
  // names, so a caller can index it by type codes 0 to 7.
  names.resize(kHistogramTabCount);
  return names;
}

// The names are stored in result type order, so the tab index goes through the table first: tab 0
// looks up the name at kResultFinish, not the first name. A tab outside 0 to 7 gives an empty
// string.
std::string HistogramTabName(int tab) {
  if (tab < 0 || tab >= kHistogramTabCount) return {};
  return GetHashToken(LoadResString(kStrResultTypeNames), kHistogramTabs[static_cast<std::size_t>(tab)].resultType);
}

int HistogramTabOfResultType(int resultType) {
  for (int tab = 0; tab < kHistogramTabCount; ++tab)
    if (kHistogramTabs[static_cast<std::size_t>(tab)].resultType == resultType) return tab;
  return -1;
}

CHistogramSettings::CHistogramSettings(CBrenmoDoc* document, std::string_view planPath,
                                       std::string_view currentResourceId)
    : CSettings(document) {
  // The keys are registered before the setters below refer to them by number.
  for (int key = 0; key < kKeyCount; ++key) AddKey(key, kWindowKeyNames[key]);
  SetValue(kFileName, planPath, false);
  SetValue(kSelectedTask, "", false);
  for (const int key : {kShowHeader, kShowFooter, kShowTree, kShowControls, kShowStats, kShowData, kShowIters,
                        kShowMin, kShowMax, kShowMean, kShowBarWidth, kShowHighLighters, kAutoPlotFont,
                        kAutoGridFont})
    SetBool(key, true, false);
  for (const int key : {kShowSimulations, kShowConverg, kShowMedian, kShowMode, kShowMaxHits, kShowStdDev,
                        kShowVariance, kShowSkewness, kShowKurtosis})
    SetBool(key, false, false);
  SetValue(kSelectedResource, currentResourceId, false);
  SetInt(kSelectedTreeTab, 0, false);
  SetInt(kSelectedPlotTab, 0, false);
  SetInt(kSelectedTaskPlotTab, 0, false);
  SetValue(kPlotFont, kHistogramDefaultFontText, false);
  SetValue(kGridFont, kHistogramDefaultFontText, false);
  // Must stay last, so that setting the defaults above does not leave a new record marked as
  // changed.
  m_bChanged = 0;
}

void CHistogramSettings::WriteXml(CXmlNodeWrapper& node) const { WriteKeys(node, kKeyCount); }

void CHistogramSettings::ReadXml(const CXmlNodeWrapper& node) { ReadKeys(node, kKeyCount); }

CHistogramTabSettings::CHistogramTabSettings(CBrenmoDoc* document) : CSettings(document) {
  for (int key = 0; key < kKeyCount; ++key) AddKey(key, kTabKeyNames[key]);
  for (const int key : {kShowHistogram, kShowCumulativeCurve, kShowVARCaption, kShowVALCaption, kShowHACaption,
                        kShowVARValues, kShowVALValues})
    SetBool(key, true, false);
  SetBool(kReverseCumulativeCurve, false, false);
  SetBool(kVALUserDefinedIncrement, false, false);
  SetInt(kBarBorderWidth, 1, false);
  SetInt(kBarFillStyle, 0, false);
  SetInt(kCumulativeCurveLineWidth, 1, false);
  SetInt(kBarGapSize, 80, false);
  SetInt(kVALDispType, 0, false);
  SetInt(kVARIncrement, 5, false);
  SetInt(kVALUserIncrement, 10, false);
  // The stored -1 is a marker, not a size; code that uses the width has to test for it first.
  SetDouble(kBarWidth, kAutomaticBarWidth, false);
  SetValue(kVARCaption, "Cumulative Frequency", false);
  SetValue(kVALCaption, "Hits", false);
  SetValue(kHACaption, "Distribution (start of interval)", false);
  SetColour(kAllAxesColor, kBlack, false);
  SetColour(kCumulativeCurveColor, kBlack, false);
  SetColour(kBarFillColor, MakeRgb(0xFF, 0, 0), false);
  SetColour(kBarBorderColor, kBlack, false);
  // Comes after the setters for the same reason as in CHistogramSettings: a record holding just
  // defaults counts as unchanged.
  m_bChanged = 0;
}

void CHistogramTabSettings::WriteXml(CXmlNodeWrapper& node) const { WriteKeys(node, kKeyCount); }

void CHistogramTabSettings::ReadXml(const CXmlNodeWrapper& node) { ReadKeys(node, kKeyCount); }

}  // namespace quel
