// "Varendel Import Settings" without a window, over the real bridge: the
// start in both modes, the fills from the synchronised field lists, OK's
// checks and writes, Cancel, the database box, and the failures that leave
// the profile untouched. The import-mode runs go on SQLite and on the
// throwaway PostgreSQL cluster.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>

#include "core/resource_strings.h"
#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/enterprise/dialogs/import_settings.h"
#include "exchange/enterprise/dialogs/vantry_login.h"
#include "exchange/enterprise/import/bridge_launch.h"
#include "exchange/enterprise/session/bootstrap_file.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/string_ids.h"
#include "platform/dont_tell_me.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"
#include "tests/exchange/enterprise/enterprise_test_databases.h"

namespace quel::enterprise {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ImportSettingsTest : public testing::EnterpriseImportTest, public ::testing::WithParamInterface<SqlEngine> {
 protected:
  void SetUp() override {
    if (Engine() == SqlEngine::kPostgreSql) QUEL_REQUIRE_TEST_CLUSTER();
    if (IsSkipped() || HasFatalFailure()) return;
    EnterpriseImportTest::SetUp();
    if (HasFatalFailure()) return;
    if (Engine() == SqlEngine::kSqlite) {
      RunFixtures(*OpenTargetDatabase(database_.string()));
    } else {
      const PostgresTarget target = testing::NewClusterDatabase();
      PostgresConnection connection(target);
      CreateEnterpriseSchema(connection);
      LoadXerIntoDatabase(SourceTreePath("tests/data/xer/tasks_and_links.xer"), connection);
      user_ = "planner_" + target.database;
      AddDatabaseUser(connection, user_, testing::kImportPassword);
      RunFixtures(connection);
      testing::PointInstallationAtCluster(database_, target);
    }
    profile_->WriteProfileString("Varendel", "LastVantryDB", "PMDB");
    std::filesystem::create_directories(root_.path() / "work");
  }
  void TearDown() override {
    bridge_.reset();
    if (profile_) EnterpriseImportTest::TearDown();
  }
  SqlEngine Engine() const { return GetParam(); }
  static void RunFixtures(SqlConnection& connection) {
    for (const char* file : {"tests/data/enterprise/field_types.sql", "tests/data/enterprise/eps_tree.sql"})
      connection.ExecuteScript(ReadFile(SourceTreePath(file)));
  }
  BridgeClient& ConnectedBridge() {
    if (!bridge_) {
      bridge_.emplace(BridgeClient::Create());
      bridge_->Connect("1", user_, testing::kImportPassword, Engine() == SqlEngine::kPostgreSql);
    }
    return *bridge_;
  }
  std::function<std::filesystem::path(std::string_view)> Files() {
    return [this](std::string_view prefix) {
      return root_.path() / "work" / (std::string(prefix) + std::to_string(++files_) + ".xml");
    };
  }
  std::unique_ptr<CVantryImportUDFMappings> ImportDialog(std::vector<int> projects = {101}) {
    return std::make_unique<CVantryImportUDFMappings>(ImportSettingsSetup{
        context_, CVantryImportUDFMappings::kImportMode, "", std::move(projects), &ConnectedBridge(),
        root_.path() / "program", Files(), {}, {}});
  }
  std::unique_ptr<CVantryImportUDFMappings> SettingsDialog(
      std::function<std::optional<BridgeClient>()> createBridge = {}) {
    return std::make_unique<CVantryImportUDFMappings>(ImportSettingsSetup{
        context_, CVantryImportUDFMappings::kSettingsMode, "", std::nullopt, nullptr, root_.path() / "program",
        Files(),
        [this](VantryLoginModel& model) {
          ++logons_;
          return !model.Confirm(0, user_, testing::kImportPassword, false);
        },
        std::move(createBridge)});
  }
  // Picks the box item that carries the key.
  static void Choose(MappingBox& box, std::string_view key) {
    for (std::size_t i = 0; i < box.Items().size(); ++i)
      if (box.Items()[i].key == key) return box.Select(static_cast<int>(i));
    ADD_FAILURE() << "no item " << key;
  }
  std::string Global(std::string_view name) {
    return profile_->GetProfileString(GlobalFieldsSectionOf("PMDB"), name, "<absent>");
  }
  bool Shown(unsigned int id) const {
    return std::find(prompt_->shownMessages.begin(), prompt_->shownMessages.end(), LoadResString(id)) !=
           prompt_->shownMessages.end();
  }

