// The whole write-back command over the real bridge process, on SQLite and
// on the throwaway PostgreSQL cluster: the plan the import command made
// keeps the import's login and writes without asking, the same plan opened
// from its file asks once, the plan is held while the update runs, a
// refusing database is left as it was, and what was written reads back
// when the project is imported again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/resource_strings.h"
#include "document/files/native/plan_file_parts.h"
#include "document/plan_session.h"
#include "exchange/enterprise/dialogs/enterprise_import_command.h"
#include "exchange/enterprise/dialogs/vantry_login.h"
#include "exchange/enterprise/dialogs/vantry_mappings_model.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/enterprise/writeback/kept_vantry_connection.h"
#include "exchange/enterprise/writeback/vantry_write_back.h"
#include "exchange/olderplanner/mallor_progress_log.h"
#include "exchange/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/records/task_record.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"
#include "tests/exchange/enterprise/enterprise_test_databases.h"
#include "tests/exchange/enterprise/writeback_test_support.h"

namespace quel::enterprise {
namespace {

using testing::kImportPassword;

// The program as the import command sees it: the test's profile, a Java
// connection of interface version 6 already set up.
class TestIntegrationHost final : public IIntegrationHost {
 public:
  // The profile is held by reference and must outlive the host. ImportCommand builds the host on
  // its stack around the fixture's profile_, which outlasts that call.
  TestIntegrationHost(Profile& profile, std::filesystem::path folder) : profile_(profile), folder_(std::move(folder)) {}
  Profile& GetProfile() override { return profile_; }
  // Handing back the caller's default, and an empty text for machine values, keeps the settings of
  // the computer running the tests out of the import.
  std::string GetInstalledIniString(std::string_view, std::string_view defaultValue) override {
    return std::string(defaultValue);
  }
  std::string GetMachineValue(std::string_view, std::string_view) override { return {}; }
  std::filesystem::path ProgramFolder() override { return folder_ / "program"; }
  std::filesystem::path AppDataFolder() override { return folder_ / "appdata"; }
  std::string ToolMenuName() override { return "Varendel Risk Analysis"; }
  void StartConnectionWizard() override {}
  void ShowMessage(const std::string&) override {}

 private:
  Profile& profile_;
  std::filesystem::path folder_;
};

// ImportCommand makes the plan, UpdateCommand writes it back, and the outcome is read from the
// database with Rows, from the messages with Log and from the plan's own session. logins_ and log_
// carry what the dialog callbacks saw out to the test body, and logins_ keeps counting over
// several updates in one test.
class VantryWriteBackTest : public testing::EnterpriseImportTest, public ::testing::WithParamInterface<SqlEngine> {
 protected:
  void SetUp() override {
    if (Engine() == SqlEngine::kPostgreSql) QUEL_REQUIRE_TEST_CLUSTER();
    // The cluster requirement can skip or fail the test before the base fixture has run; going on
    // would work with a database and a profile that were never set up.
    if (IsSkipped() || HasFatalFailure()) return;
    EnterpriseImportTest::SetUp();
    if (HasFatalFailure()) return;
    if (Engine() == SqlEngine::kPostgreSql) {
      const testing::ClusterInstallation cluster =
          testing::LoadClusterInstallation(database_, SourceTreePath(XerFixture()), kImportPassword);
      // Database() connects to target_, so it has to be stored before the script below runs. The
      // cluster's user likewise replaces the "planner" that the SQLite runs log in with.
      target_ = cluster.target;
      user_ = cluster.user;
      profile_->WriteProfileString("Varendel", "JavaServerName", "localhost");
      profile_->WriteProfileString("Varendel", "JavaPortNumber", "9099");
    }
    // The user fields the update writes into, known before the import so
    // that it synchronises them.
    Database()->ExecuteScript(
        "INSERT INTO UDFTYPE VALUES ('900', 'TASK', 'note', 'Risk Note', 'FT_TEXT');"
        "INSERT INTO UDFTYPE VALUES ('901', 'TASK', 'p80', 'P80 Finish', 'FT_END_DATE');"
        "INSERT INTO UDFTYPE VALUES ('910', 'PROJECT', 'cost', 'Cost P80', 'FT_MONEY');");
    profile_->WriteProfileString("Varendel", "ConnectionMethod", "JAVA");
    profile_->WriteProfileString("Varendel", "WizVantryVersionNum", "6");
    profile_->WriteProfileInt("risk", "Threads", 1);
  }
  // googletest calls TearDown even after a SetUp that skipped or returned early, so profile_ is
  // tested before the base fixture takes anything down.
  void TearDown() override {
    if (profile_) EnterpriseImportTest::TearDown();
  }
  SqlEngine Engine() const { return GetParam(); }
  // Each call opens a connection of its own, which closes when the caller's statement ends. A
  // query made through it therefore sees what the bridge process has committed, not what an open
  // transaction still holds.
  std::unique_ptr<SqlConnection> Database() {
    if (Engine() == SqlEngine::kPostgreSql) return std::make_unique<PostgresConnection>(target_);
    return OpenTargetDatabase(database_.string());
  }
  // Every value ends in "|" and every row in a line break, so a count of none reads "0|\n" while a
  // query without rows gives an empty text. NULL is written out as a word, so that it differs from
  // an empty value.
  std::string Rows(const std::string& sql) {
    std::string text;
    Database()->Query(sql, {}, [&](const SqlRow& row) {
      for (const auto& value : row) text += value.value_or("NULL") + "|";
      text += "\n";
    });
    return text;
  }

