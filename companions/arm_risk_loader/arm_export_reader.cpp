/*
 * Walks the export sheet downwards and collects the register in one shared text object. The
 * default settings go in first, because they also yield the level scheme that the rows are judged
 * by. Each row then writes one impact per scenario at once and adds to that risk's means, while
 * the qualitative risks are only gathered in a list. Their cost and time levels depend on the
 * impacts of the whole sheet, so they are completed and written after the last row. The free
 * functions at the end lay out the records and settle the order of the qualitative entries.
 */
#include "companions/arm_risk_loader/arm_export_reader.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "companions/common/tool_box.h"
#include "core/text.h"
#include "modules/risk_register_sections/register_record_texts.h"
#include "modules/risk_register_sections/register_text.h"
#include "modules/risk_register_sections/register_value_forms.h"
#include "modules/risk_register_sections/sheet_cells.h"

namespace quel::armloader {
namespace {

using regsections::QuantRiskMitigation;
using regsections::RegisterText;

// What a risk's levels take from its impacts in one scenario.
struct ImpactMeans {
  // Durations combine by maximum and costs by sum. Two impacts with mean durations 5 and 12 and
  // mean costs 100 and 300 leave 12 and 400. Starting at zero, the duration cannot go negative.
  double largestDuration = 0.0;
  double costs = 0.0;
};

// One scenario's impacts (their means by risk), its written quantitative
// risks and its counters.
struct ScenarioState {
  std::string impactSection;
  std::string mitigationSection;
  std::unordered_map<std::string, ImpactMeans> meansByRisk;
  std::unordered_set<std::string> writtenRisks;
  // Entry names in the text are these counters, starting at 1 and running separately for each
  // scenario and section.
  int nextImpact = 1;
  int nextMitigation = 1;
};

// Serves a single Read: the result is moved out at the end and the counters and lists are not
// reset. Sheet and locale are held by reference and must outlive the object.
class ArmExportRun {
 public:
  ArmExportRun(ExcelWorksheet& sheet, const UserLocale& locale) : sheet_(sheet), locale_(locale) {
    scenarios_[0] = {"S1Impacts", "S1Mitigations", {}, {}, 1, 1};
    scenarios_[1] = {"S2Impacts", "S2Mitigations", {}, {}, 1, 1};
  }

  ArmExportResult Read(std::string_view registryBase) {
    WriteDefaultDetails(text_);
    // The scheme has to be in place before the first ReadRow, which uses it for the probability
    // level.
    scheme_ = WriteDefaultPid(text_, registryBase);
    WriteDefaultOptions(text_);
    WriteDefaultScenarios(text_);
    // The used rows bound the search: a sheet without a risk row fails at once.
    const int lastRow = regsections::LastUsedRow(&sheet_);
    int row = 1;
    while (row <= lastRow && Cell(row, 1).empty()) ++row;
    if (row > lastRow) throw std::runtime_error("the sheet holds no risk rows in column A");
    int emptyInARow = 0;
    // The first filled row is stepped over unread, and reading starts below it. One or two empty
    // cells in column A are skipped and three in succession end the sheet: with rows 6 to 8 empty,
    // row 9 is not reached.
    for (++row; emptyInARow < 3; ++row) {
      if (Cell(row, 1).empty()) {
        ++emptyInARow;
        continue;
      }
      emptyInARow = 0;
      ReadRow(row);
      ++result_.rows;
    }
    WriteQualitativeRisks();
    result_.registerText = text_.Text();
    return std::move(result_);
  }

 private:
  std::string Cell(int row, int column) const { return regsections::GetCellText(&sheet_, row, column, false, locale_); }

