// The report data import's choice of plans, types and tasks: the common
// tasks, the two lists, the kept choice and the check of the plans' results.
#include "reports/data_import/report_import_data_dlg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/profile/profile.h"
#include "reports/string_ids.h"
#include "tests/reports/data_import/fake_import_plan.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

std::vector<std::string> LabelsOf(const std::vector<ReportImportEntry>& entries) {
  std::vector<std::string> labels;
  for (const ReportImportEntry& entry : entries) labels.push_back(entry.label);
  return labels;
}

// Holds a profile in a temporary folder, a scripted prompt and two plans that share the tasks 10
// and 20. The dialog is declared last, so it is destroyed before the profile, prompt and fixture
// plans it was given.
class ReportImportFixture : public ::testing::Test {
 protected:
  ReportImportFixture() : profile(dir.path() / "profile.ini") {}

  // Opening again destroys the former dialog, so a reference from an earlier call must not be used
  // afterwards. The profile stays, which lets a test check what the next opening restores.
  CReportImportDataDlg& Open(std::vector<IReportImportPlan*> plans) {
    dlg.emplace(std::move(plans), profile, prompt);
    dlg->OnInitDialog();
    return *dlg;
  }
  // The default "?" tells an entry that was not written from one stored as empty text: an import
  // with every plan checked stores "", a cancelled one leaves "?".
  std::string Stored(std::string_view value) { return profile.GetProfileString(kReportImportSection, value, "?"); }
  void Store(std::string_view value, std::string_view text) {
    profile.WriteProfileString(kReportImportSection, value, text);
  }
  // Gives the boxes by their place in the dialog, not by type code. The places 0 to 6 carry the
  // codes 3, 2, 1, 5, 4, 6 and 7.
  std::vector<bool> Types() const {
    std::vector<bool> types;
    for (int order = 0; order < kReportImportTypeCount; ++order) types.push_back(dlg->TypeChecked(order));
    return types;
  }
  // Looks the row up by label at the time of the call, since each move shifts the rows. A missing
  // label fails the test but does not stop it; the returned size is past the end, which the dialog
  // ignores.
  std::size_t CommonRow(std::string_view label) const {
    const auto& rows = dlg->CommonTasks();
    for (std::size_t r = 0; r < rows.size(); ++r)
      if (rows[r].label == label) return r;
    ADD_FAILURE() << "no common row " << label;
    return rows.size();
  }

  TempDir dir;
  Profile profile;
  ScriptedPrompt prompt;
  // The IDs are out of order and the shared tasks have other descriptions in the second plan, so
  // sorting and the source of a label both show in the results.
  FakeImportPlan first{"First.plan", {{"30", "Zed"}, {"20", "Build"}, {"10", "Design"}, {"40", "Only first"}}};
  FakeImportPlan second{"Second.plan", {{"10", "Other text"}, {"50", "Only second"}, {"20", "Also"}}};
  std::optional<CReportImportDataDlg> dlg;
};

// With an empty profile each plan is checked, the first box (code 3, finish dates) is ticked, and
// the entire plan is already on the import side.
TEST_F(ReportImportFixture, FirstUseChecksEveryPlanFinishDatesAndEntirePlan) {
  CReportImportDataDlg& d = Open({&first, &second});
  ASSERT_EQ(d.PlanRows().size(), 2u);
  EXPECT_TRUE(d.PlanRows()[0].import);
  EXPECT_TRUE(d.PlanRows()[1].import);
  EXPECT_EQ(Types(), (std::vector<bool>{true, false, false, false, false, false, false}));
  EXPECT_EQ(LabelsOf(d.ImportTasks()), (std::vector<std::string>{"Entire Plan"}));
}

TEST_F(ReportImportFixture, TwoPlansListOnlyTheirSharedTasksLabelledFromTheFirstInLabelOrder) {
  CReportImportDataDlg& d = Open({&first, &second});
  // The entire plan starts among the chosen tasks, so moving everything back shows the full offer
  // in one list. Tasks 30, 40 and 50 are missing because just one of the plans has them.
  d.MoveAllToCommon();
  EXPECT_EQ(LabelsOf(d.CommonTasks()), (std::vector<std::string>{"Entire Plan", "10 - Design", "20 - Build"}));
  EXPECT_TRUE(d.ImportTasks().empty());
  EXPECT_TRUE(d.CommonTasks()[0].entirePlan);
  EXPECT_EQ(d.CommonTasks()[1].id, "10");
}

