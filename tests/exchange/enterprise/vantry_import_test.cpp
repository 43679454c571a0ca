// One enterprise import from start to end against the real bridge process
// over a SQLite installation: the login, the projects, the settings, the
// warnings file and what the plan keeps; and the ways an import fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <signal.h>
#include <sstream>

#include "core/resource_strings.h"
#include "document/files/native/plan_file_parts.h"
#include "exchange/enterprise/access/database_url.h"
#include "exchange/enterprise/access/sql_connection.h"
#include "exchange/enterprise/import/bridge_launch.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/string_ids.h"
#include "model/plan_texts.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"

namespace quel::enterprise {
namespace {

using testing::EnterpriseImportTest;
using testing::ImportScriptPrompt;
using testing::kImportPassword;

// Runs CVantryJImport from construction to its result and checks what it leaves behind. Each test
// first queues the planner's answers on prompt_, because Import() asks its questions while it runs
// and gives back 1 or 0 only at the end. The outcome is then read from several places: the plans
// in host_.closed, the messages prompt_ recorded, the profile file, the warnings file and the plan
// itself. Failing runs take the same path and are stopped by a wrong password, an unknown project,
// a killed or slow bridge, or a text the export refuses.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The whole import on each engine: the installation's own SQLite database,
// or the same rows moved to the throwaway PostgreSQL cluster, which the
// bridge reaches in remote mode (the SQLite copy is emptied, so only the
// cluster can answer).
class EnterpriseWholeImportTest : public EnterpriseImportTest, public ::testing::WithParamInterface<SqlEngine> {
 protected:
  void SetUp() override {
    if (GetParam() == SqlEngine::kPostgreSql) QUEL_REQUIRE_TEST_CLUSTER();
    EnterpriseImportTest::SetUp();
    // A fatal failure inside the base set-up leaves only that function, so it has to be asked for
    // here before anything is moved. SQLite runs also end here, with their database in place.
    if (HasFatalFailure() || GetParam() != SqlEngine::kPostgreSql) return;
    MoveToCluster();
  }
};

TEST_P(EnterpriseWholeImportTest, ImportsTheChosenProjectAndKeepsItsLog) {
  const bool remote = GetParam() == SqlEngine::kPostgreSql;
  ScriptLogin();
  prompt_->ScriptText(kTextPromptOk, "101");
  int result = 0;
  CBrenmoDoc* plan = nullptr;
  {
    // The importer lives only in this block, while the plan is examined after it. The plan must
    // therefore outlast the importer, and the file checks below see what remains once the importer
    // is destroyed.
    CVantryJImport importer(ImporterVersion::V6, ImportSetup());
    result = importer.Import();
    plan = importer.NewPlan();
    EXPECT_EQ(importer.Connection().user, loginUser_);
    EXPECT_EQ(importer.Connection().databaseName, "PMDB");
    EXPECT_EQ(importer.Connection().remote, remote);
    EXPECT_EQ(importer.Connection().url, remote ? FormatDatabaseUrl(1, "localhost", 9099) : "");
    EXPECT_EQ(importer.ProjectObjectIds(), std::vector<int>{101});
  }
  ASSERT_EQ(result, 1);
  ASSERT_NE(plan, nullptr);
  // The project's activities, from whichever engine holds them.
  std::vector<std::string> ids;
  // Only tasks with a positive ExternalUnique count as activities, so other rows of the plan do
  // not disturb the expected nine.
  for (int t = 0; t < plan->GetTaskCount(); ++t)
    if (plan->GetTask(t)->ExternalUnique > 0) ids.push_back(plan->GetTask(t)->ID);
  EXPECT_EQ(ids.size(), 9u);
  // The host lists each plan it was told to close, so an empty list means the new plan stayed
  // open.
  EXPECT_TRUE(host_.closed.empty());
  EXPECT_TRUE(std::filesystem::exists(root_.path() / "imported.plan"));
  const PlanFileValues& values = plan->GetFileCompanion().values;
  EXPECT_EQ(values.vantryProjectId, 101);
  EXPECT_EQ(values.carried.vantry5, 0) << "one project";
  // In the file, as another instance reads it.
  const Profile fromFile(profile_->File());
  // The trailing blank belongs to the stored filter: the comparison is exact, and the start from
  // outside below hands in the same form.
  EXPECT_EQ(fromFile.GetProfileString("Varendel", "LastProj", ""), "ObjectId = '101' ");
  EXPECT_EQ(fromFile.GetProfileString("Varendel", "LastVantryDB", ""), "PMDB");
  EXPECT_TRUE(fromFile.SectionExists(GlobalFieldsSectionOf("PMDB"))) << "the field lists were synchronised";

  const std::string warnings = ReadAll(WarningsFile());
  // Each line is looked for on its own, so this proves that the steps were logged but not in which
  // order.
  for (const char* line : {"Checking Java API version number...", "Connecting to Varendel using Java API...",
                           "Loading Projects...", " - Loading Activities for Project 101", "Load complete",
                           " - Selected projects imported"})
    EXPECT_TRUE(Contains(warnings, line)) << line;
  EXPECT_TRUE(Contains(plan->GetPlanTexts().GetPlanData("ImportWarnings"), "Load complete"));
  // The import leaves text in three places, the warnings file, the profile and the plan's own copy
  // of the warnings, and the password may appear in none of them.
  EXPECT_FALSE(Contains(warnings, kImportPassword));
  EXPECT_FALSE(Contains(ReadAll(profile_->File()), kImportPassword));
  EXPECT_FALSE(Contains(plan->GetPlanTexts().GetPlanData("ImportWarnings"), kImportPassword));
  // The password box masks what is typed.
  ASSERT_FALSE(prompt_->shownTexts.empty());
  EXPECT_TRUE(prompt_->shownTexts.front().masked);
}

QUEL_INSTANTIATE_FOR_BOTH_ENGINES(EnterpriseWholeImportTest);

TEST_F(EnterpriseImportTest, AWrongPasswordShowsOnlyTheLoginFailureAndDropsThePlan) {
  // No project answer is queued, because the import has to end at the login.
  ScriptLogin("wrong");
  CVantryJImport importer(ImporterVersion::V6, ImportSetup());
  EXPECT_EQ(importer.Import(), 0);
  EXPECT_EQ(importer.NewPlan(), nullptr);
  // One closed plan shows that the new plan already existed when the login failed, so the failure
  // path has to close it as well as return 0.
  ASSERT_EQ(host_.closed.size(), 1u);
  ASSERT_FALSE(prompt_->shownMessages.empty());
  // The login failure is the last message, so no offer to open the warnings follows it, unlike
  // after a bridge failure. The log's warnings flag is set all the same.
  EXPECT_EQ(prompt_->shownMessages.back(), LoadResString(kStrVantryInvalidLogin));
  EXPECT_TRUE(importer.Log().WarningsFlag());
}

TEST_F(EnterpriseImportTest, ASelectionNamingNoProjectEndsWithNoProjectSelected) {
  ScriptLogin();
  prompt_->ScriptText(kTextPromptOk, "999");
  CVantryJImport importer(ImporterVersion::V6, ImportSetup());
  EXPECT_EQ(importer.Import(), 0);
  ASSERT_EQ(host_.closed.size(), 1u);
  EXPECT_EQ(prompt_->shownMessages.back(), LoadResString(kStrVantryNoProjectSelected));
}

TEST_F(EnterpriseImportTest, AStartFromOutsideAsksNeitherLoginNorProjects) {
  profile_->WriteProfileInt("Varendel", "Direct", 1);
  profile_->WriteProfileString("Varendel", "LastProj", "ObjectId = '101' ");
  profile_->WriteProfileString("Varendel", "LastVantryUser", "planner");
  // The login is handed over before ImportSetup() is called. Its database name is in lower case,
  // while the other tests see "PMDB", and the import must succeed with it. Nothing is queued on
  // prompt_, so a question would show up in the lists checked below.
  handedOver_ = HandedOverLogin{"planner", kImportPassword, "pmdb"};
  CVantryJImport importer(ImporterVersion::V6, ImportSetup());
  EXPECT_EQ(importer.Import(), 1);
  EXPECT_TRUE(prompt_->shownTexts.empty());
  EXPECT_TRUE(prompt_->shownChoices.empty()) << "the settings take the dialog's opening state";
}

TEST_F(EnterpriseImportTest, ARememberedFilterThatIsNotOurOwnIsNotOffered) {
  // The text begins and ends with a proper ObjectId term and has a foreign one between them, so
  // looking only at its start or its end would accept it.
  profile_->WriteProfileString("Varendel", "LastProj", "ObjectId = '1' OR 1=1 OR ObjectId = '2' ");
  ScriptLogin();
  prompt_->ScriptText(kTextPromptCancel, "");
  CVantryJImport importer(ImporterVersion::V6, ImportSetup());
  EXPECT_EQ(importer.Import(), 0);
  // The first text box is the password and the second the project selection, whose opening text
  // must be empty instead of the remembered filter.
  ASSERT_EQ(prompt_->shownTexts.size(), 2u);
  EXPECT_EQ(prompt_->shownTexts[1].initialText, "");
}

TEST_F(EnterpriseImportTest, TheOlderImporterStopsOnAChangedInterfaceVersion) {
  profile_->WriteProfileString("Varendel", "JavaAPIVersionNumber", "6.2.0");
  CVantryJImport importer(ImporterVersion::V4, ImportSetup());
  EXPECT_EQ(importer.Import(), 0);
  EXPECT_TRUE(prompt_->shownChoices.empty()) << "no login after the stop";
  ASSERT_FALSE(prompt_->shownMessages.empty());
  EXPECT_TRUE(Contains(prompt_->shownMessages.front(), "you were previously connected to version 6.2.0"));
  // The version check stops the import after the plan was made, so here too the plan has to be
  // closed.
  EXPECT_EQ(host_.closed.size(), 1u);
}

TEST_F(EnterpriseImportTest, ABridgeKilledMidImportIsReportedWithTheMethodAndThePlanClosed) {
  ScriptLogin();
  // The bridge goes while the planner names the projects.
  struct KillingPrompt final : ITextPrompt {
    ImportScriptPrompt& inner;
    explicit KillingPrompt(ImportScriptPrompt& prompt) : inner(prompt) {}
    TextPromptAnswer AskText(const TextPromptRequest& request) override {
      // The password box is the masked one and still goes to the script, so the login succeeds.
      // The first unmasked question is the project selection, and only there is the bridge killed.
      if (!request.masked) {
        std::ifstream lock(DefaultBridgePlace().lockFile);
        long pid = 0;
        lock >> pid;
        // If the lock file cannot be read, pid stays 0, and kill(0) would signal the test's own
        // process group. Negative numbers address groups as well and 1 is the system's first
        // process, so only larger numbers are used.
        if (pid > 1) ::kill(static_cast<pid_t>(pid), SIGKILL);
        return {kTextPromptOk, "101"};
      }
      return inner.AskText(request);
    }
  };
  // The context takes one prompt object for all three kinds of question. Messages and choices pass
  // straight to the script, which keeps recording them for the checks below; only text questions
  // go by way of the killer.
  struct Combined final : IPrompt, IChoicePrompt, ITextPrompt {
    ImportScriptPrompt& inner;
    KillingPrompt killer;
    explicit Combined(ImportScriptPrompt& prompt) : inner(prompt), killer(prompt) {}
    PromptAnswer Ask(const PromptRequest& request) override { return inner.Ask(request); }
    ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) override { return inner.AskChoice(request); }
    TextPromptAnswer AskText(const TextPromptRequest& request) override { return killer.AskText(request); }
  };
  context_.SetPrompt(std::make_shared<Combined>(*prompt_));
  {
    CVantryJImport importer(ImporterVersion::V6, ImportSetup());
    EXPECT_EQ(importer.Import(), 0);
  }
  ASSERT_EQ(host_.closed.size(), 1u);
  // The failure comes second to last, before the offer to open the warnings. With fewer than two
  // messages the unsigned index below would wrap round, so the test has to stop here.
  ASSERT_GE(prompt_->shownMessages.size(), 2u);
  const std::string& failure = prompt_->shownMessages[prompt_->shownMessages.size() - 2];
  EXPECT_TRUE(Contains(failure, "Method CVantryJLink::GetProjectList(")) << failure;
  // The code is written in hexadecimal, and a failure code of 32 bits has its top bit set. A value
  // such as 80010002 passes, while the same code widened to 64 bits would begin with f and fail.
  EXPECT_TRUE(Contains(failure, "Code = 8")) << "the code as 32 bits: " << failure;
  // The warnings are offered, the plan gone: the file itself is opened.
  EXPECT_EQ(prompt_->shownMessages.back(), LoadResString(kStrVantryImportWarnings));
}

// Project 101 with thousands of copies of one of its activities, so that
// the bridge writes its answer out a megabyte at a time while the import
// reads it; the last copy's name, when given, is a text the export refuses.
class ManyActivitiesImportTest : public EnterpriseImportTest {
 protected:
  static constexpr int kCopies = 3000;