  // Column 1 holds the ID, 2 the title, 3 the task, 4 the probability. Columns 5 to 12 describe
  // the impact in the first scenario and 13 to 20 the one in the second.
  void ReadRow(int row) {
    QualRisk q;
    QuantRiskMitigation m;
    const std::string id = Cell(row, 1);
    const std::string probability = Trim(Cell(row, 4), " ");
    // Compares with the row directly above only. A repeated risk with the same probability just
    // adds impacts; a changed probability passes on to AddQualRisk, where the disagreement is
    // noted.
    const bool isNew = id != previousId_ || probability != previousProbability_;
    q.strRiskID = m.strRiskID = id;
    q.strTitle = Cell(row, 2);
    const std::string task = Cell(row, 3);
    std::string percent = probability;
    std::erase(percent, '%');
    if (!percent.empty()) {
      // The text without its percent sign, "35" for "35%", is kept for the quantitative record
      // even when it does not read as a number.
      m.strProb = percent;
      // A probability that is no number leaves the levels at their defaults.
      if (const std::optional<double> number = NumberOfText(percent)) {
        q.dProb = *number;
        SetProbabilityLevel(q, q.dProb, scheme_);
      }
    }
    for (int s = 0; s < 2; ++s) {
      const int first = s == 0 ? 5 : 13;
      QuantRiskImpact i;
      i.m_strRiskID = id;
      i.m_strTaskID = task;
      // An empty cell becomes "None", but a letter ShapeFromLetter does not know yields an empty
      // shape. Both lead to a mean of zero.
      const auto shape = [&](int column) {
        const std::string letter = Cell(row, column);
        return letter.empty() ? std::string("None") : ShapeFromLetter(letter);
      };
      const auto value = [&](int column) {
        std::string text = Cell(row, column);
        return text.empty() ? std::string("0") : text;
      };
      i.m_strDurImpactShape = shape(first);
      i.m_strMinDur = value(first + 1);
      i.m_strLikelyDur = value(first + 2);
      i.m_strMaxDur = value(first + 3);
      i.m_strCostImpactShape = shape(first + 4);
      i.m_strMinCost = value(first + 5);
      i.m_strLikelyCost = value(first + 6);
      i.m_strMaxCost = value(first + 7);
      // Both means must be set before SaveImpact, which adds them to the risk's totals.
      SetImpactMean(i, 0);
      SetImpactMean(i, 1);
      SaveImpact(scenarios_[s], i);
    }
    if (isNew) {
      SaveMitigation(scenarios_[0], m);
      SaveMitigation(scenarios_[1], m);
      AddQualRisk(std::move(q));
    }
    previousId_ = id;
    previousProbability_ = probability;
  }

  // The map lookup creates a zeroed entry at a risk's first impact, so later rows with the same ID
  // build on it wherever they stand in the sheet.
  void SaveImpact(ScenarioState& scenario, const QuantRiskImpact& impact) {
    text_.Set(scenario.impactSection, std::to_string(scenario.nextImpact++), ArmImpactText(impact));
    ImpactMeans& means = scenario.meansByRisk[impact.m_strRiskID];
    means.largestDuration = std::max(means.largestDuration, impact.m_dDurMean);
    means.costs += impact.m_dCostMean;
  }

  void SaveMitigation(ScenarioState& scenario, const QuantRiskMitigation& risk) {
    // Only the first row of an ID makes an entry. A later row with another probability leaves the
    // written one as it was.
    if (!scenario.writtenRisks.insert(risk.strRiskID).second) return;
    text_.Set(scenario.mitigationSection, std::to_string(scenario.nextMitigation++), ArmQuantRiskText(risk));
  }

  // The first registration wins and later ones are only compared. Probabilities 30, 40 and 50 for
  // one ID keep 30 and add two conflict lines. The comparison is numeric, so "30%" after "30"
  // counts as new in ReadRow yet gives no conflict.
  void AddQualRisk(QualRisk risk) {
    const auto found = registeredById_.find(risk.strRiskID);
    if (found != registeredById_.end()) {
      if (registered_[found->second].dProb != risk.dProb) result_.conflicts += "Risk ID \"" + risk.strRiskID + "\"\n";
      return;
    }
    // The map stores positions rather than pointers, because the vector may move its elements as
    // it grows.
    registeredById_.emplace(risk.strRiskID, registered_.size());
    registered_.push_back(std::move(risk));
  }

  // Scenario 0 sets the current levels and scenario 1 the target levels. A risk without impacts is
  // rated with zero means.
  void AssignLevels(QualRisk& risk) const {
    for (int s = 0; s < 2; ++s) {
      const auto found = scenarios_[s].meansByRisk.find(risk.strRiskID);
      const ImpactMeans means = found == scenarios_[s].meansByRisk.end() ? ImpactMeans() : found->second;
      SetTimeLevel(risk, means.largestDuration, s, scheme_);
      SetCostLevel(risk, means.costs, s, scheme_);
    }
  }

