// Risk factors kept in the plan: the plan's list, each task's assignment
// text read with its warnings, renumbering after a deletion, and the risk
// factors file saved and loaded on the headless program's real plan.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "modules/risk_factors/assignment_text.h"
#include "modules/risk_factors/module_ui.h"
#include "modules/risk_factors/plan_risk_factors.h"
#include "tests/modules/risk_factors/module_plan_fixture.h"

namespace quel::riskfactors {
namespace {

// Works on the storage class directly, with a context of its own instead of the module's, so its
// lists change only through storage_.
class PlanStorageTest : public ModulePlanTest {
 protected:
  void SetUp() override {
    // The base fixture opens the plan, which the wrapper below needs.
    ModulePlanTest::SetUp();
    host_plan_ = std::make_unique<HostPlan>(plan_);
    storage_ = std::make_unique<PlanRiskFactors>(context_lists_, *host_plan_, *ui_);
  }
  void TearDown() override {
    // The storage was built on the plan wrapper, so it goes first; both must be gone before the
    // base releases the plan.
    storage_.reset();
    host_plan_.reset();
    ModulePlanTest::TearDown();
  }
  std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Answers the file dialog with the path and tells whether exactly one dialog was asked for. It
  // returns true for a refused file as well, so callers check the plan and the messages to learn
  // the outcome.
  bool Loads(const std::filesystem::path& path) {
    ui_->paths = {path.string()};
    const std::size_t asked = ui_->dialogs.size();
    storage_->LoadRiskFactorsFile();
    return ui_->dialogs.size() == asked + 1;
  }

