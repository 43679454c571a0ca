// The support logger's run against a test recorder registered by ProgID in
// a registration file (the real recorder cannot run here), with the real
// profile, initialisation file and machine-wide uninstall entry.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <optional>

#include "companions/common/companion_ini.h"
#include "companions/common/companion_lock.h"
#include "companions/common/registry_access.h"
#include "companions/support_capture/black_box_values.h"
#include "companions/support_capture/log_save.h"
#include "companions/support_capture/support_capture.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/file_dialog_system.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;
using supportcapture::InstallChoice;
using supportcapture::LogSaver;
using supportcapture::StartOutcome;
using supportcapture::SupportCapture;

// The Network and BlackBox keys the tests write and read both lie below this one, under the
// current user.
constexpr const char* kCaptureProfileKey = "SOFTWARE\\Quellarion Software\\quellarion8x";

// Answers are queued by the test and used up in order, one for each dialog, while every request is
// kept in asked for checking.
class CaptureFileDialogs final : public IFileDialogSystem {
 public:
  void Choose(std::string path) { answers_.push_back(std::move(path)); }
  void Cancel() { answers_.push_back(std::nullopt); }
  // The request is noted first, so asked also counts dialogs nobody queued an answer for. Those,
  // like cancelled ones, get the default answer with no path.
  FileDialogAnswer Run(const FileDialogRequest& request) override {
    asked.push_back(request);
    FileDialogAnswer answer;
    // The first half asks whether an answer is queued, the second whether it holds a path; a
    // cancel is an empty optional.
    if (!answers_.empty() && answers_.front()) {
      answer.accepted = true;
      answer.paths = {*answers_.front()};
    }
    // Removed only after its path has been copied into the answer, and removed for a cancel too,
    // so the next dialog gets the next answer.
    if (!answers_.empty()) answers_.pop_front();
    return answer;
  }
  std::vector<FileDialogRequest> asked;

 private:
  std::deque<std::optional<std::string>> answers_;
};

// Replaces the logger's windows and the program around it with counters and lists, but creates the
// recorder through the real CreateObject.
class CaptureTestHost final : public supportcapture::SupportCaptureHost {
 public:
  InstallChoice AskToInstall() override {
    ++installPrompts;
    return installChoice;
  }
  // Only counted. No log is written here; saving is tested by itself in SupportLogSaveTest.
  void SaveLog(BlackBoxRecorder&) override { ++saveDialogs; }
  // A failed creation becomes an empty reference, which the logger has to turn into its own
  // message.
  Ref<Dispatch> CreateRecorderObject(std::string_view progId) override {
    Ref<Dispatch> object;
    if (Failed(CreateObject(progId, object))) return {};
    return object;
  }
  // Reads "Running" at the moment of the refresh, so the list shows whether the value was written
  // before the title was refreshed and not after.
  void RefreshMainTitle(std::string_view profileKey) override {
    runningAtRefresh.push_back(BlackBoxValues(std::string(profileKey)).Running());
  }
  // Nothing is started; the program and its argument are kept as one text with a blank between
  // them.
  void StartProgram(const std::string& program, const std::string& argument) override {
    started.push_back(program + " " + argument);
  }
  InstallChoice installChoice;
  int installPrompts = 0;
  int saveDialogs = 0;
  std::vector<int> runningAtRefresh;
  std::vector<std::string> started;
};

// Gives each test its own user settings, machine-wide settings, recorder folder and program
// folder, so an installed recorder on the machine running the tests plays no part.
class SupportCaptureTest : public ::testing::Test {
 protected:
  // The two variables take the paths of temporary folders, which are declared above them and so
  // already exist. On the way out the variables are destroyed first and the folders after them.
  SupportCaptureTest()
      : machineVariable_("XDG_CONFIG_DIRS", machine_.path().c_str()),
        recorderVariable_("QUEL_TEST_RECORDER_DIR", recorder_.path().c_str()) {
    fs::create_directories(program_.path() / "Others");
    // This is how the logger learns the program folder; the default profile, the initialisation
    // file and the proposed log path are all expected below it.
    SetRegValue(RegistryRoot::CurrentUser, std::string(kCaptureProfileKey) + "\\Network", "Exe_Path", kRegSz,
                program_.path().string());
    // Only the address is handed over, and registry_ remains the fixture's. The destructor takes
    // it back in its body, which runs before the members are destroyed, so the process is not left
    // with a pointer to a dead registry.
    SetProcessClassRegistry(&registry_);
  }
  ~SupportCaptureTest() override { SetProcessClassRegistry(nullptr); }

