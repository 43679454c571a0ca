// Finding the batch program, the user name the update runs under, the
// planner's mallor.ini and the start of a stand-in batch program.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "core/app/text_prompt.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "exchange/olderplanner/mallor_batch_program.h"
#include "exchange/string_ids.h"
#include "platform/file_dialog_system.h"
#include "platform/outside_program.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/profile.h"
#include "tests/support/scripted_text_prompt.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Answers with one fixed path and keeps the requests, so a test can check how often the dialog ran
// and what it was asked. An empty path plays a cancelled dialog.
class ChosenFileDialog final : public IFileDialogSystem {
 public:
  explicit ChosenFileDialog(std::string path) : path_(std::move(path)) {}
  FileDialogAnswer Run(const FileDialogRequest& request) override {
    requests.push_back(request);
    FileDialogAnswer answer;
    answer.accepted = !path_.empty();
    if (answer.accepted) answer.paths.push_back(path_);
    return answer;
  }
  std::vector<FileDialogRequest> requests;

 private:
  std::string path_;
};

class MallorBatchProgramTest : public ::testing::Test {
 protected:
  // The process ID in the folder name keeps test programs running side by side apart. The folder
  // is made before the first write to the profile stored in it.
  MallorBatchProgramTest()
      : folder_(fs::temp_directory_path() / ("mallor-batch-" + std::to_string(::getpid()))),
        prompt_(std::make_shared<ScriptedTextPrompt>()),
        profile_(std::make_shared<Profile>(folder_ / "profile.ini")) {
    fs::create_directories(folder_);
    context_.SetPrompt(prompt_);
    context_.SetProfile(profile_);
    // Points the search for mallor.ini at the test folder, so that the tests read and write their
    // own copy.
    profile_->WriteProfileString("Varendel", "MallorIniFolder", folder_.string());
  }
  ~MallorBatchProgramTest() override {
    // The overload with an error code doesn't throw on a failed removal, which matters in a
    // destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path Touch(const fs::path& path, const std::string& text = "") {
    fs::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the path is returned.
    std::ofstream(path) << text;
    return path;
  }
  // A missing key reads as an empty string, so comparing with a folder also proves that the key
  // was written.
  std::string Ini(const std::string& key) {
    return ReadIniValue(true, (folder_ / "mallor.ini").string(), "Directories", key, "");
  }

  // Must stay declared before profile_, because members are initialised in this order and the
  // profile's path is built from the folder.
  fs::path folder_;
  ApplicationContext context_;
  std::shared_ptr<ScriptedTextPrompt> prompt_;
  std::shared_ptr<Profile> profile_;
};

// The three sources are tried in turn: each step deletes the program found last, so the search has
// to fall through to the next one. The differing letter case of the file names shows that PROGLOC
// is searched without regard to case.
TEST_F(MallorBatchProgramTest, TheProgramIsFoundByProgLocThenByTheProfileThenChosen) {
  const fs::path inProgLoc = Touch(folder_ / "prog" / "trvbatch.EXE");
  const fs::path stored = Touch(folder_ / "stored" / "TRVBATCH.exe");
  const fs::path chosen = Touch(folder_ / "chosen" / "TRVBATCH.exe");
  ChosenFileDialog dialog(chosen.string());

  ASSERT_TRUE(WriteIniValue(true, (folder_ / "mallor.ini").string(), "Directories", "PROGLOC",
                            (folder_ / "prog").string(), false));
  EXPECT_EQ(FindMallorBatchProgram(context_, &dialog), inProgLoc.string());

  fs::remove(inProgLoc);
  profile_->WriteProfileString("Varendel", "TRVBATCH", stored.string());
  EXPECT_EQ(FindMallorBatchProgram(context_, &dialog), stored.string());
  // As long as one of the first two places has the program, the user sees no dialog.
  EXPECT_TRUE(dialog.requests.empty());

  // The profile still names this path, but the file is gone. A stored path counts while its file
  // exists; otherwise the user gets the message and then the dialog.
  fs::remove(stored);
  EXPECT_EQ(FindMallorBatchProgram(context_, &dialog), chosen.string());
  // The whole list is compared, so the two earlier searches must have shown no message.
  ASSERT_EQ(prompt_->MessageTexts(), std::vector<std::string>{LoadResString(kStrMallorBatchProgramMissing)});
  ASSERT_EQ(dialog.requests.size(), 1u);
  EXPECT_EQ(dialog.requests[0].fileName, "TRVBATCH.EXE");
  // The choice is stored: the next search asks nothing.
  EXPECT_EQ(FindMallorBatchProgram(context_, &dialog), chosen.string());
  EXPECT_EQ(dialog.requests.size(), 1u);
}

// The export looks for the program without a message or a dialog: it
// says itself where the program was expected.
TEST_F(MallorBatchProgramTest, LocatingTheProgramAsksNothing) {
  const fs::path inProgLoc = Touch(folder_ / "prog" / "TrvBatch.exe");
  ASSERT_TRUE(WriteIniValue(true, (folder_ / "mallor.ini").string(), "Directories", "PROGLOC",
                            (folder_ / "prog").string(), false));
  EXPECT_EQ(LocateMallorBatchProgram(context_), inProgLoc.string());
  fs::remove(inProgLoc);
  const fs::path stored = Touch(folder_ / "stored" / "TRVBATCH.exe");
  profile_->WriteProfileString("Varendel", "TRVBATCH", stored.string());
  EXPECT_EQ(LocateMallorBatchProgram(context_), stored.string());
  fs::remove(stored);
  // With both places empty the result is an empty string, and the caller has to handle it.
  EXPECT_EQ(LocateMallorBatchProgram(context_), "");
  EXPECT_TRUE(prompt_->MessageTexts().empty());
}

