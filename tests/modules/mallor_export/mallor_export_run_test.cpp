// Save of "Export to Mallor Project" over the headless program: the checks,
// the file in the project folder, the remembered names and a stand-in
// batch program started as a second process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "modules/mallor_export/mallor_export_form.h"
#include "modules/mallor_export/mallor_export_run.h"
#include "platform/files/user_folders.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/profile.h"
#include "tests/modules/mallor_export/plan_batch_fixture.h"

namespace quel::mallor::testing {
namespace {

class MallorExportRunTest : public PlanBatchTest {
 protected:
  void SetUp() override {
    PlanBatchTest::SetUp();
    // The fixture's own writer lets go of its file first, so that what appears in folder_ comes
    // from the export under test.
    writer_.AbandonTextFile();
    // The export remembers its names in the profile. With the profile in the test's folder every
    // test starts without names and the user's own settings stay untouched.
    context_.SetProfile(std::make_shared<Profile>(folder_ / "profile" / "quellarion.ini"));
    setup_.projectFolder = MallorProjectFolder(folder_.string(), "/home/nobody");
    AddTask("1000", 5);
    CallMethod(*plan_, "TimeAnalyse");
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const PromptRequest& shown : prompt_.Shown()) texts.push_back(shown.text);
    return texts;
  }
  // Read in binary mode so that CR LF endings can be compared. A missing file gives an empty
  // string and no error, so tests that expect no file ask the file system instead.
  std::string FileText(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path StandIn() { return WriteStandInBatchProgram(folder_); }

  MallorExportSetup setup_;
};

// A separator is added just when it is missing, because the file name is appended directly to this
// text. The home folder is used for an empty setting and gets the same treatment.
TEST(MallorProjectFolder, EndsInASeparatorAndDefaultsToHome) {
  EXPECT_EQ(MallorProjectFolder("/projects", "/home/u"), "/projects/");
  EXPECT_EQ(MallorProjectFolder("/projects/", "/home/u"), "/projects/");
  EXPECT_EQ(MallorProjectFolder("", "/home/u"), "/home/u/");
}

// Both names are wrong, three characters and none at all, and both complaints arrive in one
// message, so the user sees a single prompt. StayOpen leaves the form up for another try.
TEST_F(MallorExportRunTest, ShortNamesAreRefusedAndNothingIsWritten) {
  EXPECT_EQ(RunMallorExport(*app_, {"abc", "", false}, setup_), MallorExportOutcome::StayOpen);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            "There must be a 4 character Varendel Project Name before the project can be saved as Mallor. There must be "
            "a Valid User Name before the cproject can be saved as Mallor.");
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ABC.txt"));
}

TEST_F(MallorExportRunTest, APlanInHoursIsNotConverted) {
  PutValue(*information_, "PlanningUnit", {Variant::I4(24)});
  // Confirms that the plan took the new unit; had it been ignored, the export below would be
  // tested on a plan in days.
  ASSERT_EQ(GetLong(*information_, "PlanningUnit"), 24);
  // The names are valid here and the plan is what stops the export, so the outcome is Close and
  // not the StayOpen of refused names.
  EXPECT_EQ(RunMallorExport(*app_, {"abcd", "planner", false}, setup_), MallorExportOutcome::Close);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].starts_with("The 'Save as Mallor' macro can only currently save a Quellarion plan in days"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ABCD.txt"));
}

// A missing batch program does not undo the export: the file stays, replaces the earlier one of
// that name, and the message gives both the expected program and the saved file.
TEST_F(MallorExportRunTest, WithoutTheBatchProgramTheFileIsKeptAndTheNamesRemembered) {
  setup_.batchProgram = folder_ / "missing" / "TRVBATCH.exe";
  // An earlier file of the name is replaced.
  std::ofstream(folder_ / "ABCD.txt") << "an earlier export\r\n";
  // A name typed in lower case is named in the message as the file is saved.
  EXPECT_EQ(RunMallorExport(*app_, {"abcd", "planner01", true}, setup_), MallorExportOutcome::Close);
  const std::string text = FileText(folder_ / "ABCD.txt");
  // The third input is true here and the file begins with a REMOVE record; the runs that pass
  // false begin with ADD. The nine characters of "planner01" are cut to eight.
  EXPECT_TRUE(text.starts_with("PROJ ABCD REMOVE" + std::string(34, ' ') + "PLANNER0\r\n")) << text.substr(0, 80);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("'" + setup_.batchProgram.string() + "'"), std::string::npos) << Messages()[0];
  EXPECT_NE(Messages()[0].find((folder_ / "ABCD.txt").string()), std::string::npos) << Messages()[0];
  // What is remembered are the names as written to the file, shortened and in upper case, not as
  // they were typed.
  const MallorExportInputs remembered = RememberedMallorInputs(*app_);
  EXPECT_EQ(remembered.projectName, "ABCD");
  EXPECT_EQ(remembered.userName, "PLANNER0");
}