  std::string user_ = "planner";
  std::optional<BridgeClient> bridge_;
  int files_ = 0;
  int logons_ = 0;
};

// ---- On both engines ----------------------------------------------------------------

TEST_P(ImportSettingsTest, ImportModeSynchronisesFillsThePagesAndWritesNothingUnlessAskedTo) {
  auto dialog = ImportDialog();
  ASSERT_TRUE(dialog->Start());
  EXPECT_FALSE(dialog->databaseShown);
  EXPECT_EQ(dialog->showDialogText, "&Use as default for new projects");
  EXPECT_FALSE(dialog->showDialogBox);
  EXPECT_FALSE(dialog->Failed()) << (prompt_->shownMessages.empty() ? "" : prompt_->shownMessages.front());
  // Both activity fields in the boxes of all fields, the text one alone in
  // the text-field boxes; each most-likely box has its constant.
  std::vector<std::string> titles;
  for (const MappingItem& item : dialog->tasks.minimum.Items()) titles.push_back(item.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Min|Max #1", "Risk Owner"}));
  ASSERT_EQ(dialog->tasks.function.Items().size(), 2u);
  EXPECT_EQ(dialog->tasks.function.Items()[0].title, "<nothing>");
  EXPECT_EQ(dialog->tasks.function.Items()[1].title, "Risk Owner");
  EXPECT_EQ(dialog->tasks.mostLikely.Items().size(), 3u);
  const std::vector<MappingItem>& laborMostLikely = dialog->costs.groups[kLaborCosts].ranges[1].Items();
  EXPECT_TRUE(std::any_of(laborMostLikely.begin(), laborMostLikely.end(), [](const MappingItem& item) {
    return item.key == "QLRemLabCostField" && item.title == "Remaining Labor Cost";
  }));
  // The project's own code type comes with the global ones.
  std::vector<std::string> codes;
  for (const ListItem& item : dialog->codeTypes.available.Items()) codes.push_back(item.text);
  EXPECT_EQ(codes, (std::vector<std::string>{"Area", "North Stage", "Phase"}));
  EXPECT_EQ(dialog->userFields.available.Items().size(), 2u);

  const std::string before = ReadFile(profile_->File());
  Choose(dialog->tasks.minimum, "ActivityField1");
  dialog->codeTypes.selected.Add("North Stage", 13);
  ASSERT_TRUE(dialog->Confirm());
  EXPECT_EQ(ReadFile(profile_->File()), before) << "nothing written without Use as default";
  const ImportSettingsChoice choice = dialog->Choice();
  EXPECT_EQ(choice.values.at("DurMin").text, "ActivityField1");
  EXPECT_EQ(choice.codeTypes.at("13"), "North Stage");
  EXPECT_FALSE(choice.failed);
}

TEST_P(ImportSettingsTest, UseAsDefaultWritesTheMappingsAndAProjectCodeTypeIntoItsProjectsSection) {
  auto dialog = ImportDialog();
  ASSERT_TRUE(dialog->Start());
  Choose(dialog->tasks.maximum, "ActivityField2");
  dialog->codeTypes.available.Items()[1].selected = true;  // North Stage
  MoveToSelected(dialog->codeTypes);
  dialog->userFields.available.Items()[1].selected = true;  // Risk Owner
  MoveToSelected(dialog->userFields);
  dialog->showDialogBox = true;
  dialog->general.hoursText = "7.5";
  ASSERT_TRUE(dialog->Confirm());
  EXPECT_EQ(Global("DurMax"), "ActivityField2");
  EXPECT_EQ(Global("DurMin"), "");
  EXPECT_EQ(profile_->GetProfileString(ScopeSectionOf("PMDB", "101"), "ActivityCodeType13", ""), "North Stage|13|1");
  EXPECT_EQ(Global("ActivityCodeType11"), "Phase|11|0");
  EXPECT_EQ(Global("ActivityField1").back(), '1');
  EXPECT_EQ(dialog->Choice().userFields.at("1").back(), '0') << "the entry as it stood before OK";
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(profile_->GetProfileBinary("Varendel", "HoursPerDay", bytes));
  EXPECT_EQ(bytes, (std::vector<unsigned char>{0, 0, 0, 0, 0, 0, 0x1E, 0x40}));
  EXPECT_EQ(profile_->GetProfileInt("Varendel", "Prefix", -1), 0) << "one project: its prefix choice is kept";
  EXPECT_EQ(std::count(prompt_->shownMessages.begin(), prompt_->shownMessages.end(),
                       LoadResString(kStrVantryProjectCodeTypesDefault)),
            1);
}

TEST_P(ImportSettingsTest, SettingsModeListsTheDatabasesSynchronisesAfterALogonAndStoresTheDefaults) {
  // A database server is reached in remote mode, which a configured server
  // name chooses.
  if (Engine() == SqlEngine::kPostgreSql) profile_->WriteProfileString("Varendel", "JavaServerName", "localhost");
  auto dialog = SettingsDialog();
  ASSERT_TRUE(dialog->Start());
  EXPECT_TRUE(dialog->databaseShown);
  ASSERT_EQ(dialog->databases.Items().size(), 1u);
  EXPECT_EQ(dialog->databases.Selected(), 0);
  EXPECT_EQ(dialog->showDialogText, "Show this dialog when importing a project");
  EXPECT_TRUE(dialog->showDialogBox);
  EXPECT_TRUE(dialog->tasks.minimum.Empty()) << "never synchronised";
  dialog->SynchronizeEnterpriseFields();
  EXPECT_EQ(logons_, 1);
  ASSERT_FALSE(prompt_->shownMessages.empty());
  EXPECT_EQ(prompt_->shownMessages.back(), "Synchronization Complete.");
  EXPECT_EQ(dialog->tasks.minimum.Items().size(), 2u);
  EXPECT_EQ(dialog->codeTypes.available.Items().size(), 2u) << "the global code types only";

  Choose(dialog->probabilistic.exists, "ActivityField1");
  dialog->costs.resourceCosts = 2;
  dialog->showDialogBox = false;
  ASSERT_TRUE(dialog->Confirm());
  EXPECT_EQ(Global("Exists"), "ActivityField1");
  EXPECT_EQ(profile_->GetProfileInt(GlobalFieldsSectionOf("PMDB"), "ResourceCosts", -1), 2);
  EXPECT_EQ(profile_->GetProfileInt("Varendel", "ShowVantryImportDlg", -1), 0);
  EXPECT_EQ(profile_->GetProfileInt("Varendel", "Prefix", -1), -1) << "no projects: the prefix is not written";

  // The next opening shows what was stored; changing the database refills
  // the pages and keeps the mapping texts.
  auto next = SettingsDialog();
  ASSERT_TRUE(next->Start());
  EXPECT_EQ(next->probabilistic.exists.SelectedKey(), "ActivityField1");
  next->OnDatabaseChanged(0);
  EXPECT_EQ(next->probabilistic.exists.SelectedKey(), "ActivityField1");
}

QUEL_INSTANTIATE_FOR_BOTH_ENGINES(ImportSettingsTest);

// ---- The rest on SQLite -------------------------------------------------------------

class ImportSettingsSqliteTest : public ImportSettingsTest {};
INSTANTIATE_TEST_SUITE_P(Sqlite, ImportSettingsSqliteTest, ::testing::Values(SqlEngine::kSqlite),
                         testing::EngineTestName);

TEST_P(ImportSettingsSqliteTest, AnImportWithTheDialogSwitchedOffEndsAtOnceAndWritesNothing) {
  profile_->WriteProfileInt("Varendel", "ShowVantryImportDlg", 0);
  profile_->WriteProfileString(GlobalFieldsSectionOf("PMDB"), "DurMin", "ActivityField1");
  const std::string before = ReadFile(profile_->File());
  auto dialog = ImportDialog({101, 102});
  EXPECT_FALSE(dialog->Start());
  const ImportSettingsChoice choice = dialog->Choice();
  EXPECT_TRUE(choice.codeTypes.empty());
  EXPECT_TRUE(choice.userFields.empty());
  EXPECT_EQ(choice.values.at("DurMin").text, "ActivityField1") << "the values read at construction stand";
  EXPECT_EQ(ReadFile(profile_->File()), before);
  EXPECT_TRUE(prompt_->shownMessages.empty());
}

TEST_P(ImportSettingsSqliteTest, TwoProjectsAlwaysPrefixTaskIdsAndThePrefixIsNotWritten) {
  profile_->WriteProfileInt("Varendel", "Prefix", 0);
  auto dialog = ImportDialog({101, 102});
  ASSERT_TRUE(dialog->Start());
  EXPECT_TRUE(dialog->tasks.prefix);
  EXPECT_FALSE(dialog->tasks.prefixEnabled);
  dialog->showDialogBox = true;
  ASSERT_TRUE(dialog->Confirm());
  EXPECT_TRUE(dialog->Choice().prefix);
  EXPECT_EQ(profile_->GetProfileInt("Varendel", "Prefix", -1), 0);
}

TEST_P(ImportSettingsSqliteTest, OkRefusesHoursOutsideOneToTwentyFourAndIncompleteCostDistributions) {
  auto dialog = ImportDialog();
  ASSERT_TRUE(dialog->Start());
  dialog->showDialogBox = true;
  for (const char* hours : {"0", "abc", "25", ""}) {
    prompt_->shownMessages.clear();
    dialog->general.hoursText = hours;
    EXPECT_FALSE(dialog->Confirm()) << hours;
    ASSERT_EQ(prompt_->shownMessages.size(), 1u) << hours;
    EXPECT_EQ(prompt_->shownMessages[0], "Please enter a number between 1 and 24 for hours per day.");
  }
  dialog->general.hoursText = "7.5";
  const std::string before = ReadFile(profile_->File());
  const auto complete = [&](int group) {
    for (MappingBox& box : dialog->costs.groups[static_cast<std::size_t>(group)].ranges) Choose(box, "ActivityField2");
  };
  const struct {
    bool labor, laborComplete, expenses, expensesComplete;
    unsigned int message;
  } cases[] = {{true, false, false, false, kStrVantryLabourIncomplete},
               {true, false, true, false, kStrVantryLabourIncomplete},
               {true, true, true, false, kStrVantryExpensesIncomplete}};
  for (const auto& c : cases) {
    for (CostGroupControls& group : dialog->costs.groups) {
      group.createDistribution = false;
      for (MappingBox& box : group.ranges) box.Select(-1);
    }
    dialog->costs.groups[kLaborCosts].createDistribution = c.labor;
    if (c.laborComplete) complete(kLaborCosts);
    dialog->costs.groups[kExpenseCosts].createDistribution = c.expenses;
    if (c.expensesComplete) complete(kExpenseCosts);
    prompt_->shownMessages.clear();
    EXPECT_FALSE(dialog->Confirm());
    ASSERT_EQ(prompt_->shownMessages.size(), 1u);
    EXPECT_EQ(prompt_->shownMessages[0], LoadResString(c.message));
  }
  EXPECT_EQ(ReadFile(profile_->File()), before) << "a refused OK writes nothing";
}

TEST_P(ImportSettingsSqliteTest, CancelLeavesNothingMappedAndNothingWritten) {
  auto dialog = ImportDialog();
  ASSERT_TRUE(dialog->Start());
  const std::string before = ReadFile(profile_->File());
  dialog->Cancel();
  const ImportSettingsChoice choice = dialog->Choice();
  for (const char* name : {"DurMin", "DurML", "TaskFunc", "Exists", "CostFunc", "LabCostML", "ExpCostMax", "CostMin"})
    EXPECT_EQ(choice.values.at(name).text, "QLNothing") << name;
  for (const char* name : {"ResourceCosts", "DefaultCostType", "LabourCostType", "NonLabourCostType",
                           "MaterialsCostType", "ExpenseCostType"})
    EXPECT_EQ(choice.values.at(name).number, -1) << name;
  EXPECT_EQ(choice.workspace, "");
  EXPECT_EQ(ReadFile(profile_->File()), before);
}

TEST_P(ImportSettingsSqliteTest, WithoutAutomaticSynchronisationAnEmptyDatabaseAsksToRetrieveTheFields) {
  profile_->WriteProfileInt("Varendel", "AutoSyncUserFields", 0);
  prompt_->Script(PromptResult::No);
  auto dialog = ImportDialog();
  ASSERT_TRUE(dialog->Start());
  ASSERT_EQ(prompt_->shownMessages.size(), 1u);
  EXPECT_EQ(prompt_->shownMessages[0], LoadResString(kStrVantryNoUserFields));
  EXPECT_TRUE(dialog->tasks.minimum.Empty());
  EXPECT_EQ(dialog->tasks.function.Items().size(), 1u) << "the constant with an empty text";
  EXPECT_EQ(dialog->tasks.function.Items()[0].title, "");

  prompt_->shownMessages.clear();
  prompt_->Script(PromptResult::Yes);
  auto again = ImportDialog();
  ASSERT_TRUE(again->Start());
  EXPECT_EQ(again->tasks.minimum.Items().size(), 2u) << "Yes synchronised";
  EXPECT_FALSE(Shown(kStrVantryUserFieldsMissing));
}

TEST_P(ImportSettingsSqliteTest, ABridgeGoneDuringTheAutomaticSynchronisationWarnsThatNoMappingIsAvailable) {
  ConnectedBridge();
  std::ifstream lock(DefaultBridgePlace().lockFile);
  long pid = 0;
  lock >> pid;
  ASSERT_GT(pid, 1);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  auto dialog = ImportDialog();
  ASSERT_TRUE(dialog->Start());
  EXPECT_TRUE(dialog->Failed());
  EXPECT_TRUE(Shown(kStrVantryUserFieldsMissing));
  EXPECT_FALSE(profile_->SectionExists(GlobalFieldsSectionOf("PMDB")));
}

TEST_P(ImportSettingsSqliteTest, AProjectCodeTypeWarningStaysAwayOnceTheUserChoseNotToSeeIt) {
  profile_->WriteProfileInt(kDontTellMeSection, "vantryImportProjSpecACTs", 1);
  auto dialog = ImportDialog();
  ASSERT_TRUE(dialog->Start());
  MoveAllToSelected(dialog->codeTypes);
  dialog->showDialogBox = true;
  ASSERT_TRUE(dialog->Confirm());
  EXPECT_FALSE(Shown(kStrVantryProjectCodeTypesDefault));
  EXPECT_EQ(profile_->GetProfileString(ScopeSectionOf("PMDB", "101"), "ActivityCodeType13", ""), "North Stage|13|1");
}

// ---- Settings mode ------------------------------------------------------------------

TEST_P(ImportSettingsSqliteTest, ACancelledLogonChangesNothing) {
  auto dialog = std::make_unique<CVantryImportUDFMappings>(ImportSettingsSetup{
      context_, CVantryImportUDFMappings::kSettingsMode, "", std::nullopt, nullptr, root_.path() / "program", Files(),
      [](VantryLoginModel&) { return false; }, {}});
  ASSERT_TRUE(dialog->Start());
  const std::string before = ReadFile(profile_->File());
  dialog->SynchronizeEnterpriseFields();
  EXPECT_EQ(ReadFile(profile_->File()), before);
  EXPECT_FALSE(dialog->Failed());
}

TEST_P(ImportSettingsSqliteTest, NoBridgeInSettingsModeEndsTheDialogWithTheFailureAndTheProfileUntouched) {
  const std::string before = ReadFile(profile_->File());
  auto dialog = SettingsDialog([] { return std::optional<BridgeClient>(); });
  EXPECT_FALSE(dialog->Start());
  EXPECT_TRUE(dialog->Failed());
  ASSERT_EQ(prompt_->shownMessages.size(), 1u);
  EXPECT_EQ(prompt_->shownMessages[0], LoadResString(kStrVantryComponentMissing));
  EXPECT_EQ(ReadFile(profile_->File()), before);
}

TEST_P(ImportSettingsSqliteTest, AFailedDatabaseListEndsTheDialogWith8636) {
  // A bootstrap file that is no XML: the bridge cannot list the databases.
  std::ofstream(database_.parent_path() / kBootstrapFileName) << "not a bootstrap file";
  const std::string before = ReadFile(profile_->File());
  auto dialog = SettingsDialog();
  EXPECT_FALSE(dialog->Start());
  EXPECT_TRUE(dialog->Failed());
  ASSERT_EQ(prompt_->shownMessages.size(), 1u);
  EXPECT_EQ(prompt_->shownMessages[0].rfind("Failed to retrieve the list of available databases.", 0), 0u);
  EXPECT_EQ(ReadFile(profile_->File()), before);
}

TEST_P(ImportSettingsSqliteTest, AFieldTitleWithBarsAndHashesSurvivesSynchronisationAndOk) {
  auto dialog = SettingsDialog();
  ASSERT_TRUE(dialog->Start());
  dialog->SynchronizeEnterpriseFields();
  Choose(dialog->tasks.mostLikely, "ActivityField2");
  ASSERT_TRUE(dialog->Confirm());
  auto next = SettingsDialog();
  ASSERT_TRUE(next->Start());
  ASSERT_GE(next->tasks.mostLikely.Selected(), 0);
  EXPECT_EQ(next->tasks.mostLikely.Items()[static_cast<std::size_t>(next->tasks.mostLikely.Selected())].title,
            "Min|Max #1");
}

}  // namespace
}  // namespace quel::enterprise
