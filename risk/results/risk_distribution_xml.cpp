// CRiskFile: the distribution document of the loaded item and the
// analyzer document that keeps such documents.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/text/code_conversions.h"
#include "core/guid.h"
#include "core/dates/number_conversion.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "model/records/plan_records.h"
#include "model/string_ids.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_messages.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_value_forms.h"
#include "risk/results/risk_results_file.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// The iteration (counted from 1) at which a run converged, or the text
// saying it did not.
std::string ConvergedText(int iteration) {
  return iteration > 0 ? Format("%d", iteration) : LoadResString(kStrNotConverged);
}

// A calendar day number with its time of day, as a plan date text gives
// it: the time only for plans with more than one sub-unit a day.
std::string XmlDayNumberText(double day, bool withTime) {
  const OleDateTime date(day);
  std::string text = XmlDateText(date);
  // The check for empty text keeps a date that has no text from turning into a lone time. Seconds
  // are always written as 00, so day 45000.5 ends in T12:00:00.
  if (withTime && !text.empty()) text += Format("T%02d:%02d:00", date.GetHour(), date.GetMinute());
  return text;
}

}  // namespace

// The divisor that turns a stored duration or float into days. With 24 sub-units a day and 8 hours
// per day it is 24 for the whole plan and 8 for a task. A plan of whole days needs no conversion
// and gives 1.
double CRiskFile::DurationUnitsPerDay() const {
  const int perDay = std::max(1, constants_.subUnitsPerDay);
  if (perDay < 2) return 1.0;
  // The entire plan's durations run in calendar time, a task's in working
  // hours.
  if (selection_.wholePlan) return perDay;
  const double unitsPerDay = (perDay / 24) * constants_.hoursPerDay;
  // FormatXmlValue divides by this result, so it must never be 0.
  return unitsPerDay > 0.0 ? unitsPerDay : 1.0;
}

// Writes a value in the unit its type has in the document. At 24 sub-units and 8 hours a day, a
// task duration of 16 becomes 2. Values of a kept distribution are in days already and must not be
// divided again.
std::string CRiskFile::FormatXmlValue(double value) const {
  const int perDay = std::max(1, constants_.subUnitsPerDay);
  switch (selection_.type) {
    case kResultResources:
    case kResultCost:
    case kResultIrr:
    case kResultNpv:
      return FormatDouble(value);
    case kResultDuration:
    case kResultFloat:
      return FormatDouble(analyzerData_ ? value : value / DurationUnitsPerDay());
    case kResultStart:
    case kResultFinish:
      // Tested before the plan, because a kept distribution may have a plan as well, yet its dates
      // are calendar day numbers and not the plan's own time units.
      if (analyzerData_) return XmlDayNumberText(value, perDay > 1);
      if (plan_ == nullptr) return {};
      return plan_->FormatDateXml(static_cast<int>(std::trunc(value)), perDay > 1, selection_.type == kResultFinish);
    // Also reached by kResultTypeCount, which TypeFromName returns for a name it does not know;
    // such values are written as empty text.
    default:
      return {};
  }
}

// Both texts are cleared first, so an item that cannot be found, or a missing plan, leaves them
// empty rather than holding the caller's old content.
void CRiskFile::GetItemNames(std::string& id, std::string& description) const {
  id.clear();
  description.clear();
  if (analyzerData_) {
    id = keptId_;
    description = keptDescription_;
    return;
  }
  // A range test: it relies on the task types lying together between kResultDuration and
  // kResultCost.
  const bool taskType = selection_.type >= kResultDuration && selection_.type <= kResultCost;
  if (selection_.type == kResultIrr || selection_.type == kResultNpv || (taskType && selection_.wholePlan)) {
    // IRR and NPV take this name whatever the wholePlan flag says. The constructor that reads a
    // kept distribution compares the ID with this same string to decide whether it covers the
    // whole plan, so the two must stay alike.
    id = description = LoadResString(kStrEntirePlan);
    return;
  }
  if (plan_ == nullptr) return;
  const PlanRecords& records = plan_->GetRecords();
  if (taskType) {
    if (const CTask* task = records.TryGetTask(selection_.taskEntry); task != nullptr) {
      id = task->ID;
      description = task->Description;
    }
  } else if (selection_.type == kResultResources && selection_.resource >= 0 && selection_.resource < records.GetResourceCount()) {
    const CResource* resource = records.GetResource(selection_.resource);
    id = resource->ID;
    description = resource->Description;
  }
}

