/*
 * Builds the dialog that offers three planning units and turns the answer back into periods per
 * day. The same table of units picks the unattended default and decodes the selected index, so
 * request and answer agree.
 */
#include "document/planning_units/planning_unit_question.h"

#include <array>

#include "core/resource_strings.h"
#include "document/string_ids.h"

namespace quel {

namespace {

// In the order of the three choice texts below; reordering one list alone would return the wrong
// unit. A plan of 96 gets default index 2, one of 48 matches nothing and gets index 0, days.
constexpr std::array<int, 3> kUnitChoices = {1, 24, 96};

}  // namespace

ChoicePromptRequest MakePlanningUnitQuestion(int planSubUnitsPerDay) {
  ChoicePromptRequest request;
  request.dialogId = kPlanningUnitConversionDialog;
  request.caption = LoadResString(kStrQuestionCaption);
  request.text = LoadResString(kStrPlanningFormatUnsupported);
  request.groups.push_back(
      {std::string(), {LoadResString(kStrDaysChoice), LoadResString(kStrHoursChoice), LoadResString(kStrQuartersChoice)}, 0});
  // Without a user the plan keeps its own unit where it can.
  int own = 0;
  for (std::size_t i = 0; i < kUnitChoices.size(); ++i) {
    if (kUnitChoices[i] == planSubUnitsPerDay) own = static_cast<int>(i);
  }
  request.defaultResult = kChoicePromptOk;
  request.defaultSelections = {own};
  return request;
}

int AskPlanningUnitConversion(ApplicationContext& context, int planSubUnitsPerDay) {
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context, MakePlanningUnitQuestion(planSubUnitsPerDay));
  if (answer.result != kChoicePromptOk || answer.selections.empty()) return 0;
  const int choice = answer.selections[0];
  if (choice < 0 || choice >= static_cast<int>(kUnitChoices.size())) return 0;
  return kUnitChoices[static_cast<std::size_t>(choice)];
}

}  // namespace quel
