// Publishing as the register window runs it: the headless program with the
// sample plan and a register built in code, the save dialog and the
// options answered as a user would, the database read back with the
// sqlite3 shell.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "companions/common/registry_access.h"
#include "core/app/clock.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "exchange/exchange_formats.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/risk_database_saver/cls_save_to_db.h"
#include "modules/risk_database_saver/frm_options.h"
#include "modules/risk_database_saver/saver_support.h"
#include "tests/modules/register_export/sample_plan_program.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel::dbsaver {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the line ends as they are, so texts can be compared byte for byte. A file that
// cannot be opened reads as an empty string.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The sqlite3 shell's answer to one statement on the file.
std::string Shell(const fs::path& database, const std::string& sql) {
  // The statement stands in double quotes for the command shell, so SQL literals in it use single
  // quotes. Error output is joined to the answer, which makes a failing statement show up in the
  // compared text.
  const std::string command = "sqlite3 '" + database.string() + "' \"" + sql + "\" 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  // Line ends are stripped at the end of the answer but kept between rows: two rows come back as
  // "P1|6\nP2|6".
  return out;
}

// Plays the user in the options window: it notes the project ID the form arrived with, then fills
// in the answers the test has set.
class OptionsAnswer final : public IModuleWindowPort {
 public:
  bool ShowModal(ModuleWindow& window) override {
    // The name check is what makes the cast below valid; a window of another name counts as not
    // shown.
    if (window.FormName() != kPublishOptionsFormName) return false;
    auto& form = static_cast<FrmPublishOptions&>(window);
    opened.push_back(form.projectId);
    // Cancel still reports the window as shown and leaves blnCancelled as the form brought it; OK
    // has to clear that flag itself.
    if (cancel) return true;
    // An unset projectId keeps the form's own value, as a user who leaves the box alone would.
    if (projectId) form.projectId = *projectId;
    form.append = append;
    form.blnCancelled = false;
    return true;
  }
  std::vector<std::string> opened;
  std::optional<std::string> projectId;
  bool append = false;
  bool cancel = false;
};

// Publishes the sample plan with scripted answers: chosen_ feeds the file dialogs, options_ the
// options window and prompt_ the message boxes. requests_, commands_ and options_.opened record
// what the module asked for, so a test can also check that a step was not reached.
class PublishTest : public SamplePlanProgram {
 protected:
  void SetUp() override {
    SamplePlanProgram::SetUp();
    // Plans write their XML form as in the program.
    host_.SetPlanPreparer([](CBrenmoDoc& plan) { plan.SetForeignWriter(&PlanForeignWriters()); });
    // The sample plan is already open by now, so it gets the writers directly; the preparer above
    // is for plans the tests add later.
    host_.ActivePlanDocument()->SetForeignWriter(&PlanForeignWriters());
    fs::create_directories(folder_ / "Others");
    // The template and the style sheet are copied, so tests can delete or edit them in the plan's
    // folder and leave the build's files alone.
    for (const char* file : {"Others/QuellarionRptDB.db", "Others/QuellarionReportingDB.xsl"})
      fs::copy_file(BuildProgramFolder() / file, folder_ / file);
    // The register lives in the plan as custom data under this name, and publishing reads it from
    // there.
    CallMethod(*plan_, "SaveCustomData",
               {Variant::Text("RR2-XML"),
                Variant::Text(ReadText(SourceTreePath("tests/data/register_export/two_impacts_one_user_field.xml")))});
    // Saved once the register is in, so the plan has a path; tests that do not touch the modified
    // flag expect no question about saving.
    CallMethod(*plan_, "Save");
    planPath_ = GetText(*plan_, "Path");
    moduleHost_.prompt = &prompt_;
    moduleHost_.windows = &options_;
    moduleHost_.chooseFileIn = [this](const ModuleFileRequest& request, const std::string& start, bool save) {
      requests_.push_back(request.title + "|" + request.filterName + "|" + fs::path(start).filename().string() +
                          (save ? "|save" : ""));
      // With no answer left the dialog counts as cancelled. Otherwise answers are used up from the
      // front, one for each dialog.
      if (chosen_.empty()) return std::string();
      const std::string next = chosen_.front();
      chosen_.erase(chosen_.begin());
      return next;
    };
    moduleHost_.runCommand = [this](int command) {
      commands_.push_back(command);
      return true;
    };
    moduleHost_.closeWindow = [](const std::string&, const std::string&) { return true; };
    SetModuleHost(&moduleHost_);
  }
  void TearDown() override {
    // Unset first, because the host is a member of this fixture and its callbacks capture `this`.
    SetModuleHost(nullptr);
    SamplePlanProgram::TearDown();
  }

