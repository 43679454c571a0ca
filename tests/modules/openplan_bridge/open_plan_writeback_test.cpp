// The update mappings and the write-back into the stand-in: the mapping
// string and its files, where the mappings are kept, the run's log line by
// line, its failures, and a round trip of a risk result into SQLite.
#include <charconv>
#include <fstream>
#include <sstream>

#include "modules/openplan_bridge/open_plan_update.h"
#include "modules/openplan_bridge/open_plan_writeback.h"
#include "tests/modules/openplan_bridge/open_plan_fixture.h"
#include "tests/support/program_folder.h"

namespace quel::openplan {
namespace {

constexpr const char* kWriteBackDates =
    " early_start='2024-03-05' early_finish='2024-03-08' late_start='2024-03-11' late_finish='2024-03-14'"
    " base_start='2024-03-04' base_finish='2024-03-07' act_start='2024-03-04' act_finish='2024-03-06'";

std::string Activities(std::initializer_list<const char*> ids) {
  std::string body;
  for (const char* id : ids) body += "<activity act_id='" + std::string(id) + "' rem_dur='3d'" + kWriteBackDates + "/>";
  return body;
}

class OpenPlanWriteBackTest : public OpenPlanModuleTest {
 protected:
  void SetUp() override {
    OpenPlanModuleTest::SetUp();
    port_.scripts[std::string(kUpdateProgressFormName)] = [this](ModuleWindow& window) {
      auto& form = static_cast<OpenPlanUpdateProgress&>(window);
      form.changed = [this, &form] { positions_.push_back(form.Position()); };
      form.Run();
      log_ = form.Log();
      button_ = form.ButtonCaption();
      storedDuringRun_ = PlanMappings();
      return true;
    };
  }
  void ImportProject(const std::string& activities) {
    Database(OpenPlanProject("", activities));
    Import();
    ASSERT_EQ(PlanCount(), 1);
  }
  std::string PlanMappings() {
    return GetText(*GetObjectValue(*ActivePlan(), "UserFields"), "Text", {Variant::I4(2)});
  }
  // Update Now over the active plan with these mappings (plan-side and
  // Open Plan positions).
  void UpdateWith(std::initializer_list<std::pair<int, int>> mappings) {
    OpenPlanUpdateForm form(module_, ActivePlan());
    for (const auto& [left, right] : mappings) form.Add(left, right);
    form.UpdateNow();
  }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::istringstream in(log_);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  int AddUserField(const std::string& id, int type) {
    CallMethod(*GetObjectValue(*ActivePlan(), "TaskUserFieldDefinitions"), "Add", {Variant::Text(id), Variant::I4(type)});
    return static_cast<int>(RiskResultNames().size()) +
           GetLong(*GetObjectValue(*ActivePlan(), "TaskUserFieldDefinitions"), "Count") - 1;
  }

