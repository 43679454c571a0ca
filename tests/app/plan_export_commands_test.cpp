// The export commands of the plan window run headless: the file dialog is
// scripted through the plan's application, and each command's file is read.
#include "app/plan_export_command_table.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/document_shell.h"
#include "document/files/file_dialog_record.h"
#include "document/files/native/native_file_header.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "platform/file_dialog_system.h"
#include "platform/profile/profile.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

// Save dialogs answer with the scripted path and keep the type they opened
// with; an empty path (or none scripted) cancels.
class ScriptedDialogs final : public IPlanDocumentShell, public IFileDialogSystem {
 public:
  // Answers are used up in the order they were scripted, one for each dialog run, so a test queues
  // the path before it runs the command that asks for it.
  void Script(std::string path) { answers_.push_back(std::move(path)); }
  FileDialogAnswer Run(const FileDialogRequest& request) override {
    // Recorded before an answer is chosen: a cancelled dialog still leaves its type, title and
    // proposed name for the test to read.
    requests.push_back(request);
    FileDialogAnswer answer;
    if (answers_.empty()) return answer;
    std::string path = std::move(answers_.front());
    answers_.pop_front();
    if (path.empty()) return answer;
    answer.accepted = true;
    answer.paths.push_back(std::move(path));
    // The type is echoed from the request, so the export writes the format its command
    // preselected, as if the user had left the type list alone.
    answer.filterIndex = request.filterIndex;
    return answer;
  }
  // One object plays both the plan's shell and its dialog system, so SetDocumentShell alone routes
  // the plan's file dialogs to the script.
  IFileDialogSystem* GetFileDialogSystem() override { return this; }
  FileDialogFolders* GetRememberedFolders() override { return &folders; }

  std::vector<FileDialogRequest> requests;
  FileDialogFolders folders;

 private:
  std::deque<std::string> answers_;
};

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class PlanExportCommands : public ::testing::Test {
 protected:
  PlanExportCommands() {
    context_.SetPrompt(prompt_);
    context_.SetProfile(std::make_shared<Profile>(std::string(kDefaultProfileCompany), "export-command-tests"));
    context_.statusTextHook = [this](const std::string& text) { status_.push_back(text); };
    plan_ = std::make_unique<CBrenmoDoc>(context_);
    plan_->OnNewDocument();
    // The colon and the ending are there for the proposed file name: "North: yard.plan" is
    // expected to come out as "North  yard", the colon turned into a space and ".plan" dropped.
    plan_->SetTitle("North: yard.plan");
    plan_->SetDocumentShell(&dialogs_);
    CTask task = plan_->GetRecords().GetDefaultTask();
    task.ID = "A1";
    task.RemainingDuration = 4;
    // EXPECT_TRUE, because googletest's ASSERT macros return from the function and cannot be used
    // in a constructor.
    EXPECT_TRUE(plan_->AppendTask(task, false));
    // The duration risk is what puts task A1 in the risk file; the export test looks for its row
    // "1,D,A1,,Triangle,".
    plan_->SetTaskDurationRisk(2, 4, 7, 0, true);
    RegisterPlanExportCommands(target_, *plan_);
  }
  // Members are destroyed in reverse order, plan_ before dialogs_. Detaching the shell first means
  // the plan no longer points at the scripted dialogs while it is torn down.
  ~PlanExportCommands() override { plan_->SetDocumentShell(nullptr); }

  // Counts exact matches of the whole text, so a message with anything added to it does not count.
  int ShownCount(const std::string& text) const {
    int count = 0;
    for (const PromptRequest& request : prompt_->Shown()) count += request.text == text ? 1 : 0;
    return count;
  }

  ScopedConfigHome home_;
  TempDir runtime_;
  // Must stay below runtime_, whose path it reads when it is constructed.
  ScopedEnvironmentVariable runtimeHome_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
  TempDir folder_;
  // Declared before plan_, which is built on this context and so has to be destroyed before it.
  ApplicationContext context_;
  std::shared_ptr<ScriptedPrompt> prompt_ = std::make_shared<ScriptedPrompt>();
  ScriptedDialogs dialogs_;
  std::unique_ptr<CBrenmoDoc> plan_;
  CommandTarget target_;
  std::vector<std::string> status_;
};

TEST_F(PlanExportCommands, EachPlanCommandOpensTheDialogWithItsType) {
  const struct {
    int command;
    int type;
  } cases[] = {{kExportXerToolbarCommand, 2}, {kExportXerMenuCommand, 3}, {kExportXerCommand, 3},
               {kExportPlanCommand, 5},       {kExportForeignCommand, 7}};
  // Nothing is scripted, so each dialog is cancelled after its request is recorded, and back() is
  // the request of the command just run.
  for (const auto& c : cases) {
    ASSERT_TRUE(target_.RunCommand(c.command)) << c.command;
    ASSERT_FALSE(dialogs_.requests.empty());
    EXPECT_EQ(dialogs_.requests.back().filterIndex, c.type) << c.command;
    EXPECT_EQ(dialogs_.requests.back().documentType, DocTypePlanExport);
    EXPECT_EQ(dialogs_.requests.back().fileName, "North  yard");
  }
  EXPECT_TRUE(prompt_->Shown().empty()) << "cancelled: nothing shown";
}

