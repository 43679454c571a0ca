// The typed Open and Save prompts over a scripted dialog system.
#include "document/files/file_prompt.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "document/files/file_dialog_record.h"
#include "platform/profile/profile.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Answers each dialog from a script (cancel when it is used up) and records
// what was asked.
class ScriptedDialogs final : public IFileDialogSystem {
 public:
  // The request is recorded before the script is consulted, so a cancelled dialog can be inspected
  // as well. With no answer left, a value-initialised one goes back.
  FileDialogAnswer Run(const FileDialogRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) return {};
    FileDialogAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Choose(const std::string& path, int filterIndex = 1) { answers.push_back({true, {path}, filterIndex}); }
  std::deque<FileDialogAnswer> answers;
  std::vector<FileDialogRequest> requests;
};

class FilePromptTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the context handed to `prompt` gets its
  // profile only now. The two profile entries are the starting folders for types that have no
  // remembered folder yet.
  FilePromptTest() {
    context_.SetProfile(profile_);
    context_.SetPrompt(prompt_);
    fs::create_directories(Plans());
    fs::create_directories(Others());
    profile_->WriteProfileString("Options", "PlanPath", Plans().string());
    profile_->WriteProfileString("Options", "OtherPath", Others().string());
  }
  fs::path Plans() const { return root_.path() / "plans"; }
  fs::path Others() const { return root_.path() / "others"; }
  // Needs at least one dialog to have run, since back() on an empty vector is undefined.
  const FileDialogRequest& LastRequest() const { return dialogs_.requests.back(); }

  ScopedConfigHome home_;
  TempDir root_;
  ApplicationContext context_;
  std::shared_ptr<Profile> profile_ = std::make_shared<Profile>(std::string(kDefaultProfileCompany), "Test");
  std::shared_ptr<ScriptedPrompt> prompt_ = std::make_shared<ScriptedPrompt>();
  ScriptedDialogs dialogs_;
  FileDialogFolders folders_;
  // Stays last: members are built in declaration order, and this one is given the context, dialogs
  // and folders above it.
  CFilePrompt prompt{context_, dialogs_, folders_};
};

TEST_F(FilePromptTest, TheTypeGivesTitleFilterExtensionAndStartingFolder) {
  prompt.PromptOpen(2, "", "", -1);
  EXPECT_EQ(LastRequest().title, "Load Filter");
  EXPECT_EQ(LastRequest().filter, "Filter Files (*.flt)|*.flt|All Files (*.*) | *.*||");
  EXPECT_EQ(LastRequest().defaultExtension, "flt");
  EXPECT_EQ(LastRequest().initialFolder, Others().string());
  EXPECT_FALSE(LastRequest().save);

  prompt.PromptSave(1, "", "", -1);
  EXPECT_EQ(LastRequest().title, "Export Calendars");
  EXPECT_EQ(LastRequest().initialFolder, Plans().string());
  EXPECT_TRUE(LastRequest().save);
  EXPECT_TRUE(LastRequest().overwritePrompt);

  // A title and a filter index passed by the caller win over those of the type.
  prompt.PromptOpen(12, "", "Import Risk Profile", 2);
  EXPECT_EQ(LastRequest().title, "Import Risk Profile");
  EXPECT_EQ(LastRequest().filterIndex, 2);
}

TEST_F(FilePromptTest, TypesSharingAFolderKeyShareTheRememberedFolder) {
  // This folder is not created on disk, so what type 5 remembers must come from the chosen path
  // itself.
  const fs::path chosen = root_.path() / "elsewhere";
  dialogs_.Choose((chosen / "a.plan").string());
  ASSERT_EQ(prompt.PromptOpen(5, "", "", -1).accepted, 1);
  // The script is used up, so each of these saves is cancelled; a cancel leaves the remembered
  // folder in place for the next type.
  for (int type : {5, 9, 10, 37}) {
    prompt.PromptSave(type, "x", "t", -1);
    EXPECT_EQ(LastRequest().initialFolder, chosen.string()) << type;
  }
  dialogs_.Choose((chosen / "r.rrx").string());
  prompt.PromptOpen(34, "", "", -1);
  prompt.PromptSave(35, "", "", -1);
  EXPECT_EQ(LastRequest().initialFolder, chosen.string());
  // Types 5 and 34 both remember "elsewhere" by now, so type 33 starting in the plans folder shows
  // that it shares with neither.
  prompt.PromptOpen(33, "", "", -1);
  EXPECT_EQ(LastRequest().initialFolder, Plans().string());
}