  void Publish() {
    // A new module object is made on each call, so successive publishes in one test share the
    // plan, the files and the scripted answers but no module state.
    auto module = MakeRef<clsSaveTODB>(Ref<Dispatch>(app_), &clock_);
    CallMethod(*module, "PublishNow");
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt_.Shown()) texts.push_back(request.text);
    return texts;
  }
  fs::path Target() const { return folder_ / "report.db"; }

  TempDir data_;
  // Built from data_, so it must follow it. Members exist before SetUp runs, so the variable
  // already points to the temporary folder when the program is set up.
  ScopedEnvironmentVariable dataHome_{"XDG_DATA_HOME", data_.path().c_str()};
  // A fixed time lets the LastModified column be compared to the second.
  FixedClock clock_{std::chrono::system_clock::from_time_t(1700000000)};
  std::string planPath_;
  ScriptedPrompt prompt_;
  OptionsAnswer options_;
  ModuleHost moduleHost_;
  std::vector<std::string> chosen_;
  std::vector<std::string> requests_;
  std::vector<int> commands_;
};

TEST_F(PublishTest, WritesTheReportingDatabaseAndKeepsThePlan) {
  host_.ActivePlanDocument()->GetFileCompanion().values.vantryProjectId = 77;
  // The modified flag is what brings up the first question; No publishes the changes without
  // saving them.
  host_.ActivePlanDocument()->SetModifiedFlag(true);
  prompt_.Script(PromptResult::No);
  // Given without a suffix; the file is expected at Target(), which ends in ".db".
  chosen_ = {(folder_ / "report").string()};
  Publish();
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0], "The plan has been modified, would you like to save your changes now ?\r\nIf you select 'No' "
                           "your changes are published but not saved.");
  EXPECT_EQ(Messages()[1], "Risk Register information successfully written to database \r\n" + Target().string());
  EXPECT_EQ(prompt_.Shown()[1].caption, "RiskDatabaseSaver");
  EXPECT_EQ(requests_, std::vector<std::string>{"Save As|Reporting database (*.db)|RiskRegisterDB.db|save"});
  EXPECT_EQ(options_.opened, std::vector<std::string>{"77"});
  EXPECT_EQ(Shell(Target(), "PRAGMA integrity_check"), "ok");
  // Risks A, B, 001, D, E and F, each row of every table with the project ID.
  EXPECT_EQ(Shell(Target(), "SELECT count(*) FROM Risk WHERE PlanID = '77'"), "6");
  EXPECT_EQ(Shell(Target(), "SELECT count(*) FROM TaskImpact WHERE PlanID = '77'"), "3");
  // IS NOT also counts rows whose PlanID is null, which a plain <> would pass over.
  for (const char* table : {"Plan", "Risk", "Impact", "TaskImpact", "ResponseAction", "UserFieldDefinition", "PIDDefinition"})
    EXPECT_EQ(Shell(Target(), std::string("SELECT count(*) FROM ") + table + " WHERE PlanID IS NOT '77'"), "0") << table;
  char stamp[32];
  const std::time_t at = 1700000000;
  std::tm local{};
  // The expected text is built in local time, like the stored one, so the test holds in whatever
  // time zone it runs.
  localtime_r(&at, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  EXPECT_EQ(Shell(Target(), "SELECT LastModified FROM Plan"), stamp);
  EXPECT_EQ(Shell(Target(), "SELECT count(*) FROM sqlite_master WHERE name = 'ImportErrors'"), "0");
  // The user's plan: still open, under its own path, with its changes.
  EXPECT_EQ(GetText(*plan_, "Path"), planPath_);
  // Still modified, since the answer was No and publishing must not save the user's plan.
  EXPECT_TRUE(GetBool(*plan_, "IsModified"));
  EXPECT_EQ(commands_, std::vector<int>{33573});
}

