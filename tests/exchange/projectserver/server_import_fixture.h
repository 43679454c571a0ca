/*
 * Prepares all that an import from the server needs, so that a test scripts the dialogs, calls
 * Import and looks at Plan. The constructor lays out a program folder, loads the class registry,
 * writes the database and starts the test server, whose login reply names that database. The
 * prompt, the server and the progress window record what the import did, for the test to check
 * afterwards. The logon can be scripted only once the server runs, because its address contains
 * the port.
 */
#pragma once
// The Project Server import as the tests run it: a server on 127.0.0.1
// whose database is a SQLite project database with its read and write
// views, the broker's class from its module's registration, a prompt that
// answers each dialog from its own script, and the import's run.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/choice_prompt.h"
#include "core/prompt.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/projectserver/import/msp_server_logon.h"
#include "exchange/projectserver/import/msp_server_open.h"
#include "exchange/projectserver/import/msp_server_plans.h"
#include "model/dates/plan_dates.h"
#include "model/records/task_record.h"
#include "platform/automation/class_registry.h"
#include "platform/widgets/progress_window.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/msproject/database/mpd_oracle_project.h"
#include "tests/exchange/projectserver/pds_test_database.h"
#include "tests/exchange/projectserver/pds_test_server.h"
#include "tests/support/source_tree.h"

namespace quel {

// Answers each dialog from its own script (an answer's empty parts take
// the dialog's opening state), else as no user would; records everything.
class ServerImportPrompt final : public IPrompt, public IChoicePrompt {
 public:
  // Answers queue up per dialog: the first scripted is given at the first asking, and each is used
  // once.
  void Script(int dialogId, ChoicePromptAnswer answer) { scripts_[dialogId].push_back(std::move(answer)); }
  PromptAnswer Ask(const PromptRequest& request) override {
    messages.push_back(request.text);
    return PromptAnswer{request.defaultResult, false};
  }
  ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) override {
    // Recorded before the script is looked at, so Asked also counts dialogs that had no answer
    // waiting.
    choices.push_back(request);
    const ChoicePromptAnswer opening = DefaultChoiceAnswer(request);
    // A reference, so that pop_front removes the answer from the stored script; on a copy the
    // first answer would be given again and again.
    auto& script = scripts_[request.dialogId];
    if (script.empty()) return opening;
    ChoicePromptAnswer answer = script.front();
    script.pop_front();
    // Each part is filled in on its own: an answer with selections {0, 1} and no checks keeps its
    // selections and takes the opening checks. An empty list can therefore not be scripted as an
    // answer.
    if (answer.selections.empty()) answer.selections = opening.selections;
    if (answer.checks.empty()) answer.checks = opening.checks;
    if (answer.texts.empty()) answer.texts = opening.texts;
    return answer;
  }
  int Asked(int dialogId) const {
    int count = 0;
    for (const ChoicePromptRequest& request : choices) count += request.dialogId == dialogId ? 1 : 0;
    return count;
  }
  std::vector<std::string> messages;
  std::vector<ChoicePromptRequest> choices;

 private:
  std::map<int, std::deque<ChoicePromptAnswer>> scripts_;
};

// Parts left out stay empty, which ServerImportPrompt reads as "leave as opened".
inline ChoicePromptAnswer Answer(int result, std::vector<int> selections = {}, std::vector<bool> checks = {},
                          std::vector<std::string> texts = {}) {
  return ChoicePromptAnswer{result, std::move(selections), std::move(checks), std::move(texts)};
}

inline constexpr const char* kOneProjectList =
    "<Reply><HRESULT>0</HRESULT><Projects><Project><ProjectName>Oracle</ProjectName><ProjectID>1</ProjectID>"
    "<ProjectPrefix>Oracle</ProjectPrefix><Access>1</Access><LastModified>200605181430</LastModified></Project>"
    "</Projects></Reply>";

