// Logging on and choosing projects: the tri-state tree rules, the logon's
// profile rules and stored password, and the logon and the project
// selection over the real bridge with an EPS tree loaded into the
// installation, on SQLite and on the throwaway PostgreSQL cluster.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <sstream>

#include "core/resource_strings.h"
#include "exchange/enterprise/dialogs/project_selection.h"
#include "exchange/enterprise/dialogs/selection_tree.h"
#include "exchange/enterprise/dialogs/vantry_login.h"
#include "exchange/enterprise/import/bridge_launch.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/string_ids.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "exchange/enterprise/session/bootstrap_file.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"
#include "tests/exchange/enterprise/enterprise_test_databases.h"

namespace quel::enterprise {
namespace {

// ---- Tree rules ---------------------------------------------------------------------

struct NodeWithChildren {
  SelectionTree tree;
  SelectionTree::Item node = tree.InsertItem(SelectionTree::kRoot, "N - Node", 10, kTreeNodeClear);
  SelectionTree::Item first = tree.InsertItem(node, "P1 - One", 11, kTreeProjectClear);
  SelectionTree::Item second = tree.InsertItem(node, "P2 - Two", 12, kTreeProjectClear);
  SelectionTree::Item child = tree.InsertItem(node, "C - Child", 13, kTreeNodeNoBox);
};

TEST(SelectionTreeRules, TickingANodeTicksItsProjectsOnly) {
  NodeWithChildren t;
  t.tree.Click(t.node);
  EXPECT_EQ(t.tree.State(t.node), kTreeNodeAll);
  EXPECT_EQ(t.tree.State(t.first), kTreeProjectTicked);
  EXPECT_EQ(t.tree.State(t.second), kTreeProjectTicked);
  EXPECT_EQ(t.tree.State(t.child), kTreeNodeNoBox);
  EXPECT_EQ(t.tree.Selection().at(11).ParentObjectId, 10u);
  t.tree.Click(t.node);
  EXPECT_EQ(t.tree.State(t.first), kTreeProjectClear);
  EXPECT_TRUE(t.tree.Selection().empty());
}

TEST(SelectionTreeRules, ANodeFollowsItsProjects) {
  NodeWithChildren t;
  t.tree.Click(t.first);
  EXPECT_EQ(t.tree.State(t.node), kTreeNodeSome);
  EXPECT_EQ(t.tree.Selection().at(10).State, kTreeNodeSome);
  t.tree.Click(t.second);
  EXPECT_EQ(t.tree.State(t.node), kTreeNodeAll);
  t.tree.Click(t.first);
  t.tree.Click(t.second);
  EXPECT_EQ(t.tree.State(t.node), kTreeNodeClear);
  EXPECT_EQ(t.tree.Selection().count(10), 0u) << "the node's entry goes with its last ticked project";
}

TEST(SelectionTreeRules, ANodeOfNodesOrNotYetLoadedCannotBeTicked) {
  SelectionTree tree;
  const auto node = tree.InsertItem(SelectionTree::kRoot, "E", 1, kTreeNodeNoBox);
  tree.InsertItem(node, "F", 2, kTreeNodeNoBox);
  const auto loading = tree.InsertItem(SelectionTree::kRoot, "G", 3, kTreeNodeClear);
  tree.InsertItem(loading, "Loading...", 0, kTreeNoImage);
  tree.Click(node);
  tree.Click(loading);
  EXPECT_EQ(tree.State(node), kTreeNodeNoBox);
  EXPECT_EQ(tree.State(loading), kTreeNodeClear);
  EXPECT_TRUE(tree.Selection().empty());
}

TEST(SelectionTreeRules, APortfolioProjectIsShownTickedUnderEveryPortfolioAndKeepsTheLastParent) {
  SelectionTree tree(true);
  const auto group = tree.InsertItem(SelectionTree::kRoot, "Global Portfolios", -1, kTreeNodeNoBox);
  const auto a = tree.InsertItem(group, "A", 5, kTreeNodeClear);
  const auto inA = tree.InsertItem(a, "P - One", 1, kTreeProjectClear);
  const auto b = tree.InsertItem(group, "B", 7, kTreeNodeClear);
  const auto inB = tree.InsertItem(b, "P - One", 1, kTreeProjectClear);
  tree.Click(inA);
  EXPECT_EQ(tree.Selection().at(1).ParentObjectId, 5u);
  tree.SetState(inB, kTreeProjectClear);
  tree.Click(inB);
  EXPECT_EQ(tree.Selection().at(1).ParentObjectId, 7u) << "one entry, replaced by the last click";
  tree.RefreshCheckStates();
  EXPECT_EQ(tree.State(inA), kTreeProjectTicked);
  EXPECT_EQ(tree.State(inB), kTreeProjectTicked);
  tree.SetStateByObjectId(1, kTreeProjectClear);
  EXPECT_EQ(tree.State(inA), kTreeProjectClear);
  EXPECT_EQ(tree.State(inB), kTreeProjectClear);
}

TEST(PortfolioPairs, AreReadAsWholeIds) {
  EXPECT_EQ(PortfolioOfProject("11|5,1|7,", "1"), "7");
  EXPECT_EQ(PortfolioOfProject("11|5,1|7,", "11"), "5");
  EXPECT_EQ(PortfolioOfProject("11|5,", "1"), "");
  EXPECT_EQ(PortfolioOfProject("", "1"), "");
}

// ---- The logon ---------------------------------------------------------------------------

TEST(StoredPasswords, AreScrambledLittleEndianHexAndReadBack) {
  const std::string stored = StoredPasswordText("s3cret");
  EXPECT_EQ(stored.size(), (6u + 2u) * 4u) << "two hex digits per byte, two bytes per unit, two units more";
  EXPECT_EQ(stored.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(stored.find("s3cret"), std::string::npos);
  EXPECT_EQ(ReadStoredPassword(stored), "s3cret");
  EXPECT_EQ(ReadStoredPassword("ABC"), "ABC") << "an odd-length text is handed on";
  EXPECT_EQ(ReadStoredPassword("0102030405060708"), "") << "a block that does not unscramble";
}

class LoginModelTest : public ::testing::Test {
 protected:
  static std::vector<BridgeClient::Database> Two(const std::string&) { return {{"1", "PMDB"}, {"2", "Other"}}; }
  static std::vector<BridgeClient::Database> One(const std::string&) { return {{"1", "pmdb"}}; }
  TempDir dir_;
  Profile profile_{dir_.path() / "profile.ini"};
};

TEST_F(LoginModelTest, AChangedDatabaseForgetsTheRememberedProjectsButNotACaseChange) {
  profile_.WriteProfileString("Varendel", "LastVantryDB", "pmdb");
  profile_.WriteProfileString("Varendel", "LastProj", "ObjectId = '1' ");
  profile_.WriteProfileString("Varendel", "LastPortfolioId", "1|7,");
  VantryLoginModel model(profile_, "");
  ASSERT_TRUE(model.Start(Two));
  EXPECT_EQ(model.InitialSelection(), -1) << "two databases: nothing preselected";
  EXPECT_EQ(model.InitialUser(), "admin");
  EXPECT_EQ(model.Confirm(-1, "u", "p", false), LoadResString(kStrVantrySelectDatabase));
  EXPECT_EQ(model.Confirm(0, "u", "p", false), std::nullopt);
  EXPECT_EQ(model.DatabaseName(), "PMDB");
  EXPECT_EQ(model.DatabaseId(), "1");
  EXPECT_EQ(profile_.GetProfileString("Varendel", "LastProj", ""), "ObjectId = '1' ");
  EXPECT_EQ(profile_.GetProfileString("Varendel", "LastVantryDB", ""), "PMDB");
  EXPECT_EQ(model.Confirm(1, "u", "p", false), std::nullopt);
  EXPECT_EQ(profile_.GetProfileString("Varendel", "LastProj", "?"), "");
  EXPECT_EQ(profile_.GetProfileString("Varendel", "LastPortfolioId", "?"), "");
}

TEST_F(LoginModelTest, RememberStoresTheScrambledFormAndUntickingForgetsIt) {
  profile_.WriteProfileInt("Varendel", "AlwaysSavePassword", 1);
  VantryLoginModel model(profile_, "");
  ASSERT_TRUE(model.Start(One));
  ASSERT_EQ(model.Confirm(0, "u", "secret", true), std::nullopt);
  EXPECT_EQ(ReadStoredPassword(profile_.GetProfileString("Varendel", "LastVantryPassword", "")), "secret");
  EXPECT_FALSE(profile_.GetProfileString("Varendel", "LastVantryPassword2", "").empty());
  VantryLoginModel again(profile_, "");
  ASSERT_TRUE(again.Start(One));
  EXPECT_EQ(again.InitialPassword(), "secret");
  ASSERT_EQ(again.Confirm(0, "u", "secret", false), std::nullopt);
  EXPECT_EQ(profile_.GetProfileString("Varendel", "LastVantryPassword", "gone"), "gone");
  EXPECT_EQ(profile_.GetProfileString("Varendel", "LastVantryPassword2", "gone"), "gone");
}

TEST_F(LoginModelTest, DirectWithOneDatabaseConfirmsAtOnceWithTheHandedOverPasswordNeverStored) {
  profile_.WriteProfileInt("Varendel", "Direct", 1);
  profile_.WriteProfileString("Varendel", "LastVantryUser", "planner");
  profile_.WriteProfileInt("Varendel", "RememberVantryPassword", 1);
  VantryLoginModel model(profile_, "", std::string("handed"));
  ASSERT_TRUE(model.Start(One));
  EXPECT_TRUE(model.ConfirmsAtOnce());
  EXPECT_EQ(model.InitialPassword(), "handed");
  ASSERT_EQ(model.Confirm(0, model.InitialUser(), model.InitialPassword(), model.RememberPassword()), std::nullopt);
  EXPECT_EQ(model.UserName(), "planner");
  EXPECT_EQ(profile_.GetProfileString("Varendel", "LastVantryPassword", ""), "");
  VantryLoginModel two(profile_, "", std::string("handed"));
  ASSERT_TRUE(two.Start(Two));
  EXPECT_FALSE(two.ConfirmsAtOnce()) << "two databases wait for the user";
}

TEST_F(LoginModelTest, AFailedListingSaysWhyAndSetsTheFlag) {
  VantryLoginModel model(profile_, "rmi://far:9099");
  EXPECT_FALSE(model.Start([](const std::string&) -> std::vector<BridgeClient::Database> {
    throw BridgeError(static_cast<HRESULT>(0x80041B5B), "VantryBridge.VantryJLink.1", "Error - gone");
  }));
  EXPECT_TRUE(model.ListingFailed());
  EXPECT_NE(model.ErrorMessage().find("remote machine 'rmi://far:9099' not running"), std::string::npos);
  EXPECT_NE(model.ErrorMessage().find("Code = 80041b5b"), std::string::npos);
  EXPECT_NE(model.ErrorMessage().find("Description = Error - gone"), std::string::npos);
}

// ---- Project selection over the bridge ------------------------------------------------------

std::string ReadFixture(const char* file) {
  std::ifstream in(SourceTreePath(file));
  std::stringstream sql;
  sql << in.rdbuf();
  return sql.str();
}

// The installation with the EPS tree (tests/data/enterprise/eps_tree.sql)
// on SQLite or on a new database of the throwaway PostgreSQL cluster, which
// the bootstrap file then names; a bridge logged on to it.
class ProjectSelectionTest : public testing::EnterpriseImportTest, public ::testing::WithParamInterface<SqlEngine> {
 protected:
  void SetUp() override {
    if (Engine() == SqlEngine::kPostgreSql) QUEL_REQUIRE_TEST_CLUSTER();
    if (IsSkipped() || HasFatalFailure()) return;
    EnterpriseImportTest::SetUp();
    if (HasFatalFailure()) return;
    if (Engine() == SqlEngine::kPostgreSql) {
      target_ = testing::NewClusterDatabase();
      PostgresConnection connection(target_);
      CreateEnterpriseSchema(connection);
      LoadXerIntoDatabase(SourceTreePath(XerFixture()), connection);
      // Cluster logins are shared by every database on it.
      user_ = "planner_" + target_.database;
      AddDatabaseUser(connection, user_, testing::kImportPassword);
      testing::PointInstallationAtCluster(database_, target_);
    }
    Database()->ExecuteScript(ReadFixture("tests/data/enterprise/eps_tree.sql"));
    bridge_.emplace(BridgeClient::Create());
    bridge_->Connect("1", user_, testing::kImportPassword, Remote());
    std::filesystem::create_directories(root_.path() / "work");
  }
  void TearDown() override {
    bridge_.reset();
    if (profile_) EnterpriseImportTest::TearDown();
  }
  SqlEngine Engine() const { return GetParam(); }
  // A database server is reached in remote mode.
  bool Remote() const { return Engine() == SqlEngine::kPostgreSql; }
  std::unique_ptr<SqlConnection> Database() {
    if (Engine() == SqlEngine::kPostgreSql) return std::make_unique<PostgresConnection>(target_);
    return OpenTargetDatabase(database_.string());
  }
  std::function<std::filesystem::path(std::string_view)> Files() {
    return [this](std::string_view prefix) {
      return root_.path() / "work" / (std::string(prefix) + std::to_string(++files_) + ".xml");
    };
  }
  std::vector<std::string> Labels(SelectionTree& tree, SelectionTree::Item item) {
    std::vector<std::string> labels;
    for (SelectionTree::Item child : tree.Children(item)) labels.push_back(tree.Text(child));
    return labels;
  }

  PostgresTarget target_;
  std::string user_ = "planner";
  std::optional<BridgeClient> bridge_;
  int files_ = 0;
};

TEST_P(ProjectSelectionTest, TheLogonListsTheDatabaseRemembersThePasswordAndItsResultsConnect) {
  profile_->WriteProfileInt("Varendel", "AlwaysSavePassword", 1);
  BridgeClient lister = BridgeClient::Create();
  VantryLoginModel model(*profile_, "");
  ASSERT_TRUE(model.Start([&](const std::string& at) { return lister.ListDatabases(at); })) << model.ErrorMessage();
  ASSERT_EQ(model.Databases().size(), 1u);
  EXPECT_EQ(model.InitialSelection(), 0);
  ASSERT_EQ(model.Confirm(0, user_, testing::kImportPassword, true), std::nullopt);
  EXPECT_EQ(profile_->GetProfileString("Varendel", "LastVantryDB", ""), "PMDB");
  EXPECT_EQ(profile_->GetProfileString("Varendel", "LastVantryUser", ""), user_);
  VantryLoginModel again(*profile_, "");
  ASSERT_TRUE(again.Start([&](const std::string& at) { return lister.ListDatabases(at); }));
  EXPECT_EQ(again.InitialPassword(), testing::kImportPassword);
  BridgeClient connected = BridgeClient::Create();
  EXPECT_NO_THROW(connected.Connect(model.DatabaseId(), model.UserName(), model.Password(), Remote()));
  EXPECT_THROW(connected.Connect(model.DatabaseId(), model.UserName(), "wrong", Remote()), BridgeError);
}

TEST_P(ProjectSelectionTest, TheEpsTreeLoadsLevelByLevelAndKeepsTicksAcrossReloads) {
  ProjectSelectionModel model(context_, *bridge_, Files());
  model.Start();
  EXPECT_TRUE(model.TakeMessages().empty());
  SelectionTree& tree = model.EpsTree();
  ASSERT_EQ(Labels(tree, SelectionTree::kRoot), (std::vector<std::string>{"WEST - WEST", "ENT - Enterprise"}))
      << "root projects before root EPS nodes";
  const SelectionTree::Item enterprise = tree.Children(SelectionTree::kRoot)[1];
  EXPECT_EQ(Labels(tree, enterprise), std::vector<std::string>{LoadResString(kStrVantryTreeLoading)});
  model.OnItemExpanded(enterprise);
  ASSERT_EQ(Labels(tree, enterprise), (std::vector<std::string>{"NORTH - North", "SOUTH - South"})) << "sorted";
  const SelectionTree::Item north = tree.Children(enterprise)[0];
  model.OnItemExpanded(north);
  ASSERT_EQ(tree.Children(north).size(), 1u);
  tree.Click(tree.Children(north)[0]);
  EXPECT_EQ(tree.State(north), kTreeNodeAll);
  model.OnItemExpanded(north);
  ASSERT_EQ(tree.Children(north).size(), 1u);
  EXPECT_EQ(tree.State(tree.Children(north)[0]), kTreeProjectTicked) << "a reload keeps the tick";
  EXPECT_EQ(model.SelectedLabels(), std::vector<std::string>{"NORTH - NORTH"});

  // Ticks of the hidden tree do not count.
  model.SetMode(ProjectTreeMode::Portfolio);
  EXPECT_EQ(model.Confirm(), LoadResString(kStrVantryNoProjectSelected));
  model.SetMode(ProjectTreeMode::Eps);
  ASSERT_EQ(model.Confirm(), std::nullopt);
  EXPECT_EQ(profile_->GetProfileString("Varendel", "LastProj", ""), "ObjectId = '101' ");
  EXPECT_EQ(model.Result().AsNode().SelectNodes("/BusinessObjects/Project").GetCount(), 1);
}

TEST_P(ProjectSelectionTest, ThePortfolioTreeShowsTheFourGroupsWithTheirPortfoliosAndMembers) {
  Database()->ExecuteScript(ReadFixture("tests/data/enterprise/portfolios.sql"));
  profile_->WriteProfileInt("Varendel", "LastOpenType", 1);
  profile_->WriteProfileString("Varendel", "LastPortfolioProj", "ObjectId = '101' ");
  profile_->WriteProfileString("Varendel", "LastPortfolioId", "101|13,");
  ProjectSelectionModel model(context_, *bridge_, Files());
  model.Start();
  EXPECT_TRUE(model.TakeMessages().empty());
  SelectionTree& tree = model.PortfolioTree();
  const std::vector<SelectionTree::Item> groups = tree.Children(SelectionTree::kRoot);
  ASSERT_EQ(groups.size(), 4u);
  const std::vector<std::vector<std::string>> portfolios = {{"Programme"}, {"Late work"}, {"Mine"}, {"My filter"}};
  for (std::size_t g = 0; g < groups.size(); ++g) EXPECT_EQ(Labels(tree, groups[g]), portfolios[g]) << g;
  const SelectionTree::Item programme = tree.Children(groups[0])[0];
  EXPECT_EQ(Labels(tree, programme), (std::vector<std::string>{"NORTH - NORTH", "WEST - WEST"}));
  EXPECT_EQ(tree.Data(programme), 11);
  const SelectionTree::Item mine = tree.Children(groups[2])[0];
  ASSERT_EQ(tree.Children(mine).size(), 1u);
  EXPECT_EQ(tree.State(tree.Children(mine)[0]), kTreeProjectTicked);
  EXPECT_EQ(tree.State(tree.Children(programme)[0]), kTreeProjectTicked) << "ticked under both portfolios";
  EXPECT_TRUE(tree.Children(tree.Children(groups[3])[0]).empty());
  ASSERT_EQ(model.Confirm(), std::nullopt);
  EXPECT_EQ(model.Result().AsNode().SelectNodes("/BusinessObjects/Project").GetCount(), 1);
}

// The listings of the opening travel to the bridge together: each answer
// must still land in the file named for it, in the order the files were
// made one call at a time.
TEST_P(ProjectSelectionTest, TheOpeningListingsEachAnswerIntoTheirOwnFileInTheOrderTheyWereNamed) {
  Database()->ExecuteScript(ReadFixture("tests/data/enterprise/portfolios.sql"));
  profile_->WriteProfileString("Varendel", "LastProj", "ObjectId = '102' ");
  profile_->WriteProfileString("Varendel", "LastPortfolioProj", "ObjectId = '101' ");
  profile_->WriteProfileString("Varendel", "LastPortfolioId", "101|13,");
  std::vector<std::filesystem::path> named;
  ProjectSelectionModel model(context_, *bridge_, [&, files = Files()](std::string_view prefix) {
    return named.emplace_back(files(prefix));
  });
  model.Start();
  EXPECT_TRUE(model.TakeMessages().empty());
  std::vector<std::string> names;
  for (const std::filesystem::path& file : named) names.push_back(file.filename().string());
  ASSERT_EQ(names, (std::vector<std::string>{"EPS1.xml", "PRJ2.xml", "POR3.xml", "PRJ4.xml", "PRJ5.xml"}));
  const auto projectIds = [](const std::filesystem::path& file) {
    CXmlDocumentWrapper document;
    EXPECT_TRUE(document.Load(file.string())) << file;
    std::vector<std::string> ids;
    CXmlNodeListWrapper list = document.AsNode().SelectNodes("/BusinessObjects/Project/ObjectId");
    for (int i = 0; list.IsValid() && i < list.GetCount(); ++i) ids.push_back(list.GetItem(i).GetText());
    return ids;
  };
  EXPECT_EQ(projectIds(named[3]), std::vector<std::string>{"102"}) << "the remembered EPS selection";
  EXPECT_EQ(projectIds(named[4]), std::vector<std::string>{"101"}) << "the remembered portfolio selection";
  EXPECT_EQ(Labels(model.EpsTree(), SelectionTree::kRoot),
            (std::vector<std::string>{"WEST - WEST", "ENT - Enterprise"}));
  EXPECT_EQ(model.PortfolioTree().Children(SelectionTree::kRoot).size(), 4u);
  EXPECT_TRUE(model.LastSelectionAvailable());
}

// Every opening listing fails on a bridge logged off: each failure is told
// by its own step, and no answer is left over for the calls after them.
TEST_P(ProjectSelectionTest, OpeningListingsThatAllFailAreToldEachAndLeaveNoAnswerBehind) {
  profile_->WriteProfileString("Varendel", "LastProj", "ObjectId = '101' ");
  bridge_->Disconnect();
  {
    ProjectSelectionModel model(context_, *bridge_, Files());
    model.Start();
    EXPECT_TRUE(model.ListingFailed());
    const std::vector<std::string> messages = model.TakeMessages();
    ASSERT_EQ(messages.size(), 2u) << "the EPS tree and the portfolio tree; the remembered list fails quietly";
    for (const std::string& message : messages) EXPECT_EQ(message.rfind("Error:\nCode = ", 0), 0u) << message;
    EXPECT_TRUE(model.EpsTree().Children(SelectionTree::kRoot).empty());
    EXPECT_TRUE(model.PortfolioTree().Children(SelectionTree::kRoot).empty());
    EXPECT_FALSE(model.LastSelectionAvailable());
  }
  bridge_->Connect("1", user_, testing::kImportPassword, Remote());
  ProjectSelectionModel model(context_, *bridge_, Files());
  model.Start();
  EXPECT_TRUE(model.TakeMessages().empty());
  EXPECT_EQ(Labels(model.EpsTree(), SelectionTree::kRoot),
            (std::vector<std::string>{"WEST - WEST", "ENT - Enterprise"}));
  EXPECT_TRUE(model.LastSelectionAvailable());
}

TEST_P(ProjectSelectionTest, TheCodePageDecodesProjectAndPortfolioTextsAgainButNotEpsNames) {
  Database()->ExecuteScript(ReadFixture("tests/data/enterprise/portfolios.sql"));
  // The bytes code page 1250 gives "Plze\u0148" and "M\u016Fj" read as code page 1252.
  Database()->ExecuteScript(
      "UPDATE PROJECT SET proj_short_name = 'Plze\u00F2' WHERE proj_id = '102';\n"
      "UPDATE PORTFOLIO SET pfolio_name = 'M\u00F9j' WHERE pfolio_id = '13';\n"
      "UPDATE EPS SET eps_name = 'Plze\u00F2' WHERE eps_id = '1';\n");
  profile_->WriteProfileString("Varendel", "LastProj", "ObjectId = '102' ");
  struct Case {
    int codePage;
    const char* project;
    const char* portfolio;
  };
  const Case cases[] = {
      {0, "Plze\u00F2 - Plze\u00F2", "M\u00F9j"},
      {1250, "Plze\u0148 - Plze\u0148", "M\u016Fj"},
      {99999, "Plze\u00F2 - Plze\u00F2", "M\u00F9j"},  // unknown here: the texts stay as they came
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    profile_->WriteProfileInt("Varendel", "CodePage", c.codePage);
    ProjectSelectionModel model(context_, *bridge_, Files());
    model.Start();
    EXPECT_TRUE(model.TakeMessages().empty());
    EXPECT_EQ(Labels(model.EpsTree(), SelectionTree::kRoot),
              (std::vector<std::string>{c.project, "ENT - Plze\u00F2"}))
        << "EPS names are shown as the bridge gives them";
    EXPECT_EQ(model.SelectedLabels(), std::vector<std::string>{c.project}) << "the remembered project too";
    SelectionTree& portfolios = model.PortfolioTree();
    const std::vector<SelectionTree::Item> groups = portfolios.Children(SelectionTree::kRoot);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(Labels(portfolios, groups[2]), std::vector<std::string>{c.portfolio});
    EXPECT_EQ(Labels(portfolios, portfolios.Children(groups[0])[0]),
              (std::vector<std::string>{"NORTH - NORTH", c.project}));
  }
}

TEST_P(ProjectSelectionTest, TheRememberedProjectsComeBackAndGoAgainWithTheBox) {
  profile_->WriteProfileString("Varendel", "LastProj", "ObjectId = '101' OR ObjectId = '102' ");
  ProjectSelectionModel model(context_, *bridge_, Files());
  model.Start();
  EXPECT_TRUE(model.LastSelectionAvailable());
  EXPECT_EQ(model.SelectedLabels(), (std::vector<std::string>{"NORTH - NORTH", "WEST - WEST"}));
  model.ApplyLastSelection(false);
  EXPECT_TRUE(model.SelectedLabels().empty());
  EXPECT_TRUE(model.EpsTree().Selection().empty()) << "the parents' entries go too";
  EXPECT_EQ(model.Confirm(), LoadResString(kStrVantryNoProjectSelected));
}

TEST_P(ProjectSelectionTest, AForeignRememberedTextIsIgnoredAndTheBoxDisabled) {
  profile_->WriteProfileString("Varendel", "LastProj", "ObjectId = '1' OR 1=1 OR ObjectId = '2' ");
  ProjectSelectionModel model(context_, *bridge_, Files());
  model.Start();
  EXPECT_FALSE(model.LastSelectionAvailable());
  EXPECT_FALSE(model.AddLastSelection());
}

TEST_P(ProjectSelectionTest, DirectModeTakesTheRememberedProjectsWithoutTrees) {
  profile_->WriteProfileInt("Varendel", "Direct", 1);
  profile_->WriteProfileString("Varendel", "LastProj", "ObjectId = '102' ");
  ProjectSelectionModel model(context_, *bridge_, Files());
  model.Start();
  EXPECT_TRUE(model.ConfirmsAtOnce());
  EXPECT_TRUE(model.EpsTree().Children(SelectionTree::kRoot).empty());
  EXPECT_EQ(model.Result().AsNode().SelectNodes("/BusinessObjects/Project").GetCount(), 1);
}

TEST_P(ProjectSelectionTest, ABridgeKilledWhileANodeOpensIsReportedAndTheTreeKeepsWhatItHad) {
  ProjectSelectionModel model(context_, *bridge_, Files());
  model.Start();
  SelectionTree& tree = model.EpsTree();
  const SelectionTree::Item enterprise = tree.Children(SelectionTree::kRoot)[1];
  std::ifstream lock(DefaultBridgePlace().lockFile);
  long pid = 0;
  lock >> pid;
  ASSERT_GT(pid, 1);
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  model.OnItemExpanded(enterprise);
  EXPECT_TRUE(model.ListingFailed());
  const std::vector<std::string> messages = model.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("Error:\nCode = ", 0), 0u) << messages[0];
  EXPECT_EQ(tree.Children(SelectionTree::kRoot).size(), 2u);
}

QUEL_INSTANTIATE_FOR_BOTH_ENGINES(ProjectSelectionTest);

}  // namespace
}  // namespace quel::enterprise