TEST_F(PublishTest, AppendKeepsTheEarlierRowsAndAFreshPublishReplacesThem) {
  // P1 starts a new file and P2 is added to it, so the table should hold 6 + 6 rows.
  for (const auto& [id, append] : {std::pair{"P1", false}, {"P2", true}}) {
    chosen_ = {Target().string()};
    options_.projectId = id;
    options_.append = append;
    Publish();
  }
  EXPECT_EQ(Shell(Target(), "SELECT PlanID, count(*) FROM Risk GROUP BY PlanID ORDER BY PlanID"), "P1|6\nP2|6");
  chosen_ = {Target().string()};
  options_.projectId = "P3";
  // Without append the file is started again from the template, so the rows of P1 and P2 both go.
  options_.append = false;
  Publish();
  EXPECT_EQ(Shell(Target(), "SELECT PlanID, count(*) FROM Risk GROUP BY PlanID"), "P3|6");
}

TEST_F(PublishTest, AppendWithNoFileThereStartsFromTheTemplate) {
  chosen_ = {Target().string()};
  options_.append = true;
  options_.projectId = "";
  // -1 stands for no project here: the form opens with an empty ID instead of "-1".
  host_.ActivePlanDocument()->GetFileCompanion().values.vantryProjectId = -1;
  Publish();
  EXPECT_EQ(options_.opened, std::vector<std::string>{""});
  // An empty element is a null value, as in the other columns.
  EXPECT_EQ(Shell(Target(), "SELECT count(*) FROM Risk WHERE PlanID IS NULL"), "6");
}

TEST_F(PublishTest, AnEmptyRegisterWritesNothing) {
  CallMethod(*plan_, "SaveCustomData", {Variant::Text("RR2-XML"), Variant::Text("")});
  chosen_ = {Target().string()};
  Publish();
  // The run stops before a file is made, although a target was ready to be chosen.
  EXPECT_EQ(Messages(), std::vector<std::string>{"No risks are present in the current Risk Register."});
  EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(PublishTest, AMissingTemplateCreatesNothing) {
  // The template is taken from the plan's folder at publish time, so removing it here is enough to
  // make the copy fail.
  fs::remove(folder_ / "Others/QuellarionRptDB.db");
  chosen_ = {Target().string()};
  Publish();
  ASSERT_EQ(Messages().size(), 1u);
  // rfind from position 0 compares the start of the message alone, so the error text at its end is
  // left open.
  EXPECT_EQ(Messages()[0].rfind("Failed to create the output database " + Target().string() + "\r\nThe error was ", 0), 0u);
  EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(PublishTest, AnUnknownColumnBecomesAnImportError) {
  std::string sheet = ReadText(folder_ / "Others/QuellarionReportingDB.xsl");
  // 15 is the length of "<LastModified/>", so that element is written back with an Owner element
  // after it, for which the database has no column.
  sheet.replace(sheet.find("<LastModified/>"), 15, "<LastModified/><Owner>x</Owner>");
  sheet.replace(sheet.find("<Exposure><xsl:value-of select=\"Exposure\"/></Exposure>"), 52, "<Exposure>much</Exposure>");
  // The temporary stream closes at the end of this statement, so the sheet is on disk before
  // Publish reads it.
  std::ofstream(folder_ / "Others/QuellarionReportingDB.xsl", std::ios::binary) << sheet;
  chosen_ = {Target().string()};
  Publish();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Some problems were encountered writing information to the database.\r\n\r\n"
                                                 "The errors have been written to the ImportErrors table in the selected "
                                                 "database " + Target().string()});
  EXPECT_EQ(Shell(Target(), "SELECT Field, Row FROM ImportErrors ORDER BY Row LIMIT 2"), "Owner|1\nExposure|1");
  // A row with an import error is not stored, so Plan and Risk stay empty, while TaskImpact, which
  // the edits leave alone, still gets its 3 rows.
  EXPECT_EQ(Shell(Target(), "SELECT count(*) FROM Plan"), "0");
  EXPECT_EQ(Shell(Target(), "SELECT count(*) FROM Risk"), "0");
  EXPECT_EQ(Shell(Target(), "SELECT count(*) FROM TaskImpact"), "3");
}

TEST_F(PublishTest, ALockedDatabaseGetsNoPartialRows) {
  chosen_ = {Target().string()};
  // This first run succeeds and gives the file its 6 risks; the second one meets the lock.
  Publish();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Target().c_str(), &other), SQLITE_OK);
  // A second connection takes the exclusive lock, so the module cannot write while it is held.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  chosen_ = {Target().string()};
  options_.append = true;
  Publish();
  // The lock must go before the shell reads the file, or the count below would fail as well.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1].rfind("The risk register could not be written to the database " + Target().string(), 0), 0u);
  // 6 and not 12, nor anything between: the failed append left no rows behind.
  EXPECT_EQ(Shell(Target(), "SELECT count(*) FROM Risk"), "6");
}

