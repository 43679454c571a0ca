// The rows of the actions, task impacts and "Quantitative Risks" sheets,
// added to the risks read before.
#include <exception>

#include "modules/common/register_progress.h"
#include "modules/common/register_toolbox.h"
#include "modules/register_import/direct/direct_build.h"
#include "modules/register_import/import_run.h"
#include "modules/register_import/xml/xml_mit_action.h"
#include "platform/spreadsheet/excel/excel_application.h"

namespace quel::regimport {
namespace {

// The pointer leads into the run's own optional, so it holds only as long as the run keeps its
// sheets. Null stands for a workbook without that sheet, which ScanSection answers with no rows.
ExcelWorksheet* SheetOrNone(std::optional<ExcelWorksheet>& sheet) { return sheet ? &*sheet : nullptr; }

// Looks up a child element under one of a risk's two plans. Only "Pre-mitigation" and
// "Post-mitigation" are passed on as scenario names. An empty plan, or a scenario that is not
// found, gives an invalid wrapper, so callers test the result before writing through it.
CXmlNodeWrapper PlanElement(const CXmlNodeWrapper& risk, std::string_view plan, std::string_view child) {
  if (plan.empty()) return {};
  const CXmlNodeWrapper scenario = risk.FindNode(std::string(plan) == "Pre-mitigation" || std::string(plan) == "Post-mitigation"
                                                     ? std::string(plan)
                                                     : std::string());
  return scenario.IsValid() ? scenario.FindNode(child) : CXmlNodeWrapper();
}

}  // namespace

// Attaches each action row to a risk already in the register, so the risk rows have to be read
// first. The description and risk ID live outside the try block so that the handler can name the
// row it was reading. A missing sheet or header also ends in that handler, so here it is logged,
// while the two functions below return false without a message.
bool DirectRegisterBuild::ImportActionRows() {
  const SheetLayout& layout = *layout_;
  LogSection("Mitigation Actions");
  ExcelWorksheet* sheet = SheetOrNone(run_.Sheets().actions);
  std::string description;
  std::string riskId;
  try {
    const std::optional<SectionRows> rows = ScanSection(sheet, 2, false, run_.Services().locale);
    if (!rows) throw std::runtime_error("no header row");
    progress_.SetMaxValue(rows->count);
    int counter = 1;
    for (int row = rows->first; row <= rows->last; ++row) {
      const auto text = [&](int column) { return Cell(sheet, row, column); };
      riskId = text(2);
      // The section's total counts rows by this same column. Skipping a row without a risk ID
      // before the counter moves keeps "x of y" in step with that total.
      if (riskId.empty()) continue;
      clsXmlMitAction action;
      action.m_strRiskID = riskId;
      progress_.UpdateProgress(counter, ReplaceParams("Importing Mitigation Action - %x (%x of %x)",
                                                      {riskId, std::to_string(counter), std::to_string(rows->count)}));
      description = text(3);
      action.m_strDescr = description;
      action.m_strRespon = text(4);
      action.m_strStartDate = text(5);
      action.m_strFinishDate = text(6);
      action.m_strTargetStartDate = text(7);
      action.m_strTargetFinishDate = text(8);
      action.m_dblMitCost = StrToDouble(text(9));
      action.m_dblActualCost = StrToDouble(text(10));
      action.m_strTaskID = text(11);
      action.m_strStatus = text(12);
      action.m_strPostProb = text(layout.actionProbCol);
      // The number of impact columns varies with the layout: they are the ones strictly between
      // probability and score. With probability in column 13 and score in 17, columns 14, 15 and
      // 16 are read, and each impact takes its name from row 2.
      for (int column = layout.actionProbCol + 1; column < layout.actionScoreCol; ++column) {
        clsXmlImpact impact;
        impact.m_strName = Cell(sheet, 2, column);
        impact.m_strValue = text(column);
        action.m_colPostImpacts.Add(impact);
      }
      action.m_dblPostScore = StrToDouble(text(layout.actionScoreCol));
      std::string* userTexts[] = {&action.m_strFieldText1, &action.m_strFieldText2, &action.m_strFieldText3,
                                  &action.m_strFieldText4, &action.m_strFieldText5};
      // The five free texts follow the score directly, so a score in column 17 puts them in
      // columns 18 to 22. The array order has to match the sheet's order.
      for (int u = 0; u < 5; ++u) *userTexts[u] = text(layout.actionScoreCol + 1 + u);
      CXmlNodeWrapper risk = FindRisk(riskId);
      if (!risk.IsValid()) {
        LogError(ReplaceParams("Could not add Mitiagtion Action as Risk (ID -%x) does not exist", {riskId}));
      } else {
        // No search is made for an earlier action, so two rows with the same risk ID give that
        // risk two actions. The flag is set along with the first and simply set again by later
        // ones.
        risk.FindNode("ResponseActions").AppendChild(action.GetNode(*context_));
        risk.FindNode("ResponseHasActions").SetText("true");
      }
      ++counter;
    }
    return true;
  } catch (const std::exception&) {
    LogError(ReplaceParams("An unknown error occured whilst reading mitgation - %xfor risk - %x.", {description, riskId}));
    return false;
  }
}

// Adds each row's impact to the task list of one plan of its risk. A risk holds one impact per
// task and plan as far as this import adds them, because a row whose task is already listed either
// replaces that entry or is dropped, as the user chooses.
bool DirectRegisterBuild::ImportTaskImpactRows() {
  // The export's layout 2.1 carries the event-existence flag before the link.
  const bool withExistence = layoutVersion_ == "2.1";
  // The extra flag in column 13 pushes the link and everything after it one column to the right.
  // The link is then in 14 and the entered values in 15 to 20; otherwise they are in 13 and in 14
  // to 19.
  const int linkColumn = withExistence ? 14 : 13;
  LogSection("Task Impacts");
  ExcelWorksheet* sheet = SheetOrNone(run_.Sheets().impacts);
  try {
    const std::optional<SectionRows> rows = ScanSection(sheet, 2, false, run_.Services().locale);
    if (!rows) return false;
    progress_.SetMaxValue(rows->count);
    // The six entered values follow the link when the sheet has them.
    const bool entered = Cell(sheet, 2, linkColumn + 1) == "Entered Min";
    std::string plan;
    int counter = 1;
    for (int row = rows->first; row <= rows->last; ++row) {
      const auto text = [&](int column) { return Cell(sheet, row, column); };
      clsXmlTaskImpact impact;
      // A plan name applies until the next one appears: a row with "Pre-mitigation" followed by
      // rows with an empty first cell puts them all in that plan. The name is taken before the
      // check for missing IDs, so a row holding nothing but a plan name still sets the plan for
      // the rows below.
      if (const std::string named = text(1); !named.empty()) plan = named;
      impact.m_strScenarioName = plan;
      impact.m_strRiskID = text(2);
      impact.m_strTaskID = text(3);
      if (impact.m_strRiskID.empty() || impact.m_strTaskID.empty()) continue;
      progress_.UpdateProgress(counter, ReplaceParams("Importing Risk Impact - %x (%x of %x)",
                                                      {impact.m_strRiskID, std::to_string(counter), std::to_string(rows->count)}));
      impact.m_strDurShape = text(4);
      impact.m_dblDurMin = StrToDouble(text(5));
      impact.m_dblDurLikely = StrToDouble(text(6));
      impact.m_dblDurMax = StrToDouble(text(7));
      impact.m_strCostShape = text(8);
      impact.m_dblCostMin = StrToDouble(text(9));
      impact.m_dblCostLikely = StrToDouble(text(10));
      impact.m_dblCostMax = StrToDouble(text(11));
      impact.m_bCorrelate = StrToBool(text(12));
      if (withExistence) impact.m_bCorrelateEveExist = StrToBool(text(13));
      impact.m_bLink = StrToBool(text(linkColumn));
      // Without the "Entered Min" heading these six values are not assigned at all. With it, each
      // one is given the converted cell, even where the cell is empty. The pointer order is the
      // column order, durations before costs.
      if (entered) {
        std::optional<double>* values[] = {&impact.m_dblEnteredDurMin,  &impact.m_dblEnteredDurLikely,
                                           &impact.m_dblEnteredDurMax,  &impact.m_dblEnteredCostMin,
                                           &impact.m_dblEnteredCostLikely, &impact.m_dblEnteredCostMax};
        for (int i = 0; i < 6; ++i) *values[i] = StrToDouble(text(linkColumn + 1 + i));
      }
      CXmlNodeWrapper risk = FindRisk(impact.m_strRiskID);
      if (!risk.IsValid()) {
        LogError(ReplaceParams("Could not add Impact (TaskID - %x) as Risk (ID -%x) does not exist",
                               {impact.m_strTaskID, impact.m_strRiskID}));
        // Progress has already been shown for this row, so the counter moves on although the
        // impact is left out.
        ++counter;
        continue;
      }
      CXmlNodeWrapper list = PlanElement(risk, plan, "Quantitative").FindNode("TaskImpacts");
      if (!list.IsValid()) {
        // A plan the risk does not have: this row only is left out.
        LogError(ReplaceParams("Could not add Impact (TaskID - %x) to the risk plan '%x' of Risk (ID -%x)",
                               {impact.m_strTaskID, plan, impact.m_strRiskID}));
        ++counter;
        continue;
      }
      CXmlNodeWrapper element = impact.GetNode(*context_);
      CXmlNodeWrapper same;
      // The search stops at the first impact with the same task ID. Impacts added by earlier rows
      // of this sheet are in the list too, so a task repeated within the sheet also leads to the
      // question below.
      for (CXmlNodeWrapper existing = list.GetChildAt(0); existing.IsValid() && !same.IsValid();
           existing = existing.GetNextSibling()) {
        if (existing.GetBaseName() == "TaskImpact" && existing.GetChildText("TaskID") == impact.m_strTaskID) same = existing;
      }
      if (!same.IsValid()) {
        list.AppendChild(element);
      } else if (AskYesNo(ReplaceParams("%x already exists.  Would you like to replace this task impact?",
                                        {impact.m_strTaskID}))) {
        // Replacing swaps the whole element, so nothing of the old impact is merged into the new
        // one. If the user declines, the old impact stays and this row's values are discarded.
        list.ReplaceChild(same, element);
      }
      ++counter;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Adds probability and response cost to risks that are already in the register. It creates no
// risks: a row whose risk is not found is logged and passed over.
bool DirectRegisterBuild::ImportQuantitativeRows() {
  LogSection("Quantatitive Risk Information");
  ExcelWorksheet* sheet = SheetOrNone(run_.Sheets().quantitativeRisks);
  try {
    // Here a key cell that is not text can also be taken as the header row, which the other
    // sections do not allow.
    const std::optional<SectionRows> rows = ScanSection(sheet, 2, true, run_.Services().locale);
    if (!rows) return false;
    progress_.SetMaxValue(rows->count);
    std::string plan;
    int counter = 1;
    for (int row = rows->first; row <= rows->last; ++row) {
      const auto text = [&](int column) { return Cell(sheet, row, column); };
      const std::string named = text(1);
      if (!named.empty()) plan = named;
      const std::string riskId = text(2);
      if (named.empty() && riskId.empty()) continue;
      // The sheet holds the probability as a fraction and the register as a percentage: 0.25 in
      // the cell is written from the value 25.
      const std::string probability = RegisterNumberText(StrToDouble(text(4)) * 100.0);
      const std::string cost = RegisterNumberText(StrToDouble(text(5)));
      CXmlNodeWrapper risk = FindRisk(riskId);
      if (!risk.IsValid()) {
        LogError(ReplaceParams("Could not add additional Quantitative info to Risk as Risk (ID -%x) does not exist",
                               {riskId}));
        continue;
      }
      progress_.UpdateProgress(counter, ReplaceParams("Importing Quantitative Risk - %x (%x of %x)",
                                                      {riskId, std::to_string(counter), std::to_string(rows->count)}));
      // The probability belongs to the plan, but the cost is written to the risk itself. When a
      // risk has a row under both plans, the cost of the later row is the one that remains.
      // Neither is written if the plan's element is not found.
      if (CXmlNodeWrapper quantitative = PlanElement(risk, plan, "Quantitative"); quantitative.IsValid()) {
        quantitative.FindNode("Probability").SetText(probability);
        risk.FindNode("ResponseTotalCost").SetText(cost);
      }
      ++counter;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace quel::regimport