// Fills an empty document with the loaded item. The loop over iterations indexes values and
// counted without a check, so both must hold at least iterationTotal elements. An XmlError passes
// through to WriteDistributionXml.
void CRiskFile::BuildDistributionXml(CXmlDocumentWrapper& document, std::string_view customName) {
  // Mode and maximum hits describe the bars.
  if (bars_.count == 0) BuildBars(-1.0);

  // Without a plan, default settings supply the simulation type, date format and currency written
  // below.
  const RiskDocumentSettings settings = plan_ != nullptr ? plan_->GetDocumentSettings() : RiskDocumentSettings{};
  CXmlNodeWrapper root;
  document.CreateRoot("Distribution", root);
  // A new identifier on each call: the same item written twice gives two different ObjectIds.
  root.SetAttribute("ObjectId", NewGuidText());
  root.SetChildText("Plan", plan_ != nullptr ? plan_->GetPlanTitle() : std::string());

  CXmlNodeWrapper rawData = root.SetChildText("RawData", {});
  rawData.SetAttributeInt("Count", selection_.iterationTotal);
  CXmlNodeWrapper iterations = rawData.SetChildText("Iterations", {});
  for (int i = 0; i < selection_.iterationTotal; ++i) {
    const auto at = static_cast<std::size_t>(i);
    CXmlNodeWrapper iteration = iterations.SetChildText("Iteration", {});
    iteration.SetChildInt("number", i);
    // An iteration that does not count still gets its element, with an empty value.
    // ReadKeptRawData matches elements by position and takes empty text as absent: counted 1, 0, 1
    // gives three elements, the second one empty. Leaving it out would shift the later iterations.
    iteration.SetChildText("value", selection_.counted[at] != 0 ? FormatXmlValue(selection_.values[at]) : std::string());
  }

  const auto curvePoints = static_cast<int>(selection_.distribution.curveValues.size());
  CXmlNodeWrapper curve = root.SetChildText("S-Curve", {});
  curve.SetAttributeInt("Count", curvePoints);
  CXmlNodeWrapper curveData = curve.SetChildText("DataPoints", {});
  for (std::size_t p = 0; p < selection_.distribution.curveValues.size(); ++p) {
    CXmlNodeWrapper point = curveData.SetChildText("DataPoint", {});
    point.SetChildText("value", FormatXmlValue(selection_.distribution.curveValues[p]));
    // These hits are cumulative, unlike those of the bars below. The amounts 5, 5 and 7 give the
    // points (5, 0), (5, 2) and (7, 3).
    point.SetChildInt("hits", selection_.distribution.curveCounts[p]);
  }

  CXmlNodeWrapper bars = root.SetChildText("Bars", {});
  bars.SetAttributeInt("Count", bars_.count);
  bars.SetChildText("BarWidth", FormatDouble(bars_.width));
  CXmlNodeWrapper barData = bars.SetChildText("DataPoints", {});
  for (std::size_t b = 0; b < bars_.starts.size() && b < bars_.hits.size(); ++b) {
    CXmlNodeWrapper point = barData.SetChildText("DataPoint", {});
    point.SetChildText("value", FormatXmlValue(bars_.starts[b]));
    point.SetChildInt("hits", bars_.hits[b]);
  }

  CXmlNodeWrapper statistics = root.SetChildText("Statistics", {});
  statistics.SetChildText("SimulationType",
                          LoadResString(settings.useLatinHypercube ? kStrLatinHypercube : kStrMonteCarlo));
  statistics.SetChildInt("Iterations", selection_.iterationTotal);
  // Written only when some iterations lack the item: with 990 of 1000 counted the element holds
  // 990, with all 1000 it is left out.
  if (selection_.countedIterations != selection_.iterationTotal) {
    statistics.SetChildInt(selection_.type == kResultIrr ? "IRRCalculated" : "TaskExisted", selection_.countedIterations);
  }
  statistics.SetChildText("FinishDateConvergedInIterations", ConvergedText(GetDurationConvergedAt()));
  statistics.SetChildText("TotalPlanCostConvergedInIterations", ConvergedText(GetCostConvergedAt()));
  std::string text;
  static constexpr const char* kFirstStatistics[] = {"Minimum", "Maximum", "Mean", "Median", "Mode"};
  // The names are indexed by s itself, so kMinimum to kMode must be 0 to 4 in the order of the
  // array. The second loop subtracts its first constant and needs only an unbroken run in the same
  // order.
  for (int s = kMinimum; s <= kMode; ++s) {
    GetStatisticText(text, s);
    statistics.SetChildText(kFirstStatistics[s], text);
  }
  statistics.SetChildInt("MaxHits", selection_.distribution.maxHits);
  static constexpr const char* kSpreadStatistics[] = {"StandardDeviation", "Variance", "Skewness", "Kurtosis"};
  for (int s = kStdDeviation; s <= kKurtosis; ++s) {
    GetStatisticText(text, s);
    statistics.SetChildText(kSpreadStatistics[s - kStdDeviation], text);
  }
  // The deterministic and target values written here are what ReadReferenceValue picks up when the
  // document is loaded again, so their element names must match.
  if (builtFromPlan_) {
    GetStatisticText(text, kDeterministicConfidence);
    statistics.SetChildText("DeterministicConfidence", text);
    statistics.SetChildText("DeterministicValue", FormatXmlValue(selection_.reference.deterministic));
    GetStatisticText(text, kTargetConfidence);
    statistics.SetChildText("TargetConfidence", text);
    statistics.SetChildText("TargetValue", FormatXmlValue(selection_.reference.target));
  }

  root.SetChildText("DateFormat", GetDateFormatPattern(settings.dateFormat));
  // The type is stored by name, as the token at its position in the list that TypeFromName
  // searches on reading. A type outside the list gives empty text.
  root.SetChildText("Type", selection_.type >= 0 && selection_.type < kResultTypeCount
                                ? GetToken(LoadResString(kStrResultTypeNames), selection_.type, U'#')
                                : std::string());
  // The kept-distribution constructor rebuilds its unit step from the sub-units and hours per day,
  // so both have to describe the values written above.
  root.SetChildInt("SubUnitsPerDay", constants_.subUnitsPerDay);
  // Numbers in files use the point whatever the plan's separators.
  root.SetChildText("HoursPerDay", FormatDouble(constants_.hoursPerDay));
  root.SetChildText("DaysPerWeek", FormatDouble(constants_.daysPerWeek));
  // Kept data passes on the start time it was read with, so saving it again does not replace that
  // time with the current plan's.
  root.SetChildInt("StartTimeMinutes", analyzerData_ ? startTimeMinutes_ : settings.startTimeMinutes);
  root.SetChildText("Currency", settings.currencySymbol);
  root.SetChildText("CurrencyIsPrefix", XmlBoolText(settings.currencyIsPrefix));
  // ReadKeptRawData takes its total from this element and not from the Count attribute of RawData.
  root.SetChildInt("Iterations", selection_.iterationTotal);
  root.SetChildInt("IterationsExisted", selection_.countedIterations);
  std::string id;
  std::string description;
  GetItemNames(id, description);
  root.SetChildText("ID", id);
  root.SetChildText("Description", description);
  if (!customName.empty()) root.SetChildText("CustomName", customName);
}