  // An installation has two parts: the uninstall entry that says the recorder is there, and the
  // class registrations that let it be created. Passing false leaves out the second, as in a
  // damaged installation.
  void InstallRecorder(bool withClasses = true) {
    // XDG_CONFIG_DIRS points at machine_, so this file is where machine-wide settings are read
    // from.
    fs::create_directories(machine_.path() / "Quellarion Software");
    std::ofstream(machine_.path() / "Quellarion Software" / "quellarion8x.ini")
        << "[" << kBlackBoxUninstallKey << "]\nDisplayVersion=s:5.2\n";
    if (!withClasses) return;
    const std::string module = (BuildProgramFolder().parent_path() / "lib" / QUEL_TEST_RECORDER_MODULE).string();
    std::string text;
    // Each class takes three lines with tabs between their fields: its id, its ProgID, and the
    // module with the function that creates it. Both classes name the same function, which tells
    // them apart by id.
    for (const auto& [id, progId] : {std::pair{"{8A1E5C20-7B3D-4F6A-9E12-3C4D5E6F7081}", "BBXCOMServer.CoBlackBox"},
                                     std::pair{"{8A1E5C20-7B3D-4F6A-9E12-3C4D5E6F7082}", "BBXCOMServer.CoBBxEnumProcesses"}})
      text += std::string("class\t") + id + "\tTest recorder\nprogid\t" + progId + "\t" + id + "\ninproc\t" + id + "\t" +
              module + "\tQuelTestRecorderCreate\n";
    // The registry is already the process's own since the constructor, so the classes can be
    // created as soon as the text is loaded.
    registry_.LoadText(text, "test recorder");
  }
  // The content does not matter, because the test recorder notes the path it is given and does not
  // open the file.
  void PutDefaultProfile() { std::ofstream(program_.path() / "Others" / "SupportCapture.rpr") << "profile"; }
  // Replaces the whole file. A process list already created keeps what it read, so call this
  // before the list is made.
  void RecordProcesses(const std::string& lines) { std::ofstream(recorder_.path() / "processes") << lines; }
  // Empty when no call was noted, since the file is then not there.
  std::string RecorderCalls() const {
    std::ifstream in(recorder_.path() / "calls");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Values come back as text: a "Running" of 1 reads "001" and an "HWnd" of 4711 reads "4711". The
  // default "<missing>" tells an absent value from a zero.
  std::string BlackBox(const char* name) const {
    return GetRegValue(RegistryRoot::CurrentUser, std::string(kCaptureProfileKey) + "\\BlackBox", name, "<missing>");
  }
  // Captures made in one test share the prompt, dialogs and host, so counts add up over several
  // runs. The "/opt" is the folder the recorder's setup program is expected under.
  SupportCapture MakeCapture() { return SupportCapture(kCaptureProfileKey, "/opt", prompt_, dialogs_, host_); }

  ScopedConfigHome config_;
  TempDir machine_;
  TempDir recorder_;
  TempDir program_;
  ScopedEnvironmentVariable machineVariable_;
  ScopedEnvironmentVariable recorderVariable_;
  ClassRegistry registry_;
  ScriptedPrompt prompt_;
  CaptureFileDialogs dialogs_;
  CaptureTestHost host_;
};

// The whole command line is compared as it stands, so another case, a blank in front or a word
// behind means no request.
TEST(SupportCaptureCommandLine, OnlyExactlyRprAsksForAProfile) {
  for (const auto& [line, asks] : {std::pair{"/rpr", true}, std::pair{"/RPR", false}, std::pair{"/rpr x", false},
                                   std::pair{"", false}, std::pair{" /rpr", false}})
    EXPECT_EQ(supportcapture::AsksForProfile(line), asks) << line;
}

TEST(SupportCaptureSingleCopy, ASecondCopyIsToldAndLeavesTheFirstAlone) {
  ScopedConfigHome config;
  TempDir runtime;
  // An empty runtime folder keeps the test apart from a logger that may be running on the same
  // machine.
  ScopedEnvironmentVariable runtimeVariable("XDG_RUNTIME_DIR", runtime.path().c_str());
  ScriptedPrompt prompt;
  CompanionLock first;
  ASSERT_TRUE(supportcapture::TakeLoggerLock(first, prompt));
  CompanionLock second;
  EXPECT_FALSE(supportcapture::TakeLoggerLock(second, prompt));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "The Support logger is already running.");
  EXPECT_EQ(prompt.Shown()[0].icon, PromptIcon::Information);
  // The refused copy must not release or take over the lock the first one still holds.
  EXPECT_TRUE(first.IsHeld());
}