// The empty answer is a cancelled dialog; the other is an accepted path with no file behind it.
// Neither may reach the profile, or the next search would start from a useless entry.
TEST_F(MallorBatchProgramTest, ACancelledOrMissingChoiceGivesNothingAndStoresNothing) {
  for (const std::string& answer : {std::string(), (folder_ / "none.exe").string()}) {
    ChosenFileDialog dialog(answer);
    EXPECT_EQ(FindMallorBatchProgram(context_, &dialog), "");
    EXPECT_EQ(profile_->GetProfileString("Varendel", "TRVBATCH", ""), "");
  }
}

TEST_F(MallorBatchProgramTest, TheUserNameComesFromTheIniFileElseIsAskedAndKept) {
  // Answers for one key and hands back the default for any other, as a reader does when the key is
  // missing.
  context_.iniStringReader = [](std::string_view section, std::string_view key, std::string_view defaultValue) {
    return section == "Mallor" && key == "MallorUserName" ? std::string("jane") : std::string(defaultValue);
  };
  // The name from the ini file is put in capitals, and no question is asked.
  EXPECT_EQ(GetMallorUserName(context_), "JANE");
  EXPECT_TRUE(prompt_->TextRequests().empty());

  // Without the reader the name isn't found, so the user is asked, with the name kept in the
  // profile as the proposed text.
  context_.iniStringReader = nullptr;
  profile_->WriteProfileString("Varendel", "UserName", "old");
  prompt_->ScriptText(kTextPromptOk, "mary ann");
  EXPECT_EQ(GetMallorUserName(context_), "MARY ANN");
  ASSERT_EQ(prompt_->TextRequests().size(), 1u);
  EXPECT_EQ(prompt_->TextRequests()[0].label, LoadResString(kStrMallorUserNamePrompt));
  EXPECT_EQ(prompt_->TextRequests()[0].initialText, "old");
  // The profile keeps the name as typed; the capitals are for the returned value alone.
  EXPECT_EQ(profile_->GetProfileString("Varendel", "UserName", ""), "mary ann");

  // The text typed before a cancel is dropped: the result is empty and the stored name stays.
  prompt_->ScriptText(kTextPromptCancel, "x");
  EXPECT_EQ(GetMallorUserName(context_), "");
  EXPECT_EQ(profile_->GetProfileString("Varendel", "UserName", ""), "mary ann");
}

// Three keys get the project folder, while PROGLOC has to survive, since the search for the batch
// program reads it. A backup is left beside the file.
TEST_F(MallorBatchProgramTest, TheIniFileNamesTheProjectFolderAndKeepsABackup) {
  Touch(folder_ / "mallor.ini", "[Directories]\r\nPROGLOC=/opt/mallor\r\n");
  SetMallorIniDirectories(context_, folder_ / "mallor.ini", "/data/PROJ");
  EXPECT_EQ(Ini("BatchProjLoc"), "/data/PROJ");
  EXPECT_EQ(Ini("BatchLoc"), "/data/PROJ");
  EXPECT_EQ(Ini("PROJ"), "/data/PROJ");
  EXPECT_EQ(Ini("PROGLOC"), "/opt/mallor");
  EXPECT_TRUE(fs::exists(folder_ / "mallor.ini.bak"));
  EXPECT_TRUE(prompt_->MessageTexts().empty());

  // The folder doesn't exist, so the update can't be written and the user gets exactly one
  // message.
  SetMallorIniDirectories(context_, folder_ / "missing" / "mallor.ini", "/data/PROJ");
  EXPECT_EQ(prompt_->MessageTexts(), std::vector<std::string>{LoadResString(kStrMallorIniNotUpdated)});
}

// The program is a shell script that writes its arguments to a file, one to a line, so their
// number and order can be read back. A new file isn't executable, so the mode has to be set before
// the start.
TEST_F(MallorBatchProgramTest, AStandInProgramGetsReportsAndTheFileAndAFailedStartIsTold) {
  const fs::path record = folder_ / "arguments.txt";
  const fs::path program = Touch(folder_ / "TRVBATCH.exe", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.string() + "'\n");
  ::chmod(program.c_str(), 0700);
  OutsideProgram started;
  ASSERT_TRUE(StartMallorBatchProgram(context_, program, folder_ / "ABCD_bat.txt", started));
  // Starting doesn't wait for the program. The record may be missing or half written until
  // HasEnded says so, hence the polling before it is opened.
  OutsideProgramResult result;
  while (!started.HasEnded(result)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(result.exited);
  std::ifstream in(record);
  std::string first;
  std::string second;
  std::getline(in, first);
  std::getline(in, second);
  // The word REPORTS comes first and the batch file second, its path passed as one argument.
  EXPECT_EQ(first, "REPORTS");
  EXPECT_EQ(second, (folder_ / "ABCD_bat.txt").string());
  EXPECT_TRUE(prompt_->MessageTexts().empty());

  OutsideProgram none;
  EXPECT_FALSE(StartMallorBatchProgram(context_, folder_ / "missing.exe", folder_ / "ABCD_bat.txt", none));
  ASSERT_EQ(prompt_->MessageTexts().size(), 1u);
  // rfind with position 0 tests the beginning of the message, leaving the rest free to vary.
  EXPECT_EQ(prompt_->MessageTexts()[0].rfind("Failed to update the project.", 0), 0u);
}

}  // namespace
}  // namespace quel