  // File > Varendel > Open Varendel Project... for project 101, saved as
  // `file`; null when no plan was made.
  CBrenmoDoc* ImportCommand(const std::string& file) {
    // The answers are scripted before the command starts because it asks while it runs: first the
    // login choice with the user's name, then the password, then the project to open.
    ChoicePromptAnswer login;
    login.result = kChoicePromptOk;
    login.selections = {0};
    login.texts = {user_};
    prompt_->ScriptChoice(login);
    prompt_->ScriptText(kTextPromptOk, kImportPassword);
    prompt_->ScriptText(kTextPromptOk, "101");
    TestIntegrationHost integration(*profile_, root_.path());
    // A test may import twice, so the last plan in the host's list could be an older one. Only a
    // list that has grown since this point yields a plan; the host keeps ownership and the caller
    // gets a plain pointer.
    const std::size_t before = host_.plans.size();
    EnterpriseImportRun run{.context = context_,
                            .integration = integration,
                            .plans = host_,
                            .makeProgressWindow = {},
                            .privateTempFolder = root_.path() / "temp",
                            .setImportRunning = {},
                            .handedOver = std::nullopt,
                            .saveAsTarget = root_.path() / file};
    // A failure here is recorded but does not end the test, which is why callers check the
    // returned pointer before they use it.
    EXPECT_EQ(RunEnterpriseImportCommand(run), 1) << context_.m_strLastError;
    return host_.plans.size() > before ? host_.plans.back().get() : nullptr;
  }

  static void Analyse(CBrenmoDoc& plan) { testing::AnalyseImportedPlan(plan); }

  // An unknown name is recorded as a failure and gives -1, so the test goes on to its end but
  // cannot pass with a mapping that was not found.
  static int ChoiceOf(const std::vector<MappingChoice>& choices, const std::string& text) {
    for (const MappingChoice& c : choices)
      if (c.text == text) return c.value;
    ADD_FAILURE() << "no choice " << text;
    return -1;
  }

