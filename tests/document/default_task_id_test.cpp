/*
 * Checks how a default task ID template such as A1000+5 is split into prefix, number, digit count
 * and increment, first by calling the parser directly and then through a document's settings. The
 * document tests write the profile keys before MakeDocument, because the settings are read while
 * the document is set up. A refused template must leave the task as it was and show one message,
 * which the test prompt records.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "tests/document/document_test_context.h"
#include "tests/support/case_names.h"

namespace quel {

namespace {

// Compared in full with both the prompt text and the context's last error, so the blank line in
// the middle counts as well.
constexpr const char* kInvalidIdMessage = "The default task name is invalid.\n\ne.g. AB125+5";

// One template and the parts expected from it. The stored text differs from the input where
// letters are lower case, and digits counts leading zeros, so "0010+10" gives number 10 with 4
// digits.
struct IdCase {
  const char* text;
  const char* stored;
  const char* prefix;
  int number;
  int digits;
  int increment;
};

class DefaultTaskIdParse : public ::testing::TestWithParam<IdCase> {};

TEST_P(DefaultTaskIdParse, SplitsTheTemplate) {
  const IdCase& c = GetParam();
  DefaultTaskIdTemplate parts;
  // ASSERT rather than EXPECT, because the parts mean nothing once the parse has failed.
  ASSERT_TRUE(ParseDefaultTaskId(c.text, parts));
  EXPECT_EQ(parts.text, c.stored);
  EXPECT_EQ(parts.prefix, c.prefix);
  EXPECT_EQ(parts.number, c.number);
  EXPECT_EQ(parts.digits, c.digits);
  EXPECT_EQ(parts.increment, c.increment);
}

// In "X+1-07+2" the last plus sets off increment 2, and the digits directly before it are 07,
// which gives number 7 with 2 digits. The hyphen ends that run, so "X+1-" with its own plus and
// digit stays in the prefix. The templates hold characters that gtest does not accept in test
// names, hence the name generator.
INSTANTIATE_TEST_SUITE_P(
    Templates, DefaultTaskIdParse,
    ::testing::Values(IdCase{"A1000+5", "A1000+5", "A", 1000, 4, 5}, IdCase{"0010+10", "0010+10", "", 10, 4, 10},
                      IdCase{"ab12+3", "AB12+3", "AB", 12, 2, 3},
                      // The last '+' separates the increment; digits before it only.
                      IdCase{"X+1-07+2", "X+1-07+2", "X+1-", 7, 2, 2},
                      // The increment is read like atol: up to the first non-digit.
                      IdCase{"T5+12abc", "T5+12ABC", "T", 5, 1, 12},
                      // No digits: number 0 with no digits.
                      IdCase{"TASK+1", "TASK+1", "TASK", 0, 0, 1}),
    [](const auto& param) { return CaseName(param.param.text); });

// "ABC" and the empty text have no plus. The other three have one but yield an increment of zero:
// a written 0, nothing at all, or a letter where the number should start.
TEST(DefaultTaskIdParse, RefusesTemplatesWithoutPlusOrIncrement) {
  for (const char* text : {"ABC", "AB12+0", "AB12+", "", "AB12+x"}) {
    DefaultTaskIdTemplate parts;
    // A marker value: a parser that filled the output before finding the template invalid would
    // overwrite it.
    parts.prefix = "unchanged";
    EXPECT_FALSE(ParseDefaultTaskId(text, parts)) << text;
    EXPECT_EQ(parts.prefix, "unchanged") << text;
  }
}

TEST(DefaultTask, ProfileTemplateIsParsedIntoTheDocument) {
  DocumentTestContext test;
  test.GetProfile().WriteProfileString("Options\\DefaultTask", "ID", "A1000+5");
  const auto document = test.MakeDocument();
  const PlanDefaultTask& task = document->Settings().defaultTask;
  EXPECT_EQ(task.ID, "A1000+5");
  EXPECT_EQ(task.IdPrefix, "A");
  EXPECT_EQ(task.IdNumber, 1000);
  EXPECT_EQ(task.IdDigits, 4);
  EXPECT_EQ(task.IdIncrement, 5);
  // A valid template is taken over silently.
  EXPECT_TRUE(test.Prompt().Shown().empty());
}

// With no keys in the profile the built-in template "0010+10" goes through the same split: number
// 10, 4 digits, increment 10 and no prefix.
TEST(DefaultTask, BuiltInWithEmptyProfile) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  const PlanDefaultTask& task = document->Settings().defaultTask;
  EXPECT_EQ(task.ID, "0010+10");
  EXPECT_EQ(task.IdPrefix, "");
  EXPECT_EQ(task.IdNumber, 10);
  EXPECT_EQ(task.IdDigits, 4);
  EXPECT_EQ(task.IdIncrement, 10);
  EXPECT_EQ(task.Description, "New Task");
  EXPECT_EQ(task.RemainingDuration, 1);
  EXPECT_EQ(task.Calendar, -1);
  EXPECT_EQ(task.Priority, 50);
  EXPECT_EQ(task.TaskPCNorm, 1);
  EXPECT_EQ(task.TaskPCRoll, 3);
  EXPECT_TRUE(task.WBS.empty() && task.OBS.empty() && task.Comment.empty());
}

class InvalidDefaultTaskId : public ::testing::TestWithParam<const char*> {};

TEST_P(InvalidDefaultTaskId, ShowsEditError27OnceAndKeepsTheBuiltInTask) {
  DocumentTestContext test;
  Profile& profile = test.GetProfile();
  profile.WriteProfileString("Options\\DefaultTask", "ID", GetParam());
  // Keys after the ID are not read once the ID is refused.
  profile.WriteProfileString("Options\\DefaultTask", "Description", "Changed");
  profile.WriteProfileInt("Options\\DefaultTask", "RemainingDuration", 9);
  profile.WriteProfileInt("Options\\DefaultTask", "Priority", 10);

  const auto document = test.MakeDocument();

  // ASSERT guards the index on the next line, and the exact count catches a message shown twice.
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text, kInvalidIdMessage);
  EXPECT_EQ(test.Context().m_strLastError, kInvalidIdMessage);
  const PlanDefaultTask& task = document->Settings().defaultTask;
  // The built-in values survive, not the 9 and 10 written above, which shows that loading stopped
  // at the ID.
  EXPECT_EQ(task.ID, "0010+10");
  EXPECT_EQ(task.IdIncrement, 10);
  EXPECT_EQ(task.Description, "New Task");
  EXPECT_EQ(task.RemainingDuration, 1);
  EXPECT_EQ(task.Priority, 50);
}

INSTANTIATE_TEST_SUITE_P(Templates, InvalidDefaultTaskId, ::testing::Values("ABC", "AB12+0"),
                         [](const auto& param) { return CaseName(param.param); });

TEST(DefaultTask, OtherKeysAreReadAfterAValidTemplate) {
  DocumentTestContext test;
  Profile& profile = test.GetProfile();
  // The lower case r is stored as R, the hyphen belongs to the prefix, and 0100 becomes number 100
  // with 4 digits.
  profile.WriteProfileString("Options\\DefaultTask", "ID", "r-0100+20");
  profile.WriteProfileString("Options\\DefaultTask", "Description", "Activity");
  profile.WriteProfileInt("Options\\DefaultTask", "RemainingDuration", 5);
  profile.WriteProfileString("Options\\DefaultTask", "WBS", "1.2");
  profile.WriteProfileInt("Options\\DefaultTask", "Calendar", 2);
  // Zero is a real value here and must not be mistaken for a missing key, which would give the
  // built-in 3.
  profile.WriteProfileInt("Options\\DefaultTask", "TaskPCRoll", 0);

  const auto document = test.MakeDocument();
  const PlanDefaultTask& task = document->Settings().defaultTask;
  EXPECT_EQ(task.ID, "R-0100+20");
  EXPECT_EQ(task.IdPrefix, "R-");
  EXPECT_EQ(task.IdNumber, 100);
  EXPECT_EQ(task.IdDigits, 4);
  EXPECT_EQ(task.Description, "Activity");
  EXPECT_EQ(task.RemainingDuration, 5);
  EXPECT_EQ(task.WBS, "1.2");
  EXPECT_EQ(task.Calendar, 2);
  EXPECT_EQ(task.TaskPCRoll, 0);
  // Priority was not written to the profile, so it keeps its built-in value.
  EXPECT_EQ(task.Priority, 50);
}

TEST(DefaultTask, TemplatePlanKeepsItsTaskWhenTheProfileTemplateIsInvalid) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  // A template plan brought its own default task.
  PlanDefaultTask& task = document->Settings().defaultTask;
  task.ID = "T0500+50";
  task.IdPrefix = "T";
  task.IdNumber = 500;
  task.Description = "From template";

  test.GetProfile().WriteProfileString("Options\\DefaultTask", "ID", "NOPLUS");
  // Loads the defaults a second time into the same settings. The reference taken above still
  // points into them, so the checks below see the result of this call.
  document->LoadPlanDefaults();
  // The profile was empty when the document was made, so this one message comes from the reload.
  EXPECT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(task.ID, "T0500+50");
  EXPECT_EQ(task.IdNumber, 500);
  EXPECT_EQ(task.Description, "From template");
}

}  // namespace

}  // namespace quel