TEST_F(SupportCaptureTest, WithoutTheRecorderTheInstallPromptEndsTheRun) {
  // The first value asks for the installation, the second is the tick that stops further prompts.
  host_.installChoice = {false, true};
  SupportCapture capture = MakeCapture();
  EXPECT_EQ(capture.Start("", 7), StartOutcome::Ended);
  EXPECT_EQ(host_.installPrompts, 1);
  // Cancel with "Do not prompt me again." stops the program starting the logger.
  EXPECT_EQ(ReadIni("BlackBox", "AlwaysStart", program_.path() / "quellarion.ini", ""), "FALSE");
  EXPECT_TRUE(host_.started.empty());
  // Zero and not missing: the value is written even in a run that never gets to record.
  EXPECT_EQ(BlackBox("Running"), "000");

  host_.installChoice = {true, false};
  SupportCapture again = MakeCapture();
  // Agreeing to the installation also ends the run, as setup is only started and not waited for.
  EXPECT_EQ(again.Start("", 7), StartOutcome::Ended);
  ASSERT_EQ(host_.started.size(), 1u);
  EXPECT_EQ(host_.started[0], "/opt/Quellarion Software/BB Setup Files/Setup.exe /s");
}

// With the uninstall entry present the install prompt is passed by, and the run fails one step
// later, when the recorder object is to be created.
TEST_F(SupportCaptureTest, AnEntryWithoutTheRecorderClassCannotCreateIt) {
  InstallRecorder(false);
  SupportCapture capture = MakeCapture();
  EXPECT_EQ(capture.Start("", 7), StartOutcome::Ended);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "Failed to create a black box object.");
  EXPECT_EQ(prompt_.Shown()[0].icon, PromptIcon::Error);
  EXPECT_EQ(host_.installPrompts, 0);
}

TEST_F(SupportCaptureTest, NoProfileAndTheChooserCancelledStopsTheLogger) {
  InstallRecorder();
  // No default profile was put in place, so the logger has to ask, and this is the answer it gets.
  dialogs_.Cancel();
  SupportCapture capture = MakeCapture();
  EXPECT_EQ(capture.Start("", 7), StartOutcome::Ended);
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  EXPECT_EQ(dialogs_.asked[0].filter, "RPR files (*.rpr)|*.rpr||");
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "No rpr file selected.  Support logger stopped.");
  EXPECT_EQ(RecorderCalls().find("StartTrace"), std::string::npos);
}

TEST_F(SupportCaptureTest, RprAsksForTheProfileEvenWithTheDefaultPresent) {
  InstallRecorder();
  PutDefaultProfile();
  dialogs_.Choose("/profiles/mine.rpr");
  SupportCapture capture = MakeCapture();
  EXPECT_EQ(capture.Start("/rpr", 7), StartOutcome::Recording);
  EXPECT_EQ(dialogs_.asked.size(), 1u);
  // One search text covers both calls, so the profile must be set directly before the start with
  // no call between them.
  EXPECT_NE(RecorderCalls().find("SetRPRFile /profiles/mine.rpr\nStartTrace"), std::string::npos) << RecorderCalls();
}