  // The command with "Update Now" on the mappings the test adds; the login
  // dialog, when it comes, is answered with the test's user.
  void UpdateCommand(CBrenmoDoc& plan, const std::function<void(VantryMappingsModel&)>& map) {
    // The dialogs are replaced by callbacks. They capture this fixture and the local arguments by
    // reference, which holds because the log and the database are read only after
    // UpdateVantryProject has returned.
    VantryWriteBackRun run{
        plan,
        {.login =
             [this](VantryLoginModel& model) {
               // Counted before the login is confirmed, so an attempt that is turned down counts
               // as well.
               ++logins_;
               return !model.Confirm(0, user_, kImportPassword, false);
             },
         .mappings =
             [&](VantryMappingsModel& model) {
               // The model is loaded before map runs, since MapTaskFields looks up its targets by
               // name among the activity fields the model offers.
               EXPECT_EQ(model.Load(), "");
               if (map) map(model);
               return kVantryUpdateNow;
             },
         .showProgress =
             [this, &plan](std::shared_ptr<MallorProgressLog> log, int) {
               // Keeping a share of the log lets Log() read it after the command has ended. The
               // hold on the plan can only be seen from inside the run, so it is sampled at this
               // moment.
               log_ = std::move(log);
               heldWhileRunning_ = plan.GetSession().IsHeld();
             },
         .finished = {}}};
    UpdateVantryProject(run);
  }
  static void MapTaskFields(VantryMappingsModel& model) {
    model.AddTaskMapping(task_field::kDescription, ChoiceOf(model.ActivityFields(), "Risk Note"));
    model.AddTaskMapping(task_field::kFinish, ChoiceOf(model.ActivityFields(), "P80 Finish"));
  }
  std::string Log() const { return log_ ? log_->Details() : std::string(); }

  // The activity user field is one the next import brings into the plan.
  void SelectForImport(const std::string& objectId) {
    // This works only after an import has stored the field's entry in the profile. The entry is
    // read, marked and written back whole, so its other parts stay as the import left them.
    const std::string section = GlobalFieldsSectionOf("PMDB");
    const std::string key = std::string(kActivityFieldPrefix) + objectId;
    std::optional<FieldEntry> entry = ParseFieldEntry(profile_->GetProfileString(section, key, ""));
    ASSERT_TRUE(entry) << key;
    entry->selected = true;
    profile_->WriteProfileString(section, key, FormatFieldEntry(*entry));
  }

