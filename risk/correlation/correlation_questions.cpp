/*
 * Turns the outcome of a correlation repair into a question for the planner and the answer into a
 * CorrelationRepairChoice. AskRepair first finds out which kind of prompt it holds, builds the
 * matching request with one of the two Make functions and maps the reply. Both requests state the
 * change through the same formatting function, so the wording does not depend on the prompt.
 */
#include "risk/correlation/correlation_questions.h"

#include <utility>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "model/dates/plan_number_format.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// "Correlations could not be calculated. Please look over your plan. The analysis will stop."
// "The correlation coefficients for the following group of risk distributions are inconsistent:"
// "The coefficients can be adjusted  by an average of %s (worst case of %s) to allow ..."

}  // namespace

std::string FormatCorrelationChangeText(const PlanNumberFormat& numbers, double meanChange, double largestChange) {
  // The mean fills the first placeholder of the resource text and the largest change the second,
  // so the argument order has to follow that text.
  return Format(LoadResString(kStrAdjustedBy), numbers.FormatNumber(meanChange, PlanNumberFormat::kStylePlain, 2),
                numbers.FormatNumber(largestChange, PlanNumberFormat::kStylePlain, 2));
}

PromptCorrelationQuestions::PromptCorrelationQuestions(IPrompt& prompt, const PlanNumberFormat& numbers,
                                                       Describer describe)
    : m_prompt(prompt), m_numbers(numbers), m_describe(std::move(describe)) {}

std::string PromptCorrelationQuestions::DescribeRisk(const CRisk& risk) const {
  // Without a describer the description is empty; calling an empty std::function would throw.
  return m_describe ? m_describe(risk) : std::string();
}

void PromptCorrelationQuestions::ReportUnrepairable() {
  PromptRequest request;
  request.text = LoadResString(kStrCorrelationsNotCalculated);
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Warning;
  m_prompt.Ask(request);
}

PromptRequest PromptCorrelationQuestions::MakeRepairRequest(const std::string& listText, double meanChange,
                                                            double largestChange) const {
  PromptRequest request;
  // listText already ends in a line break, so the one added here leaves a blank line before the
  // change sentence.
  request.text = LoadResString(kStrInconsistentHeading) + "\r\n\r\n" + listText + "\r\n" +
                 FormatCorrelationChangeText(m_numbers, meanChange, largestChange);
  request.caption = LoadResString(kStrInconsistentCaption);
  request.buttons = PromptButtons::YesNoCancel;
  request.icon = PromptIcon::Question;
  request.defaultResult = PromptResult::Yes;
  return request;
}

ChoicePromptRequest PromptCorrelationQuestions::MakeRepairChoice(const std::string& listText, double meanChange,
                                                                 double largestChange) const {
  ChoicePromptRequest request;
  request.dialogId = kInconsistentCorrelationsDialogId;
  request.caption = LoadResString(kStrInconsistentCaption);
  // The text is the bare list, because the change sentence becomes the label of the option group.
  request.text = listText;
  ChoiceGroup adjust;
  adjust.label = FormatCorrelationChangeText(m_numbers, meanChange, largestChange);
  // The order matters: AskRepair reads index 1 as permanent, and defaultSelections preselects
  // index 0.
  adjust.options = {"Adjust coefficients this time only", "Adjust coefficients permanently"};
  request.groups.push_back(std::move(adjust));
  request.defaultResult = kChoicePromptOk;
  request.defaultSelections = {0};
  return request;
}

CorrelationRepairChoice PromptCorrelationQuestions::AskRepair(const std::string& listText, double meanChange,
                                                              double largestChange) {
  // The kind of prompt is found at run time; a null cast falls through to the Yes/No/Cancel
  // request.
  if (auto* choices = dynamic_cast<IChoicePrompt*>(&m_prompt)) {
    const ChoicePromptAnswer answer = choices->AskChoice(MakeRepairChoice(listText, meanChange, largestChange));
    if (answer.result != kChoicePromptOk) return CorrelationRepairChoice::kCancel;
    // An OK without selections counts as this run only, so a permanent change needs an explicit
    // index 1.
    const bool permanently = !answer.selections.empty() && answer.selections.front() == 1;
    return permanently ? CorrelationRepairChoice::kPermanently : CorrelationRepairChoice::kThisRunOnly;
  }
  switch (m_prompt.Ask(MakeRepairRequest(listText, meanChange, largestChange)).result) {
    case PromptResult::Yes:
      return CorrelationRepairChoice::kThisRunOnly;
    case PromptResult::No:
      return CorrelationRepairChoice::kPermanently;
    // Every result other than Yes or No stops the analysis, so an unexpected one never changes
    // coefficients.
    default:
      return CorrelationRepairChoice::kCancel;
  }
}

}  // namespace quel
