/*
 * Checks two duties of the application context: filling its name and pattern tables, and passing
 * questions to a prompt. Without a prompt set, a question answers itself with its default and its
 * text is kept as the last error.
 */
#include "core/application_context.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_prompt.h"

namespace quel {

namespace {

TEST(ApplicationContext, LoadsTheNameTablesFromTheStringTable) {
  ApplicationContext context;
  context.LoadNameTables();
  // Month tables count from 1 and leave slot 0 empty, so a month number indexes them directly. The
  // weekday tables count from 0, with Monday first.
  EXPECT_EQ(context.monthNames[0], "");
  EXPECT_EQ(context.monthNames[1], "Jan");
  EXPECT_EQ(context.monthNames[12], "Dec");
  EXPECT_EQ(context.lowerTaskTypeNames[2], "start milestone");
  EXPECT_EQ(context.lowerTaskTypeNames[5], "finish milestone");
  EXPECT_EQ(context.fullMonthNames[0], "");
  EXPECT_EQ(context.fullMonthNames[9], "September");
  EXPECT_EQ(context.upperMonthNames[5], "MAY");
  EXPECT_EQ(context.taskTypeNames[4], "Hammock");
  EXPECT_EQ(context.weekdayAbbreviations[0], "Mon");
  EXPECT_EQ(context.weekdayNames[6], "Sunday");
  EXPECT_EQ(context.ordinalWords[4], "Last");
  // Fourteen distinct patterns, none empty or solid.
  for (std::size_t i = 0; i < context.fillPatterns.size(); ++i) {
    const FillPattern& pattern = context.fillPatterns[i];
    EXPECT_NE(pattern, FillPattern{}) << i;
    EXPECT_NE(pattern, FillPattern({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})) << i;
    // Since j stays below i, each pair is compared once and no pattern is compared with itself.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(pattern, context.fillPatterns[j]) << i << " " << j;
  }
}

TEST(ApplicationContext, WithoutAUserAQuestionTakesItsDefaultAndBecomesTheLastError) {
  ApplicationContext context;
  PromptRequest request;
  request.text = "Save changes?";
  request.buttons = PromptButtons::YesNoCancel;
  request.defaultResult = PromptResult::No;
  EXPECT_EQ(context.Prompt().Ask(request).result, PromptResult::No);
  EXPECT_EQ(context.m_strLastError, "Save changes?");
}

TEST(ApplicationContext, AScriptedPromptAnswersInOrderAndRecordsWhatWasShown) {
  ApplicationContext context;
  auto prompt = std::make_shared<ScriptedPrompt>();
  // Only one answer is scripted, so the first question gets Yes and the second falls back to the
  // request's default, Cancel.
  prompt->Script(PromptResult::Yes);
  context.SetPrompt(prompt);
  PromptRequest request;
  request.text = "first";
  request.defaultResult = PromptResult::Cancel;
  EXPECT_EQ(context.Prompt().Ask(request).result, PromptResult::Yes);
  request.text = "second";
  EXPECT_EQ(context.Prompt().Ask(request).result, PromptResult::Cancel);
  ASSERT_EQ(prompt->Shown().size(), 2u);
  EXPECT_EQ(prompt->Shown()[1].text, "second");
  // A question that reached a prompt is not an error, unlike in the test above.
  EXPECT_TRUE(context.m_strLastError.empty());
}

}  // namespace

}  // namespace quel