  // Copies the first activity of project 101 kCopies times straight into the database, before the
  // import starts. The column list comes from the database itself, so each copy fills every column
  // of TASK and differs from its model only in id, code and, for the last one, perhaps the name.
  void AddActivityCopies(const std::optional<std::string>& lastName) {
    const std::unique_ptr<SqlConnection> database = OpenTargetDatabase(database_.string());
    const std::vector<std::string> columns = database->Columns("TASK");
    std::string names, values;
    // Builds both lists in step: two columns a and b give "a, b" and "$1, $2", so value n of a row
    // lands in column n.
    for (std::size_t c = 0; c < columns.size(); ++c) {
      names += (c ? ", " : "") + columns[c];
      values += (c ? ", $" : "$") + std::to_string(c + 1);
    }
    std::optional<SqlRow> first;
    database->Query("SELECT " + names + " FROM TASK WHERE proj_id = '101' ORDER BY task_id LIMIT 1", {},
                    [&](const SqlRow& row) { first = row; });
    ASSERT_TRUE(first.has_value());
    // A name that is not among the columns gives columns.size(), one past the end of the row, so
    // only existing TASK columns may be asked for, spelled as the database reports them.
    const auto column = [&](std::string_view name) {
      return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
    };
    // One transaction covers all the inserts; without it SQLite would commit each of the 3000 rows
    // by itself, which is far slower.
    database->Execute("BEGIN");
    for (int k = 1; k <= kCopies; ++k) {
      SqlRow row = *first;
      // The ids run from 900001 to 903000, and the tests find the last copy again by its number.
      row[column("task_id")] = std::to_string(900000 + k);
      row[column("task_code")] = "COPY" + std::to_string(k);
      if (k == kCopies && lastName) row[column("task_name")] = *lastName;
      database->Execute("INSERT INTO TASK (" + names + ") VALUES (" + values + ")", row);
    }
    database->Execute("COMMIT");
  }
  int ImportedActivities(const CBrenmoDoc& plan) const {
    int count = 0;
    for (int t = 0; t < plan.GetTaskCount(); ++t) count += plan.GetTask(t)->ExternalUnique > 0 ? 1 : 0;
    return count;
  }
};

TEST_F(ManyActivitiesImportTest, AnAnswerReadWhileTheBridgeWritesItBringsEveryActivity) {
  AddActivityCopies(std::nullopt);
  ScriptLogin();
  prompt_->ScriptText(kTextPromptOk, "101");
  CVantryJImport importer(ImporterVersion::V6, ImportSetup());
  ASSERT_EQ(importer.Import(), 1);
  ASSERT_NE(importer.NewPlan(), nullptr);
  const CBrenmoDoc& plan = *importer.NewPlan();
  EXPECT_EQ(ImportedActivities(plan), 9 + kCopies);
  // -1 stands for not found, and the check after the loop stops the test before it could be used
  // as an index.
  int last = -1;
  for (int t = 0; t < plan.GetTaskCount(); ++t)
    if (plan.GetTask(t)->ExternalUnique == 900000 + kCopies) last = t;
  ASSERT_GE(last, 0);
  EXPECT_EQ(plan.GetTask(last)->ID, "COPY" + std::to_string(kCopies));
}

// The export fails at its last activity, after most of its answer is
// written: the import ends with the method's failure before any task of an
// activity goes in, as when the whole answer waited for the bridge.
TEST_F(ManyActivitiesImportTest, AnExportFailingAtItsLastActivityEndsTheImportBeforeAnyTaskGoesIn) {
  // The byte E2 announces a character of three bytes and only two are there, so the name breaks
  // off inside a character and is not valid UTF-8.
  AddActivityCopies(std::string("cut \xE2\x82"));
  ScriptLogin();
  prompt_->ScriptText(kTextPromptOk, "101");
  {
    CVantryJImport importer(ImporterVersion::V6, ImportSetup());
    EXPECT_EQ(importer.Import(), 0);
  }
  ASSERT_EQ(host_.closed.size(), 1u) << "the new plan is dropped";
  // The host still holds the closed plan, so its tasks can be counted after the importer is gone.
  EXPECT_EQ(ImportedActivities(*host_.closed.front()), 0);
  ASSERT_GE(prompt_->shownMessages.size(), 2u);
  const std::string& failure = prompt_->shownMessages[prompt_->shownMessages.size() - 2];
  EXPECT_TRUE(Contains(failure, "Method CVantryJLink::GetActivities(101, ")) << failure;
  EXPECT_TRUE(Contains(failure, "no UTF-8 text")) << failure;
  const std::string warnings = ReadAll(WarningsFile());
  // This line and the next place the failure: loading the activities had begun, and turning them
  // into tasks had not.
  EXPECT_TRUE(Contains(warnings, " - Loading Activities for Project 101")) << warnings;
  EXPECT_FALSE(Contains(warnings, " - Importing Task Data for Project 101")) << warnings;
  EXPECT_TRUE(Contains(warnings, "Failed to Import Project...\r\n")) << warnings;
  // What the planner chose before the failure is in the file.
  const Profile fromFile(profile_->File());
  EXPECT_EQ(fromFile.GetProfileString("Varendel", "LastProj", ""), "ObjectId = '101' ");
  EXPECT_EQ(fromFile.GetProfileString("Varendel", "LastVantryDB", ""), "PMDB");
}

// A bridge slower than "JavaAPIConnectionTimeout": the planner is asked
// whether to wait; every other question goes to the script.
class SlowBridgeImportTest : public EnterpriseImportTest {
 protected:
  using BusyAnswers = testing::BridgeBusyAnswers;
  // The busy prompt takes the script's place in the context but passes questions on to it, so the
  // login and the project are still queued on prompt_.
  void SetUp() override {
    EnterpriseImportTest::SetUp();
    profile_->WriteProfileInt("Varendel", "JavaAPIConnectionTimeout", 1);
    context_.SetPrompt(busy_);
    ScriptLogin();
    prompt_->ScriptText(kTextPromptOk, "101");
  }
  // The answer files the bridge has written so far.
  int ActivityAnswers() const {
    int files = 0;
    // Counts names that begin with "ACT"; the iterator throws if the working folder does not
    // exist.
    for (const auto& entry : std::filesystem::directory_iterator(ImportSetupFolders().working))
      files += entry.path().filename().string().rfind("ACT", 0) == 0 ? 1 : 0;
    return files;
  }
  ImportFolders ImportSetupFolders() const { return ImportFoldersIn(root_.path() / "temp"); }

