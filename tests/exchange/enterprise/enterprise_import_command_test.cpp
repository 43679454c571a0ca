// The enterprise import command's own decisions: how the connection is
// settled (shared settings, a native interface, the wizard), the bridge's
// lock (waiting for an ending bridge, stopping a hung one by its own lock
// file's id), the projects' ids and filters, the data dates of several
// projects and the checks over the imported plan.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <thread>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/records/plan_records.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/enterprise/dialogs/integration_settings.h"
#include "exchange/enterprise/import/bridge_launch.h"
#include "exchange/enterprise/import/data_date_reconciliation.h"
#include "exchange/enterprise/import/project_filter.h"
#include "exchange/enterprise/import/vantry_import_lines.h"
#include "exchange/string_ids.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

// Stands in for the application around the enterprise import: each answer comes from memory or
// from a temporary folder. Tests fill `ini`, `machine` and `wizardWrites` before the call and
// afterwards read `wizardRuns`, `messages` and the profile, which is a real `Profile` over a file
// in the given folder.
class FakeIntegrationHost final : public IIntegrationHost {
 public:
  explicit FakeIntegrationHost(const std::filesystem::path& folder) : folder_(folder), profile_(folder / "profile.ini") {}
  Profile& GetProfile() override { return profile_; }
  std::string GetInstalledIniString(std::string_view key, std::string_view defaultValue) override {
    const auto found = ini.find(std::string(key));
    // An entry that is present but empty counts as missing, so the caller's default comes back in
    // both cases.
    return found == ini.end() || found->second.empty() ? std::string(defaultValue) : found->second;
  }
  std::string GetMachineValue(std::string_view key, std::string_view valueName) override {
    // The map is flat: the key and the value name are joined by '|', so a test registers
    // "Software\\Varendel\\6.0\\IAPI|JVM". An unknown pair gives an empty string.
    const auto found = machine.find(std::string(key) + "|" + std::string(valueName));
    return found == machine.end() ? std::string() : found->second;
  }
  std::filesystem::path ProgramFolder() override { return folder_ / "program"; }
  std::filesystem::path AppDataFolder() override { return folder_ / "appdata"; }
  std::string ToolMenuName() override { return "Varendel Risk Analysis"; }
  void StartConnectionWizard() override {
    ++wizardRuns;
    // The wizard leaves a connection method and nothing else; a test that needs a version number
    // has to write it into the profile itself.
    if (wizardWrites) profile_.WriteProfileString("Varendel", "ConnectionMethod", *wizardWrites);
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

  std::map<std::string, std::string> ini;
  std::map<std::string, std::string> machine;
  // Unset means that the wizard runs and leaves nothing behind.
  std::optional<std::string> wizardWrites;
  int wizardRuns = 0;
  std::vector<std::string> messages;

 private:
  std::filesystem::path folder_;
  Profile profile_;
};

class IntegrationSettingsTest : public ::testing::Test {
 protected:
  // Has to stay above `host_`, whose initializer takes this folder's path; members are made in the
  // order of their declaration.
  TempDir dir_;
  FakeIntegrationHost host_{dir_.path()};
  Profile& profile() { return host_.GetProfile(); }
};

TEST_F(IntegrationSettingsTest, TheConfiguredMethodAndVersionPickTheImporter) {
  // The method is matched without regard to case, and "java" without a digit is accepted too. Both
  // values must be known: "Java6" with version 7 picks nothing, nor does "Other" with version 6.
  // "Java4" with version 5 and "java" with version 4 share the V4 importer.
  const struct {
    const char* method;
    const char* version;
    std::optional<ImporterVersion> expected;
  } cases[] = {
      {"Java4", "5", ImporterVersion::V4}, {"JAVA6", "6", ImporterVersion::V6}, {"java", "4", ImporterVersion::V4},
      {"Java6", "7", std::nullopt},        {"Other", "6", std::nullopt},
  };
  for (const auto& c : cases) {
    // The cases share one profile, so each pass overwrites both values and inherits nothing from
    // the case before.
    profile().WriteProfileString("Varendel", "ConnectionMethod", c.method);
    profile().WriteProfileString("Varendel", "WizVantryVersionNum", c.version);
    EXPECT_EQ(PrepareIntegrationSettings(host_), c.expected) << c.method << " " << c.version;
  }
  // The two refused cases end without a message or the wizard as well: a method that is set but
  // not usable is not treated like one that is absent.
  EXPECT_EQ(host_.wizardRuns, 0);
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(IntegrationSettingsTest, ANativeInterfaceFoundOnTheComputerIsUsedWithoutAsking) {
  std::filesystem::create_directories(dir_.path() / "jars6");
  // The files are made out of order and with mixed case on purpose: the expected class path has
  // a.JAR before b.jar, which needs sorting and an extension match that ignores case, and
  // notes.txt must not appear.
  std::ofstream(dir_.path() / "jars6" / "b.jar");
  std::ofstream(dir_.path() / "jars6" / "a.JAR");
  std::ofstream(dir_.path() / "jars6" / "notes.txt");
  // No connection method is in the profile, so only these machine values can lead to a result.
  // Version 5 is registered as well, to show which one is preferred.
  host_.machine["Software\\Varendel\\6.0\\IAPI|APIJARS"] = (dir_.path() / "jars6").string();
  host_.machine["Software\\Varendel\\6.0\\IAPI|JVM"] = "/opt/jre6";
  host_.machine["Software\\Varendel\\5.0\\IAPI|APIJARS"] = "/opt/jars5";
  std::filesystem::create_directories(dir_.path() / "appdata");
  // An empty file is enough, but it has to exist: without it in the application data folder the
  // native connection is refused.
  std::ofstream(dir_.path() / "appdata" / kIntegrationBootstrapFileName);
  EXPECT_EQ(PrepareIntegrationSettings(host_), ImporterVersion::V6) << "version 6 wins over 5";
  EXPECT_EQ(profile().GetProfileString("Varendel", "IntegrationJRELocation", ""), "/opt/jre6");
  const std::string program = (dir_.path() / "program").string();
  // Each entry ends with a semicolon, the last one included. The bridge's jar is expected under
  // the program folder although this test never creates it, so the path is built without looking
  // for the file.
  EXPECT_EQ(profile().GetProfileString("Varendel", "IntegrationJarFiles", ""),
            program + "/VantryBridgev6.jar;" + (dir_.path() / "jars6" / "a.JAR").string() + ";" +
                (dir_.path() / "jars6" / "b.jar").string() + ";");
  EXPECT_EQ(profile().GetProfileString("Varendel", "IntegrationApplicationLocation", ""),
            (dir_.path() / "appdata").string());
  EXPECT_EQ(host_.wizardRuns, 0);
}

TEST_F(IntegrationSettingsTest, ClassPathsPutTheBridgesJarFirst) {
  const std::filesystem::path program = "/p";
  const std::string five = BuildNativeClassPath("5", program, "/j");
  EXPECT_EQ(five.substr(0, five.find(';') + 1), "/p/VantryBridgev5.jar;");
  // The test makes no folder /j, yet six entries follow the bridge's jar: version 5 uses a fixed
  // list of names. Version 6 lists what the folder holds, so a missing folder leaves just the
  // bridge's jar and must not throw.
  EXPECT_EQ(std::count(five.begin(), five.end(), ';'), 7) << "the bridge's jar and six of the interface";
  EXPECT_EQ(BuildNativeClassPath("6", program, dir_.path() / "none"), "/p/VantryBridgev6.jar;");
}

TEST_F(IntegrationSettingsTest, ANativeConnectionWithoutTheInterfaceOrItsBootstrapFileStops) {
  profile().WriteProfileString("Varendel", "ConnectionMethod", "Native");
  // "Native" is configured but the machine values are empty, so the user gets the message, the
  // wizard runs once, and the call still ends without an importer.
  EXPECT_EQ(PrepareIntegrationSettings(host_), std::nullopt);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_EQ(host_.messages[0], LoadResString(kStrVantryNativeMissing));
  EXPECT_EQ(host_.wizardRuns, 1);

  // Emptied so that the next size check counts the second call's message alone.
  host_.messages.clear();
  // Now the interface is registered but the bootstrap file is still absent, which leads to a
  // different message; it names the menu entry that `ToolMenuName` returns.
  host_.machine["Software\\Varendel\\5.0\\IAPI|APIJARS"] = "/opt/jars5";
  EXPECT_EQ(PrepareIntegrationSettings(host_), std::nullopt);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].find("choose 'Varendel Risk Analysis' from the Tools menu"), std::string::npos);
  EXPECT_NE(profile().GetProfileString("Varendel", "IntegrationJarFiles", "").find("VantryBridgev5.jar"),
            std::string::npos)
      << "the values written before the check stay";
}