// The chosen tasks are remembered apart from what the checked plans can offer at the moment. Both
// lists are worked out anew at each change of a plan's box, so a choice can drop out of view and
// come back.
TEST_F(ReportImportFixture, UncheckingAPlanRecomputesTheTasksAndKeepsTheChosenOnes) {
  CReportImportDataDlg& d = Open({&first, &second});
  d.MoveToImport({CommonRow("20 - Build")});
  d.SetPlanImported(1, false);
  // Alone, the first plan offers all its tasks; 20 stays chosen.
  EXPECT_EQ(LabelsOf(d.CommonTasks()), (std::vector<std::string>{"10 - Design", "30 - Zed", "40 - Only first"}));
  EXPECT_EQ(LabelsOf(d.ImportTasks()), (std::vector<std::string>{"Entire Plan", "20 - Build"}));
  d.MoveToImport({CommonRow("40 - Only first")});
  // The second plan lacks 40: it leaves both lists, and returns chosen
  // once that plan is unchecked again.
  d.SetPlanImported(1, true);
  EXPECT_EQ(LabelsOf(d.ImportTasks()), (std::vector<std::string>{"Entire Plan", "20 - Build"}));
  EXPECT_EQ(LabelsOf(d.CommonTasks()), (std::vector<std::string>{"10 - Design"}));
  d.SetPlanImported(1, false);
  EXPECT_EQ(LabelsOf(d.ImportTasks()), (std::vector<std::string>{"Entire Plan", "20 - Build", "40 - Only first"}));
}

// With no plan checked even the entire plan is not offered. NPV and IRR stay available because no
// checked plan lacks them.
TEST_F(ReportImportFixture, NoPlanPickedOffersNothingAndKeepsNpvAndIrr) {
  CReportImportDataDlg& d = Open({&first});
  d.SetPlanImported(0, false);
  EXPECT_TRUE(d.CommonTasks().empty());
  EXPECT_TRUE(d.ImportTasks().empty());
  EXPECT_TRUE(d.NpvIrrAvailable());
}

TEST_F(ReportImportFixture, MovesKeepBothListsInLabelOrderWithEntirePlanOnTop) {
  CReportImportDataDlg& d = Open({&first});
  d.MoveToImport({CommonRow("30 - Zed"), CommonRow("10 - Design")});
  EXPECT_EQ(LabelsOf(d.ImportTasks()), (std::vector<std::string>{"Entire Plan", "10 - Design", "30 - Zed"}));
  d.MoveToImport({CommonRow("20 - Build")});
  EXPECT_EQ(LabelsOf(d.ImportTasks()),
            (std::vector<std::string>{"Entire Plan", "10 - Design", "20 - Build", "30 - Zed"}));
  // Row numbers refer to the list as it was before the move: rows 0 and 2 are the entire plan and
  // 20. Were row 0 taken out first and the numbers then applied, row 2 would be 30.
  d.MoveToCommon({0, 2});
  EXPECT_EQ(LabelsOf(d.CommonTasks()), (std::vector<std::string>{"Entire Plan", "20 - Build", "40 - Only first"}));
  EXPECT_EQ(LabelsOf(d.ImportTasks()), (std::vector<std::string>{"10 - Design", "30 - Zed"}));
  // Rows past the end are ignored.
  d.MoveToImport({0, 99});
  EXPECT_EQ(LabelsOf(d.ImportTasks()), (std::vector<std::string>{"Entire Plan", "10 - Design", "30 - Zed"}));
  d.MoveAllToImport();
  EXPECT_TRUE(d.CommonTasks().empty());
  // The entire plan and the four tasks of the first plan.
  EXPECT_EQ(d.ImportTasks().size(), 5u);
}