  // Made from *prompt_ during construction, so the base class must have its prompt before SetUp()
  // runs.
  std::shared_ptr<BusyAnswers> busy_ = std::make_shared<BusyAnswers>(*prompt_);
};

TEST_F(SlowBridgeImportTest, WaitingLongerGetsTheLateAnswerAndTheImportGoesOn) {
  // The bridge is a process of its own and takes its environment when it starts, so the delay is
  // set before the import. At 1600 milliseconds the answer misses the first limit of one second
  // and arrives before the second, so one Retry should do and the other is spare.
  ScopedEnvironmentVariable slow("QUEL_BRIDGE_ANSWER_DELAY", "GetActivities=1600");
  busy_->answers = {PromptResult::Retry, PromptResult::Retry};
  {
    CVantryJImport importer(ImporterVersion::V6, ImportSetup());
    EXPECT_EQ(importer.Import(), 1);
  }
  ASSERT_GE(busy_->asked.size(), 1u);
  EXPECT_EQ(busy_->asked.front(),
            "Varendel has not answered for 1 seconds.\n\nChoose Retry to wait longer, or Cancel to give up the request.");
  EXPECT_TRUE(host_.closed.empty());
  EXPECT_TRUE(std::filesystem::exists(root_.path() / "imported.plan"));
}

TEST_F(SlowBridgeImportTest, CancelGivesUpTheCallAndAbandonsTheImportWithTheMethod) {
  ScopedEnvironmentVariable slow("QUEL_BRIDGE_ANSWER_DELAY", "GetActivities=3000");
  busy_->answers = {PromptResult::Cancel};
  {
    CVantryJImport importer(ImporterVersion::V6, ImportSetup());
    EXPECT_EQ(importer.Import(), 0);
    // Given up before the bridge answered: nothing of its answer was read.
    EXPECT_EQ(ActivityAnswers(), 0);
  }
  // Exactly one question: after Cancel the import makes no further call that waits long enough to
  // ask again.
  EXPECT_EQ(busy_->asked.size(), 1u);
  ASSERT_EQ(host_.closed.size(), 1u) << "the new plan is dropped";
  EXPECT_FALSE(std::filesystem::exists(root_.path() / "imported.plan"));
  ASSERT_GE(prompt_->shownMessages.size(), 2u);
  const std::string& failure = prompt_->shownMessages[prompt_->shownMessages.size() - 2];
  EXPECT_TRUE(Contains(failure, "Method CVantryJLink::GetActivities(101, ")) << failure;
  EXPECT_TRUE(Contains(failure, "Code = 80010002")) << failure;
  EXPECT_TRUE(Contains(failure, "Call was canceled by the message filter.")) << failure;
  EXPECT_TRUE(Contains(ReadAll(WarningsFile()), "Failed to Import Project...\r\n"));
  EXPECT_EQ(prompt_->shownMessages.back(), LoadResString(kStrVantryImportWarnings));
}

}  // namespace
}  // namespace quel::enterprise