TEST_F(IntegrationSettingsTest, NothingConfiguredStartsTheWizardAndTakesWhatItLeft) {
  // Both the profile and the machine values are empty, and this wizard writes nothing, so the call
  // gives up without a message.
  EXPECT_EQ(PrepareIntegrationSettings(host_), std::nullopt);
  EXPECT_EQ(host_.wizardRuns, 1);
  EXPECT_TRUE(host_.messages.empty());
  // The method appears only while the wizard runs, so the V6 result requires the profile to be
  // read again after the wizard returns.
  host_.wizardWrites = "Java6";
  profile().WriteProfileString("Varendel", "WizVantryVersionNum", "6");
  EXPECT_EQ(PrepareIntegrationSettings(host_), ImporterVersion::V6);
  EXPECT_EQ(host_.wizardRuns, 2);
}

TEST_F(IntegrationSettingsTest, TheInstallationsSharedSettingsAreCopiedOnlyWhenItSaysAllUsers) {
  host_.ini = {{"ConnectionMethod", "java6"}, {"JavaServerName", "db1"}, {"JavaAPIBatchSize", "512x"}};
  // A value that differs from the shared one, so that an unwanted copy would show.
  profile().WriteProfileString("Varendel", "ConnectionMethod", "Java4");
  CopyAllUsersSettings(host_);
  EXPECT_EQ(profile().GetProfileString("Varendel", "ConnectionMethod", ""), "Java4") << "no AllUsers";
  host_.ini["AllUsers"] = "true";
  CopyAllUsersSettings(host_);
  // The shared "java6" is stored in capitals.
  EXPECT_EQ(profile().GetProfileString("Varendel", "ConnectionMethod", ""), "JAVA6");
  EXPECT_EQ(profile().GetProfileString("Varendel", "JavaServerName", ""), "db1");
  EXPECT_EQ(profile().GetProfileString("Varendel", "JavaPortNumber", ""), "9099") << "a missing key takes its default";
  // "512x" ends up as 512: the digits at the front count and the rest is dropped.
  EXPECT_EQ(profile().GetProfileInt("Varendel", "JavaAPIBatchSize", 0), 512);
  EXPECT_EQ(profile().GetProfileInt("Varendel", "JavaAPIConnectionTimeout", 0), 120);
  // The default given here is -1, so a result of 0 proves that the value was written and not just
  // missing.
  EXPECT_EQ(profile().GetProfileInt("Varendel", "DisplayLogFile", -1), 0);
}