TEST_F(PublishTest, AppendIntoAFileThatIsNoDatabaseLeavesIt) {
  std::ofstream(Target(), std::ios::binary) << "not a database";
  chosen_ = {Target().string()};
  // Append makes the module open the existing file; a fresh publish would replace it with the
  // template.
  options_.append = true;
  Publish();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("The file is not a reporting database."), std::string::npos);
  EXPECT_EQ(ReadText(Target()), "not a database");
}

TEST_F(PublishTest, ANeverSavedPlanAnsweredNoWritesNothingAndTheWindowStaysClosed) {
  // Adding a plan puts it in the place of the sample plan as the one to publish, and it has no
  // file yet.
  plan_ = Ref<Dispatch>(CallMethod(*plans_, "Add").ObjectValue());
  ASSERT_TRUE(plan_);
  prompt_.Script(PromptResult::No);
  // An answer is kept ready, so a dialog opened by mistake would go on to write the file and be
  // noticed.
  chosen_ = {Target().string()};
  Publish();
  EXPECT_EQ(Messages(), std::vector<std::string>{"The plan has not been saved, would you like to save it now ?\r\nIf you "
                                                 "select 'No' the plan will not be saved to a database."});
  EXPECT_TRUE(requests_.empty());
  EXPECT_TRUE(commands_.empty());
  EXPECT_FALSE(fs::exists(Target()));
}

TEST_F(PublishTest, ANeverSavedPlanAnsweredYesGetsThePlansSaveDialog) {
  plan_ = Ref<Dispatch>(CallMethod(*plans_, "Add").ObjectValue());
  prompt_.Script(PromptResult::Yes);
  // chosen_ is empty, so the save dialog that follows Yes is cancelled.
  Publish();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].substr(0, 8), "Save As|");
  // The filter tells the plan's own save dialog from the one for the reporting database, which has
  // the same title.
  EXPECT_NE(requests_[0].find("plan"), std::string::npos);
  // Cancel there counts as No.
  EXPECT_TRUE(commands_.empty());
}

TEST_F(PublishTest, CancelInTheDialogsWritesNothingAndOpensTheWindow) {
  // No file is chosen, so the run ends before the options window; the second run gets past the
  // file dialog and is cancelled there.
  Publish();
  EXPECT_TRUE(options_.opened.empty());
  chosen_ = {Target().string()};
  options_.cancel = true;
  Publish();
  EXPECT_EQ(options_.opened.size(), 1u);
  EXPECT_FALSE(fs::exists(Target()));
  // Each of the two cancelled runs still sends its command once.
  EXPECT_EQ(commands_, (std::vector<int>{33573, 33573}));
}

TEST(SaverSupportTest, FileTestsAndTheSuffixRule) {
  EXPECT_FALSE(FileExists("", true));
  ModuleHost host;
  std::string answer;
  // The callback holds `answer` by reference, so the loop below changes the reply without setting
  // the host again.
  host.chooseFileIn = [&answer](const ModuleFileRequest&, const std::string&, bool) { return answer; };
  SetModuleHost(&host);
  // The suffix test minds the case: "a.db" is kept, but "X.DB" becomes "X.DB.db".
  for (const auto& [typed, result] : {std::pair{"report", "report.db"}, {"X.DB", "X.DB.db"}, {"a.db", "a.db"}, {"", ".db"}}) {
    answer = typed;
    EXPECT_EQ(ShowFileDialog("Save As", "/tmp", "Reporting database (*.db)", "*.db", "RiskRegisterDB.db", true), result);
  }
  // The host is a local variable, so it must be unset before the test returns.
  SetModuleHost(nullptr);
}

TEST(SaverSupportTest, AnEmptyWorkingKeyReadsTheOptionsKeyDirectly) {
  ScopedConfigHome home;
  // Asserted, since the read below proves nothing unless the value was stored.
  ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, "Software\\Quellarion Software\\\\Options", "PlanPath", kRegSz,
                          std::string("/plans")));
  EXPECT_EQ(GetPlanPath(""), "/plans");
}

}  // namespace
}  // namespace quel::dbsaver
