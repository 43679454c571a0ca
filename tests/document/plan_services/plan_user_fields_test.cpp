// Plan-level user values, the merged-plan list, status-bar texts, foreign
// saves and the order of mitigation-action dates.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_settings.h"
#include "model/dates/any_date.h"
#include "model/dates/plan_number_format.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

// Puts a freshly made plan through its user values, their comments, the merge list, refused
// foreign saves, status-bar texts and the date comparison. Each test gets a new fixture, so a
// value stored by one test is not seen by another. Messages pile up in the context's prompt in the
// order shown, and the tests read them by index through Shown. The context is declared before the
// plan because the plan is made from it and has to be destroyed first.
class PlanUserFields : public ::testing::Test {
 protected:
  std::string Shown(std::size_t i) { return test.Prompt().Shown().at(i).text; }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_F(PlanUserFields, ValuesReadFromTextAndShowInThePlansFormats) {
  const PlanNumberSettings& numbers = plan->GetNumberFormat().Settings();
  plan->SetPlanUserNumber(1234.5, 3);
  // The separators come from the plan's own settings, so the test holds in any locale; with a
  // comma and a point the text is 1,234.5.
  EXPECT_EQ(plan->GetPlanUserFieldText(2, 3), "1" + numbers.thousandsSeparator + "234" + numbers.decimalSymbol + "5");
  // Only the leading number is taken from the text: "42 weeks" stores 42 and shows as "42".
  EXPECT_TRUE(plan->SetPlanUserFieldFromText("42 weeks", 1, 14));
  EXPECT_EQ(plan->GetPlanUserInt(14), 42);
  EXPECT_EQ(plan->GetPlanUserFieldText(1, 14), "42");
  EXPECT_TRUE(plan->SetPlanUserFieldFromText("Site office", 0, 29));
  EXPECT_EQ(plan->GetPlanUserText(29), "Site office");
  EXPECT_FALSE(plan->SetPlanUserFieldFromText("x", 0, 30)) << "no such slot";
  EXPECT_FALSE(plan->SetPlanUserFieldFromText("1", 5, 0)) << "flags are not read from text";
  EXPECT_FALSE(plan->SetPlanUserFieldFromText("1", 9, 0));

  // The date text is made by the plan's own formatter, so it is in a form the plan can read back
  // and the round trip can be compared exactly.
  const std::string date = plan->FormatDate(plan->PlanInfo().StartDate, false);
  EXPECT_TRUE(plan->SetPlanUserFieldFromText(date, 4, 2));
  EXPECT_EQ(plan->GetPlanUserFieldText(4, 2), date);
  EXPECT_TRUE(plan->GetPlanUserFinishDate(2).IsFinish());
  // Start and finish dates share one list in pairs, so finish date n lies at 2n + 1: slot 2 gives
  // 2 * 2 + 1 = 5.
  EXPECT_EQ(plan->PlanUserDate(5).GetCompactText(), plan->GetPlanUserFinishDate(2).GetCompactText())
      << "finish date 2 is the sixth date";
}

TEST_F(PlanUserFields, CommentsSitAtTheirPositions) {
  // Each type has its own offset in one flat list. Types 3 and 4 interleave from 90, so slot 2
  // gives 90 + 4 = 94 and 90 + 5 = 95. Type 1 starts at 30, type 2 at 45 and type 5 at 60; type 7
  // adds nothing, so slot 4 stays 4.
  EXPECT_EQ(CBrenmoDoc::PlanUserCommentIndex(4, 2), 95);
  EXPECT_EQ(CBrenmoDoc::PlanUserCommentIndex(3, 2), 94);
  EXPECT_EQ(CBrenmoDoc::PlanUserCommentIndex(1, 0), 30);
  EXPECT_EQ(CBrenmoDoc::PlanUserCommentIndex(2, 0), 45);
  EXPECT_EQ(CBrenmoDoc::PlanUserCommentIndex(5, 1), 61);
  EXPECT_EQ(CBrenmoDoc::PlanUserCommentIndex(7, 4), 4);
  EXPECT_TRUE(plan->SetPlanUserComment(4, 2, "handover"));
  std::string text;
  EXPECT_TRUE(plan->GetPlanUserComment(4, 2, text));
  EXPECT_EQ(text, "handover");
  EXPECT_EQ(plan->GetFileCompanion().values.userValues.comments.at(95), "handover");
}

TEST_F(PlanUserFields, TheMergeListRoundTripsThroughText) {
  EXPECT_TRUE(plan->MergeListFromText("0"));
  EXPECT_EQ(plan->MergeListToText(), "0");
  // The count is written anew from the entries found: the text claims 3 but holds two, so 2 comes
  // back.
  EXPECT_TRUE(plan->MergeListFromText("3|first|second"));
  EXPECT_EQ(plan->MergeListToText(), "2|first|second") << "only the entries the text holds";
}

TEST_F(PlanUserFields, ForeignSavesSayWhyTheyAreRefused) {
  EXPECT_FALSE(plan->SaveAsForeignFormat("/tmp/x.MPX", false));
  EXPECT_EQ(Shown(0), "MPX is not support anymore.");
  // The apostrophe is refused before the feature question is asked, so one message is added
  // although the second argument is true.
  EXPECT_FALSE(plan->SaveAsForeignFormat("/tmp/o'brien.mpx", true));
  ASSERT_EQ(test.Prompt().Shown().size(), 2U) << "no feature question";
  EXPECT_EQ(Shown(1).rfind("Sorry, you cannot save the file using this name:\n\n/tmp/o'brien.mpx", 0), 0U);
  EXPECT_FALSE(plan->SaveAsForeignFormat("/tmp/x.mpp", true));
  ASSERT_EQ(test.Prompt().Shown().size(), 3U) << "No (the default) to the feature question stops";
  EXPECT_NE(Shown(2).find("Do you want to continue?"), std::string::npos);
  // The scripted Yes lets the save pass the question, which is message 3; the refusal that follows
  // is message 4.
  test.Prompt().Script(PromptResult::Yes);
  EXPECT_FALSE(plan->SaveAsForeignFormat("/tmp/x.mpp", true));
  EXPECT_NE(Shown(4).find("not available"), std::string::npos);
  EXPECT_NE(Shown(4).find("\"Custom xml format (*.xml)\" and the style sheet \"Microsoft Project XML.xsl\""),
            std::string::npos)
      << "the Project XML route";
  EXPECT_FALSE(plan->SaveAsForeignFormat("/tmp/x.mdb", false));
  EXPECT_EQ(Shown(5), "we no longer support this functionality - (this message should not be displayed)");
  EXPECT_FALSE(plan->SaveAsForeignFormat("/tmp/x.txt", false));
  ASSERT_EQ(test.Prompt().Shown().size(), 7U) << "another ending is refused with a message, not silently";
  EXPECT_NE(Shown(6).find("not available"), std::string::npos);
}

TEST_F(PlanUserFields, StatusBarShowsThePlanFinishOrTheDataDate) {
  std::string finish;
  // Starting at -1 lets the zeros expected below prove that the cost hook was really called.
  double actual = -1.0;
  double remaining = -1.0;
  test.Context().planFinishPaneHook = [&](const std::string& text) { finish = text; };
  test.Context().costPaneHook = [&](double a, double r) { actual = a, remaining = r; };
  plan->ShowPlanFinishInStatusBar(false);
  EXPECT_EQ(finish, "Plan Finish: " + plan->FormatDate(plan->PlanInfo().TimeNow, true));
  plan->ShowCostsInStatusBar(false);
  EXPECT_EQ(actual, 0.0);
  EXPECT_EQ(remaining, 0.0);

  // Cleared so that an empty text afterwards shows that nothing was written while the analysis
  // runs; passing true writes the text even then.
  finish.clear();
  plan->SetRiskRunning(true);
  plan->ShowPlanFinishInStatusBar(false);
  EXPECT_EQ(finish, "");
  plan->ShowPlanFinishInStatusBar(true);
  EXPECT_FALSE(finish.empty());
  plan->SetRiskRunning(false);
}

TEST_F(PlanUserFields, UndatedMitigationActionsFollowDatedOnes) {
  // A negative date means undated. It sorts after every dated action, two undated ones are equal,
  // and a null pointer compares as equal.
  const int none = -1;
  const int early = 10;
  const int late = 20;
  EXPECT_EQ(plan->CompareMitigationActionDates(&early, &late), -1);
  EXPECT_EQ(plan->CompareMitigationActionDates(&late, &early), 1);
  EXPECT_EQ(plan->CompareMitigationActionDates(&none, &late), 1);
  EXPECT_EQ(plan->CompareMitigationActionDates(&none, &none), 0);
  EXPECT_EQ(plan->CompareMitigationActionDates(nullptr, &late), 0);
}

}  // namespace

}  // namespace quel