// Two exports run in one test on the same fixture, each with its own scripted path, so both
// success messages gather in the one prompt and the count at the end is 2.
TEST_F(PlanExportCommands, TheToolbarXerExportAndTheXmlExportWriteTheirFiles) {
  const fs::path xer = folder_.path() / "yard.xer";
  dialogs_.Script(xer.string());
  ASSERT_TRUE(target_.RunCommand(kExportXerToolbarCommand));
  EXPECT_TRUE(ReadAll(xer).starts_with("ERMHDR\t5.0.0\t"));
  const fs::path xml = folder_.path() / "yard.plnx";
  dialogs_.Script(xml.string());
  ASSERT_TRUE(target_.RunCommand(kExportPlanCommand));
  EXPECT_NE(ReadAll(xml).find("A1"), std::string::npos);
  EXPECT_EQ(ShownCount("Plan successfully exported."), 2);
}

TEST_F(PlanExportCommands, ExportRisksAsksForTheCsvFileAndSaysWhenItIsOver) {
  // An explicit empty answer cancels the first run; the second run below gets a real path.
  dialogs_.Script("");
  ASSERT_TRUE(target_.RunCommand(kExportRisksCommand));
  // Refers into the requests vector, which the second run grows and may reallocate, so it is read
  // before that run and not after.
  const FileDialogRequest& request = dialogs_.requests.back();
  EXPECT_EQ(request.documentType, DocTypeRiskProfile);
  EXPECT_EQ(request.title, "Export Plan Risk Data");
  EXPECT_EQ(request.fileName, "PlanRiskData");
  EXPECT_NE(request.filter.find("*.csv"), std::string::npos);
  EXPECT_TRUE(status_.empty()) << "cancelled: the status bar keeps its text";

  const fs::path csv = folder_.path() / "risks.csv";
  dialogs_.Script(csv.string());
  ASSERT_TRUE(target_.RunCommand(kExportRisksCommand));
  const std::string text = ReadAll(csv);
  EXPECT_TRUE(text.starts_with("RISK_ID,TYPE,NAME,")) << text;
  // The leading line break shows that the row starts a line of its own and that lines end in CR
  // LF.
  EXPECT_NE(text.find("\r\n1,D,A1,,Triangle,"), std::string::npos) << text;
  ASSERT_FALSE(status_.empty());
  EXPECT_EQ(status_.back(), "Export Complete");
}

TEST_F(PlanExportCommands, TheCommandsAreOffWhileTheEditBarEdits) {
  // Each command is asked twice, with and without the editing flag, so the flag alone accounts for
  // the difference in the enabled state.
  for (int id : {kExportPlanCommand, kExportXerToolbarCommand, kExportRisksCommand, kImportRisksCommand}) {
    CommandState on(id);
    ASSERT_TRUE(target_.RunUpdate(on));
    EXPECT_TRUE(on.enabled) << id;
    CommandState editing(id, true);
    ASSERT_TRUE(target_.RunUpdate(editing));
    EXPECT_FALSE(editing.enabled) << id << ": not while the edit bar edits";
  }
}

TEST_F(PlanExportCommands, NoExportWhileARiskAnalysisRuns) {
  // The run's progress window lets the menus work; an export then would
  // write the values of an iteration, not the plan's.
  plan_->SetRiskRunning(true);
  for (int id : {kExportPlanCommand, kExportXerToolbarCommand, kExportForeignCommand, kExportRisksCommand}) {
    CommandState state(id);
    ASSERT_TRUE(target_.RunUpdate(state));
    EXPECT_FALSE(state.enabled) << id;
  }
  // This path is queued but must stay unused: had a command reached the dialog, a request would be
  // recorded and the file might be written.
  const fs::path xer = folder_.path() / "running.xer";
  dialogs_.Script(xer.string());
  // RunCommand still returns true, as the command is found and handled; the handler itself stops
  // before it asks for a file. Disabling the menu entry is thus not the one barrier.
  ASSERT_TRUE(target_.RunCommand(kExportXerToolbarCommand));
  ASSERT_TRUE(target_.RunCommand(kExportRisksCommand));
  EXPECT_TRUE(dialogs_.requests.empty());
  EXPECT_FALSE(fs::exists(xer));
  plan_->SetRiskRunning(false);
}

}  // namespace
}  // namespace quel