TEST_F(SupportCaptureTest, RecordsWithTheDefaultProfileAndStopsOnStopOne) {
  InstallRecorder();
  PutDefaultProfile();
  SupportCapture capture = MakeCapture();
  // The second argument is the window number, found again below as "HWnd".
  ASSERT_EQ(capture.Start("", 4711), StartOutcome::Recording);
  EXPECT_TRUE(dialogs_.asked.empty());
  EXPECT_TRUE(prompt_.Shown().empty());
  EXPECT_EQ(BlackBox("Running"), "001");
  EXPECT_EQ(BlackBox("Stop"), "000");
  EXPECT_EQ(BlackBox("HWnd"), "4711");
  // The program refreshes its title after each change of "Running".
  EXPECT_EQ(host_.runningAtRefresh, (std::vector<int>{0, 1}));
  EXPECT_FALSE(capture.StopRequested());
  // Only 1 is a request to stop; 2 is a value that is neither that nor the 0 stored at the start.
  SetRegValue(RegistryRoot::CurrentUser, std::string(kCaptureProfileKey) + "\\BlackBox", "Stop", kRegDword, 2LL);
  EXPECT_FALSE(capture.StopRequested());
  SetRegValue(RegistryRoot::CurrentUser, std::string(kCaptureProfileKey) + "\\BlackBox", "Stop", kRegDword, 1LL);
  EXPECT_TRUE(capture.StopRequested());
  // Close stops the recording and offers to save the log, while "Running" is checked for zero only
  // after End.
  capture.Close();
  EXPECT_EQ(host_.saveDialogs, 1);
  EXPECT_NE(RecorderCalls().find("StopTrace"), std::string::npos);
  capture.End();
  EXPECT_EQ(BlackBox("Running"), "000");
  EXPECT_EQ(host_.runningAtRefresh.back(), 0);
}

TEST_F(SupportCaptureTest, ARecorderThatCannotStartEndsSilently) {
  InstallRecorder();
  PutDefaultProfile();
  // Has to exist before Start, because the recorder looks for it when StartTrace is called.
  // Writing an empty text is enough to create it.
  std::ofstream(recorder_.path() / "fail_start") << "";
  SupportCapture capture = MakeCapture();
  EXPECT_EQ(capture.Start("", 7), StartOutcome::Ended);
  EXPECT_TRUE(prompt_.Shown().empty());
  EXPECT_FALSE(capture.Recording());
  // Closing after a failed start must not offer a log, as nothing was recorded.
  capture.Close();
  EXPECT_EQ(host_.saveDialogs, 0);
  EXPECT_EQ(BlackBox("Running"), "000");
}

// The text for the "processes" file and whether the watch should then end the recording.
struct RecordedProcessCase {
  const char* processes;
  bool ends;
};

class SupportCaptureWatch : public SupportCaptureTest, public ::testing::WithParamInterface<RecordedProcessCase> {};

TEST_P(SupportCaptureWatch, EndsOnStatusOneOrTheProgramsOwnEnd) {
  InstallRecorder();
  PutDefaultProfile();
  SupportCapture capture = MakeCapture();
  ASSERT_EQ(capture.Start("", 7), StartOutcome::Recording);
  // Written after Start on purpose: the test list reads its file when it is created, so the cases
  // that end are found only if the watch gets a new list and does not reuse an earlier one.
  RecordProcesses(GetParam().processes);
  EXPECT_EQ(capture.WatchRecordedProcesses(), GetParam().ends) << GetParam().processes;
}

// Status 1 ends the recording whatever the name. Status 2 does so only for the program's own name,
// compared without its folder, its case or an .exe ending, and with either kind of slash. Other
// statuses are passed over, and the last case shows that the search goes on beyond the first
// entry.
INSTANTIATE_TEST_SUITE_P(
    Processes, SupportCaptureWatch,
    ::testing::Values(RecordedProcessCase{"", false}, RecordedProcessCase{"1 /opt/q/Other\n", true},
                      RecordedProcessCase{"2 C:\\Program Files\\Q\\VarendelRiskAnalysis.exe\n", true},
                      RecordedProcessCase{"2 /opt/quellarion/varendelriskanalysis\n", true},
                      // The old name never ends a recording of this program.
                      RecordedProcessCase{"2 C:\\Q\\quellarion.exe\n", false},
                      RecordedProcessCase{"0 a\n3 b\n4 c\n5 d\n6 e\n", false},
                      RecordedProcessCase{"0 a\n2 /opt/VarendelRiskAnalysis\n", true}));