TEST_F(MallorExportRunTest, TheBatchProgramGetsReportsAndTheFile) {
  setup_.batchProgram = StandIn();
  int pumped = 0;
  // The counter is captured by reference, which holds because RunMallorExport returns before it
  // goes out of scope.
  setup_.pumpEvents = [&] { ++pumped; };
  EXPECT_EQ(RunMallorExport(*app_, {"abcd", "planner", false}, setup_), MallorExportOutcome::Close);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(FileText(folder_ / "args"), "REPORTS\n" + (folder_ / "ABCD.txt").string() + "\nPROJ ABCD ADD" +
                                            std::string(37, ' ') + "PLANNER      0\r\n");
  // How often events are pumped depends on how long the program runs, so just a lower bound is
  // checked.
  EXPECT_GE(pumped, 1);
}

TEST_F(MallorExportRunTest, AProgramThatDoesNotStartIsTold) {
  setup_.batchProgram = folder_ / "not_a_program";
  std::ofstream(setup_.batchProgram) << "text";
  // The file exists but may not be executed, so this run gets past the case of a missing program
  // and fails at the start itself.
  std::filesystem::permissions(setup_.batchProgram, std::filesystem::perms::owner_read);
  EXPECT_EQ(RunMallorExport(*app_, {"abcd", "planner", false}, setup_), MallorExportOutcome::Close);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("could not be started: "), std::string::npos) << Messages()[0];
  // Some text must follow the first colon and blank, so the message may not end without giving a
  // reason.
  EXPECT_GT(Messages()[0].size(), Messages()[0].find(": ") + 2);
}

TEST_F(MallorExportRunTest, AValueThatDoesNotFitEndsTheRunWithoutAFile) {
  // The task is added after SetUp's valid one, so the run has a good activity as well as the bad
  // one and the message has to name A1.
  const Ref<Dispatch> risk = GetObjectValue(*AddTask("A1", 5), "RiskRemainingDuration", {Variant::I4(-1)});
  PutValue(*risk, "RiskOn", {Variant::Bool(true)});
  PutValue(*risk, "Max", {Variant::R8(12345)});
  PutValue(*risk, "MostLikely", {Variant::R8(12345)});
  PutValue(*risk, "Min", {Variant::R8(12345)});
  // An error during the export returns StayOpen, unlike a batch program that is missing or does
  // not start, where the file is already saved and the form closes.
  EXPECT_EQ(RunMallorExport(*app_, {"abcd", "planner", false}, setup_), MallorExportOutcome::StayOpen);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(Messages()[0].starts_with(
      "An error has occurred and the Quellarion Project cannot be converted into a Varendel Project\n\nError - "));
  EXPECT_NE(Messages()[0].find("A1"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ABCD.txt"));
  // The temporary name is checked too: a failed run may leave neither the batch file nor its
  // unfinished copy.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ABCD.txt.tmp"));
}

// The dialog's form over the program's module host: the project folder
// from mallor.ini's PROJ, the batch program the program finds, and the
// dialog's hooks around the wait.
class MallorExportFormTest : public MallorExportRunTest {
 protected:
  // The lambdas read ini_ and found_ when they are called, so a test can set either after SetUp.
  // With found_ left empty the program counts as not found.
  void SetUp() override {
    MallorExportRunTest::SetUp();
    ini_ = (folder_ / "mallor.ini").string();
    moduleHost_.mallorIniPath = [this] { return ini_; };
    moduleHost_.findMallorBatchProgram = [this] { return found_; };
    moduleHost_.processMessages = [this] { events_.push_back("pump"); };
  }
  // A failed ASSERT returns from this helper alone; the test that called it carries on and is
  // still reported as failed.
  void Proj(const std::string& value) { ASSERT_TRUE(WriteIniValue(true, ini_, "Directories", "PROJ", value, false)); }
  // Hooks and message pump write to the same list, which lets a test check their order against
  // each other. The hold hook is called twice in a run, with true and later with false.
  MallorExportDialogHooks Hooks() {
    MallorExportDialogHooks hooks;
    hooks.hide = [this] { events_.push_back("hide"); };
    hooks.holdProgram = [this](bool hold) { events_.push_back(hold ? "hold" : "release"); };
    return hooks;
  }

  std::string ini_;
  std::string found_;
  std::vector<std::string> events_;
};

TEST_F(MallorExportFormTest, TheProjectFolderComesFromProjWithOrWithoutItsSeparator) {
  const std::string projects = (folder_ / "projects").string();
  std::filesystem::create_directories(projects);
  const struct {
    std::string proj;
    std::string folder;
  } cases[] = {{projects, projects + "/"}, {projects + "/", projects + "/"},
               {"", MallorProjectFolder("", HomeFolder().string())}};
  for (const auto& c : cases) {
    Proj(c.proj);
    // Each case gets a new form, and Activate() comes before ProjectFolder() is asked, after PROJ
    // has been written for that case.
    MallorExportForm form(Ref<Dispatch>(app_.Get()));
    form.Activate();
    EXPECT_EQ(form.ProjectFolder(), c.folder) << c.proj;
  }
  Proj(projects);
  MallorExportForm form(Ref<Dispatch>(app_.Get()));
  form.Activate();
  EXPECT_EQ(form.Save({"abcd", "planner", false}, Hooks()), MallorExportOutcome::Close);
  // PROJ was written without its separator here; joined without one, the file would have ended up
  // beside the folder as projectsABCD.txt.
  EXPECT_TRUE(std::filesystem::exists(projects + "/ABCD.txt"));
  // Without a mallor.ini at all the folder is the home folder too.
  moduleHost_.mallorIniPath = {};
  MallorExportForm withoutIni(Ref<Dispatch>(app_.Get()));
  withoutIni.Activate();
  EXPECT_EQ(withoutIni.ProjectFolder(), MallorProjectFolder("", HomeFolder().string()));
}

TEST_F(MallorExportFormTest, TheRememberedNamesOpenTheNextDialog) {
  Proj(folder_.string());
  MallorExportForm first(Ref<Dispatch>(app_.Get()));
  EXPECT_EQ(first.Activate().projectName, "");
  // No batch program is found in this test, yet the names are remembered. The long user name is
  // cut to its first eight characters, A_VERY_L.
  first.Save({"wxyz", "a_very_long_name", false}, Hooks());
  MallorExportForm next(Ref<Dispatch>(app_.Get()));
  const MallorExportInputs opened = next.Activate();
  EXPECT_EQ(opened.projectName, "WXYZ");
  EXPECT_EQ(opened.userName, "A_VERY_L");
}

// The list is checked at both ends, since the number of pumps between hold and release varies with
// the run time of the program. Release as the last event shows that the program is set free once
// the wait is over.
TEST_F(MallorExportFormTest, TheDialogHidesAndTheProgramIsHeldWhileTheBatchProgramRuns) {
  Proj(folder_.string());
  found_ = StandIn().string();
  MallorExportForm form(Ref<Dispatch>(app_.Get()));
  form.Activate();
  EXPECT_EQ(form.Save({"abcd", "planner", false}, Hooks()), MallorExportOutcome::Close);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(FileText(folder_ / "args").starts_with("REPORTS\n" + (folder_ / "ABCD.txt").string() + "\n"));
  // Pumped once after the wait pointer, hidden with the file written, and
  // held from the start of the batch program to its end.
  ASSERT_GE(events_.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(events_.begin(), events_.begin() + 3),
            (std::vector<std::string>{"pump", "hide", "hold"}));
  EXPECT_EQ(events_.back(), "release");
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "hold"), 1);
}

