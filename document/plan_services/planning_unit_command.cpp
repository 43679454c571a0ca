/*
 * Changes how many periods make up a day of the plan. A request is built from the plan's current
 * unit, the index in the answer is mapped back through kUnits, and a plan with tasks is converted
 * only after a Yes to the question chosen by the old and new unit. A declined or failed conversion
 * leads back to the dialog, while a cancel or an unusable answer leaves with false. The follow-ups
 * run only on the way out with OK.
 */
#include "document/plan_services/planning_unit_command.h"

#include <array>
#include <cstddef>
#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/plan_services/plan_information.h"
#include "document/string_ids.h"
#include "model/dates/plan_dates.h"

namespace quel {

namespace {

// Periods per day, in the order of the dialog's options: the answer's index is used directly on
// this table, and the names in kStrUnitNames are taken by the same index.
constexpr std::array<int, 3> kUnits = {1, 24, 96};

// A unit that is not in the table gives 0, so the dialog then opens on the first option.
int IndexOfUnit(int unit) {
  for (std::size_t i = 0; i < kUnits.size(); ++i) {
    if (kUnits[i] == unit) return static_cast<int>(i);
  }
  return 0;
}

// The question for a change of unit; empty for a pair the dialog cannot make.
std::string ConversionQuestion(const CBrenmoDoc& plan, int from, int to) {
  struct Pair {
    int from;
    int to;
    unsigned int text;
  };
  constexpr Pair kPairs[] = {{1, 24, 9812}, {1, 96, 9813}, {24, 1, 9814}, {24, 96, 9815}, {96, 24, 9816}, {96, 1, 9817}};
  for (const Pair& pair : kPairs) {
    if (pair.from != from || pair.to != to) continue;
    const PlanDates& dates = plan.GetDates();
    // The texts for leaving the day unit take the hours per day twice and the start of the day;
    // the other texts take no values.
    if (from == 1) {
      const double hours = dates.Settings().m_dHoursPerDay;
      return Format(LoadResString(pair.text), hours, hours, dates.GetDayStartText());
    }
    return LoadResString(pair.text);
  }
  return {};
}

}  // namespace

ChoicePromptRequest MakePlanningUnitRequest(int selected) {
  ChoicePromptRequest request;
  request.dialogId = kPlanningUnitDialog;
  request.caption = "Planning Unit";
  ChoiceGroup units{"Planning Unit", {}, IndexOfUnit(selected)};
  const std::string names = LoadResString(kStrUnitNames);
  for (std::size_t i = 0; i < kUnits.size(); ++i) units.options.push_back(GetToken(names, static_cast<int>(i), U'#'));
  request.groups.push_back(std::move(units));
  request.defaultResult = kChoicePromptOk;
  return request;
}

bool OnPlanningUnit(CBrenmoDoc& plan) {
  // The command may arrive without its update (an accelerator).
  if (plan.IsRiskRunning(true)) return false;
  ApplicationContext& context = plan.Context();
  const int current = plan.GetDates().GetUnitsPerDay();
  ChoicePromptRequest request = MakePlanningUnitRequest(current);
  for (;;) {
    const ChoicePromptAnswer answer = AskChoiceThroughContext(context, request);
    if (answer.result != kChoicePromptOk || answer.selections.empty()) return false;
    const int index = answer.selections.front();
    if (index < 0 || index >= static_cast<int>(kUnits.size())) return false;
    const int unit = kUnits[static_cast<std::size_t>(index)];
    // Choosing the current unit needs no question and no conversion, but it still counts as OK and
    // runs the follow-ups.
    if (unit == current) break;
    bool convert = true;
    if (plan.GetTaskCount() > 0) {
      const std::string question = ConversionQuestion(plan, current, unit);
      // A pair without a question counts as No: from a unit of 8 to 24 no entry of kPairs matches,
      // the question is empty and nothing is converted.
      convert = !question.empty() && ShowDocumentMessage(context, question, PromptButtons::YesNo, PromptIcon::Question,
                                                         PromptResult::No)
                                             .result == PromptResult::Yes;
    }
    std::string errorText;
    // A failed conversion has shown its reason.
    if (convert && plan.RestructureSubUnits(unit, nullptr, errorText)) break;
    // The dialog stays open as the user left it; without a user, OK was
    // just refused, so it is cancelled.
    request.groups.front().selected = index;
    request.defaultResult = kChoicePromptCancel;
  }
  RunPlanDialogFollowUps(plan);
  return true;
}

}  // namespace quel