// Saves through a recorder created by ProgID, without a SupportCapture run around it.
class SupportLogSaveTest : public SupportCaptureTest {
 protected:
  // MakeRecorder runs while this object is still being built. That works because it uses only
  // members of the base fixture, which is complete by then.
  SupportLogSaveTest() : recorder(MakeRecorder()), values(kCaptureProfileKey) {}
  BlackBoxRecorder MakeRecorder() {
    InstallRecorder();
    Ref<Dispatch> object;
    CreateObject(kBlackBoxProgId, object);
    return BlackBoxRecorder(object);
  }
  // The temporary folder is separate from target_, so what a test finds in target_ was put there
  // by the save itself. A new saver starts from the same stored values as the one before.
  LogSaver MakeSaver() { return LogSaver(recorder, values, prompt_, dialogs_, temporary_.path()); }
  std::string Text(const fs::path& file) const {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TempDir temporary_;
  TempDir target_;
  BlackBoxRecorder recorder;
  BlackBoxValues values;
};

TEST_F(SupportLogSaveTest, SavesUnderTheTypedNameWithTheLogEndingAndProposesItNextTime) {
  LogSaver saver = MakeSaver();
  // Nothing has been saved yet, so the proposal is a fixed name in the program's Others folder.
  EXPECT_EQ(saver.ProposedPath(), program_.path().string() + "/Others/LogFile.asl");
  // The dot in the folder name is the point: only an ending of the file name may be replaced, so
  // "v1.2/notes" becomes "v1.2/notes.asl" and not "v1.asl".
  fs::create_directories(target_.path() / "v1.2");
  for (const auto& [typed, saved] :
       {std::pair{"log.txt", "log.asl"}, std::pair{"v1.2/notes", "v1.2/notes.asl"}, std::pair{"v1.2/x.y.LOG", "v1.2/x.y.asl"}}) {
    // A variable and not a temporary, because Save can change the path it is given. In "x.y.LOG"
    // only the part after the last dot goes, which gives "x.y.asl".
    std::string path = (target_.path() / typed).string();
    EXPECT_TRUE(saver.Save(path)) << typed;
    EXPECT_EQ(Text(target_.path() / saved), "recorded log\n") << typed;
    EXPECT_EQ(values.LogSavePath(), (target_.path() / saved).string());
  }
  EXPECT_TRUE(prompt_.Shown().empty());
  // A new saver knows the last path only from the stored value, so this shows that the proposal
  // carries over to the next run.
  EXPECT_EQ(MakeSaver().ProposedPath(), (target_.path() / "v1.2/x.y.asl").string());
}

TEST_F(SupportLogSaveTest, AnExistingTargetIsReplacedOnlyOnYes) {
  std::ofstream(target_.path() / "log.asl") << "keep";
  LogSaver saver = MakeSaver();
  std::string path = (target_.path() / "log.asl").string();
  prompt_.Script(PromptResult::No);
  EXPECT_FALSE(saver.Save(path));
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, path + " already exists.  Do you want to replace it?");
  EXPECT_EQ(prompt_.Shown()[0].buttons, PromptButtons::YesNo);
  // The old content has to survive a No, so the question must come before anything is written to
  // the target.
  EXPECT_EQ(Text(target_.path() / "log.asl"), "keep");
  prompt_.Script(PromptResult::Yes);
  EXPECT_TRUE(saver.Save(path));
  EXPECT_EQ(Text(target_.path() / "log.asl"), "recorded log\n");
}

