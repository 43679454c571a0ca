// Runs the real program as a child process with its own configuration and
// runtime folders, and reads the profile it leaves.
#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <QTreeWidget>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/plans/plan_document_list.h"
#include "app/recover_dialog.h"
#include "app/smart_open_dialog.h"
#include "document/brenmo_doc.h"
#include "platform/profile/profile.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"
#include "tests/app/app_test_support.h"

namespace quel {
namespace {

// Runs the program in a child process whose configuration, runtime, data and home folders are all
// temporary. The tests steer it with arguments and signals and learn its state from the profile
// file it writes, which is why most waits are loops that read that file again.
class ProgramStartTest : public ::testing::Test {
 protected:
  ProgramStartTest() {
    TestQtApplication();
    ::chmod(runtime.path().c_str(), 0700);
    // Starts from the surrounding environment, so that search paths and the like still work, and
    // replaces only what decides where the program keeps its files and how it draws.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config.path().string()));
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString(data.path().string()));
    environment.insert("HOME", QString::fromStdString(home.path().string()));
    // The program's default folders are expected below Documents, so that folder has to exist in
    // the temporary home.
    std::filesystem::create_directories(home.path() / "Documents");
    // Lets the program run on a machine without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.setProgram(QUEL_PROGRAM_PATH);
  }
  ~ProgramStartTest() override {
    // An ASSERT that fails leaves the test with the program still running. It is killed here so
    // that it does not outlive its folders or disturb the next test.
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(5000);
    }
  }

  // Builds a new Profile on each call, so that a loop sees what another process has written since
  // the last look.
  Profile ReadProfile() const { return Profile(config.path() / "Quellarion Software" / "quellarion8x.ini"); }