TEST_F(ReportImportFixture, ImportDataGivesThePlansTypesAndTasksAndStoresThem) {
  CReportImportDataDlg& d = Open({&first, &second});
  d.MoveToImport({CommonRow("20 - Build"), CommonRow("10 - Design")});
  d.SetTypeChecked(2, true);
  // Unchecking a plan and checking it again must leave the chosen tasks and the stored list of
  // unchecked plans as if nothing had happened.
  d.SetPlanImported(0, false);
  d.SetPlanImported(0, true);
  ASSERT_TRUE(d.OnImportData());
  EXPECT_EQ(d.SelectedPlans(), (std::vector<IReportImportPlan*>{&first, &second}));
  // Place 0 has code 3 and place 2 has code 1, so the codes come in the order of the boxes, not
  // sorted by number.
  EXPECT_EQ(d.DataTypes(), (std::vector<int>{3, 1}));
  // The entire plan is handed over as an empty task ID but stored under its label, so the two
  // forms must not be mixed up when the choice is read back.
  EXPECT_EQ(d.SelectedTasks(), (std::vector<std::string>{"", "10", "20"}));
  EXPECT_EQ(Stored(kReportImportNotSelectedPlans), "");
  EXPECT_EQ(Stored(kReportImportSelectedTypes), "3#1");
  EXPECT_EQ(Stored(kReportImportSelectedTasks), "Entire Plan#10#20");
  EXPECT_TRUE(prompt.Shown().empty());
  // The next opening comes up with that choice.
  CReportImportDataDlg& again = Open({&first, &second});
  EXPECT_EQ(LabelsOf(again.ImportTasks()), (std::vector<std::string>{"Entire Plan", "10 - Design", "20 - Build"}));
  EXPECT_EQ(Types(), (std::vector<bool>{true, false, true, false, false, false, false}));
}

// Pins the stored codes to the places of the boxes. Profiles hold the codes, so changing this
// table would make an existing entry tick other boxes.
TEST_F(ReportImportFixture, AllSevenTypesAreStoredInTheDialogsOrder) {
  CReportImportDataDlg& d = Open({&first});
  for (int order = 0; order < kReportImportTypeCount; ++order) d.SetTypeChecked(order, true);
  ASSERT_TRUE(d.OnImportData());
  EXPECT_EQ(Stored(kReportImportSelectedTypes), "3#2#1#5#4#6#7");
  EXPECT_EQ(d.DataTypes(), (std::vector<int>{3, 2, 1, 5, 4, 6, 7}));
}

// One stored entry and the boxes it must tick. The name becomes part of the test's name, so it has
// to be unique and made of letters, digits or underscores. The list needs one value for each type,
// or the comparison with Types() fails.
struct StoredTypesCase {
  const char* name;
  const char* stored;
  bool npvIrr;
  std::vector<bool> checked;  // in the dialog's order
};

class StoredTypesTest : public ReportImportFixture, public ::testing::WithParamInterface<StoredTypesCase> {};

// The entry must be in the profile before Open, which reads it in. A plan without NPV and IRR
// drops the codes 6 and 7 even if they are stored.
TEST_P(StoredTypesTest, RestoresTheKnownCodes) {
  FakeImportPlan plan("P.plan", {{"1", "a"}}, GetParam().npvIrr);
  Store(kReportImportSelectedTypes, GetParam().stored);
  CReportImportDataDlg& d = Open({&plan});
  EXPECT_EQ(Types(), GetParam().checked);
  EXPECT_EQ(d.NpvIrrAvailable(), GetParam().npvIrr);
}

// In "x#0#12#5 #4#" just 4 counts, which is the fifth box: 12 is not split into 1 and 2, "5 "
// fails because of its blank, and the closing # adds nothing. An entry with no usable code leaves
// every box empty and does not bring back the first-use default.
INSTANTIATE_TEST_SUITE_P(
    ReportImport, StoredTypesTest,
    ::testing::Values(
        StoredTypesCase{"All", "1#2#3#4#5#6#7", true, {true, true, true, true, true, true, true}},
        StoredTypesCase{"NpvIrrNotKept", "3#6#7", false, {true, false, false, false, false, false, false}},
        StoredTypesCase{"NpvIrrKept", "6#7", true, {false, false, false, false, false, true, true}},
        StoredTypesCase{"UnknownAndBroken", "x#0#12#5 #4#", true, {false, false, false, false, true, false, false}},
        StoredTypesCase{"OnlyBroken", "x", true, {false, false, false, false, false, false, false}}),
    [](const ::testing::TestParamInfo<StoredTypesCase>& param) { return std::string(param.param.name); });

