/*
 * Walks a loaded register once and hands each value, as section, entry and text, to a sink. The
 * fixed settings go first, then the numbered rows of risks, actions and history, and last the
 * quantitative rows grouped by scenario. Two indexes are built before any row is written: actions
 * by risk ID, and the list of scenario names whose positions number the later sections. The risks
 * and history rows are changed on the way, because their action totals are stored in them.
 * WriteRegisterToPlan runs the same walk with a RegisterText as its sink.
 */
#include "modules/risk_register_sections/register_writer.h"

#include <algorithm>
#include <unordered_map>

#include "modules/risk_register_sections/register_record_texts.h"
#include "modules/risk_register_sections/register_text.h"

namespace quel::regsections {
namespace {

// The actions of each risk, by risk ID, in sheet order: one pass over the
// actions instead of one per risk.
class ActionsByRisk {
 public:
  explicit ActionsByRisk(const LoadedRegister& loaded) {
    // The index holds pointers into colRiskActions, so that collection must not grow or be
    // replaced while the index is in use; the writer changes only the risks and the history rows.
    for (const clsQualRiskAction& action : loaded.colRiskActions) byRisk_[action.m_strRiskID].push_back(&action);
  }
  // Returns 1 when at least one action has this ID, even if all its costs are zero. Found costs
  // are added to `cost`, so the caller starts it at 0; with no action `cost` is set to 0 and
  // `name` is left alone.
  int Sum(const std::string& riskId, double& cost, std::string& name) const {
    const auto found = byRisk_.find(riskId);
    if (found == byRisk_.end()) {
      cost = 0.0;
      return 0;
    }
    for (const clsQualRiskAction* action : found->second) {
      cost += action->m_dbMitCost;
      // A name once filled is kept: actions named "", "Insure" and "Train" costing 100, 250 and 50
      // give "Insure" and 400.
      if (name.empty()) name = action->m_strMitName;
    }
    return 1;
  }

