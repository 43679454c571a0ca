#pragma once
// What the enterprise import tests run on: a user's own folders, an
// installation loaded from an XER file with one login, the bridge
// registered from the build, a context whose prompt answers message boxes,
// choice and text requests from scripts (recording all it was shown), and
// a plan host that keeps the plans it made and records the closed ones.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "companions/vantry_bridge/bridge_process.h"
#include "core/app/choice_prompt.h"
#include "core/app/text_prompt.h"
#include "core/application_context.h"
#include "core/prompt.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/bridge/bridge_client.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "exchange/enterprise/load/xer_database_loader.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_host.h"
#include "exchange/framework/import_reader_table.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "exchange/xer/xer_import_driver.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/profile/profile.h"
#include "tests/exchange/enterprise/enterprise_test_databases.h"
#include "tests/support/recording_shell.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise::testing {

inline constexpr const char* kImportPassword = "import pass";

class ImportScriptPrompt final : public IPrompt, public IChoicePrompt, public ITextPrompt {
 public:
  void Script(PromptResult result) { messages_.push_back(result); }
  void ScriptChoice(ChoicePromptAnswer answer) { choices_.push_back(std::move(answer)); }
  void ScriptText(int result, std::string text) { texts_.push_back({result, std::move(text)}); }

  PromptAnswer Ask(const PromptRequest& request) override {
    shownMessages.push_back(request.text);
    if (messages_.empty()) return {request.defaultResult, false};
    const PromptResult result = messages_.front();
    messages_.pop_front();
    return {result, false};
  }
  ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) override {
    shownChoices.push_back(request);
    if (choices_.empty()) return DefaultChoiceAnswer(request);
    ChoicePromptAnswer answer = std::move(choices_.front());
    choices_.pop_front();
    return answer;
  }
  TextPromptAnswer AskText(const TextPromptRequest& request) override {
    shownTexts.push_back(request);
    if (texts_.empty()) return {request.defaultResult, request.initialText};
    TextPromptAnswer answer = std::move(texts_.front());
    texts_.pop_front();
    return answer;
  }

  std::vector<std::string> shownMessages;
  std::vector<ChoicePromptRequest> shownChoices;
  std::vector<TextPromptRequest> shownTexts;

 private:
  std::deque<PromptResult> messages_;
  std::deque<ChoicePromptAnswer> choices_;
  std::deque<TextPromptAnswer> texts_;
};

// The planner's answers to "has not answered for" (a bridge call past
// "JavaAPIConnectionTimeout"), in order; every other question goes to
// `inner`.
struct BridgeBusyAnswers final : IPrompt, IChoicePrompt, ITextPrompt {
  ImportScriptPrompt& inner;
  std::vector<PromptResult> answers;
  std::vector<std::string> asked;
  explicit BridgeBusyAnswers(ImportScriptPrompt& prompt) : inner(prompt) {}
  PromptAnswer Ask(const PromptRequest& request) override {
    if (request.text.find("has not answered for") == std::string::npos) return inner.Ask(request);
    asked.push_back(request.text);
    EXPECT_EQ(request.buttons, PromptButtons::RetryCancel);
    const PromptResult answer = asked.size() <= answers.size() ? answers[asked.size() - 1] : request.defaultResult;
    return {answer, false};
  }
  ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) override { return inner.AskChoice(request); }
  TextPromptAnswer AskText(const TextPromptRequest& request) override { return inner.AskText(request); }
};

class TestPlanHost final : public IImportHost {
 public:
  explicit TestPlanHost(ApplicationContext& context) : context_(context) {}
  CBrenmoDoc* CreateDocument() override { return plans.emplace_back(std::make_unique<CBrenmoDoc>(context_)).get(); }
  void CloseDocument(CBrenmoDoc& plan) override { closed.push_back(&plan); }
  void ShowImportWarnings(CBrenmoDoc& plan) override { logsShown.push_back(&plan); }

  std::vector<std::unique_ptr<CBrenmoDoc>> plans;
  std::vector<CBrenmoDoc*> closed;
  std::vector<CBrenmoDoc*> logsShown;

 private:
  ApplicationContext& context_;
};

class EnterpriseImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_.path() / "run");
    std::filesystem::permissions(root_.path() / "run", std::filesystem::perms::owner_all);
    database_ = InstallVantry(root_.path() / "vantry");
    {
      auto connection = OpenTargetDatabase(database_.string());
      LoadXerIntoDatabase(SourceTreePath(XerFixture()), *connection);
      AddDatabaseUser(*connection, "planner", kImportPassword);
    }
    ConfigureInstallation(database_, {});
    ASSERT_TRUE(RegisterBridge(QUEL_VANTRY_BRIDGE_EXE));
    registry_.LoadFile(BridgeRegistrationFile());
    SetProcessClassRegistry(&registry_);
    profile_ = std::make_shared<Profile>(std::string(kDefaultProfileCompany), std::string(kDefaultProfileName));
    context_.SetProfile(profile_);
    context_.SetPrompt(prompt_);
    context_.SetShell(shell_);
  }
  void TearDown() override { SetProcessClassRegistry(nullptr); }
  // The file that fills the installation's database.
  virtual std::string XerFixture() const { return "tests/data/xer/tasks_and_links.xer"; }
  // That file imported as an XER file (the choices the prompt scripts, else
  // their opening state), for comparisons; null when no plan was made.
  CBrenmoDoc* ImportFixtureAsXer() {
    ImportReaders readers;
    XerReaderOptions options;
    options.tableReaders = XerTableReaders();
    RegisterXerReader(readers, options);
    const std::size_t before = host_.plans.size();
    CImport run(context_, host_, readers);
    ImportOptions importOptions;
    importOptions.saveAsTarget = root_.path() / "xer.plan";
    run.Import(SourceTreePath(XerFixture()), false, importOptions);
    return host_.plans.size() > before ? host_.plans.back().get() : nullptr;
  }

  VantryImportSetup ImportSetup() {
    return VantryImportSetup{context_,
                             host_,
                             {},
                             root_.path() / "program",
                             root_.path() / "temp" / "Log Files" / "VantryImportWarningsAPI.txt",
                             ImportFoldersIn(root_.path() / "temp"),
                             handedOver_,
                             root_.path() / "imported.plan"};
  }
  // The login the scripts give: the first database, the user, the password.
  void ScriptLogin(const std::string& password = kImportPassword) {
    ChoicePromptAnswer login;
    login.result = kChoicePromptOk;
    login.selections = {0};
    login.texts = {loginUser_};
    prompt_->ScriptChoice(login);
    prompt_->ScriptText(kTextPromptOk, password);
  }
  // Moves what the installation's database holds by now into a new database
  // of the test cluster, with a login of its own, and points the
  // installation at it (remote mode). The SQLite copy is emptied, so that
  // only the cluster can answer. The caller asks for the cluster first
  // (QUEL_REQUIRE_TEST_CLUSTER).
  void MoveToCluster() {
    PostgresTarget target;
    const std::unique_ptr<SqlConnection> cluster = NewEnterpriseDatabase(SqlEngine::kPostgreSql, {}, &target);
    const std::unique_ptr<SqlConnection> local = OpenTargetDatabase(database_.string());
    for (const std::string_view table : EnterpriseTables()) {
      if (table == "DB_USER") continue;
      const std::vector<std::string> columns = local->Columns(table);
      std::string names, values;
      for (std::size_t c = 0; c < columns.size(); ++c) {
        names += (c ? ", " : "") + columns[c];
        values += (c ? ", $" : "$") + std::to_string(c + 1);
      }
      std::vector<SqlRow> rows;
      local->Query("SELECT " + names + " FROM " + std::string(table), {}, [&](const SqlRow& row) { rows.push_back(row); });
      if (table == "DB_INFO") cluster->Execute("DELETE FROM DB_INFO");
      for (const SqlRow& row : rows)
        cluster->Execute("INSERT INTO " + std::string(table) + " (" + names + ") VALUES (" + values + ")", row);
      if (table != "DB_INFO") local->Execute("DELETE FROM " + std::string(table));
    }
    // Cluster logins are shared by every database on it.
    loginUser_ = "planner_" + target.database;
    AddDatabaseUser(*cluster, loginUser_, kImportPassword);
    PointInstallationAtCluster(database_, target);
    cluster_ = target;
    profile_->WriteProfileString("Varendel", "JavaServerName", "localhost");
    profile_->WriteProfileString("Varendel", "JavaPortNumber", "9099");
  }
  // The database the import reads: the installation's, or the cluster's
  // once moved there.
  std::unique_ptr<SqlConnection> ImportedDatabase() const {
    if (cluster_) return std::make_unique<PostgresConnection>(*cluster_);
    return OpenTargetDatabase(database_.string());
  }

  std::filesystem::path WarningsFile() const { return root_.path() / "temp" / "Log Files" / "VantryImportWarningsAPI.txt"; }

  TempDir root_;
  ScopedEnvironmentVariable runtime_{"XDG_RUNTIME_DIR", (root_.path() / "run").c_str()};
  ScopedEnvironmentVariable data_{"XDG_DATA_HOME", (root_.path() / "data").c_str()};
  ScopedEnvironmentVariable config_{"XDG_CONFIG_HOME", (root_.path() / "config").c_str()};
  std::filesystem::path database_;
  ClassRegistry registry_;
  ApplicationContext context_;
  std::shared_ptr<Profile> profile_;
  std::shared_ptr<ImportScriptPrompt> prompt_ = std::make_shared<ImportScriptPrompt>();
  std::shared_ptr<RecordingShell> shell_ = std::make_shared<RecordingShell>();
  TestPlanHost host_{context_};
  std::optional<HandedOverLogin> handedOver_;
  std::string loginUser_ = "planner";
  std::optional<PostgresTarget> cluster_;
};

// The fixture with its database moved to the throwaway PostgreSQL cluster
// once it is set up.
template <class Fixture>
class OnTheCluster : public Fixture {
 protected:
  void SetUp() override {
    QUEL_REQUIRE_TEST_CLUSTER();
    Fixture::SetUp();
    if (this->HasFatalFailure()) return;
    this->MoveToCluster();
  }
};

// The installation with an EPS tree (tests/data/enterprise/eps_tree.sql)
// and a bridge logged on to it, for the project selection.
class EnterpriseEpsTest : public EnterpriseImportTest {
 protected:
  void SetUp() override {
    EnterpriseImportTest::SetUp();
    std::ifstream in(SourceTreePath("tests/data/enterprise/eps_tree.sql"));
    std::stringstream sql;
    sql << in.rdbuf();
    OpenTargetDatabase(database_.string())->ExecuteScript(sql.str());
    bridge_.emplace(BridgeClient::Create());
    bridge_->Connect("1", "planner", kImportPassword, false);
    std::filesystem::create_directories(root_.path() / "work");
  }
  void TearDown() override {
    bridge_.reset();
    EnterpriseImportTest::TearDown();
  }
  // New answer files in the test's working folder.
  std::function<std::filesystem::path(std::string_view)> Files() {
    return [this](std::string_view prefix) {
      return root_.path() / "work" / (std::string(prefix) + std::to_string(++files_) + ".xml");
    };
  }

  std::optional<BridgeClient> bridge_;
  int files_ = 0;
};

}  // namespace quel::enterprise::testing
