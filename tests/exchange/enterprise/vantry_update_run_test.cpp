// "&Update Now" against the real bridge process over a SQLite installation:
// a plan imported from the database, analysed, its mapped task fields and
// plan results written into the activities' and the project's user fields,
// read back from the database; a refusing database ends the update with
// nothing written.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <string>

#include "document/plan_settings.h"
#include "exchange/enterprise/bridge/bridge_client.h"
#include "exchange/enterprise/dialogs/vantry_mappings_model.h"
#include "exchange/enterprise/import/bridge_launch.h"
#include "exchange/enterprise/writeback/vantry_update_run.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "model/fields/task_field_ids.h"
#include "risk/risk.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"
#include "tests/exchange/enterprise/writeback_test_support.h"

namespace quel::enterprise {
namespace {

using testing::EnterpriseImportTest;
using testing::kImportPassword;

class VantryUpdateTest : public EnterpriseImportTest {
 protected:
  void SetUp() override {
    EnterpriseImportTest::SetUp();
    // The user fields the update writes into, known before the import so
    // that it synchronises them.
    OpenTargetDatabase(database_.string())
        ->ExecuteScript("INSERT INTO UDFTYPE VALUES ('900', 'TASK', 'note', 'Risk Note', 'FT_TEXT');"
                        "INSERT INTO UDFTYPE VALUES ('901', 'TASK', 'p80', 'P80 Finish', 'FT_END_DATE');"
                        "INSERT INTO UDFTYPE VALUES ('910', 'PROJECT', 'cost', 'Cost P80', 'FT_MONEY');"
                        "INSERT INTO UDFTYPE VALUES ('911', 'PROJECT', 'finish', 'Finish P80', 'FT_END_DATE');");
  }

  // Project 101 imported, with a duration risk on every task that has work,
  // and a risk analysis of 100 iterations.
  CBrenmoDoc& ImportedAndAnalysed() {
    ScriptLogin();
    prompt_->ScriptText(kTextPromptOk, "101");
    CVantryJImport importer(ImporterVersion::V6, ImportSetup());
    EXPECT_EQ(importer.Import(), 1);
    CBrenmoDoc& plan = *importer.NewPlan();
    profile_->WriteProfileInt("risk", "Threads", 1);
    testing::AnalyseImportedPlan(plan);
    return plan;
  }

  VantryUpdateEnd Update(CBrenmoDoc& plan, const VantryMappingsModel& model, int batchSize = VantryUpdateBatchSize(1000)) {
    BridgeClient bridge = BridgeClient::Create();
    bridge.Connect("1", "planner", kImportPassword, false);
    return RunVantryUpdate({plan, bridge, log_, *profile_, "PMDB", model.TaskMappings(), model.ProjectMappings(),
                            batchSize, 0});
  }

  static int ChoiceOf(const std::vector<MappingChoice>& choices, const std::string& text) {
    for (const MappingChoice& c : choices)
      if (c.text == text) return c.value;
    ADD_FAILURE() << "no choice " << text;
    return -1;
  }

  std::string Rows(const std::string& sql) {
    std::string text;
    OpenTargetDatabase(database_.string())->Query(sql, {}, [&](const SqlRow& row) {
      for (const auto& value : row) text += value.value_or("NULL") + "|";
      text += "\n";
    });
    return text;
  }