  PostgresTarget target_;
  std::string user_ = "planner";
  int logins_ = 0;
  bool heldWhileRunning_ = false;
  std::shared_ptr<MallorProgressLog> log_;
};

// A bridge call past "JavaAPIConnectionTimeout" asks whether to wait;
// giving it up ends the update at once as failed, with nothing written.
TEST_P(VantryWriteBackTest, GivingUpASlowCallEndsTheUpdateWithNothingWritten) {
  // Only the named batch call is slowed, so the import before it keeps its pace. The variable is
  // set before the first command runs and lasts until the test ends.
  ScopedEnvironmentVariable slow("QUEL_BRIDGE_ANSWER_DELAY", "UpdateActivitiesBatch=3000");
  CBrenmoDoc* plan = ImportCommand("imported.plan");
  ASSERT_NE(plan, nullptr);
  Analyse(*plan);
  // The short timeout is set after the import, which thus runs under the usual one.
  profile_->WriteProfileInt("Varendel", "JavaAPIConnectionTimeout", 1);
  auto busy = std::make_shared<testing::BridgeBusyAnswers>(*prompt_);
  // There is one answer, Cancel, and the count below demands exactly one question: after giving
  // up, the update must not ask again for a later call.
  busy->answers = {PromptResult::Cancel};
  context_.SetPrompt(busy);
  UpdateCommand(*plan, MapTaskFields);
  EXPECT_EQ(busy->asked.size(), 1u);
  EXPECT_EQ(Log().find("Update complete"), std::string::npos) << Log();
  EXPECT_NE(Log().find(LoadResString(kStrVantryUpdateFailed)), std::string::npos) << Log();
  EXPECT_FALSE(plan->GetSession().IsHeld());
  EXPECT_EQ(Rows("SELECT count(*) FROM UDFVALUE WHERE udf_type_id IN ('900', '901')"), "0|\n");
}

TEST_P(VantryWriteBackTest, AJustImportedPlanWritesWithoutALoginAndTheValuesReadBackOnTheNextImport) {
  CBrenmoDoc* plan = ImportCommand("imported.plan");
  ASSERT_NE(plan, nullptr);
  Analyse(*plan);
  UpdateCommand(*plan, [](VantryMappingsModel& model) {
    MapTaskFields(model);
    model.AddProjectMapping(238, 910);  // the 80 % cost
  });
  EXPECT_EQ(logins_, 0) << "the import's login is kept";
  EXPECT_TRUE(heldWhileRunning_) << "the plan is held while the update runs";
  EXPECT_FALSE(plan->GetSession().IsHeld());
  // The checks that follow read what the update wrote, so the test stops here, showing the log, if
  // the update did not complete.
  ASSERT_NE(Log().find("Update complete\r\n"), std::string::npos) << Log();
  EXPECT_EQ(Rows("SELECT fk_id, udf_text FROM UDFVALUE WHERE udf_type_id = '900' ORDER BY CAST(fk_id AS INTEGER)"),
            "1|Survey|\n2|Design|\n3|Build|\n4|Start|\n5|Fixed finish|\n6|Late|\n7|Lost calendar|\n8|Support|\n"
            "9|Bad date|\n");
  // Actual and constrained finishes go out as plain dates; the plan shows its markers again.
  EXPECT_EQ(Rows("SELECT count(*) FROM UDFVALUE WHERE udf_type_id = '901'"), "9|\n") << Log();
  EXPECT_TRUE(plan->Settings().display.m_bAddAToDates);
  EXPECT_TRUE(plan->Settings().display.m_bAddAsterisksToDates);
  // Rows gives an empty text only when there is no row. The check below thus proves that project
  // 101 received a cost, without fixing the amount.
  const std::string cost = Rows("SELECT udf_number FROM UDFVALUE WHERE udf_type_id = '910' AND fk_id = '101'");
  EXPECT_NE(cost, "") << Log();
  EXPECT_EQ(Log().find(kImportPassword), std::string::npos);

  // The next import brings the written fields in as task user fields.
  SelectForImport("900");
  SelectForImport("901");
  // The first plan stays usable beside this one, because the host's list holds pointers and
  // growing it does not move the plans.
  CBrenmoDoc* again = ImportCommand("again.plan");
  int compared = 0;
  for (int t = 0; t < plan->GetTaskCount(); ++t) {
    const CTask& written = *plan->GetTask(t);
    // Tasks are paired by ExternalUnique and not by position, as the two plans need not list them
    // alike. A negative value marks a task without a partner to look for.
    if (written.ExternalUnique < 0) continue;
    for (int u = 0; u < again->GetTaskCount(); ++u) {
      const CTask& read = *again->GetTask(u);
      if (read.ExternalUnique != written.ExternalUnique) continue;
      EXPECT_EQ(again->GetTaskUserFieldTextByName(read, "Risk Note"), written.Description) << written.ID;
      // Actual and constrained finishes too: their markers stay in the plan.
      EXPECT_EQ(again->GetTaskUserDateByName(read, "P80 Finish"), plan->GetTaskDateField(task_field::kFinish, written))
          << written.ID;
      ++compared;
    }
  }
  // Without this count the loops would pass even if no pair had been found; nine is also the
  // number of notes written above.
  EXPECT_EQ(compared, 9);
}

TEST_P(VantryWriteBackTest, APlanOpenedFromItsFileAsksForALoginOnceAndKeepsItInMemoryOnly) {
  CBrenmoDoc* imported = ImportCommand("imported.plan");
  ASSERT_NE(imported, nullptr);
  ASSERT_TRUE(imported->OnSaveDocument(root_.path() / "kept.plan"));
  // This destroys the imported plan, so the pointer to it must not be used from here on.
  host_.plans.clear();  // closed: the files are free
  CBrenmoDoc plan(context_);
  ASSERT_TRUE(plan.OnOpenDocument(root_.path() / "kept.plan"));
  EXPECT_TRUE(KeptVantryConnection(plan).user.empty()) << "nothing of the connection is saved";

  UpdateCommand(plan, MapTaskFields);
  EXPECT_EQ(logins_, 1);
  EXPECT_NE(Log().find("Update complete\r\n"), std::string::npos) << Log();
  EXPECT_EQ(KeptVantryConnection(plan).password, kImportPassword);
  UpdateCommand(plan, MapTaskFields);
  EXPECT_EQ(logins_, 1) << "the write-back's own login is kept too";
  // Two updates have run by now and there are still nine rows: the second one replaced the values
  // of the first instead of adding its own.
  EXPECT_EQ(Rows("SELECT count(*) FROM UDFVALUE WHERE udf_type_id = '900'"), "9|\n");

  ASSERT_TRUE(plan.OnSaveDocument(root_.path() / "kept.plan"));
  // The plan is saved again while the password is held in memory, and the file is read as raw
  // bytes so that the search covers all of it and not just what opening the plan would show.
  std::ifstream in(root_.path() / "kept.plan", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str().find(kImportPassword), std::string::npos) << "the password is never saved";
}

TEST_P(VantryWriteBackTest, ARefusingDatabaseIsLeftAsItWas) {
  CBrenmoDoc* plan = ImportCommand("imported.plan");
  ASSERT_NE(plan, nullptr);
  Analyse(*plan);
  // The trigger comes after the import and refuses a single activity of the nine. Values accepted
  // before it must disappear again too, which a database refusing every row would not show.
  // PostgreSQL needs a function for this, and its RETURN NEW lets the other rows through.
  if (Engine() == SqlEngine::kSqlite) {
    Database()->ExecuteScript(
        "CREATE TRIGGER refuse_5 BEFORE INSERT ON UDFVALUE WHEN NEW.fk_id = '5' "
        "BEGIN SELECT RAISE(ABORT, 'activity 5 is locked'); END;");
  } else {
    Database()->ExecuteScript(
        "CREATE FUNCTION refuse_5() RETURNS trigger AS $$ BEGIN IF NEW.fk_id = '5' THEN "
        "RAISE EXCEPTION 'activity 5 is locked'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql;"
        "CREATE TRIGGER refuse_5 BEFORE INSERT ON UDFVALUE FOR EACH ROW EXECUTE FUNCTION refuse_5();");
  }
  // Taken just before the update and in a fixed order, so the comparison at the end finds any row
  // added, changed or lost.
  const std::string before = Rows("SELECT * FROM UDFVALUE ORDER BY udf_type_id, fk_id");
  UpdateCommand(*plan, [](VantryMappingsModel& model) {
    MapTaskFields(model);
    model.AddProjectMapping(238, 910);
  });
  const std::string details = Log();
  const std::string end = "WARNING: Error - Update Failed: activity 5 is locked\r\nFailed to Update Project...\r\n";
  // The sizes are unsigned: with a log shorter than the expected ending, the subtraction below
  // would wrap round and substr would throw instead of showing the log.
  ASSERT_GE(details.size(), end.size()) << details;
  EXPECT_EQ(details.substr(details.size() - end.size()), end) << details;
  EXPECT_EQ(Rows("SELECT * FROM UDFVALUE ORDER BY udf_type_id, fk_id"), before);
  EXPECT_FALSE(plan->GetSession().IsHeld());
}

// The TEST_P bodies above run only through this instantiation, once for each engine.
QUEL_INSTANTIATE_FOR_BOTH_ENGINES(VantryWriteBackTest);

}  // namespace
}  // namespace quel::enterprise