  std::vector<double> positions_;
  std::string storedDuringRun_;
};

TEST_F(OpenPlanWriteBackTest, TheMappingStringListsPositionsAndRebuildsTheRows) {
  ImportProject(Activities({"A1"}));
  OpenPlanUpdateForm form(module_, ActivePlan());
  EXPECT_EQ(form.ProjectLabel(), "Project to Update : P1");
  form.Add(7, 20);
  form.Add(9, 11);
  EXPECT_EQ(form.BuildMappingString(), "7#20|9#11");
  EXPECT_EQ(form.Rows().front().quellarion, "Risk - Mean Duration");
  EXPECT_EQ(form.Rows().front().arrow, "->");
  EXPECT_EQ(form.Rows().back().openPlan, "User Date Field 02");
  form.ApplyMappingString("7#20");
  ASSERT_EQ(form.Rows().size(), 1u);
  form.Add(7, 20);
  EXPECT_EQ(form.BuildMappingString(), "7#20|7#20") << "a pair added twice is two rows";
  form.Remove(0);
  form.Remove(5);
  EXPECT_EQ(form.Rows().size(), 1u);
  EXPECT_EQ(OpenPlanFieldCode(22), "USER_NUM03");
  EXPECT_EQ(OpenPlanFieldCode(0), "USER_CHR01");
  EXPECT_EQ(OpenPlanFieldCode(19), "USER_DTE10");
  // Positions the lists do not have, and entries that are no pair, name nothing.
  form.ApplyMappingString("7#20|99#1|3#30|x#2|4");
  EXPECT_EQ(form.BuildMappingString(), "7#20");
  form.ApplyMappingString("nonsense");
  EXPECT_EQ(form.BuildMappingString(), "7#20") << "no valid entry leaves the list";
}

TEST_F(OpenPlanWriteBackTest, ATaskUserFieldNamedLikeARiskResultMapsToTheRiskEntry) {
  ImportProject(Activities({"A1"}));
  AddUserField("Risk - Mean Cost", 6);
  OpenPlanUpdateForm form(module_, ActivePlan());
  EXPECT_EQ(form.GetQuellarionMappingIndex("Risk - Mean Cost"), "6");
  EXPECT_EQ(form.QuellarionEntries().back(), "Risk - Mean Cost");
}

TEST_F(OpenPlanWriteBackTest, MappingFilesHoldOneLineAndOnlyTheFirstIsRead) {
  ImportProject(Activities({"A1"}));
  OpenPlanUpdateForm form(module_, ActivePlan());
  const std::string empty = (dir_.path() / "empty.mfOP").string();
  form.SaveToFile(empty);
  EXPECT_EQ(std::ifstream(empty, std::ios::binary).rdbuf() ? [&] {
    std::stringstream text;
    text << std::ifstream(empty, std::ios::binary).rdbuf();
    return text.str();
  }() : "", "\r\n");
  form.Add(1, 2);
  form.LoadFromFile(empty);
  EXPECT_EQ(form.BuildMappingString(), "1#2") << "an empty line leaves the list";
  const std::string two = (dir_.path() / "two.mfOP").string();
  std::ofstream(two, std::ios::binary) << "7#20|9#11\r\n3#3\r\n";
  form.LoadFromFile(two);
  EXPECT_EQ(form.BuildMappingString(), "7#20|9#11");
  const std::string missing = (dir_.path() / "missing.mfOP").string();
  form.LoadFromFile(missing);
  EXPECT_EQ(Messages().back(), "The file '" + missing + "' does not exist.");
  EXPECT_EQ(prompt_->Shown().back().icon, PromptIcon::Question);
  EXPECT_EQ(form.BuildMappingString(), "7#20|9#11");
}

TEST_F(OpenPlanWriteBackTest, APlansOwnMappingsWinAndOkKeepsThemWithTheBoxsChoice) {
  ImportProject(Activities({"A1"}));
  SaveSetting(kLoginSettingsModule, "Update", "All Plans", "True");
  SaveSetting(kLoginSettingsModule, "Update", "Mappings", "1#1");
  {
    OpenPlanUpdateForm form(module_, ActivePlan());
    EXPECT_TRUE(form.chkApplyAll);
    EXPECT_EQ(form.BuildMappingString(), "1#1") << "the defaults for a plan without its own";
    form.Add(7, 20);
    form.chkApplyAll = false;
    form.Ok();
  }
  EXPECT_EQ(PlanMappings(), "1#1|7#20");
  EXPECT_EQ(GetText(*GetObjectValue(*ActivePlan(), "UserFields"), "FieldDescription", {Variant::I4(0), Variant::I4(2)}),
            "DO NOT EDIT - OPEN PLAN");
  EXPECT_EQ(Setting(kLoginSettingsModule, "Update", "All Plans"), "False");
  EXPECT_EQ(Setting(kLoginSettingsModule, "Update", "Mappings"), "1#1");
  SaveSetting(kLoginSettingsModule, "Update", "All Plans", "True");
  OpenPlanUpdateForm again(module_, ActivePlan());
  EXPECT_FALSE(again.chkApplyAll) << "a plan with its own mappings";
  EXPECT_EQ(again.BuildMappingString(), "1#1|7#20");
  again.chkApplyAll = true;
  again.Ok();
  EXPECT_EQ(Setting(kLoginSettingsModule, "Update", "Mappings"), "1#1|7#20");
}

TEST_F(OpenPlanWriteBackTest, UpdateNowWithoutMappingsSaysThereIsNothingToDo) {
  ImportProject(Activities({"A1"}));
  OpenPlanUpdateForm form(module_, ActivePlan());
  EXPECT_FALSE(form.UpdateNow());
  EXPECT_EQ(Messages().back(), "There is nothing to update");
  EXPECT_EQ(std::find(port_.shown.begin(), port_.shown.end(), "frmUpdateProgress"), port_.shown.end());
}

TEST_F(OpenPlanWriteBackTest, TheRunLogsEachStepAndStoresTheMappingsAfterIt) {
  ImportProject(Activities({"A1", "A2"}));
  CallMethod(*GetObjectValue(*ActivePlan(), "Tasks"), "Remove", {Variant::Text("A2")});
  const int finish = AddUserField("FinishDate", 3);
  UpdateWith({{7, 20}, {finish, 0}, {8, 10}, {8, 21}});
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Login into Deltek Open Plan Successful", "Updating Open Plan Project - P1",
                                                  "ERROR - Cannot update  FinishDate into USER_CHR01 for activity(A1)",
                                                  "Partial upate of Activity  - A1",
                                                  "ERROR - Task - A2 does not exist in Quellarion Plan.",
                                                  "Save Update Open Plan Project - P1", "Update Complete."}));
  EXPECT_EQ(button_, "Close");
  EXPECT_EQ(positions_.front(), 5);
  EXPECT_EQ(positions_.back(), 100);
  EXPECT_EQ(std::count(positions_.begin(), positions_.end(), 52.5), 2) << "one activity's share, kept by the missing task";
  EXPECT_TRUE(storedDuringRun_.empty()) << "stored only after the run";
  EXPECT_EQ(PlanMappings(), "7#20|" + std::to_string(finish) + "#0|8#10|8#21");
  EXPECT_EQ(Query("SELECT user_dte01 IS NOT NULL, user_num02 IS NOT NULL FROM activities WHERE act_id = 'A1'"), "1|1\n")
      << "the mean start into a date field and into a number field";
  EXPECT_NE(std::find(standIn_.CallLog().begin(), standIn_.CallLog().end(), "project.56"), standIn_.CallLog().end());
}