  void WriteQualitativeRisks() {
    bool numbered = false;
    const std::vector<std::size_t> order = QualitativeEntryOrder(registered_, &numbered);
    const auto write = [this, &order](std::size_t n) {
      QualRisk& risk = registered_[order[n]];
      AssignLevels(risk);
      // The entry name follows the sorted position in either direction; only the sequence of Set
      // calls differs. Three numbered risks are set as "3", "2", "1".
      text_.Set("QualitativeRisks", std::to_string(n + 1), ArmQualRiskText(risk));
    };
    // Numbered risks are written from the last entry down; others in order.
    if (numbered) {
      for (std::size_t n = order.size(); n-- > 0;) write(n);
    } else {
      for (std::size_t n = 0; n < order.size(); ++n) write(n);
    }
  }

  ExcelWorksheet& sheet_;
  const UserLocale& locale_;
  RegisterText text_;
  LevelScheme scheme_;
  ScenarioState scenarios_[2];
  std::vector<QualRisk> registered_;
  std::unordered_map<std::string, std::size_t> registeredById_;
  std::string previousId_;
  std::string previousProbability_;
  ArmExportResult result_;
};

}  // namespace

// Returns positions into `risks`, not the risks themselves. IDs "10", "2", "7" give 1, 2, 0. A
// single ID that is no number returns the untouched starting order at once.
std::vector<std::size_t> QualitativeEntryOrder(const std::vector<QualRisk>& risks, bool* numbered) {
  if (numbered != nullptr) *numbered = false;
  std::vector<std::size_t> order(risks.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::vector<int> numbers;
  numbers.reserve(risks.size());
  for (const QualRisk& risk : risks) {
    const std::optional<double> number = NumberOfText(risk.strRiskID);
    const std::optional<int> whole = number ? RoundedToInt(*number) : std::nullopt;
    if (!whole) return order;
    numbers.push_back(*whole);
  }
  std::stable_sort(order.begin(), order.end(), [&numbers](std::size_t a, std::size_t b) { return numbers[a] < numbers[b]; });
  if (numbered != nullptr) *numbered = true;
  return order;
}

// Fields are told apart by position, so their order matters. The computed means are not part of
// the record; they serve only the levels.
std::string ArmImpactText(const QuantRiskImpact& i) {
  return regsections::TabRecord({i.m_strRiskID, i.m_strTaskID, i.m_strDurImpactShape, i.m_strMinDur, i.m_strLikelyDur,
                                 i.m_strMaxDur, i.m_strCostImpactShape, i.m_strMinCost, i.m_strLikelyCost,
                                 i.m_strMaxCost, std::to_string(i.m_bCorrelate), std::to_string(i.m_bLink), "0"});
}

std::string ArmQuantRiskText(const QuantRiskMitigation& m) {
  return regsections::TabRecord({m.strRiskID, m.strProb, m.strMitCost, m.strMitAction, std::to_string(m.m_bQualRisk)});
}

// The probability, cost and time fields carry level codes, so AssignLevels must have run before.
// The numeric dProb is not written.
std::string ArmQualRiskText(const QualRisk& r) {
  const auto number = [](double value) { return regsections::NumberText(value); };
  return regsections::TabRecord(
      {r.strRiskID, r.strType, r.strTitle, r.strProb, r.strCost, r.strTime, r.strPerformance, number(r.dblScore),
       r.strTargetProb, r.strTargetCost, r.strTargetTime, r.strTargetPerformance, number(r.dblTargetScore),
       r.strTargetDate, number(r.dblMitCost), std::to_string(r.bActions), r.strMitName, r.strOwner, r.strDescription,
       r.strCause, r.strEffect, r.strRBS, r.strStatus, r.strExpiry, regsections::FlagText(r.bQRisk ? 1 : 0)});
}

ArmExportResult ReadArmExport(ExcelWorksheet& sheet, std::string_view registryBase, const UserLocale& locale) {
  return ArmExportRun(sheet, locale).Read(registryBase);
}

}  // namespace quel::armloader