// NPV and IRR are available while each checked plan keeps them. Checking one that does not clears
// both boxes, and a later attempt to tick one is ignored, so DataTypes() cannot ask for results
// the plan lacks.
TEST_F(ReportImportFixture, APlanWithoutNpvAndIrrDisablesAndClearsThem) {
  FakeImportPlan noNpv("NoNpv.plan", {{"10", "x"}}, false);
  CReportImportDataDlg& d = Open({&first, &noNpv});
  d.SetPlanImported(1, false);
  EXPECT_TRUE(d.NpvIrrAvailable());
  d.SetTypeChecked(kReportImportIrrOrder, true);
  d.SetTypeChecked(kReportImportNpvOrder, true);
  d.SetPlanImported(1, true);
  EXPECT_FALSE(d.NpvIrrAvailable());
  EXPECT_FALSE(d.TypeChecked(kReportImportIrrOrder));
  EXPECT_FALSE(d.TypeChecked(kReportImportNpvOrder));
  d.SetTypeChecked(kReportImportNpvOrder, true);
  EXPECT_FALSE(d.TypeChecked(kReportImportNpvOrder));
}

// Both names are chosen to trip a substring search: "Plan" is contained in the stored "Plan2", and
// "Entire Plan" in the task ID "Entire Plan X". Splitting at # and comparing whole parts leaves
// the first plan checked and the entire plan unchosen.
TEST_F(ReportImportFixture, StoredPlansAndTasksAreMatchedAsWholeTexts) {
  FakeImportPlan plan("Plan", {{"Entire Plan X", "odd ID"}, {"1", "one"}});
  FakeImportPlan plan2("Plan2", {{"Entire Plan X", "odd ID"}, {"1", "one"}});
  Store(kReportImportNotSelectedPlans, "Plan2");
  Store(kReportImportSelectedTasks, "Entire Plan X");
  CReportImportDataDlg& d = Open({&plan, &plan2});
  EXPECT_TRUE(d.PlanRows()[0].import);
  EXPECT_FALSE(d.PlanRows()[1].import);
  EXPECT_EQ(LabelsOf(d.ImportTasks()), (std::vector<std::string>{"Entire Plan X - odd ID"}));
  ASSERT_TRUE(d.OnImportData());
  EXPECT_EQ(Stored(kReportImportNotSelectedPlans), "Plan2");
}

// What is stored is the list of unchecked plans, by document title. A plan the profile does not
// mention therefore comes up checked, as the second one does here.
TEST_F(ReportImportFixture, SeveralUncheckedPlansAreStoredJoinedByHashes) {
  FakeImportPlan third("Third.plan", {{"10", "x"}});
  CReportImportDataDlg& d = Open({&first, &second, &third});
  d.SetPlanImported(0, false);
  d.SetPlanImported(2, false);
  ASSERT_TRUE(d.OnImportData());
  EXPECT_EQ(Stored(kReportImportNotSelectedPlans), "First.plan#Third.plan");
  CReportImportDataDlg& again = Open({&first, &second, &third});
  EXPECT_FALSE(again.PlanRows()[0].import);
  EXPECT_TRUE(again.PlanRows()[1].import);
  EXPECT_FALSE(again.PlanRows()[2].import);
}

// The validity shown comes from the plan's own answer, and an empty plan title is replaced by a
// placeholder.
TEST_F(ReportImportFixture, PlanRowsShowTitlesAndWhetherResultsAreCurrent) {
  second.current = false;
  first.planTitle = "Bridge";
  CReportImportDataDlg& d = Open({&first, &second});
  EXPECT_EQ(d.PlanRows()[0].fileName, "First.plan");
  EXPECT_EQ(d.PlanRows()[0].title, "Bridge");
  EXPECT_TRUE(d.PlanRows()[0].validResults);
  EXPECT_EQ(d.PlanRows()[1].title, "<No title>");
  EXPECT_FALSE(d.PlanRows()[1].validResults);
}