TEST_F(SupportLogSaveTest, AMissingFolderOrNameIsToldAndTheFileDialogOffered) {
  LogSaver saver = MakeSaver();
  // The folder "gone" is never created, so the save fails on the folder and not on the file name.
  std::string path = (target_.path() / "gone" / "log.asl").string();
  dialogs_.Choose((target_.path() / "chosen").string());
  // The result is false although the user chose another file: Save only puts the new path into its
  // argument, and nothing is saved until it is called again.
  EXPECT_FALSE(saver.Save(path));
  EXPECT_EQ(prompt_.Shown().back().text,
            "The directory you are trying to save to does not exist.  Please select another directory.");
  ASSERT_EQ(dialogs_.asked.size(), 1u);
  // The dialog is offered the typed name without its ending, which is added to the answer
  // afterwards: "chosen" becomes "chosen.asl".
  EXPECT_EQ(dialogs_.asked[0].fileName, "log");
  EXPECT_TRUE(dialogs_.asked[0].save);
  // The save dialog adds the ending.
  EXPECT_EQ(path, (target_.path() / "chosen.asl").string());

  // The slash at the end makes this an existing folder with no file name, so the other message is
  // due and the dialog proposes the default name.
  std::string noName = target_.path().string() + "/";
  dialogs_.Cancel();
  EXPECT_FALSE(saver.Save(noName));
  EXPECT_EQ(prompt_.Shown().back().text,
            "You have not entered a name for your log file.  Please enter in a name before saving.");
  EXPECT_EQ(dialogs_.asked.back().fileName, "LogFile.asl");
  // A cancelled dialog leaves the path as it was.
  EXPECT_EQ(noName, target_.path().string() + "/");
  EXPECT_FALSE(fs::exists(target_.path() / "LogFile.asl"));
}

TEST_F(SupportLogSaveTest, AFailedCopyIsToldAndTheDialogStays) {
  // A folder with something in it has the log's name, so it can neither be written as a file nor
  // be removed as an empty folder.
  fs::create_directories(target_.path() / "log.asl" / "inside");
  LogSaver saver = MakeSaver();
  // A folder where the log should go: no file to replace, and the copy fails.
  std::string path = (target_.path() / "log.asl").string();
  EXPECT_FALSE(saver.Save(path));
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  // Only the beginning is compared, because the reason that follows can differ from system to
  // system.
  EXPECT_EQ(prompt_.Shown()[0].text.rfind("The log file could not be saved: ", 0), 0u) << prompt_.Shown()[0].text;
  // The path is stored only after a save that worked, so a failed one is not proposed next time.
  EXPECT_EQ(values.LogSavePath(), "");
}

TEST(SupportCaptureFolders, CreateFolderMakesEveryMissingLevelAndRefusesWildcards) {
  TempDir root;
  ScriptedPrompt prompt;
  // The slash at the end and the blanks put in front below must not lead to folders with odd
  // names.
  const std::string deep = root.path().string() + "/a/b/c/";
  EXPECT_TRUE(supportcapture::CreateFolder("  " + deep, prompt));
  EXPECT_TRUE(fs::is_directory(root.path() / "a" / "b" / "c"));
  // The second argument has a missing folder told to the user, and the third turns that message
  // into an offer to create it, as the calls further down show.
  EXPECT_TRUE(supportcapture::FolderExists(deep, true, false, prompt));
  EXPECT_FALSE(supportcapture::CreateFolder(root.path().string() + "/x?y", prompt));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text.rfind("There was an error creating the folder '", 0), 0u);
  EXPECT_NE(prompt.Shown()[0].text.find("'\n\nError - "), std::string::npos);
  // Answering No leaves the folder uncreated and the result false, so the caller must not go on as
  // if it existed.
  prompt.Script(PromptResult::No);
  EXPECT_FALSE(supportcapture::FolderExists(root.path().string() + "/new", true, true, prompt));
  EXPECT_EQ(prompt.Shown().back().text, "The folder '" + root.path().string() + "/new' does not exist. Do you want to create it?");
  EXPECT_FALSE(fs::exists(root.path() / "new"));
  EXPECT_FALSE(supportcapture::FolderExists(root.path().string() + "/new", true, false, prompt));
  EXPECT_EQ(prompt.Shown().back().text, "The folder '" + root.path().string() + "/new' does not exist.");
}

}  // namespace
}  // namespace quel
