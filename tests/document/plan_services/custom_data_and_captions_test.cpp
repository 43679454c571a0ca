// The User Defined Plan Data dialog's engine half and the captions of a
// plan's windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_services/custom_plan_data.h"
#include "document/plan_services/frame_captions.h"
#include "model/plan_texts.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// Drives the dialog's logic without a window: texts are stored in the plan, a dialog object is
// opened on it, and the tests check what it lists, which actions it allows and what it writes
// back. An edit moves the dialog into a locked state that only saving leaves. The caption tests
// further down work on plain strings, apart from the last, which uses this fixture for a document
// that has a title but no file.
class CustomPlanDataTest : public ::testing::Test {
 protected:
  DocumentTestContext test;
  // A plan without named texts (a new plan starts with its cash-flow settings).
  std::unique_ptr<CBrenmoDoc> plan = test.MakeDocument();
};

TEST_F(CustomPlanDataTest, EntriesAreListedInTheOrderFirstStored) {
  plan->GetPlanTexts().SetPlanData("RR2-XML", "<risks/>");
  plan->GetPlanTexts().SetPlanData("weathermod", "rain");
  // Storing under an existing name replaces the text and keeps the entry's place, so RR2-XML stays
  // first. Names come back in capitals, as WEATHERMOD shows.
  plan->GetPlanTexts().SetPlanData("RR2-XML", "<risks a='1'/>");
  plan->SetModifiedFlag(false);
  CCustomDataDlg dialog(*plan);
  EXPECT_EQ(dialog.GetNames(), (std::vector<std::string>{"RR2-XML", "WEATHERMOD"}));
  EXPECT_EQ(dialog.GetSelectedName(), "RR2-XML");
  EXPECT_EQ(dialog.GetText(), "<risks a='1'/>");
  ASSERT_TRUE(dialog.Select(1));
  EXPECT_EQ(dialog.GetText(), "rain");
  EXPECT_FALSE(plan->IsModified());
}

TEST_F(CustomPlanDataTest, AnUnsavedEditLocksTheChoiceUntilSave) {
  plan->GetPlanTexts().SetPlanData("A", "one");
  plan->GetPlanTexts().SetPlanData("B", "two");
  plan->SetModifiedFlag(false);
  CCustomDataDlg dialog(*plan);
  EXPECT_FALSE(dialog.IsSaveEnabled());
  // An edit turns Save on and the choice of entry off, so the changed text cannot be lost or
  // stored under another name by switching entries.
  dialog.EditText("changed");
  EXPECT_TRUE(dialog.IsSaveEnabled());
  EXPECT_FALSE(dialog.IsChoiceEnabled());
  EXPECT_FALSE(dialog.Select(1));
  EXPECT_EQ(dialog.GetSelectedName(), "A");
  dialog.Save();
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData("A"), "changed");
  EXPECT_TRUE(dialog.IsChoiceEnabled());
  EXPECT_TRUE(dialog.Select(1));
  // Entry B is selected by now, so OK writes B's own text back to B.
  dialog.Ok();
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData("B"), "two") << "OK without an edit stores the text unchanged";
  // The flag was cleared before the dialog opened, and neither Save nor OK sets it, although the
  // text of A did change.
  EXPECT_FALSE(plan->IsModified()) << "no modified mark";
}

TEST_F(CustomPlanDataTest, APlanWithoutEntriesStoresNothing) {
  CCustomDataDlg dialog(*plan);
  EXPECT_TRUE(dialog.GetNames().empty());
  EXPECT_FALSE(dialog.IsEditEnabled());
  // Nothing is selected, so editing is disabled and this text must not reach the plan through Save
  // or OK. The first string is the directory of names, and it has to be missing or empty
  // afterwards.
  dialog.EditText("#X#Y");
  dialog.Save();
  dialog.Ok();
  const StringArray& strings = plan->GetPlanTexts().Strings();
  EXPECT_TRUE(strings.empty() || strings.front().empty()) << "the directory is never replaced";
}

// ---- Captions ----

struct BaseCase {
  const char* name;
  const char* path;
  const char* expected;
};

class FrameCaptionBaseTest : public ::testing::TestWithParam<BaseCase> {};

// A text of up to 30 characters is kept whole. A longer path becomes its first three characters,
// then "... ", then everything from the second-last separator on: the 31 characters of
// /home/ann/plans/North/Plan.plan give /ho... /North/Plan.plan.
TEST_P(FrameCaptionBaseTest, ShortensLongPaths) {
  EXPECT_EQ(FrameCaptionBase(std::string_view(GetParam().path)), GetParam().expected);
}

// With a single separator the tail starts there, so the result can be longer than the path was.
// Without any separator the text stays whole at any length, as the title of 34 characters does.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameCaptionBaseTest,
    ::testing::Values(BaseCase{"ThirtyCharactersWhole", "/home/ann/plans/North/Plan.pln", "/home/ann/plans/North/Plan.pln"},
                      BaseCase{"ThirtyOneShortened", "/home/ann/plans/North/Plan.plan", "/ho... /North/Plan.plan"},
                      BaseCase{"BackslashesToo", "C:\\Users\\Ann\\Documents\\North\\Plan.plan", "C:\\... \\North\\Plan.plan"},
                      BaseCase{"OneSeparatorKeepsTheFile", "/AVeryLongFileNameOfAPlanThatGoesOn.plan",
                               "/AV... /AVeryLongFileNameOfAPlanThatGoesOn.plan"},
                      BaseCase{"ATitleWithoutSeparatorsWhole", "An untitled plan with a long title",
                               "An untitled plan with a long title"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A lone window gets no number, while two get :1 and :2 after the plan's name. The last argument
// adds the star at the very end, and an empty view name still leaves the dash in place.
TEST(FrameCaptions, WindowsAreNumberedWhenThereAreSeveral) {
  EXPECT_EQ(BuildFrameCaptions("Plan", {"Gantt"}, false), (std::vector<std::string>{"Plan - Gantt"}));
  EXPECT_EQ(BuildFrameCaptions("Plan", {"Gantt", ""}, true),
            (std::vector<std::string>{"Plan:1 - Gantt*", "Plan:2 - *"}));
}

TEST_F(CustomPlanDataTest, AnUnsavedPlanIsNamedByItsTitle) {
  plan->SetTitle("Untitled Plan 1");
  EXPECT_EQ(FrameCaptionBase(*plan), "Untitled Plan 1");
}

}  // namespace
}  // namespace quel
