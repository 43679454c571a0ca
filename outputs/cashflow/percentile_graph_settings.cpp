/*
 * Merges the plan's risk percentile entries into two stored plan texts, the histogram highlighters
 * and the cash-flow dialog settings. Both texts are read first, the entries are then applied to
 * the loaded data in one pass, and both are written back. What is already there is matched by
 * percentile, so a repeated run finds its own additions.
 */
#include "outputs/cashflow/percentile_graph_settings.h"

#include <charconv>
#include <optional>
#include <set>
#include <string>

#include "core/text/tokens.h"
#include "core/xml/xml_element.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/dates/plan_number_format.h"
#include "model/plan_texts.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/common/highlighter_collection.h"
#include "outputs/common/histogram_settings.h"
#include "risk/inputs/risk_percentile_entry.h"

namespace quel {

namespace {

constexpr std::string_view kPcfDialogSettingsPlanData = "PCFDialogSettings";

// Reuses the first arrow highlighter of exactly this percentile, so a cost entry and another kind
// at the same percentile share one highlighter shown in two tabs.
void MarkPercentileHighlighter(CHighlighterCollection& highlighters, const CRiskPercentileEntry& entry) {
  for (int i = 0; i < highlighters.GetCount(); ++i) {
    CHighlighter& highlighter = highlighters.GetAt(i);
    if (highlighter.GetType() == HL_ARROW && highlighter.GetInt(CHighlighter::kEHLValue) == HL_PERCENTILE &&
        highlighter.GetDouble(CHighlighter::kDPercentile) == entry.percentile) {
      highlighter.SetShownInTab(entry.kind, true);
      return;
    }
  }
  CHighlighter& added = highlighters.AddNew();
  added.SetInt(CHighlighter::kEHLType, HL_ARROW, false);
  added.SetInt(CHighlighter::kEHLValue, HL_PERCENTILE, false);
  // A new highlighter is hidden in every tab first, so that it shows for the entry's kind alone.
  for (int tab = 0; tab < CHighlighter::kTabCount; ++tab) added.SetShownInTab(tab, false);
  // The result kinds the highlighter shows in are its measures.
  added.SetShownInTab(entry.kind, true);
  added.SetDouble(CHighlighter::kDPercentile, entry.percentile, false);
}

}  // namespace

void AddPercentileGraphSettings(CBrenmoDoc& plan) {
  PlanTexts& texts = plan.GetPlanTexts();
  const std::vector<CRiskPercentileEntry>& entries = plan.RiskPercentiles().entries;

  std::string histogram = texts.GetPlanData(kHistogramPlanData);
  CHighlighterCollection highlighters;
  highlighters.LoadXml(histogram);
  // Without stored highlighters the defaults are put in before the entries are added, so the
  // additions join them.
  if (highlighters.GetCount() == 0) highlighters.ResetToDefaults();

  std::optional<XmlElement> settings = ParseXmlDocument(texts.GetPlanData(kPcfDialogSettingsPlanData));
  if (!settings) settings = XmlElement("PCFSettings");
  std::set<double> percentiles;
  StringArray listed;
  SplitTokens(listed, settings->GetChildText("Percentiles"), U',');
  for (const std::string& text : listed) {
    // Read with the point, as written below, whatever the locale.
    const std::size_t first = text.find_first_not_of(' ');
    double value = 0.0;
    // from_chars does not skip leading blanks, hence the search above. A blank or unreadable item
    // is dropped.
    if (first != std::string::npos &&
        std::from_chars(text.data() + first, text.data() + text.size(), value).ec == std::errc())
      percentiles.insert(value);
  }

  for (const CRiskPercentileEntry& entry : entries) {
    if (entry.distributionHighlighter != 0) MarkPercentileHighlighter(highlighters, entry);
    // The set keeps the list ascending and free of duplicates: 90, 10 and 90 give 10,90.
    if (entry.pcfHighlighter != 0 && entry.kind == kPercentileCost) percentiles.insert(entry.percentile);
  }

  highlighters.SaveXml(histogram, HistogramResultTypeNames());
  texts.SetPlanData(kHistogramPlanData, histogram);

  std::string list;
  for (const double percentile : percentiles) {
    // Trimmed, with the point: the list is read back by the reader above.
    std::string text = PlanNumberFormat::DoubleToText(percentile);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    list += (list.empty() ? "" : ",") + text;
  }
  // The old list is removed before the new one is appended; the other settings in the element
  // stay.
  settings->RemoveChildren("Percentiles");
  settings->AppendChild("Percentiles", list);
  texts.SetPlanData(kPcfDialogSettingsPlanData, WriteXmlDocument(*settings));
}

}  // namespace quel