// The message names a stale plan by its document title, failing that by its plan title, and
// failing both by the placeholder. The second plan is current, so it is neither named nor run.
TEST_F(ReportImportFixture, StalePlansAreNamedAndCancelKeepsTheDialogOpenStoringNothing) {
  FakeImportPlan untitled("", {{"10", "x"}, {"20", "y"}});
  FakeImportPlan named("", {{"10", "x"}, {"20", "y"}});
  named.planTitle = "Budget";
  first.current = false;
  untitled.current = false;
  named.current = false;
  CReportImportDataDlg& d = Open({&first, &second, &named, &untitled});
  d.SetTypeChecked(1, true);
  prompt.Script(PromptResult::Cancel);
  EXPECT_FALSE(d.OnImportData());
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text,
            Format(LoadResString(kStrImportPlansWithoutResults), "First.plan\r\nBudget\r\n<No title>\r\n"));
  EXPECT_EQ(prompt.Shown()[0].buttons, PromptButtons::OkCancel);
  EXPECT_EQ(first.runs + named.runs + untitled.runs, 0);
  // Cancel comes before anything is written, so the profile entry still gives the default.
  EXPECT_EQ(Stored(kReportImportSelectedTypes), "?");
  // Again, with OK: the stale plans are analysed and the choice taken, each
  // type once.
  std::vector<bool> enabled;
  d.SetWindowEnabler([&enabled](bool on) { enabled.push_back(on); });
  prompt.Script(PromptResult::Ok);
  EXPECT_TRUE(d.OnImportData());
  // The refused attempt must not leave its codes behind; if they were added to again, this would
  // be 3, 2, 3, 2.
  EXPECT_EQ(d.DataTypes(), (std::vector<int>{3, 2}));
  EXPECT_EQ(first.runs, 1);
  EXPECT_EQ(second.runs, 0);
  EXPECT_EQ(named.runs, 1);
  EXPECT_EQ(untitled.runs, 1);
  // The window is disabled once before the three runs and enabled once after them, not around each
  // run.
  EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
  EXPECT_EQ(Stored(kReportImportSelectedTypes), "3#2");
}

// The first plan's run fails, so the third plan is not started and nothing is stored. The window
// must be enabled again on this path too, or the dialog that stays open could not be used.
TEST_F(ReportImportFixture, AFailedAnalysisKeepsTheDialogOpenAndStopsTheRuns) {
  FakeImportPlan third("Third.plan", {{"10", "x"}});
  first.current = false;
  first.runSucceeds = false;
  third.current = false;
  CReportImportDataDlg& d = Open({&first, &third});
  std::vector<bool> enabled;
  d.SetWindowEnabler([&enabled](bool on) { enabled.push_back(on); });
  prompt.Script(PromptResult::Ok);
  EXPECT_FALSE(d.OnImportData());
  EXPECT_EQ(first.runs, 1);
  EXPECT_EQ(third.runs, 0);
  EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
  EXPECT_EQ(Stored(kReportImportSelectedTasks), "?");
}

// An import with no plans still succeeds and gives the default type, so a true result does not
// mean there is a plan to read from.
TEST_F(ReportImportFixture, WithoutOpenPlansTheListsAreEmptyAndTheChoiceToo) {
  CReportImportDataDlg& d = Open({});
  EXPECT_TRUE(d.CommonTasks().empty());
  EXPECT_TRUE(d.ImportTasks().empty());
  ASSERT_TRUE(d.OnImportData());
  EXPECT_TRUE(d.SelectedPlans().empty());
  EXPECT_TRUE(d.SelectedTasks().empty());
  EXPECT_EQ(d.DataTypes(), (std::vector<int>{3}));
}

// Opening a plan rebuilds the rows from the stored entry, so the unsaved uncheck of the first plan
// is lost, while the ticked types and chosen tasks are kept.
TEST_F(ReportImportFixture, APlanOpenedMeanwhileJoinsCheckedUnlessStoredUnchecked) {
  Store(kReportImportNotSelectedPlans, "Third.plan");
  CReportImportDataDlg& d = Open({&first});
  d.SetTypeChecked(4, true);
  d.MoveToImport({CommonRow("30 - Zed")});
  d.SetPlanImported(0, false);
  FakeImportPlan third("Third.plan", {{"30", "z"}});
  d.OnPlansChanged({&first, &second, &third});
  ASSERT_EQ(d.PlanRows().size(), 3u);
  // The boxes as last stored; types and chosen tasks as they were.
  EXPECT_TRUE(d.PlanRows()[0].import);
  EXPECT_TRUE(d.PlanRows()[1].import);
  EXPECT_FALSE(d.PlanRows()[2].import);
  EXPECT_TRUE(d.TypeChecked(4));
  // Task 30 is still chosen but out of view, because the second plan is now checked and lacks it.
  // Unchecking that plan brings it back.
  EXPECT_EQ(LabelsOf(d.ImportTasks()), (std::vector<std::string>{"Entire Plan"}));
  d.SetPlanImported(1, false);
  EXPECT_EQ(LabelsOf(d.ImportTasks()), (std::vector<std::string>{"Entire Plan", "30 - Zed"}));
}

}  // namespace
}  // namespace quel