// ---- The bridge's lock ----------------------------------------------------------

class BridgeLockTest : public ::testing::Test {
 protected:
  // A child holding the lock with its id inside, serving no socket.
  pid_t StartLockHolder() {
    // The child reports through this pipe once it holds the lock and has written its id. Without
    // that, the test could look at the lock file before either had happened.
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t pid = StartChild([&] {
      // The file is opened in the child, so the lock belongs to the child alone and the system
      // releases it when that process dies.
      const int fd = ::open(place_.lockFile.c_str(), O_RDWR | O_CREAT, 0600);
      ::flock(fd, LOCK_EX);
      const std::string text = std::to_string(::getpid()) + "\n";
      if (::write(fd, text.data(), text.size()) < 0) return 1;
      if (::write(ready[1], "x", 1) < 0) return 1;
      ::pause();
      return 0;
    });
    char byte = 0;
    // Blocks until the child has locked the file and written its id.
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    // The child sleeps until a signal ends it, so the caller must see that it is killed and then
    // reap it.
    return pid;
  }

  TempDir dir_;
  BridgePlace place_{dir_.path() / "VantryBridge.lock", dir_.path() / "VantryBridge.socket"};
};

TEST_F(BridgeLockTest, NoBridgeCostsNoWaitAndAHeldLockAtMostTheWaitAndThePause) {
  auto start = std::chrono::steady_clock::now();
  WaitForEndingBridge(place_, std::chrono::milliseconds(400), std::chrono::milliseconds(100));
  // With no lock file there is nothing to wait for, and even the 100 ms pause is left out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_FALSE(IsBridgeLockHeld(place_));

  const pid_t holder = StartLockHolder();
  EXPECT_TRUE(IsBridgeLockHeld(place_));
  start = std::chrono::steady_clock::now();
  WaitForEndingBridge(place_, std::chrono::milliseconds(400), std::chrono::milliseconds(100));
  const auto waited = std::chrono::steady_clock::now() - start;
  // The holder never lets go, so the full 400 ms wait and the 100 ms pause add up to at least 500
  // ms. The upper bound is loose to allow for a busy machine.
  EXPECT_GE(waited, std::chrono::milliseconds(500));
  EXPECT_LT(waited, std::chrono::milliseconds(2000));
  ::kill(holder, SIGKILL);
  WaitForChild(holder);
}

