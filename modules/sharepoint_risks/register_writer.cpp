/*
 * Builds the risk register's ini text from fixed settings and the risks of the list. The Write
 * methods all go through Put, which stores the entry in text_ and notes the section in order_;
 * MergedInto uses both to replace those sections in an existing text. Records are joined in the
 * one buffer record_, so a joined record must be put before the next one is joined. An object
 * serves one register, since its sections and its impact counter carry on from risk to risk.
 */
#include "modules/sharepoint_risks/register_writer.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "core/dates/ole_date_time.h"
#include "core/text/ini_text.h"
#include "modules/common/register_toolbox.h"

namespace quel::sharepoint {
namespace {

// In percent, while a risk's probability is a fraction. WriteRegisterPid writes the same limits,
// and those of the costs, as text; a change here has to be made there too, or the levels no longer
// fit the register's own scale.
constexpr double kProbabilityThresholds[] = {0.5, 10.0, 30.0, 50.0, 70.0};
constexpr double kCostThresholds[] = {0.0, 10000.0, 50000.0, 100000.0, 500000.0};
// Holds four names only; the callers return "VH" themselves, as index 4 would lie past the end.
constexpr const char* kLevels[] = {"VL", "L", "M", "H"};

// The fields joined by tabs into `text` (its room kept from one record to
// the next, so tens of thousands of records make no allocation each).
std::string_view JoinWithTabs(std::string& text, std::initializer_list<std::string_view> fields) {
  // No field may be a view into text itself, because it is emptied before the fields are read.
  text.clear();
  for (auto field = fields.begin(); field != fields.end(); ++field) {
    // An empty field still gets its tab, which keeps the later fields in their columns.
    if (field != fields.begin()) text += '\t';
    text += *field;
  }
  return text;
}

std::string LevelOf(double value, const double (&t)[5]) {
  if (value < t[0] || value > t[4]) return "VH";
  // Upper limits belong to the lower level: with the probability limits, 10 is "VL", 20 is "L" and
  // 70 is "H".
  for (int i = 0; i < 4; ++i)
    if (value <= t[i + 1]) return kLevels[i];
  // Reached only by a NaN, for which all the comparisons above are false.
  return "VH";
}

int ReadNumber(std::string_view text, std::size_t from, std::size_t count) {
  int value = 0;
  const std::string_view part = text.substr(from, count);
  const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // The part must be a number to its last character; otherwise -1 goes into the date check of
  // ExpiryText.
  return ec == std::errc() && ptr == part.data() + part.size() ? value : -1;
}

}  // namespace

std::string GetQualitativeShortDescription(double value, int kind) {
  if (kind == 2) {
    // Two scale values share a level: 1 and 2 give "VL", 3 and 4 "L", 5 and 6 "M", 7 and 8 "H", 9
    // and 10 "VH". Values between them, such as 2.5, match no pair and end at the "VH" below.
    for (int level = 0; level < 5; ++level)
      if (value == 2.0 * level + 1 || value == 2.0 * level + 2) return level == 4 ? "VH" : kLevels[level];
    return "VH";
  }
  // A probability of 0.2 is compared as 20 and gives "L". Any kind other than 2 and 4 is measured
  // against the cost limits.
  if (kind == 4) return LevelOf(value * 100.0, kProbabilityThresholds);
  return LevelOf(value, kCostThresholds);
}

// The texts are compared whole, case and number included; any other status leaves the register's
// field empty.
std::string RegisterStatusOfList(std::string_view listStatus) {
  if (listStatus == "(1) Active" || listStatus == "(2) Postponed") return "Open";
  if (listStatus == "(3) Closed") return "Managed(Closed)";
  return {};
}

std::string OwnerName(std::string_view owner) {
  // A SharePoint person field reads like "7;#Risk Office", of which "Risk Office" is kept. Only
  // the first "#" divides, so a later one stays part of the name.
  const std::size_t hash = owner.find('#');
  return std::string(hash == std::string_view::npos ? owner : owner.substr(hash + 1));
}

std::string ExpiryText(std::string_view dueDate) {
  if (dueDate.size() < 10 || dueDate[4] != '-' || dueDate[7] != '-') return {};
  const int year = ReadNumber(dueDate, 0, 4);
  const int month = ReadNumber(dueDate, 5, 2);
  const int day = ReadNumber(dueDate, 8, 2);
  // Digits in the right places can still name no real day, such as month 13. The empty result
  // makes WriteQualitativeRisk fall back on the data date.
  if (!OleDateTime(year, month, day).IsValid()) return {};
  return std::string(dueDate.substr(0, 4)) + std::string(dueDate.substr(5, 2)) + std::string(dueDate.substr(8, 2)) + "0";
}

SharepointRegisterText::SharepointRegisterText(std::string dataDateExpiry, std::function<void(const std::string&)> log)
    : dataDateExpiry_(std::move(dataDateExpiry)), log_(std::move(log)) {}

void SharepointRegisterText::Put(std::string_view section, std::string_view entry, std::string_view value) {
  // Each section is noted once, at its first use, so MergedInto clears it once.
  if (std::find(order_.begin(), order_.end(), section) == order_.end()) order_.emplace_back(section);
  text_.Set(section, entry, value);
}

void SharepointRegisterText::WriteRegisterDetails() {
  Put("Details", "Version", "2.2");
  Put("Details", "Title", "Risk Register");
}

void SharepointRegisterText::WriteRegisterPid() {
  Put("RiskPID", "RiskScoring", "0");
  Put("RiskPID", "NumProbs", "5");
  Put("RiskPID", "NumImpacts", "5");
  Put("RiskPID", "Thresholds", "6\t24");
  Put("RiskPID", "ScoreWithImpactCost", "1");
  Put("RiskPID", "ScoreWithImpactTime", "1");
  Put("RiskPID", "ScoreWithImpactPerf", "1");
  // Twenty-five scores, five for each of five steps, to match NumProbs and NumImpacts above;
  // changing either count calls for a table of the new size.
  Put("RiskPID", "PIScores",
      JoinWithTabs(record_, {"1", "1", "2",  "4",  "8",  "2", "3", "6",  "12", "24", "3",  "5",  "10",
                    "20", "40", "4", "7",  "14", "28", "56", "5", "9", "18", "36", "72"}));
  Put("RiskPID", "Probabilities", JoinWithTabs(record_, {"0.500000", "10.000000", "30.000000", "50.000000", "70.000000"}));
  Put("RiskPID", "Costs", JoinWithTabs(record_, {"0.000000", "10000.000000", "50000.000000", "100000.000000", "500000.000000"}));
  Put("RiskPID", "Schedule", JoinWithTabs(record_, {"0", "10", "20", "50", "150"}));
  Put("RiskPID", "PerfVL", "Failure to meet a minor acceptance criteria");
  Put("RiskPID", "PerfL", "Failure to meet more than one minor acceptance criteria");
  Put("RiskPID", "PerfM", "Shortfall in meeting acceptance criteria");
  Put("RiskPID", "PerfH", "Significant shortfall in meeting acceptance criteria");
  Put("RiskPID", "PerfVH", "Failure to meet acceptance criteria");
}

void SharepointRegisterText::WriteRegisterOptions() {
  Put("RiskOptions", "InCludeRisksWithScore", "0");
  Put("RiskOptions", "InCludeRisksWithScoreNum", "0");
  Put("RiskOptions", "DefaultShape", "1");
  Put("RiskOptions", "MaxVHValue", "2");
  Put("RiskOptions", "SpreadCosts", "1");
  Put("RiskOptions", "CostsIncludeDur", "0");
  Put("RiskOptions", "rgbThreat", "5992447");
  Put("RiskOptions", "rgbOpportunity", "12561751");
  Put("RiskOptions", "rgbCurrent", "14871722");
  Put("RiskOptions", "rgbTarget", "9602507");
}

void SharepointRegisterText::WriteRegisterQuantData() {
  Put("QuantData", "1", "Current Risk Plan");
  Put("QuantData", "2", "Target Risk Plan");
}

void SharepointRegisterText::WriteRegisterScenarios() {
  // Scenarios 1 and 2 follow the numbering of the QuantData entries: the current plan first, the
  // target plan second.
  Put("Scenario1", "LinkedTo", "Current");
  Put("Scenario1", "bImpactsLinked", "1");
  Put("Scenario2", "LinkedTo", "Target");
  Put("Scenario2", "bImpactsLinked", "1");
}

// n is the entry's name within the section, so each risk needs a number of its own.
void SharepointRegisterText::WriteQualitativeRisk(const SharepointRisk& risk, int n) {
  const auto level = [this](double value, int kind) {
    // Logs the value as the list gave it, so a probability shows as a fraction, before it is
    // scaled. The log function may be empty.
    if (log_) log_("GetQualitativeShortDescription nNumber is " + RegisterNumberText(value));
    return GetQualitativeShortDescription(value, kind);
  };
  const std::string probability = level(risk.probability, 4);
  const std::string cost = level(risk.cost, 1);
  const std::string time = level(risk.impact, 2);
  std::string expiry = ExpiryText(risk.dueDate);
  if (expiry.empty()) expiry = dataDateExpiry_;
  // The line break is written as the text "<CRLF>", because a real one would end the ini entry.
  const std::string effect =
      risk.contingencyPlan.empty() ? std::string() : "EPM Contingency Plan:<CRLF>" + risk.contingencyPlan;
  // A risk carries one assessment, so the same three levels fill both groups of level fields.
  // Fields are told apart by position alone: the empty ones must stay, and a new one shifts all
  // that follow.
  Put("QualitativeRisks", std::to_string(n),
      JoinWithTabs(record_, {risk.id, "T", risk.title, probability, cost, time, "N", "", probability, cost, time, "N", "", "",
                    "", "0", risk.mitigationPlan, OwnerName(risk.owner), risk.description, "", effect, "",
                    RegisterStatusOfList(risk.status), expiry, "1", ""}));
}

void SharepointRegisterText::WriteRiskImpacts(const SharepointRisk& risk) {
  for (const RiskTaskLink& link : risk.taskLinks) {
    // Counts on across risks, unlike n, because a risk may have several links or none and the
    // entries of all risks share one section.
    ++impactCounter_;
    // The number texts are temporaries that end with this statement, but their characters have
    // been copied into record_, so the view stays good for both calls of Put.
    const std::string_view record = JoinWithTabs(record_, {risk.id, link.planTaskId, "Triangle", "", RegisterNumberText(link.impact),
                                             "", "Triangle", "", RegisterNumberText(link.cost), "", "1", "0", "1", ""});
    Put("S1Impacts", std::to_string(impactCounter_), record);
    Put("S2Impacts", std::to_string(impactCounter_), record);
  }
}

void SharepointRegisterText::WriteRiskMitigations(const SharepointRisk& risk, int n) {
  const std::string_view record =
      JoinWithTabs(record_, {risk.id, RegisterNumberText(risk.probability * 100.0), "0.000000"});
  Put("S1Mitigations", std::to_string(n), record);
  Put("S2Mitigations", std::to_string(n), record);
}

std::string SharepointRegisterText::SectionsText() const { return text_.Text(); }

std::string SharepointRegisterText::MergedInto(std::string current) const {
  // The risk sections belong to the import even when this run writes none
  // of their entries: an earlier import's entries would read as risks.
  for (const char* owned : {"QualitativeRisks", "S1Impacts", "S2Impacts", "S1Mitigations", "S2Mitigations"})
    SetIniTextValue(current, owned, "", "");
  // The old sections go before the new text is appended; otherwise a section could stand in the
  // result twice.
  for (const std::string& section : order_) SetIniTextValue(current, section, "", "");
  // Without a line end the first appended section header would run on from the last line of the
  // existing text. An empty text gets none, so the result does not begin with a blank line.
  if (!current.empty() && !current.ends_with("\r\n")) current += "\r\n";
  text_.AppendTo(current);
  return current;
}

}  // namespace quel::sharepoint