  RiskFactorsContext context_lists_;
  std::unique_ptr<HostPlan> host_plan_;
  std::unique_ptr<PlanRiskFactors> storage_;
};

TEST_F(PlanStorageTest, AnEmptyPlanGivesNoFactorsAndGetsBothFields) {
  storage_->LoadPlanRiskFactors();
  EXPECT_TRUE(context_lists_.PlanRiskFactors.empty());
  const Ref<Dispatch> definitions = GetObjectValue(*plan_, "TaskUserFieldDefinitions");
  // An item found by name answers S_OK, so this shows that loading alone, even with no factors,
  // created the fields.
  for (const char* field : {"RiskFactors", "Risk Factors Iterations"})
    EXPECT_EQ(CallMember(*definitions, "Item", InvokeKind::PropertyGet, {Variant::Text(field)}).hr, S_OK) << field;
  StoreFactors(3);
  storage_->LoadPlanRiskFactors();
  ASSERT_EQ(context_lists_.PlanRiskFactors.size(), 3u);
  EXPECT_EQ(context_lists_.PlanRiskFactors[2].strDescription, "F3");
}

TEST_F(PlanStorageTest, ANumberThatNamesNoFactorIsDroppedOnOkAndKeptOnCancel) {
  StoreFactors(3);
  storage_->LoadPlanRiskFactors();
  SetTaskText(1, "1,99");
  // Only one answer is scripted. It serves the first reading, and the second gets OK, which is why
  // the text changes only then.
  ui_->answers = {MessageAnswer::Cancel};
  // Both readings return just factor 1. The answer decides about the stored text, not about the
  // result.
  EXPECT_EQ(storage_->ParseTaskAssignments(Task(1), true), (std::vector<std::int32_t>{1}));
  ASSERT_EQ(ui_->shown.size(), 1u);
  EXPECT_EQ(ui_->shown[0].title, "Warning");
  EXPECT_EQ(ui_->shown[0].buttons, MessageButtons::OkCancel);
  EXPECT_NE(ui_->shown[0].text.find("This assignment text is: 99\r\n\r\n"), std::string::npos);
  EXPECT_NE(ui_->shown[0].text.find("for '" + Task(1).id + " - " + Task(1).description + "'"), std::string::npos);
  EXPECT_EQ(TaskText(1), "1,99") << "Cancel keeps the text";
  EXPECT_EQ(storage_->ParseTaskAssignments(Task(1), true), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(ui_->shown.size(), 2u) << "asked again at the next reading";
  EXPECT_EQ(TaskText(1), "(1)") << "OK rewrites the text";

  // The mark (P) makes an assignment parallel, and the flag chooses the kind returned: true gives
  // the series numbers, here a single 2 from the doubled pair, and false gives the parallel 3.
  // Unlike an unknown number, a duplicate is only reported and the text stays as it is.
  SetTaskText(2, "(3(P));(2,2)");
  EXPECT_EQ(storage_->ParseTaskAssignments(Task(2), true), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(ui_->shown.back().text,
            "There is a duplicate RiskFactor assigned to task " + Task(2).id + " - " + Task(2).description +
                " and will be ignored.");
  EXPECT_EQ(storage_->ParseTaskAssignments(Task(2), false), (std::vector<std::int32_t>{3}));
  EXPECT_EQ(TaskText(2), "(3(P));(2,2)");
}

TEST_F(PlanStorageTest, DeletingAFactorRenumbersEveryTask) {
  SetTaskText(1, "(1,3(P));(2)");
  SetTaskText(2, "2,3");
  SetTaskText(3, "(12(P))");
  // Numbers above the deleted one move down by one and the deleted one disappears: in task 1, 3(P)
  // becomes 2(P) and the group (2) goes away with its only member. In task 3, 12 becomes 11.
  storage_->RenumberAssignments({2});
  EXPECT_EQ(TaskText(1), "(1,2(P))");
  EXPECT_EQ(TaskText(2), "(2)");
  EXPECT_EQ(TaskText(3), "(11(P))");
  // The deletions apply one after the other. Task 1 goes from (1,2(P)) to (1(P)) and then to
  // nothing; task 3 goes from 11 to 10 to 9. An empty list, as in the next call, changes nothing.
  storage_->RenumberAssignments({1, 1});
  EXPECT_EQ(TaskText(1), "") << "each number in the numbering left by the one before";
  storage_->RenumberAssignments({});
  EXPECT_EQ(TaskText(3), "(9(P))");

  std::vector<clsRiskFactor> factors(4);
  factors[0].m_nCorrelatedTo = 2;
  factors[2].m_nCorrelatedTo = 4;
  factors[3].m_nCorrelatedTo = 1;
  // Position 2 is deleted, counted from 1. A target of 2 becomes 0 for none, 4 becomes 3, and 1
  // lies before the gap and stays. Only the targets change here; the factors keep their places in
  // the list.
  RenumberCorrelations(factors, 2);
  EXPECT_EQ(factors[0].m_nCorrelatedTo, 0) << "its target was deleted";
  EXPECT_EQ(factors[2].m_nCorrelatedTo, 3) << "follows its target's new number";
  EXPECT_EQ(factors[3].m_nCorrelatedTo, 1);
}

TEST_F(PlanStorageTest, SaveThenLoadGivesEveryTaskItsAssignmentsBack) {
  StoreFactors(4);
  storage_->LoadPlanRiskFactors();
  SetTaskText(1, "(1,4(P));(2)");
  // Spaces and missing parentheses are accepted. The order is kept, so this comes back from the
  // file as (3,1), not sorted.
  SetTaskText(2, " 3 , 1 ");
  SetTaskText(3, "(2(P))");
  SetTaskText(4, "1,99");
  const std::filesystem::path file = folder_ / "saved.xml";
  ui_->paths = {file.string()};
  storage_->SaveRiskFactorsFile();
  EXPECT_TRUE(ui_->shown.empty()) << "saving asks nothing";
  EXPECT_EQ(TaskText(4), "1,99") << "nor changes the plan";
  // An outside parser confirms that the file is well formed. The result is 0 only if xmllint is
  // installed and accepts it.
  EXPECT_EQ(std::system(("xmllint --noout '" + file.string() + "'").c_str()), 0);
  for (const auto& entry : std::filesystem::directory_iterator(folder_))
    EXPECT_NE(entry.path().filename().string().front(), '.') << "no temporary file is left: " << entry.path();

  // Empties the texts and the plan's data first, so whatever is found after the load must have
  // come from the file.
  for (int task = 1; task <= 4; ++task) SetTaskText(task, "");
  Plan().SaveCustomData("RiskFactors", "");
  ASSERT_TRUE(Loads(file));
  EXPECT_EQ(ui_->shown.size(), 1u) << "the overwrite question";
  // The test scripts no answer, and the load goes ahead, so the scripted user's default lets it
  // continue.
  EXPECT_EQ(ui_->shown[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(TaskText(1), "(1,4(P));(2)");
  EXPECT_EQ(TaskText(2), "(3,1)");
  EXPECT_EQ(TaskText(3), "(2(P))");
  EXPECT_EQ(TaskText(4), "(1)") << "a number that names no factor stayed out of the file";
  EXPECT_EQ(ReadRiskFactorList(Plan().GetCustomData("RiskFactors")).factors.size(), 4u);
  EXPECT_EQ(context_lists_.PlanRiskFactors.size(), 4u);
}

TEST_F(PlanStorageTest, ALoadSkipsTasksThePlanLacksAndWritesTheRest) {
  const std::string id = Task(2).id;
  const std::filesystem::path file = folder_ / "other.xml";
  // The file holds one factor without cost values, one task the plan does not have, and one it
  // has. InSeries 0 makes the assignment parallel, so the known task ends with (1(P)).
  std::ofstream(file) << "<RiskFactors Version=\"RiskFactors1.1\"><RiskFactor><Name>A</Name><Minimum>90</Minimum>"
                         "<MostLikely>100</MostLikely><Maximum>110</Maximum><Probability>50</Probability></RiskFactor>"
                         "<Task><ID>no such task</ID><AssignedRiskFactor>1<InSeries>1</InSeries></AssignedRiskFactor>"
                         "</Task><Task><ID>" +
                             id + "</ID><AssignedRiskFactor>1<InSeries>0</InSeries></AssignedRiskFactor></Task>"
                                  "</RiskFactors>";
  // This task is not in the file, so its old text has to be cleared and not left beside the loaded
  // ones.
  SetTaskText(1, "(7)");
  ASSERT_TRUE(Loads(file));
  EXPECT_EQ(TaskText(1), "") << "every task's text is the file's";
  EXPECT_EQ(TaskText(2), "(1(P))");
  // The first message is the overwrite question, the second lists the task that was skipped.
  ASSERT_EQ(ui_->shown.size(), 2u);
  EXPECT_NE(ui_->shown[1].text.find("no such task"), std::string::npos) << ui_->shown[1].text;
}

TEST_F(PlanStorageTest, ABadFileChangesNothing) {
  StoreFactors(2);
  SetTaskText(1, "(1)");
  const std::string data = Plan().GetCustomData("RiskFactors");
  struct Case {
    const char* name;
    const char* text;
    MessageButtons buttons;
  };
  // The first three are refused for the document itself: no XML, a different root, or version 1.2,
  // which is newer than the 1.1 that loads above. The last has a proper root but a factor without
  // its values, and that message offers only OK.
  for (const Case& c :
       {Case{"noxml.xml", "this is no xml", MessageButtons::OkCancel},
        Case{"other.xml", "<Other/>", MessageButtons::OkCancel},
        Case{"newer.xml", "<RiskFactors Version=\"RiskFactors1.2\"/>", MessageButtons::OkCancel},
        Case{"broken.xml", "<RiskFactors><RiskFactor><Name>A</Name></RiskFactor></RiskFactors>", MessageButtons::Ok}}) {
    // The checks look at the first message and count dialogs, so each file starts with empty
    // records. One message in all also means that a bad file is refused before the overwrite
    // question.
    ui_->shown.clear();
    ui_->dialogs.clear();
    std::ofstream(folder_ / c.name) << c.text;
    ASSERT_TRUE(Loads(folder_ / c.name));
    ASSERT_EQ(ui_->shown.size(), 1u) << c.name;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the message open.
    EXPECT_EQ(ui_->shown[0].text.rfind(std::string("The file ") + c.name +
                                           " is not a valid Risk Factors file or may be corrupted and cannot be loaded. ",
                                       0),
              0u)
        << ui_->shown[0].text;
    EXPECT_EQ(ui_->shown[0].buttons, c.buttons) << c.name;
    EXPECT_EQ(Plan().GetCustomData("RiskFactors"), data) << c.name;
    EXPECT_EQ(TaskText(1), "(1)") << c.name;
  }
  ui_->shown.clear();
  ui_->dialogs.clear();
  ui_->answers = {MessageAnswer::No};
  // A root without a version or factors is accepted, so this load gets as far as the question, and
  // the answer No is what keeps the plan unchanged.
  std::ofstream(folder_ / "good.xml") << "<RiskFactors/>";
  ASSERT_TRUE(Loads(folder_ / "good.xml"));
  EXPECT_EQ(TaskText(1), "(1)") << "No to the overwrite question";
}

}  // namespace
}  // namespace quel::riskfactors