TEST_F(BridgeLockTest, AHungBridgeIsStoppedByTheIdInItsLockFile) {
  const pid_t holder = StartLockHolder();
  EXPECT_TRUE(StopStaleBridge(place_));
  int status = 0;
  // The holder is this test's own child, so the test reaps it here. Waiting also makes sure that
  // the process is gone before the lock is checked again.
  EXPECT_EQ(::waitpid(holder, &status, 0), holder);
  // Ended by a signal, not by returning from its function.
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(IsBridgeLockHeld(place_));
  EXPECT_FALSE(StopStaleBridge(place_)) << "nothing runs any more";
}

// ---- Project ids and filters ---------------------------------------------------------

TEST(ProjectFilters, AreBuiltFromIdsAndReadBackOnlyInTheirOwnForm) {
  // Each id is followed by a space, the last one too; the parser insists on that form.
  EXPECT_EQ(BuildProjectFilter({11, 12}), "ObjectId = '11' OR ObjectId = '12' ");
  EXPECT_EQ(BuildProjectFilter({7}), "ObjectId = '7' ");
  EXPECT_EQ(ParseProjectFilter("ObjectId = '11' OR ObjectId = '12' "), (std::vector<int>{11, 12}));
  // Refused in turn: an empty text, a foreign condition between two ids, a missing space at the
  // end, an id that is no number, and two ids without OR. One bad part rejects the whole text
  // instead of being skipped.
  for (const char* text : {"", "ObjectId = '1' OR 1=1 OR ObjectId = '2' ", "ObjectId = '1'", "ObjectId = 'a' ",
                           "ObjectId = '1' ObjectId = '2' "})
    EXPECT_EQ(ParseProjectFilter(text), std::nullopt) << text;
  EXPECT_EQ(ParseProjectIdList("101, 102"), (std::vector<int>{101, 102}));
  // The ten digits of 1234567890 are refused although the number would fit a 32-bit int.
  for (const char* text : {"", "101,", "1;2", "1' OR '1'='1", "-5", "1234567890"})
    EXPECT_EQ(ParseProjectIdList(text), std::nullopt) << text;
  EXPECT_EQ(FormatProjectIdList({3, 4}), "3,4");
}

TEST(MappingLists, TheFirstTokenCountsTheEntries) {
  EXPECT_EQ(SplitMappingList("0"), std::vector<std::string>{});
  // Entries are separated by '#'; the '|' inside an entry is left for the caller.
  EXPECT_EQ(SplitMappingList("2#a|b#c|d"), (std::vector<std::string>{"a|b", "c|d"}));
  // A count larger than the list gives the entries that exist, while a count that is no number
  // gives none.
  EXPECT_EQ(SplitMappingList("5#a"), (std::vector<std::string>{"a"}));
  EXPECT_EQ(SplitMappingList("x#a"), std::vector<std::string>{});
}

// ---- Data dates of several projects ---------------------------------------------------

std::string DateText(const OleDateTime& date, bool withTime) {
  // A fixed format, handed to `ReconcileDataDates` as its formatter, keeps the expected summaries
  // free of the system's locale.
  return std::to_string(date.GetDay()) + "/" + std::to_string(date.GetMonth()) +
         (withTime ? " " + std::to_string(date.GetHour()) + "h" : std::string());
}