  // Starts the program and waits until it has marked itself running.
  bool StartAndWaitUntilRunning(const QStringList& arguments) {
    program.setArguments(arguments);
    program.start();
    if (!program.waitForStarted(10000))
      return false;
    const std::string pid = std::to_string(program.processId());
    for (int tries = 0; tries < 300; ++tries) {
      // Both marks are needed. A killed run leaves OK at 1 with its own process id, so OK alone
      // would take that old mark for the new start; the id proves that this process wrote it.
      if (ReadProfile().GetProfileInt("Shutdown", "OK", 0) == 1 &&
          ReadProfile().GetProfileString("hwnd", "main") == pid)
        return true;
      // A program that has already ended will not write its marks, so there is no use in waiting
      // out the 30 seconds.
      if (program.state() == QProcess::NotRunning)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  bool EndsWithinSeconds(int seconds) {
    // A process ended by a signal counts as a failure here; the exit code is left to the caller.
    return program.waitForFinished(seconds * 1000) && program.exitStatus() == QProcess::NormalExit;
  }

  // A second start of the program in the plans folder with the arguments;
  // it has not been waited for.
  std::unique_ptr<QProcess> StartSecond(const QStringList& arguments) {
    // The same environment leads the second process to the first one's profile and runtime folder,
    // which is how the two can meet. The working folder lets a test pass a bare file name.
    // Destroying a QProcess kills a process that is still running, so an early return leaves none
    // behind.
    auto second = std::make_unique<QProcess>();
    second->setProcessEnvironment(program.processEnvironment());
    second->setProgram(QUEL_PROGRAM_PATH);
    second->setWorkingDirectory(QString::fromStdString(plans.path().string()));
    second->setArguments(arguments);
    second->start();
    return second;
  }
  // A plan file in the plans folder, copied from the program's template.
  std::filesystem::path MakePlan(const std::string& name) {
    const std::filesystem::path file = plans.path() / name;
    // copy_file throws if the target exists, so a test must give each plan its own name.
    std::filesystem::copy_file(std::filesystem::path(QUEL_PROGRAM_PATH).parent_path() / "New Plan.plan", file);
    return file;
  }
  // Waits until the running program has entered every file in its recent-file list.
  bool WaitUntilRecent(const std::vector<std::filesystem::path>& files) {
    for (int tries = 0; tries < 200; ++tries) {
      const Profile profile = ReadProfile();
      // Counts anew in every round. The wait succeeds only when the matches equal the number of
      // files, so no more files can be asked for than the recent list holds.
      std::size_t found = 0;
      for (const std::string& key : profile.ListKeys("Recent File List")) {
        const std::string path = profile.GetProfileString("Recent File List", key);
        for (const auto& file : files) found += path == file.string() ? 1u : 0u;
      }
      if (found == files.size()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  TempDir config;
  TempDir runtime;
  TempDir plans;
  TempDir data;
  TempDir home;
  // Declared last and so destroyed first, while the folders it uses still exist.
  QProcess program;
};

TEST_F(ProgramStartTest, VersionPrintsTheVersionAndLeavesTheRunMarksAlone) {
  {
    Profile profile = ReadProfile();
    // Both entries stand for state that a mere version query must not touch; they are checked
    // again after the run.
    profile.WriteProfileInt("Shutdown", "OK", 2);  // a crashed run's recovery record
    profile.WriteProfileString("AutoSavedPlan1", "OrigPath", "a");
  }
  // Only this spelling in small letters is the query; the test of plain starts below passes
  // "Version?" and gets a normal run.
  program.setArguments({"version?"});
  program.start();
  ASSERT_TRUE(EndsWithinSeconds(20));
  EXPECT_EQ(program.readAllStandardOutput().toStdString(), "8.7.0012\n");
  EXPECT_EQ(program.exitCode(), 0);
  const Profile profile = ReadProfile();
  EXPECT_EQ(profile.GetProfileString("", "Version"), "8.7.0012");
  EXPECT_EQ(profile.GetProfileInt("Shutdown", "OK", -1), 2);
  EXPECT_TRUE(profile.SectionExists("AutoSavedPlan1"));
  // The default comes back, so the program ended without marking itself as running.
  EXPECT_EQ(profile.GetProfileString("hwnd", "main", "none"), "none");
}

TEST_F(ProgramStartTest, InstallRunInAnyCaseEndsWithoutAWindow) {
  // Both spellings must behave alike: no output, no window mark and a normal end.
  for (const char* argument : {"INSTALLRUN", "installrun"}) {
    program.setArguments({argument});
    program.start();
    ASSERT_TRUE(EndsWithinSeconds(20)) << argument;
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "") << argument;
    EXPECT_EQ(ReadProfile().GetProfileString("hwnd", "main", "none"), "none") << argument;
  }
}

TEST_F(ProgramStartTest, AStartThenQuitLeavesACleanEndInTheProfile) {
  // "Version?" is an ordinary file name, and "MSP_toolbar" an automation
  // start that opens nothing: both start and end like a plain start.
  for (const QStringList& arguments : {QStringList{}, QStringList{"Version?"}, QStringList{"MSP_toolbar"}}) {
    {
      Profile profile = ReadProfile();
      // Two old records, of which only number 1 is gone after a normal end; number 12 has to
      // survive it.
      profile.WriteProfileString("AutoSavedPlan1", "OrigPath", "a");
      profile.WriteProfileString("AutoSavedPlan12", "OrigPath", "b");
    }
    ASSERT_TRUE(StartAndWaitUntilRunning(arguments)) << arguments.join(' ').toStdString();
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "");
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    // SIGTERM has to lead to an orderly end, with exit code 0 and the marks put back: OK from 1 to
    // 0 and the process id to "0".
    ASSERT_TRUE(EndsWithinSeconds(20));
    EXPECT_EQ(program.exitCode(), 0);
    const Profile profile = ReadProfile();
    EXPECT_EQ(profile.GetProfileInt("Shutdown", "OK", -1), 0);
    EXPECT_EQ(profile.GetProfileString("hwnd", "main"), "0");
    EXPECT_FALSE(profile.SectionExists("AutoSavedPlan1"));
    EXPECT_TRUE(profile.SectionExists("AutoSavedPlan12"));
    EXPECT_EQ(profile.GetProfileString("Network", "Exe_Path"),
              std::filesystem::path(QUEL_PROGRAM_PATH).parent_path().string());
  }
}

// A session that ends while an import waits on its question: the question
// is answered Cancel and the program ends, leaving the file as it was.
TEST_F(ProgramStartTest, ATerminationDuringAnImportQuestionCancelsTheImportAndEnds) {
  const std::filesystem::path file = plans.path() / "yard.mpx";
  // Works on a copy, so the test data in the source tree stays as it is whatever the import does.
  std::filesystem::copy_file(SourceTreePath("tests/data/mpx/day_comma_numeric.mpx"), file);
  const auto before = std::filesystem::file_size(file);
  // The program marks itself as running although the import it was started with is still waiting
  // for an answer.
  ASSERT_TRUE(StartAndWaitUntilRunning({QString::fromStdString(file.string())}));
  // The planning-unit question comes at once; give the import time to ask.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
  ASSERT_TRUE(EndsWithinSeconds(20));
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_EQ(std::filesystem::file_size(file), before);
  EXPECT_EQ(ReadProfile().GetProfileInt("Shutdown", "OK", -1), 0);
}

TEST_F(ProgramStartTest, AFirstStartWritesTheFoldersAndASecondStartReadsThemBackUnchanged) {
  const std::string user = (home.path() / "Documents" / "Varendel Risk Analysis").string();
  const std::string programFolder = std::filesystem::path(QUEL_PROGRAM_PATH).parent_path().string();
  // The user's own folders lie below Documents and the shared ones beside the program; the test
  // covers both groups in both runs.
  const std::pair<const char*, std::string> expected[] = {
      {"PlanPath", user},
      {"OtherPath", user + "/Others"},
      {"TemplatesPath", user + "/Templates"},
      {"GlobalTemplatesPath", programFolder + "/Templates"},
      {"AutoSavePath", user + "/Backups"},
      {"GlobalOthersPath", programFolder + "/Others"},
  };
  std::string firstOptions;
  // The first run finds no options and writes them; the second finds them and must neither change
  // nor add any.
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(StartAndWaitUntilRunning({})) << run;
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(EndsWithinSeconds(20));
    const Profile profile = ReadProfile();
    for (const auto& [key, folder] : expected)
      EXPECT_EQ(profile.GetProfileString("Options", key), folder) << key << " run " << run;
    EXPECT_EQ(profile.GetProfileInt("Options", "RiskFilePos", -1), 0);
    std::string options;
    // Joins every key with its value, so a difference in an option not named above is noticed as
    // well.
    for (const std::string& key : profile.ListKeys("Options"))
      options += key + "=" + profile.GetProfileString("Options", key) + ";";
    if (run == 0) firstOptions = options;
    else EXPECT_EQ(options, firstOptions);
  }
}

TEST_F(ProgramStartTest, ASecondStartHandsItsPlanToTheRunningProgramAndEnds) {
  ASSERT_TRUE(StartAndWaitUntilRunning({}));
  const std::filesystem::path file = MakePlan("a.plan");
  // The name is relative to the second process's working folder, while the recent file expected
  // below is the full path. The name must therefore be resolved before the running program opens
  // it.
  auto second = StartSecond({"a.plan"});
  ASSERT_TRUE(second->waitForFinished(20000));
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_TRUE(WaitUntilRecent({file}));
  // The entry must be there and empty once the plan is open; a missing one would give "?".
  EXPECT_EQ(ReadProfile().GetProfileString("cmdInfo", "FileOpenName", "?"), "");
  // The running program's marks are its own.
  EXPECT_EQ(ReadProfile().GetProfileInt("Shutdown", "OK", -1), 1);
  EXPECT_EQ(program.state(), QProcess::Running);
}

TEST_F(ProgramStartTest, NineStartsAtOnceLeaveOneProgramThatOpensEveryPlan) {
  ASSERT_TRUE(StartAndWaitUntilRunning({}));
  std::vector<std::filesystem::path> files;
  std::vector<std::unique_ptr<QProcess>> seconds;
  // Nine is also the number of files the recent list keeps, so every plan can still be found in it
  // at the end.
  for (int i = 0; i < 9; ++i) files.push_back(MakePlan("plan" + std::to_string(i) + ".plan"));
  // All are started before the first is waited for, so that they compete for the running program;
  // waiting inside this loop would make them take turns.
  for (const auto& file : files) seconds.push_back(StartSecond({QString::fromStdString(file.string())}));
  for (auto& second : seconds) {
    EXPECT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitCode(), 0);
  }
  EXPECT_TRUE(WaitUntilRecent(files));
  EXPECT_EQ(program.state(), QProcess::Running);
}

TEST_F(ProgramStartTest, AfterAKilledProgramTheNextStartBecomesTheFirst) {
  ASSERT_TRUE(StartAndWaitUntilRunning({}));
  ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
  // Waits directly, because EndsWithinSeconds would reject an end by signal. The kill gives the
  // program no chance to tidy up, so the next start has to cope with what is left and not mistake
  // it for a running program.
  ASSERT_TRUE(program.waitForFinished(10000));
  EXPECT_TRUE(StartAndWaitUntilRunning({}));
}

// The run that crashes in the test below: the program with a plan the user
// has changed, in a process of its own, until it is killed. Started only by
// that test.
TEST(CrashingRun, DISABLED_EditsAPlanUntilKilled) {
  const char* file = std::getenv("QUEL_CRASHING_RUN_PLAN");
  // The variable is set only by the test that starts this run, so turning on disabled tests by
  // hand skips it.
  if (file == nullptr) GTEST_SKIP();
  bool started = false;
  std::unique_ptr<CBrenmoApp> app = StartTestApplication(std::filesystem::path(QUEL_PROGRAM_PATH).parent_path(), started);
  ASSERT_TRUE(started);
  CBrenmoDoc* plan = app->OpenDocumentFile(file);
  ASSERT_NE(plan, nullptr);
  // Marks the plan as changed, since it is a changed plan that the autosave copies.
  plan->SetModifiedAndUpdate(false, true, true, nullptr, 0);
  // A run whose test died before killing it does not stay behind.
  QTimer::singleShot(std::chrono::minutes(2), [] { std::_Exit(1); });
  // The autosave tick needs a running event loop; the loop goes on until the process is killed.
  QApplication::exec();
}

// A changed plan is copied on the autosave tick; after `kill -9` the next
// start of the program offers that copy on its Recover page.
TEST_F(ProgramStartTest, AfterAKillTheNextStartOffersTheAutosavedCopy) {
  const std::filesystem::path backups = data.path() / "backups";
  std::filesystem::create_directories(backups);
  {
    // The options have to be in the profile before the crashing run starts and reads them. The
    // inner block limits the profile object to this step.
    Profile profile = ReadProfile();
    profile.WriteProfileInt("Options", "AutoSave", 1);
    profile.WriteProfileInt("Options", "AutoSaveTime", 0);
    profile.WriteProfileString("Options", "AutoSavePath", backups.string());
  }
  const std::filesystem::path file = MakePlan("a.plan");
  QProcessEnvironment environment = program.processEnvironment();
  environment.insert("QUEL_CRASHING_RUN_PLAN", QString::fromStdString(file.string()));
  program.setProcessEnvironment(environment);
  // The child is this same test binary, told to run the one disabled test above. That way the plan
  // can be changed in code and the process killed without ending this test.
  program.setProgram(QCoreApplication::applicationFilePath());
  program.setArguments({"--gtest_filter=CrashingRun.*", "--gtest_also_run_disabled_tests"});
  program.start();
  ASSERT_TRUE(program.waitForStarted(10000));

  std::string backup;
  // Waits up to 30 seconds for both the record and a copy with content, because a record alone
  // does not show that the copy has been written.
  for (int tries = 0; tries < 300 && backup.empty(); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const Profile profile = ReadProfile();
    const std::string recorded = profile.GetProfileString("AutoSavedPlan1", "BackupPath", "");
    std::error_code error;
    // On failure file_size returns the largest value of its type, which is also greater than 0, so
    // the error has to be checked as well.
    if (!recorded.empty() && std::filesystem::file_size(recorded, error) > 0 && !error) backup = recorded;
  }
  ASSERT_FALSE(backup.empty()) << "no autosaved copy";
  ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
  ASSERT_TRUE(program.waitForFinished(10000));
  {
    const Profile profile = ReadProfile();
    // OK still at 1 is the trace of a run that did not end in order, and the record beside it
    // names the plan and its copy.
    EXPECT_EQ(profile.GetProfileInt("Shutdown", "OK", -1), 1);
    EXPECT_EQ(profile.GetProfileString("AutoSavedPlan1", "OrigPath", "?"), file.string());
    EXPECT_EQ(std::filesystem::path(backup).parent_path(), backups);
  }

  // The program's next start offers the copy; ended before the user
  // answers, it keeps the copy and its record for the start after.
  program.setProgram(QUEL_PROGRAM_PATH);
  ASSERT_TRUE(StartAndWaitUntilRunning({}));
  // The marks can appear before the offer does; this gives the program time to put up the dialog
  // that is then left unanswered.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
  ASSERT_TRUE(EndsWithinSeconds(20));
  {
    const Profile profile = ReadProfile();
    // This run ended normally but keeps 1, where a plain start and end leaves 0. The offer was not
    // answered, so the next start has to make it again.
    EXPECT_EQ(profile.GetProfileInt("Shutdown", "OK", -1), 1);
    EXPECT_EQ(profile.GetProfileString("AutoSavedPlan1", "BackupPath", ""), backup);
    EXPECT_TRUE(std::filesystem::exists(backup));
  }

  // The next start, in this process: it offers the copy once its event
  // loop runs.
  ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", config.path().c_str());
  // These variables repeat the child's folders for this process. They must be set before the
  // application starts, or it would look in the folders of whoever runs the tests.
  ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", data.path().c_str());
  ScopedEnvironmentVariable runtimeHome("XDG_RUNTIME_DIR", runtime.path().c_str());
  ScopedEnvironmentVariable userHome("HOME", home.path().c_str());
  bool started = false;
  std::unique_ptr<CBrenmoApp> next =
      StartTestApplication(std::filesystem::path(QUEL_PROGRAM_PATH).parent_path(), started);
  ASSERT_TRUE(started);
  QStringList listed;
  bool offered = false;
  QTimer poll;
  // A timer does the looking because a modal dialog may run its own event loop inside
  // processEvents; the loop below would then stand still while timers go on firing.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<CSmartOpen*>(QApplication::activeModalWidget());
    // Not up yet, or a dialog without a Recover page: the next tick looks again.
    if (dialog == nullptr || dialog->RecoverPage() == nullptr) return;
    offered = true;
    QTreeWidget* list = dialog->RecoverPage()->List();
    // Column 2 holds the path of the backup, which is compared with the one recorded by the
    // crashed run.
    for (int row = 0; row < list->topLevelItemCount(); ++row) listed << list->topLevelItem(row)->text(2);
    list->setCurrentItem(list->topLevelItem(0));
    // Accepts the offer as a user would and so lets the program carry on. The offered flag then
    // ends the waiting loop.
    dialog->OpenSelected();
  });
  poll.start(50);
  for (int tries = 0; tries < 200 && !offered; ++tries) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  poll.stop();
  ASSERT_TRUE(offered);
  // Equality with a list of one shows that this copy is the only one offered.
  EXPECT_EQ(listed, QStringList{QString::fromStdString(backup)});
  ASSERT_EQ(next->Plans()->Plans().size(), 1u);
  const CBrenmoDoc& restored = *next->Plans()->Plans().front();
  // The restored plan is changed and has no path, so it cannot be taken for the saved original or
  // written over it unasked.
  EXPECT_EQ(restored.GetTitle().rfind("Restored ", 0), 0u) << restored.GetTitle();
  EXPECT_TRUE(restored.IsModified());
  EXPECT_TRUE(restored.GetPathName().empty());
  next->ExitInstance();
}

}  // namespace
}  // namespace quel