// With no program found, the message builds the expected path from PROGLOC and TRVBATCH.exe.
// Nothing is started, so the program is not held at any time.
TEST_F(MallorExportFormTest, WithoutABatchProgramTheMessageNamesWhereItWasExpected) {
  Proj(folder_.string());
  ASSERT_TRUE(WriteIniValue(true, ini_, "Directories", "PROGLOC", "/opt/mallor/progs", false));
  MallorExportForm form(Ref<Dispatch>(app_.Get()));
  form.Activate();
  EXPECT_EQ(form.Save({"abcd", "planner", false}, Hooks()), MallorExportOutcome::Close);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("stored at '/opt/mallor/progs/TRVBATCH.exe'."), std::string::npos) << Messages()[0];
  EXPECT_NE(Messages()[0].find("saved at " + (folder_ / "ABCD").string() + ".txt"), std::string::npos);
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "hold"), 0);
}

TEST_F(MallorExportFormTest, RefusedNamesKeepTheDialogShownAndTheProgramFree) {
  Proj(folder_.string());
  MallorExportForm form(Ref<Dispatch>(app_.Get()));
  form.Activate();
  EXPECT_EQ(form.Save({"abcd", "", false}, Hooks()), MallorExportOutcome::StayOpen);
  // The sentence about the user name brings its own leading blank, which separates it from the one
  // about the project name when both apply. Alone, as here, it keeps that blank.
  EXPECT_EQ(Messages(),
            std::vector<std::string>{" There must be a Valid User Name before the cproject can be saved as Mallor."});
  // Not even a pump is recorded, so the names are checked before the wait pointer is shown or the
  // dialog hidden.
  EXPECT_TRUE(events_.empty());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "ABCD.txt"));
}

}  // namespace
}  // namespace quel::mallor::testing