TEST_F(OpenPlanWriteBackTest, OneActivityMovesTheBarFromTenTo95InOneStep) {
  ImportProject(Activities({"A1"}));
  UpdateWith({{7, 20}});
  const std::vector<double> expected = {5, 10, 95, 95, 100};
  EXPECT_EQ(positions_, expected);
}

TEST_F(OpenPlanWriteBackTest, AValueOpenPlanRefusesMakesTheActivityPartial) {
  ImportProject(Activities({"A1"}));
  const int text = AddUserField("Crew", 1);
  const Ref<Dispatch> task = GetObjectValue(*GetObjectValue(*ActivePlan(), "Tasks"), "Item", {Variant::Text("A1")});
  PutValue(*GetObjectValue(*task, "UserFields"), "UserField", {Variant::Text("Crew"), Variant::Text("north")});
  UpdateWith({{text, 20}, {text, 0}});
  EXPECT_EQ(LogLines().at(2), "ERROR - Cannot update  Crew into USER_NUM01 for activity(A1)");
  EXPECT_EQ(LogLines().at(3), "Partial upate of Activity  - A1");
  EXPECT_EQ(Query("SELECT user_chr01 FROM activities WHERE act_id = 'A1'"), "north\n");
}

TEST_F(OpenPlanWriteBackTest, APlanWithoutAnOpenPlanProjectIsRefused) {
  const Ref<Dispatch> plan = GetObjectValue(*GetObjectValue(*application_, "Plans"), "Add");
  ScriptLogin("PLANNER", "planner");
  Database(OpenPlanProject("", Activities({"A1"})));
  UpdateWith({{7, 20}});
  EXPECT_EQ(Messages().back(), "This plan is not a valid Open Plan Project");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"Login into Deltek Open Plan Successful", "ERROR - Not a valid Open Plan Project."}));
  EXPECT_EQ(button_, "Close");
}