 private:
  std::unordered_map<std::string, std::vector<const clsQualRiskAction*>> byRisk_;
};

std::string Decimal(long long value) { return std::to_string(value); }

void WriteDetails(const EntrySink& text, const clsDetails& details) {
  text("Details", "Currency", details.strCurrency);
  text("Details", "Title", details.strTitle);
  text("Details", "Version", details.strVersion);
}

void WriteOptions(const EntrySink& text, const clsOptions& o) {
  const std::pair<const char*, int> entries[] = {
      {"rgbTarget", o.nRGBTarget},
      {"rgbCurrent", o.nRGBCurrent},
      {"rgbOpportunity", o.nRGBOpportunity},
      {"rgbThreat", o.nRGBThreat},
      {"CostsIncludeDur", o.nCostsIncludeDur},
      {"SpreadCosts", o.nSpreadCosts},
      {"MaxVHValue", o.nMaxVHValue},
      {"DefaultShape", o.nDefaultShape},
      {"InCludeRisksWithScoreNum", o.nIncludeRisksWithScoreNum},
      {"InCludeRisksWithScore", o.nIncludeRisksWithScore},
  };
  // The names in the table are the stored entry names, so their spelling is part of the format and
  // must stay, odd capitals included.
  for (const auto& [entry, value] : entries) text("RiskOptions", entry, Decimal(value));
}

std::string JoinedByTab(std::initializer_list<std::string_view> values) {
  std::string joined;
  // A flag, not a test for an empty `joined`, decides on the tab, so an empty first value keeps
  // its place: "" and "5" give a tab and then "5".
  bool first = true;
  for (const std::string_view value : values) {
    if (!first) joined += '\t';
    first = false;
    joined += value;
  }
  return joined;
}

void WritePid(const EntrySink& text, const clsPid& p) {
  constexpr std::string_view kSection = "RiskPID";
  text(kSection, "PerfVH", p.strPerfVHigh);
  text(kSection, "PerfH", p.strPerfHigh);
  text(kSection, "PerfM", p.strPerfMedium);
  text(kSection, "PerfL", p.strPerfLow);
  text(kSection, "PerfVL", p.strPerfVLow);
  text(kSection, "Schedule", JoinedByTab({p.strSchVLow, p.strSchLow, p.strSchMedium, p.strSchHigh, p.strSchVHigh}));
  text(kSection, "Costs",
           JoinedByTab({p.strCostVLow, p.strCostLow, p.strCostMedium, p.strCostHigh, p.strCostVHigh}));
  text(kSection, "Probabilities",
           JoinedByTab({p.strProbVLow, p.strProbLow, p.strProbMedium, p.strProbHigh, p.strProbVHigh}));
  std::string scores;
  // Unlike the joined lists above, a tab follows every score, the last one too; no scores at all
  // give an empty value.
  for (const std::string& score : p.colPIDScores) scores += score + '\t';
  text(kSection, "PIScores", scores);
  text(kSection, "ScoreWithImpactPerf", Decimal(p.nScoreImpactPerf));
  text(kSection, "ScoreWithImpactTime", Decimal(p.nScoreImpactTime));
  text(kSection, "ScoreWithImpactCost", Decimal(p.nScoreImpactCost));
  text(kSection, "Thresholds", NumberText(p.nGreenScore) + '\t' + NumberText(p.nRedScore));
  text(kSection, "NumImpacts", Decimal(p.nImpacts));
  text(kSection, "NumProbs", Decimal(p.nProbs));
  text(kSection, "RiskScoring", Decimal(p.nRiskScoring));
}

void WriteQuantitativeSettings(const EntrySink& text, const LoadedRegister& loaded) {
  // Checked before the loop, since each name is paired with the scenario settings at the same
  // index. With three names and two settings the message gives the third name, index 2. Settings
  // beyond the last name are not written.
  if (loaded.colScenarios.size() < loaded.colQuantData.size())
    throw RegisterWriteError("the settings of scenario \"" + loaded.colQuantData[loaded.colScenarios.size()] +
                             "\" are missing");
  for (std::size_t n = 0; n < loaded.colQuantData.size(); ++n) {
    // Entry and section numbers start at 1, so index 0 gives entry "1" and section "Scenario1".
    const std::string number = Decimal(static_cast<long long>(n) + 1);
    text("QuantData", number, loaded.colQuantData[n]);
    text("Scenario" + number, "bImpactsLinked", loaded.colScenarios[n].m_nImpactsLinked);
    text("Scenario" + number, "LinkedTo", loaded.colScenarios[n].m_strLinkedTo);
  }
}

}  // namespace

std::vector<std::string> CollectScenarioNames(const LoadedRegister& loaded) {
  std::vector<std::string> names;
  const auto add = [&names](const std::string& name) {
    // The linear search keeps the order of first appearance, which the section numbers depend on.
    // Empty names get no number.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  for (const std::string& name : loaded.colQuantData) add(name);
  for (const clsQuantRisk& risk : loaded.colQuantRisks) add(risk.m_strScenarioName);
  return names;
}

int SumRiskActions(const LoadedRegister& loaded, const std::string& riskId, double& cost, std::string& name) {
  // Builds the whole index for one question; a caller with many risks does better to keep one
  // ActionsByRisk, as WriteRegisterEntries does.
  return ActionsByRisk(loaded).Sum(riskId, cost, name);
}

// The sink receives entries as they are made, so when a later value throws, the earlier ones have
// already been passed on. A sink that stores directly must allow for that.
void WriteRegisterEntries(LoadedRegister& loaded, const UserLocale& locale, const EntrySink& text,
                          const WriteProgress& progress) {
  const auto done = [&progress](const char* step) {
    // `progress` may be empty, and calling an empty std::function would throw.
    if (progress) progress(step);
  };
  const std::vector<std::string> scenarios = CollectScenarioNames(loaded);
  const ActionsByRisk actions(loaded);
  WriteDetails(text, loaded.objDetails);
  done("Writing risk register details complete.");
  WriteOptions(text, loaded.objOptions);
  done("Writing risk register options complete.");
  WritePid(text, loaded.objPid);
  done("Writing risk register pid data complete.");
  WriteQuantitativeSettings(text, loaded);
  done("Writing risk register quantitative settings complete.");

  for (std::size_t n = 0; n < loaded.colQualRisks.size(); ++n) {
    clsQualRisk& risk = loaded.colQualRisks[n];
    // Cost and name are reset before Sum, which adds to the one and fills the other only when
    // empty; otherwise writing the same register twice would double the costs and keep old names.
    // They must be set before the record text is built from the risk.
    risk.dblMitCost = 0.0;
    risk.strMitName.clear();
    risk.bActions = actions.Sum(risk.strRiskID, risk.dblMitCost, risk.strMitName);
    text("QualitativeRisks", Decimal(static_cast<long long>(n) + 1), QualitativeRecordText(risk, false, locale));
  }
  done("Writing qualitative risks complete.");
  for (std::size_t n = 0; n < loaded.colRiskActions.size(); ++n)
    text("RiskActions", Decimal(static_cast<long long>(n) + 1), ActionRecordText(loaded.colRiskActions[n], locale));
  done("Writing qualitative risk actions complete.");
  for (std::size_t n = 0; n < loaded.colRiskHistory.size(); ++n) {
    clsQualRisk& row = loaded.colRiskHistory[n];
    // A history row keeps the mitigation cost it was loaded with.
    double unused = 0.0;
    // Only the name needs clearing here, as the summed cost goes into `unused`.
    row.strMitName.clear();
    row.bActions = actions.Sum(row.strRiskID, unused, row.strMitName);
    text("RiskHistory", Decimal(static_cast<long long>(n) + 1), QualitativeRecordText(row, true, locale));
  }
  done("Writing qualitative risk history complete.");

  // Rows of each scenario in sheet order, found in one pass.
  std::unordered_map<std::string, std::size_t> scenarioNumber;
  // Maps each name to its index in `scenarios`; the names are already unique, so emplace never
  // meets a duplicate.
  for (std::size_t i = 0; i < scenarios.size(); ++i) scenarioNumber.emplace(scenarios[i], i);
  std::vector<std::vector<const clsQuantRiskImpact*>> impacts(scenarios.size());
  // Impact rows do not add names to the list, so a row whose scenario is neither in the settings
  // nor on a quantitative risk is left out.
  for (const clsQuantRiskImpact& impact : loaded.colQuantImpacts)
    if (const auto found = scenarioNumber.find(impact.m_strScenarioName); found != scenarioNumber.end())
      impacts[found->second].push_back(&impact);
  std::vector<std::vector<const clsQuantRisk*>> risks(scenarios.size());
  // Each non-empty scenario name of these risks is in the list already, so only rows with an empty
  // name are passed over.
  for (const clsQuantRisk& risk : loaded.colQuantRisks)
    if (const auto found = scenarioNumber.find(risk.m_strScenarioName); found != scenarioNumber.end())
      risks[found->second].push_back(&risk);
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    // The section number is the scenario's place in the list and the entry number restarts in each
    // section: the third impact row of the second scenario is entry "3" of "S2Impacts". A scenario
    // without rows sets no entry but keeps its number.
    const std::string section = "S" + Decimal(static_cast<long long>(i) + 1) + "Impacts";
    for (std::size_t k = 0; k < impacts[i].size(); ++k)
      text(section, Decimal(static_cast<long long>(k) + 1), ImpactRecordText(*impacts[i][k]));
  }
  done("Writing quantitative risk impacts complete.");
  for (std::size_t i = 0; i < scenarios.size(); ++i) {
    const std::string section = "S" + Decimal(static_cast<long long>(i) + 1) + "Mitigations";
    for (std::size_t k = 0; k < risks[i].size(); ++k)
      text(section, Decimal(static_cast<long long>(k) + 1), MitigationRecordText(*risks[i][k]));
  }
  done("Writing quantitative risks complete.");
}

std::string WriteRegisterToPlan(LoadedRegister& loaded, const UserLocale& locale, const WriteProgress& progress) {
  // The text is local, so an exception from the walk discards everything built so far and the
  // caller gets no partial register.
  RegisterText text;
  WriteRegisterEntries(
      loaded, locale,
      [&text](std::string_view section, std::string_view entry, std::string_view value) {
        text.Set(section, entry, value);
      },
      progress);
  return text.Text();
}

}  // namespace quel::regsections
