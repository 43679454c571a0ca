// The callers' side of the bridge against the real VantryBridge process over
// its socket: typed members, and every failure a BridgeError carrying the
// bridge's result code, source and description.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "companions/vantry_bridge/bridge_process.h"
#include "exchange/enterprise/bridge/bridge_client.h"
#include "exchange/enterprise/import/answers/answers_ahead.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

constexpr const char* kPassword = "client pass";

// A user's own folders, an installation with tasks_and_links.xer and a
// user, and the bridge registered from the build; the process's class
// registry reads that registration for as long as the fixture lives.
class BridgeClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_.path() / "run");
    std::filesystem::permissions(root_.path() / "run", std::filesystem::perms::owner_all);
    const std::filesystem::path database = InstallVantry(root_.path() / "vantry");
    {
      auto connection = OpenTargetDatabase(database.string());
      LoadXerIntoDatabase(SourceTreePath("tests/data/xer/tasks_and_links.xer"), *connection);
      AddDatabaseUser(*connection, "planner", kPassword);
    }
    ConfigureInstallation(database, {});
    ASSERT_TRUE(RegisterBridge(QUEL_VANTRY_BRIDGE_EXE));
    registry_.LoadFile(BridgeRegistrationFile());
    SetProcessClassRegistry(&registry_);
  }
  void TearDown() override { SetProcessClassRegistry(nullptr); }

  static void ExpectBridgeError(const BridgeError& error, int number, const std::string& text) {
    EXPECT_EQ(error.Number(), number);
    EXPECT_EQ(static_cast<std::uint32_t>(error.hresult), 0x80040000u + static_cast<std::uint32_t>(number));
    EXPECT_EQ(error.source, "VantryBridge.VantryJLink.1");
    EXPECT_EQ(error.description, "Error - " + text);
  }

  TempDir root_;
  ScopedEnvironmentVariable runtime_{"XDG_RUNTIME_DIR", (root_.path() / "run").c_str()};
  ScopedEnvironmentVariable data_{"XDG_DATA_HOME", (root_.path() / "data").c_str()};
  ScopedEnvironmentVariable config_{"XDG_CONFIG_HOME", (root_.path() / "config").c_str()};
  ClassRegistry registry_;
};