class ServerImport : public ::testing::Test {
 protected:
  // A constructor cannot use the ASSERT macros, as they return a value-less result from the
  // function, so set-up failures are reported with EXPECT and the test body still runs.
  ServerImport() : prompt_(std::make_shared<ServerImportPrompt>()) {
    test_.Context().SetPrompt(prompt_);
    const std::filesystem::path program = test_.Files() / "program";
    std::filesystem::create_directories(program);
    // The data map is copied because the program folder set below is the test's own and starts
    // without it.
    std::filesystem::copy_file(SourceTreePath("resources") / kMspServerDataMapFileName,
                               program / kMspServerDataMapFileName);
    test_.Context().m_strProgramFolder = program;
    registry_.LoadFolder(QUEL_MODULES_FOLDER);
    services_.registry = &registry_;
    services_.modulesFolder = QUEL_MODULES_FOLDER;
    services_.sessions = &sessions_;
    // The import owns the window; window_ only watches it, so that Import can read its texts. The
    // lambda holds this fixture, so services_ must not be used beyond it.
    services_.makeProgressWindow = [this] {
      auto window = std::make_unique<RecordingProgressWindow>();
      window_ = window.get();
      return window;
    };
    std::string error;
    EXPECT_TRUE(WritePdsTestDatabase(Database(), MpdOracleProject(), error)) << error;
    UseDatabase("ProjectServer.db");
    server_.SetReply("ProjectsStatus", kOneProjectList);
    EXPECT_TRUE(server_.Start());
  }
  std::filesystem::path Database() const { return test_.Files() / "ProjectServer.db"; }
  // Replaces the earlier login reply, so a test can point the import at another file in the test
  // folder. The folder goes into SVR and the file name into DB; the constructor's name is the one
  // Database() returns.
  void UseDatabase(const std::string& name) {
    server_.SetReply("GetLoginInformation",
                     "<Reply><HRESULT>0</HRESULT><UserName>Ann</UserName><DBLogin><UserName>MSProjectUser</UserName>"
                     "<Password>pw</Password></DBLogin><SVR>" +
                         test_.Files().string() + "</SVR><DB>" + name + "</DB></Reply>");
  }
  // The logon typed and the project chosen with the access.
  void ScriptLogonAndChoice(int access) {
    // The texts are address, user and password, in the order the logon dialog returns them; the
    // two checks are remembering the password and using the Windows account, both off.
    prompt_->Script(kMspServerLogonDialogId, Answer(kChoicePromptOk, {}, {false, false}, {server_.ServerUrl(), "ann", "secret"}));
    // The first selection is the row in the project list, not the project's ID: row 0 is the
    // project with ID 1 in kOneProjectList.
    prompt_->Script(kMspServerOpenDialogId, Answer(kChoicePromptOk, {0, access}));
  }
  int Import() {
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    const int result = run.ImportMSPServerProject(services_);
    // The texts are copied while the run is still in scope, then the pointer is dropped, so that a
    // later import which makes no window gives an empty list and does not read a window already
    // gone.
    progress_ = window_ != nullptr ? window_->Texts() : std::vector<std::string>{};
    window_ = nullptr;
    return result;
  }
  // The service's requests of one kind (the first element's name).
  std::vector<std::string> Requests(const std::string& name) const {
    // The text must start with "<Request><name>" exactly; the closing ">" keeps "Projects" from
    // matching "ProjectsStatus". Logins have no request text and so never match.
    std::vector<std::string> found;
    for (const PdsTestRequest& request : server_.Requests())
      if (request.request.rfind("<Request><" + name + ">", 0) == 0) found.push_back(request.request);
    return found;
  }
  // The plan added last. There must be one, so call this only after an import that made a plan.
  CBrenmoDoc& Plan() { return *test_.Host().plans.back(); }
  const CTask& TaskNamed(const std::string& name) {
    for (int t = 0; t < Plan().GetTaskCount(); ++t)
      if (Plan().GetTask(t)->Description == name) return *Plan().GetTask(t);
    // This marks the test as failed but does not stop it, so a reference still has to be returned;
    // the static task outlives the call.
    ADD_FAILURE() << "no task " << name;
    static const CTask none;
    return none;
  }
  // Converts through the imported plan's own date settings, so it needs a plan as well.
  int Day(int year, int month, int day) { return Plan().GetDates().OleDateToDate(OleDateTime(year, month, day), false); }

  // Members are destroyed in reverse order: registry_ and sessions_ come before services_, which
  // points to both.
  ImportTestContext test_;
  std::shared_ptr<ServerImportPrompt> prompt_;
  PdsTestServer server_;
  ClassRegistry registry_;
  MspServerSessions sessions_;
  MspServerImportServices services_;
  // Null except from the making of a window to the end of Import.
  RecordingProgressWindow* window_ = nullptr;
  std::vector<std::string> progress_;
};

}  // namespace quel