TEST_F(OpenPlanWriteBackTest, AnUnknownProjectOrOneHeldByAnotherProcessIsNotRecognised) {
  ImportProject(Activities({"A1"}));
  ASSERT_EQ(Query("INSERT INTO project_locks VALUES ('P1', 'Exclusive', " + std::to_string(::getpid()) + ", 'another')"), "");
  UpdateWith({{7, 20}});
  EXPECT_EQ(Messages().back(), "Open Plan does not recognize the project P1");
  EXPECT_EQ(LogLines().back(), "ERROR - Cannot find Open Plan Project P1");
  EXPECT_EQ(Query("SELECT count(*) FROM activities WHERE user_num01 IS NOT NULL"), "0\n");
  PutValue(*GetObjectValue(*ActivePlan(), "UserFields"), "Text", {Variant::I4(1), Variant::Text("NOPE")});
  UpdateWith({{7, 20}});
  EXPECT_EQ(LogLines().back(), "ERROR - Cannot find Open Plan Project NOPE");
}

TEST_F(OpenPlanWriteBackTest, AFailedLoginEndsWithAnEmptyLogAndCancelOnTheButton) {
  ImportProject(Activities({"A1"}));
  ScriptLogin("PLANNER", "wrong");
  UpdateWith({{7, 20}});
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(button_, "Cancel");
}

TEST_F(OpenPlanWriteBackTest, AProjectWithoutActivitiesIsSavedWithoutALoop) {
  ImportProject(Activities({"A1"}));
  ASSERT_EQ(Query("DELETE FROM activities"), "");
  UpdateWith({{7, 20}});
  EXPECT_EQ(LogLines().back(), "Update Complete.");
}

TEST_F(OpenPlanWriteBackTest, TasksAreFoundByTheirSourceActivityIdsWhenTheIdsWereTooLong) {
  const std::string longId(33, 'L');
  ImportProject(Activities({longId.c_str(), "B"}));
  UpdateWith({{7, 20}});
  EXPECT_EQ(LogLines().at(2), "Successful upate of Activity  - " + longId);
  EXPECT_EQ(LogLines().at(3), "Successful upate of Activity  - B");
}

TEST_F(OpenPlanWriteBackTest, TheTasksMeanDurationsGoIntoTheSample) {
  std::filesystem::copy_file(BuildProgramFolder() / "Samples" / "Open Plan Sample.sqlite", database_,
                             std::filesystem::copy_options::overwrite_existing);
  Import();
  ASSERT_EQ(PlanCount(), 1);
  const Ref<Dispatch> plan = ActivePlan();
  ASSERT_EQ(CallMember(*plan, "SaveAs", InvokeKind::Method, {Variant::Text((dir_.path() / "sample.plan").string())}).hr, S_OK);
  const Ref<Dispatch> risk = GetObjectValue(*plan, "RiskAnalysis");
  PutValue(*GetObjectValue(*risk, "Options"), "Iterations", {Variant::I4(50)});
  // A run reads the saved plan.
  CallMethod(*plan, "Save");
  // A real run: its statistics are what goes back.
  const InvokeResult analysed = CallMember(*risk, "Analyse", InvokeKind::Method);
  ASSERT_EQ(analysed.hr, S_OK) << (analysed.error ? analysed.error->description : std::string());
  ASSERT_EQ(CallMember(*risk, "RskFileIsValid", InvokeKind::Method).value.IntValue(), -1);
  const Ref<Dispatch> risky = GetObjectValue(*GetObjectValue(*plan, "Tasks"), "Item", {Variant::Text("1.2.2")});
  EXPECT_NE(GetReal(*GetObjectValue(*risky, "RiskStatistics"), "MeanDuration"), GetLong(*risky, "RemainingDuration"))
      << "a sampled triangle's mean";
  standIn_.CallLog().clear();
  UpdateWith({{7, 20}});
  EXPECT_EQ(LogLines().back(), "Update Complete.");
  std::string expected;
  ForEachMember(*GetObjectValue(*plan, "Tasks"), [&expected](Dispatch& task) {
    const double mean = GetReal(*GetObjectValue(task, "RiskStatistics"), "MeanDuration");
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, mean, std::chars_format::fixed, 6);
    expected += GetText(task, "ID") + "|" + std::string(text, written.ptr) + "\n";
  });
  EXPECT_EQ(Query("SELECT act_id || '|' || printf('%f', user_num01) FROM activities WHERE project = 'FITOUT' ORDER BY seq"),
            expected);
  const std::vector<std::string>& calls = standIn_.CallLog();
  const auto save = std::find(calls.begin(), calls.end(), "project.56");
  ASSERT_NE(save, calls.end());
  EXPECT_EQ(*(save + 1), "project.55");
}

}  // namespace
}  // namespace quel::openplan
