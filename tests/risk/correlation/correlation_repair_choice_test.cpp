// The repair question asked through a prompt that shows choice requests:
// the request names the Inconsistent Correlations dialog, carries the
// group's list and the change sentence, and each answer maps to its choice.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/app/choice_prompt.h"
#include "core/prompt.h"
#include "model/dates/plan_number_format.h"
#include "risk/correlation/correlation_questions.h"

namespace quel {
namespace {

class RepairChoicePrompt final : public IPrompt, public IChoicePrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override {
    messages.push_back(request);
    return PromptAnswer{request.defaultResult, false};
  }
  ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) override {
    asked.push_back(request);
    ChoicePromptAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<ChoicePromptAnswer> answers;
  std::vector<ChoicePromptRequest> asked;
  std::vector<PromptRequest> messages;
};

TEST(CorrelationRepairChoiceTest, TheDialogRequestCarriesTheListAndTheChange) {
  RepairChoicePrompt prompt;
  PlanNumberSettings comma;
  comma.decimalSymbol = ",";
  comma.thousandsSeparator = ".";
  comma.regional = true;
  const PlanNumberFormat numbers(comma);
  PromptCorrelationQuestions questions(prompt, numbers, {});
  prompt.answers = {{kChoicePromptOk, {0}, {}, {}}, {kChoicePromptOk, {1}, {}, {}}, {kChoicePromptCancel, {}, {}, {}}};
  EXPECT_EQ(questions.AskRepair("A\r\nB\r\n", 0.0312, 0.126), CorrelationRepairChoice::kThisRunOnly);
  EXPECT_EQ(questions.AskRepair("A\r\nB\r\n", 0.0312, 0.126), CorrelationRepairChoice::kPermanently);
  EXPECT_EQ(questions.AskRepair("A\r\nB\r\n", 0.0312, 0.126), CorrelationRepairChoice::kCancel);
  ASSERT_EQ(prompt.asked.size(), 3u);
  EXPECT_TRUE(prompt.messages.empty());
  const ChoicePromptRequest& request = prompt.asked[0];
  EXPECT_EQ(request.dialogId, kInconsistentCorrelationsDialogId);
  EXPECT_EQ(request.caption, "Inconsistent Correlations");
  EXPECT_EQ(request.text, "A\r\nB\r\n");
  ASSERT_EQ(request.groups.size(), 1u);
  EXPECT_EQ(request.groups[0].label,
            "The coefficients can be adjusted  by an average of 0,03 (worst case of 0,13) to allow the analysis to "
            "continue.");
  EXPECT_EQ(DefaultChoiceAnswer(request).selections, std::vector<int>{0});
}

}  // namespace
}  // namespace quel