TEST(DataDates, TheLatestWinsAndEveryMovedProjectIsListed) {
  // P2 has both the earliest start, 10 April, and the latest data date, 3 May 6h. From 1 May 6h,
  // P1 moves 2 days 0 hours; from 2 May 18h, P3 moves 12 hours. P2 itself does not move and is not
  // listed.
  const std::vector<ProjectDates> projects = {{"P1", OleDateTime(2024, 4, 20), OleDateTime(2024, 5, 1, 6)},
                                              {"P2", OleDateTime(2024, 4, 10), OleDateTime(2024, 5, 3, 6)},
                                              {"P3", OleDateTime(2024, 4, 30), OleDateTime(2024, 5, 2, 18)}};
  const DataDateReconciliation hours = ReconcileDataDates(projects, 1, DateText);
  EXPECT_EQ(hours.planDataDate.GetDay(), 3);
  EXPECT_EQ(hours.planDataDate.GetHour(), 6);
  EXPECT_EQ(hours.earliestStart.GetDay(), 10);
  EXPECT_EQ(hours.summary,
            "The project P1 has had its data date changed from 1/5 6h.  This is a change of 2 day(s) 0 hour(s)\n"
            "The project P3 has had its data date changed from 2/5 18h.  This is a change of 0 day(s) 12 hour(s)\n");
  EXPECT_TRUE(hours.ask);
  // A day plan asks too, though the last line moves less than a day.
  const DataDateReconciliation days = ReconcileDataDates(projects, 0, DateText);
  // With 0 as the second argument the summary drops the hours, so P3's 12 hours read as 0 days.
  EXPECT_NE(days.summary.find("P3 has had its data date changed from 2/5.  This is a change of 0 day(s)"),
            std::string::npos);
  EXPECT_TRUE(days.ask);
}

TEST(DataDates, OneProjectOrEqualDatesAskNothing) {
  EXPECT_FALSE(ReconcileDataDates({{"P1", OleDateTime(2024, 4, 1), OleDateTime(2024, 5, 1)}}, 1, DateText).ask);
  const DataDateReconciliation same = ReconcileDataDates(
      {{"P1", OleDateTime(2024, 4, 1), OleDateTime(2024, 5, 1)}, {"P2", OleDateTime(2024, 4, 1), OleDateTime(2024, 5, 1)}},
      1, DateText);
  EXPECT_FALSE(same.ask);
  // A project without a data date moves nothing.
  EXPECT_FALSE(ReconcileDataDates({{"P1", OleDateTime(2024, 4, 1), OleDateTime(2024, 5, 1)},
                                   {"P2", OleDateTime(2024, 4, 1), OleDateTime::Null()}},
                                  1, DateText)
                   .ask);
}

// ---- Checks over the imported plan -----------------------------------------------------

TEST(ImportedPlanChecks, ActualDatesOnOrAfterTheDataDateBecomeInterimDates) {
  // Declared first, so that the temporary configuration folder is in place before the context is
  // made and outlasts it.
  ScopedConfigHome home;
  ApplicationContext context;
  CBrenmoDoc plan(context);
  plan.OnNewDocument();
  // The data date that the tasks below are measured against; a date equal to it already counts as
  // future.
  plan.PlanInfo().TimeNow = 50;
  // Tasks are appended in call order, which the `GetTask` indexes below rely on. A failed
  // ASSERT_TRUE leaves only this lambda, not the test.
  const auto add = [&](const char* id, int type, int start, int finish) {
    CTask task = plan.GetRecords().GetDefaultTask();
    task.ID = id;
    task.TaskType = type;
    task.ActualStart = start;
    task.ActualFinish = finish;
    ASSERT_TRUE(plan.AppendTask(task, false));
  };
  add("FUTURE", kTaskNormal, 50, 55);
  add("MILESTONE", kTaskFinishMilestone, 50, 50);
  add("PAST", kTaskNormal, 40, 45);
  // A start of 0 means that there is none.
  add("NOSTART", kTaskNormal, 0, 30);
  const std::vector<std::string> lines = MoveFutureActuals(plan);
  // Both lines come from FUTURE, one for its start at 50 and one for its finish at 55. Stops here
  // on another count, since the next lines index into the list.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Format(LoadResString(kStrFutureActualStart), "FUTURE"));
  EXPECT_EQ(lines[1], Format(LoadResString(kStrFutureActualFinish), "FUTURE"));
  const CTask& future = *plan.GetTask(0);
  // The dates are moved, not copied: the actual fields go back to 0 and the interim ones take 50
  // and 55.
  EXPECT_EQ(future.ActualStart, 0);
  EXPECT_EQ(future.ActualFinish, 0);
  EXPECT_EQ(future.InterimActStart, 50);
  EXPECT_EQ(future.InterimActFinish, 55);
  EXPECT_EQ(plan.GetTask(1)->ActualStart, 50) << "a finish milestone at the data date is left alone";
  EXPECT_EQ(plan.GetTask(1)->ActualFinish, 50);
  // 40 lies before the data date of 50, so the task keeps its start.
  EXPECT_EQ(plan.GetTask(2)->ActualStart, 40);
  EXPECT_EQ(plan.GetTask(3)->ActualFinish, 0) << "a finish without a start is cleared silently";
}

}  // namespace
}  // namespace quel::enterprise