// Reports an XmlError to the user and returns false; the document may then be partly filled. Other
// exceptions go on to the caller.
bool CRiskFile::WriteDistributionXml(CXmlDocumentWrapper& document, std::string_view customName) {
  try {
    BuildDistributionXml(document, customName);
    return true;
  } catch (const XmlError&) {
    ShowXmlMessage(document.GetContext(), LoadResString(kStrErrorWriting));
    return false;
  }
}

// Adds the loaded item to an analyzer document, creating the root and the Distributions list when
// they are missing. The caller gets false after a message has been shown.
bool CRiskFile::SaveAnalyzerData(CXmlDocumentWrapper& analyzer, std::string_view customName) {
  constexpr std::string_view kAnalyzerRoot = "Distribution_Analyzer";
  CXmlNodeWrapper root = analyzer.GetRoot();
  if (root.IsValid() && root.GetBaseName() != kAnalyzerRoot) {
    // Another kind of document: start an analyzer document in its place.
    CXmlNodeWrapper top = analyzer.AsNode();
    while (top.GetChildCount() > 0) top.RemoveChild(top.GetChildAt(0));
    root = CXmlNodeWrapper();
  }
  // The distribution is built in a document of its own, so that a failure halfway leaves no
  // partial entry in the analyzer's list.
  CXmlDocumentWrapper single(analyzer.GetContext());
  if (!WriteDistributionXml(single, customName)) return false;
  try {
    if (!root.IsValid()) analyzer.CreateRoot(kAnalyzerRoot, root);
    CXmlNodeWrapper distributions = root.FindNode("//Distributions");
    if (!distributions.IsValid()) distributions = root.InsertChildElement(0, "Distributions");
    // Inserted at the front, so the newest distribution comes first. It has to be a copy because
    // the original belongs to a document that ends with this method.
    distributions.InsertCopy(0, single.GetRoot());
    return true;
  } catch (const XmlError&) {
    ShowXmlMessage(analyzer.GetContext(), LoadResString(kStrErrorWriting));
    return false;
  }
}

}  // namespace quel