  MallorProgressLog log_;
};

TEST_F(VantryUpdateTest, TaskFieldsAndPlanResultsGoIntoTheUserFields) {
  CBrenmoDoc& plan = ImportedAndAnalysed();
  const int dateFormat = plan.GetDates().Settings().m_eDateFormat;
  VantryMappingsModel model(*profile_, "PMDB", {}, {}, false, plan);
  ASSERT_EQ(model.Load(), "");
  model.AddTaskMapping(task_field::kDescription, ChoiceOf(model.ActivityFields(), "Risk Note"));
  model.AddTaskMapping(task_field::kFinish, ChoiceOf(model.ActivityFields(), "P80 Finish"));
  model.AddProjectMapping(238, 910);  // the 80 % cost
  model.AddProjectMapping(237, 911);  // the 80 % finish
  EXPECT_EQ(Update(plan, model), VantryUpdateEnd::kComplete) << log_.Details();
  EXPECT_NE(log_.Details().find("Updating Risk Note\r\n"), std::string::npos) << log_.Details();
  EXPECT_NE(log_.Details().find("Update complete\r\n"), std::string::npos) << log_.Details();
  EXPECT_EQ(plan.GetDates().Settings().m_eDateFormat, dateFormat) << "the plan's date form is back";
  EXPECT_EQ(Rows("SELECT fk_id, udf_text FROM UDFVALUE WHERE udf_type_id = '900' ORDER BY CAST(fk_id AS INTEGER)"),
            "1|Survey|\n2|Design|\n3|Build|\n4|Start|\n5|Fixed finish|\n6|Late|\n7|Lost calendar|\n8|Support|\n"
            "9|Bad date|\n");
  // Every finish the plan shows went out as year-month-day with the time.
  const std::string finishes = Rows("SELECT udf_date FROM UDFVALUE WHERE udf_type_id = '901'");
  EXPECT_GE(std::count(finishes.begin(), finishes.end(), '\n'), 7) << finishes << log_.Details();
  for (std::size_t at = 0; at < finishes.size(); at = finishes.find('\n', at) + 1)
    EXPECT_EQ(finishes.substr(at, 18).size(), 18u) << finishes;
  EXPECT_EQ(finishes.find("2009-0"), 0u) << finishes;
  EXPECT_EQ(Rows("SELECT udf_number FROM UDFVALUE WHERE udf_type_id = '910' AND fk_id = '101'").size() > 2, true);
  const std::string finish = Rows("SELECT udf_date FROM UDFVALUE WHERE udf_type_id = '911' AND fk_id = '101'");
  EXPECT_EQ(finish.size(), std::string("2009-03-20 17:00|\n").size()) << finish;
}

// The values of a batch travel without waiting for each answer. A refusal
// in the final batch (size 512), or in the middle of the values on their
// way (size 2: the batch holding activity 5 goes with the value of activity
// 7, and the value of activity 8 is already sent when its answer comes
// back), or with one value at a time: the same end, the update stops at
// the failure, and nothing is written.
TEST_F(VantryUpdateTest, ARefusingDatabaseEndsTheUpdateWithNothingWritten) {
  CBrenmoDoc& plan = ImportedAndAnalysed();
  OpenTargetDatabase(database_.string())
      ->ExecuteScript("CREATE TRIGGER refuse_5 BEFORE INSERT ON UDFVALUE WHEN NEW.fk_id = '5' "
                      "BEGIN SELECT RAISE(ABORT, 'activity 5 is locked'); END;");
  VantryMappingsModel model(*profile_, "PMDB", {}, {}, false, plan);
  ASSERT_EQ(model.Load(), "");
  model.AddTaskMapping(task_field::kDescription, ChoiceOf(model.ActivityFields(), "Risk Note"));
  model.AddTaskMapping(task_field::kFinish, ChoiceOf(model.ActivityFields(), "P80 Finish"));
  model.AddProjectMapping(238, 910);
  const std::string before = Rows("SELECT * FROM UDFVALUE ORDER BY udf_type_id, fk_id");
  for (const int batchSize : {512, 2, 1}) {
    SCOPED_TRACE(batchSize);
    log_ = MallorProgressLog();
    EXPECT_EQ(Update(plan, model, batchSize), VantryUpdateEnd::kFailed);
    const std::string& details = log_.Details();
    const std::string end = "WARNING: Error - Update Failed: activity 5 is locked\r\nFailed to Update Project...\r\n";
    ASSERT_GE(details.size(), end.size()) << details;
    EXPECT_EQ(details.substr(details.size() - end.size()), end) << details;
    EXPECT_EQ(details.find("Update complete"), std::string::npos);
    if (batchSize < 512) {
      EXPECT_EQ(details.find("Updating P80 Finish"), std::string::npos) << "the update ended at the failure";
    }
    EXPECT_EQ(Rows("SELECT * FROM UDFVALUE ORDER BY udf_type_id, fk_id"), before);
  }
}

// Values sent after a refusal in the same window, more than fill a batch:
// the bridge refuses each of them, and nothing reaches the database.
TEST_F(VantryUpdateTest, ValuesSentBehindARefusalHaveNoEffect) {
  OpenTargetDatabase(database_.string())
      ->ExecuteScript("INSERT INTO UDFVALUE VALUES ('900', '3', NULL, NULL, 'kept', NULL);"
                      "CREATE TRIGGER refuse_5 BEFORE INSERT ON UDFVALUE WHEN NEW.fk_id = '5' "
                      "BEGIN SELECT RAISE(ABORT, 'activity 5 is locked'); END;");
  const std::string before = Rows("SELECT * FROM UDFVALUE ORDER BY udf_type_id, fk_id");
  BridgeClient bridge = BridgeClient::Create();
  bridge.Connect("1", "planner", kImportPassword, false);
  std::vector<std::string> answers;
  {
    CallPipeline values(bridge.Object(), 18);
    std::int32_t unused = 0;
    for (const char* field : {"900", "901"})
      for (int activity = 1; activity <= 9; ++activity)
        BridgeClient::Send(values, &IVantryJLinkInterface::SetActivityUDFValue, std::to_string(activity),
                           std::string(field), std::string(field[2] == '0' ? "note" : "2009-03-20 17:00"),
                           field[2] == '0' ? 0 : 8, 2, &unused);
    while (values.Waiting()) {
      try {
        BridgeClient::TakeAnswer(values);
        answers.push_back("ok");
      } catch (const BridgeError& error) {
        answers.push_back(error.description);
      }
    }
  }
  ASSERT_EQ(answers.size(), 18u);
  // The batch holding activity 5 went with the value of activity 7.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(answers[i], "ok") << i;
  EXPECT_EQ(answers[6], "Error - Update Failed: activity 5 is locked");
  for (std::size_t i = 7; i < answers.size(); ++i)
    EXPECT_NE(answers[i].find("rolled back"), std::string::npos) << i << " " << answers[i];
  bridge.Disconnect();
  EXPECT_EQ(Rows("SELECT * FROM UDFVALUE ORDER BY udf_type_id, fk_id"), before);
}

// The bridge process killed half-way (as the second mapping begins): its
// loss is told once, the update ends failed, and the database keeps what it
// had.
TEST_F(VantryUpdateTest, ABridgeKilledDuringTheUpdateEndsItWithNothingWritten) {
  CBrenmoDoc& plan = ImportedAndAnalysed();
  VantryMappingsModel model(*profile_, "PMDB", {}, {}, false, plan);
  ASSERT_EQ(model.Load(), "");
  model.AddTaskMapping(task_field::kDescription, ChoiceOf(model.ActivityFields(), "Risk Note"));
  model.AddTaskMapping(task_field::kFinish, ChoiceOf(model.ActivityFields(), "P80 Finish"));
  model.AddProjectMapping(238, 910);
  const std::string before = Rows("SELECT * FROM UDFVALUE ORDER BY udf_type_id, fk_id");
  bool killed = false;
  log_.SetOnChange([&] {
    if (killed || log_.Details().find("Updating P80 Finish") == std::string::npos) return;
    killed = true;
    std::ifstream lock(DefaultBridgePlace().lockFile);
    long pid = 0;
    lock >> pid;
    if (pid > 1) ::kill(static_cast<pid_t>(pid), SIGKILL);
  });
  EXPECT_EQ(Update(plan, model, 2), VantryUpdateEnd::kFailed);
  ASSERT_TRUE(killed);
  const std::string& details = log_.Details();
  const std::string end = "WARNING: The object invoked has disconnected from its clients.\r\n"
                          "Failed to Update Project...\r\n";
  ASSERT_GE(details.size(), end.size()) << details;
  EXPECT_EQ(details.substr(details.size() - end.size()), end) << details;
  EXPECT_EQ(details.find("WARNING"), details.size() - end.size()) << "one warning, at the end: " << details;
  EXPECT_EQ(Rows("SELECT * FROM UDFVALUE ORDER BY udf_type_id, fk_id"), before);
}

TEST_F(VantryUpdateTest, RefusedValuesAreToldAndTheRestGoesOn) {
  CBrenmoDoc& plan = ImportedAndAnalysed();
  // A text longer than the user field takes, and a mapping without a field.
  for (int t = 0; t < plan.GetTaskCount(); ++t)
    if (plan.GetTask(t)->ExternalUnique == 1) plan.GetTask(t)->Description = std::string(300, 'x');
  VantryMappingsModel model(*profile_, "PMDB", {"^^   2^^|FT_TEXT|n|Nowhere|Nowhere|abc|0"}, {"237|xyz"}, false, plan);
  ASSERT_EQ(model.Load(), "");
  model.AddTaskMapping(task_field::kDescription, ChoiceOf(model.ActivityFields(), "Risk Note"));
  EXPECT_EQ(Update(plan, model), VantryUpdateEnd::kComplete) << log_.Details();
  const std::string& details = log_.Details();
  EXPECT_NE(details.find("WARNING: The mapping \"^^   2^^|FT_TEXT|n|Nowhere|Nowhere|abc|0\" names no field"),
            std::string::npos) << details;
  EXPECT_NE(details.find("WARNING: Error - User Field 900 failed to update the value to xxx"), std::string::npos)
      << details;
  EXPECT_NE(details.find("WARNING: The mapping \"237|xyz\" names no field"), std::string::npos) << details;
  EXPECT_EQ(Rows("SELECT count(*) FROM UDFVALUE WHERE udf_type_id = '900'"), "8|\n");
}

TEST(VantryUpdateValues, TypesBatchSizesAndNumberTexts) {
  EXPECT_EQ(VantryValueType("FT_TEXT"), 0);
  EXPECT_EQ(VantryValueType("FT_START_DATE"), 7);
  EXPECT_EQ(VantryValueType("FT_END_DATE"), 8);
  EXPECT_EQ(VantryValueType("FT_MONEY"), 3);
  EXPECT_EQ(VantryValueType("FT_INT"), 4);
  EXPECT_EQ(VantryValueType("FT_FLOAT_2_DECIMALS"), 5);
  EXPECT_EQ(VantryValueType("ft_int"), 0);
  EXPECT_EQ(VantryValueType(""), 0);
  EXPECT_EQ(VantryUpdateBatchSize(1000), 512);
  EXPECT_EQ(VantryUpdateBatchSize(300), 300);
  EXPECT_EQ(VantryUpdateBatchSize(0), 256);
  EXPECT_EQ(VantryUpdateBatchSize(-5), 256);
  DocumentTestContext test;
  const auto plan = test.MakeNewPlan();
  const struct {
    const char* type;
    const char* text;
    std::optional<std::string> value;
  } cases[] = {
      {"FT_MONEY", "", "0"},
      {"FT_MONEY", "1,234.50", "1234.500000"},
      {"FT_FLOAT_2_DECIMALS", "-2.5", "-2.500000"},
      {"FT_MONEY", "abc", std::nullopt},
      {"FT_INT", "", "0"},
      {"FT_INT", "1,234", "1234"},
      {"FT_INT", "12.7", "13"},
      {"FT_INT", "x", std::nullopt},
      {"FT_TEXT", "1,234", "1,234"},
      {"FT_END_DATE", "2024-05-10 17:00", "2024-05-10 17:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(ActivityValueText(*plan, c.type, c.text), c.value) << c.type << " " << c.text;
}

}  // namespace
}  // namespace quel::enterprise