TEST_F(FilePromptTest, AcceptedChoicesAreReportedInFull) {
  // The name holds two dots: the extension is what follows the last one, "rrx" and not
  // "Register.rrx".
  dialogs_.Choose((Plans() / "Risk.Register.rrx").string(), 3);
  const FilePromptResult result = prompt.PromptOpen(34, "", "", -1);
  EXPECT_EQ(result.accepted, 1);
  EXPECT_EQ(result.path, (Plans() / "Risk.Register.rrx").string());
  EXPECT_EQ(result.fileName, "Risk.Register.rrx");
  EXPECT_EQ(result.extension, "rrx");
  EXPECT_EQ(result.filterIndex, 3);
}

TEST_F(FilePromptTest, CancelReturnsNothingAndRemembersNothing) {
  const FilePromptResult result = prompt.PromptOpen(5, "", "", -1);
  EXPECT_EQ(result.accepted, 0);
  EXPECT_EQ(result.filterIndex, -1);
  EXPECT_TRUE(result.path.empty() && result.fileName.empty() && result.extension.empty());
  EXPECT_EQ(folders_.Find(5), nullptr);
}

TEST_F(FilePromptTest, AnOpenGivenAnExistingFileProposesItsName) {
  const fs::path file = Plans() / "Bridge.plan";
  // The temporary stream closes at the end of this statement, so the file is complete on disk when
  // the prompt looks at the path.
  std::ofstream(file) << "x";
  prompt.PromptOpen(5, file.string(), "", -1);
  EXPECT_EQ(LastRequest().fileName, "Bridge.plan");
  EXPECT_EQ(LastRequest().initialFolder, Plans().string());
  // A path that is a folder proposes no name, and it does not replace the starting folder from the
  // profile either.
  prompt.PromptOpen(5, Others().string(), "", -1);
  EXPECT_EQ(LastRequest().fileName, "");
  EXPECT_EQ(LastRequest().initialFolder, Plans().string());
}

TEST_F(FilePromptTest, AProposedSaveNameLosesTheCharactersNoFileNameHolds) {
  // Each forbidden character becomes one space, so the length stays: "a:b/c?" keeps its six
  // characters, with a space at the end. The five in a row in the second name give five spaces.
  prompt.PromptSave(5, "a:b/c?", "", -1);
  EXPECT_EQ(LastRequest().fileName, "a b c ");
  EXPECT_EQ(CleanProposedFileName("x\\y*\"<>|z.plan"), "x y     z.plan");
}

TEST_F(FilePromptTest, AReservedDeviceNameIsReportedButStillReturned) {
  // The name is matched without its extension and regardless of case: "con.plan" is reported as
  // 'CON'. The choice is still accepted.
  dialogs_.Choose((Plans() / "con.plan").string());
  EXPECT_EQ(prompt.PromptSave(5, "con", "", -1).fileName, "con.plan");
  ASSERT_EQ(prompt_->Shown().size(), 1u);
  EXPECT_EQ(prompt_->Shown()[0].text,
            "The file name 'CON' is a reserved device name.  Please resave the file with a different name.");
  // A longer name that merely begins with a reserved one is not reported, so the count of shown
  // messages stays at one.
  dialogs_.Choose((Plans() / "conx.plan").string());
  EXPECT_EQ(prompt.PromptSave(5, "conx", "", -1).accepted, 1);
  EXPECT_EQ(prompt_->Shown().size(), 1u);
}

}  // namespace
}  // namespace quel