TEST_F(BridgeClientTest, LogsInExportsAndLogsOutThroughTheBridgeProcess) {
  BridgeClient bridge = BridgeClient::Create();
  EXPECT_EQ(bridge.GetRMIURL(1, "db1", 5432), "postgresql://db1:5432/?sslmode=prefer");
  const auto databases = bridge.ListDatabases();
  ASSERT_EQ(databases.size(), 1u);
  EXPECT_EQ(databases[0].id, "1");
  EXPECT_EQ(databases[0].name, "PMDB");
  bridge.Connect("1", "planner", kPassword, false);
  const std::filesystem::path out = root_.path() / "activities.xml";
  bridge.GetActivities("101", out.string());
  std::ifstream in(out, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(data.size(), 2u);
  EXPECT_EQ(data.substr(0, 2), std::string("\xFF\xFE"));
  bridge.Disconnect();
}

// A bridge on a database file starts without the PostgreSQL client library
// and the many libraries it pulls in; it loads it only for a server.
TEST_F(BridgeClientTest, ABridgeLoggedInToADatabaseFileHasNoPostgresqlLibraryLoaded) {
  BridgeClient bridge = BridgeClient::Create();
  bridge.ListDatabases();
  bridge.Connect("1", "planner", kPassword, false);
  long pid = 0;
  std::ifstream(BridgeFolder() / kBridgeLockName) >> pid;
  ASSERT_GT(pid, 1);
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
  EXPECT_NE(mapped.find("libsqlite3"), std::string::npos);
  EXPECT_EQ(mapped.find("libpq.so"), std::string::npos);
  bridge.Disconnect();
}

TEST_F(BridgeClientTest, FailuresThrowTheBridgesNumberSourceAndDescription) {
  BridgeClient bridge = BridgeClient::Create();
  try {
    bridge.Disconnect();
    ADD_FAILURE() << "no session, yet Disconnect succeeded";
  } catch (const BridgeError& error) {
    ExpectBridgeError(error, 7003, "No session is currently active.");
  }
  try {
    bridge.Connect("1", "planner", "wrong", false);
    ADD_FAILURE() << "a wrong password logged in";
  } catch (const BridgeError& error) {
    ExpectBridgeError(error, 7004, "Login Failed.\r\n\r\nLogin failed due to invalid user name or password.");
  }
  // A failure leaves no error record for the next, successful call to pick up.
  EXPECT_EQ(bridge.GetRMIURL(3, "db1", 5432), "postgresql://db1:5432/?sslmode=verify-full");
}

// Exports sent ahead are answered in the order they went; each step takes
// its own, whichever comes first, and a failed one fails only its step.
TEST_F(BridgeClientTest, AnswersSentAheadAreTakenByTheirStepsAndAFailureStaysWithItsOwn) {
  BridgeClient bridge = BridgeClient::Create();
  bridge.Connect("1", "planner", kPassword, false);
  const std::filesystem::path activities = root_.path() / "ACT1.xml";
  const std::filesystem::path nowhere = root_.path() / "no such folder" / "WBS2.xml";
  const std::filesystem::path links = root_.path() / "REL3.xml";
  std::string ignored;
  Variant none;
  {
    AnswersAhead ahead(bridge, 2);
    ahead.Send("activities", activities, &IVantryJLinkInterface::GetActivities, "101", &none, activities.string(),
               &ignored);
    ahead.Send("wbs", nowhere, &IVantryJLinkInterface::GetWBS, "101", nowhere.string(), &ignored);
    // The window is full: the oldest answer is taken before this one goes.
    ahead.Send("links", links, &IVantryJLinkInterface::GetRelationships, "101", links.string(), &ignored);
    EXPECT_EQ(ahead.File("links"), links);
    EXPECT_EQ(ahead.File("risks"), std::nullopt);

    EXPECT_TRUE(ahead.Take("links"));
    EXPECT_TRUE(std::filesystem::file_size(links) > 2u) << "written by the time it is taken";
    EXPECT_TRUE(ahead.Take("activities"));
    EXPECT_TRUE(std::filesystem::file_size(activities) > 2u);
    try {
      ahead.Take("wbs");
      ADD_FAILURE() << "the export into a missing folder was taken as answered";
    } catch (const BridgeError& error) {
      EXPECT_EQ(error.Number(), 7003);
      EXPECT_NE(error.description.find("java/io/FileOutputStream"), std::string::npos) << error.description;
    }
    EXPECT_FALSE(ahead.Take("links")) << "taken once";
    EXPECT_FALSE(ahead.Take("risks")) << "never sent";
    EXPECT_EQ(ahead.File("links"), std::nullopt);

    // Sent and never taken: passed over when the steps go.
    const std::filesystem::path late = root_.path() / "REL4.xml";
    ahead.Send("late", late, &IVantryJLinkInterface::GetRelationships, "101", late.string(), &ignored);
  }
  // An ordinary call after them waits its turn and gets its own answer.
  EXPECT_EQ(bridge.GetRMIURL(1, "db1", 5432), "postgresql://db1:5432/?sslmode=prefer");
  EXPECT_TRUE(std::filesystem::exists(root_.path() / "REL4.xml"));
  bridge.Disconnect();
}

TEST_F(BridgeClientTest, AClassNobodyRegisteredIsABridgeErrorOfNoBridgeNumber) {
  ClassRegistry empty;
  SetProcessClassRegistry(&empty);
  try {
    BridgeClient::Create();
    ADD_FAILURE() << "created without a registration";
  } catch (const BridgeError& error) {
    EXPECT_EQ(error.hresult, REGDB_E_CLASSNOTREG);
    EXPECT_EQ(error.Number(), 0);
    EXPECT_NE(error.description.find("VantryBridge.VantryJLink"), std::string::npos);
  }
}

}  // namespace
}  // namespace quel::enterprise
