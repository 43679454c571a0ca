// CRiskFile: distributions with no results file behind them, read from an
// analyzer document or made from given values.
#include <algorithm>
#include <string>
#include <utility>

#include "core/dates/number_conversion.h"
#include "core/dates/ole_date_time.h"
#include "core/resource_strings.h"
#include "model/string_ids.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_messages.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_value_forms.h"
#include "risk/results/risk_results_file.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// The most iterations an analysis runs.
constexpr int kMaxKeptIterations = 1000000;

// Kept numbers are written with "%f": a text with a decimal comma (or
// anything else after the number) is no number, never a silently different
// one.
bool ParseKeptNumber(std::string_view text, double& value) { return ParseStoredDouble(text, value); }

// As ParseKeptNumber; `fallback` when the text holds no number.
double ReadKeptNumber(std::string_view text, double fallback) {
  double value = 0.0;
  return ParseKeptNumber(text, value) ? value : fallback;
}

// A missing child takes the fallback; one whose text is no number too, and
// `unreadable` is set so that the reader can say the document is damaged.
double ChildNumber(const CXmlNodeWrapper& node, std::string_view name, double fallback, bool& unreadable) {
  const std::string text = node.GetChildText(name);
  double value = fallback;
  if (!text.empty() && !ParseKeptNumber(text, value)) unreadable = true;
  return value;
}

// A calendar day number with its fraction of a day; false when the text is
// no date.
bool ReadKeptDate(std::string_view text, double& day) {
  const OleDateTime date = ParseXmlDateText(text, text.size() > 10);
  if (!date.IsValid()) return false;
  day = date.GetValue();
  return true;
}

// A reference value of the kept statistics: dates read as day numbers (0
// when missing or no date), other types as numbers (default 0).
double ReadReferenceValue(const CXmlNodeWrapper& statistics, std::string_view name, bool dates) {
  const std::string text = statistics.GetChildText(name);
  if (!dates) return ReadKeptNumber(text, 0.0);
  double day = 0.0;
  return ReadKeptDate(text, day) ? day : 0.0;
}

}  // namespace

CRiskFile::CRiskFile(IRiskResultsPlan* plan, std::vector<double> values, int type) : plan_(plan) {
  if (plan_ != nullptr) constants_ = plan_->GetPlanConstants();
  selection_.type = type;
  selection_.entry = -1;
  selection_.counted.assign(values.size(), 1);
  selection_.values = std::move(values);
  ComputeDistribution();
}

CRiskFile::CRiskFile(IRiskResultsPlan* plan, const CXmlNodeWrapper& distribution) : plan_(plan) {
  if (plan_ != nullptr) constants_ = plan_->GetPlanConstants();
  analyzerData_ = true;
  builtFromPlan_ = true;
  selection_.entry = -1;
  constants_.subUnitsPerDay = std::max(1, distribution.GetChildInt("SubUnitsPerDay", 1));
  bool unreadable = false;
  constants_.hoursPerDay = ChildNumber(distribution, "HoursPerDay", 8.0, unreadable);
  constants_.daysPerWeek = ChildNumber(distribution, "DaysPerWeek", 5.0, unreadable);
  startTimeMinutes_ = distribution.GetChildInt("StartTimeMinutes", 0);
  keptId_ = distribution.GetChildText("ID");
  keptDescription_ = distribution.GetChildText("Description");
  selection_.wholePlan = keptId_ == LoadResString(kStrEntirePlan);

  // The smallest step of a value in days.
  const int perDay = constants_.subUnitsPerDay;
  const int unitsPerDay = static_cast<int>(constants_.hoursPerDay) * perDay / 24;
  if (selection_.wholePlan) {
    unitStep_ = 1.0 / perDay;
  } else {
    unitStep_ = perDay < 2 || unitsPerDay < 1 ? 1.0 : 1.0 / unitsPerDay;
  }

  selection_.type = TypeFromName(distribution.GetChildText("Type"));
  const bool dates = IsDateResultType(selection_.type);
  const CXmlNodeWrapper statistics = distribution.FindNode("Statistics");
  selection_.reference.deterministic = ReadReferenceValue(statistics, "DeterministicValue", dates);
  selection_.reference.target = ReadReferenceValue(statistics, "TargetValue", dates);

  if (!ReadKeptRawData(distribution, dates)) {
    selection_.values.clear();
    selection_.counted.clear();
    unreadable = true;
  }
  if (unreadable) ShowXmlMessage(distribution.GetOwnerDocument().GetContext(), LoadResString(kStrXmlDocumentError));
  ComputeDistribution();
}

bool CRiskFile::ReadKeptRawData(const CXmlNodeWrapper& distribution, bool timeInDates) {
  const int total = std::max(0, distribution.GetChildInt("Iterations", 1000));
  const CXmlNodeListWrapper iterations = distribution.SelectNodes("RawData/Iterations/Iteration");
  const int present = iterations.IsValid() ? iterations.GetCount() : 0;
  // Iterations without an element (no raw data at all, or fewer elements
  // than the count) are ones in which the item did not exist; a count past
  // the largest analysis with elements missing is not believed.
  if (present < total && total > kMaxKeptIterations) return false;
  selection_.values.assign(static_cast<std::size_t>(total), 0.0);
  selection_.counted.assign(static_cast<std::size_t>(total), 1);
  const bool absentAsMinusOne = selection_.type == kResultDuration || timeInDates;
  for (int i = 0; i < total; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const std::string text = i < present ? iterations.GetItem(i).GetChildText("value") : std::string();
    if (text.empty()) {
      selection_.counted[at] = 0;
      selection_.values[at] = absentAsMinusOne ? -1.0 : 0.0;
      continue;
    }
    if (timeInDates) {
      if (!ReadKeptDate(text, selection_.values[at])) return false;
      continue;
    }
    if (!ParseKeptNumber(text, selection_.values[at])) return false;
  }
  return true;
}

}  // namespace quel
