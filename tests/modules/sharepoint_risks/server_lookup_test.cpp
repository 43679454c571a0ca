// The lookup in the stand-in Project Server database: the project's risk
// objects and list, the tasks of each risk, and a login that cannot change
// which database opens.
#include <gtest/gtest.h>

#include "modules/sharepoint_risks/server_lookup.h"
#include "tests/modules/sharepoint_risks/server_database.h"
#include "tests/support/temp_config_dir.h"

namespace quel::sharepoint {
namespace {

class ServerLookupTest : public ::testing::Test {
 protected:
  // Written anew for each test, so rows one test adds do not reach another. Port 8080 is just
  // stored and later shows up in the list address; no server has to listen on it.
  void SetUp() override { WriteServerDatabase(folder_.path() / "ProjectServer.db", 8080); }
  // The folder stands in for the server and the file name for the database name.
  LoginSettings Login() const { return {"reader", "secret", folder_.path().string(), "ProjectServer.db", true, false}; }

  TempDir folder_;
};

TEST_F(ServerLookupTest, FindsTheProjectsRiskObjectsAndItsList) {
  // Declared before the lookup that is built on it, and so destroyed after it.
  auto tables = OpenRecordSourceTables(ServerConnectionText(Login()));
  ServerLookup lookup(*tables);
  // The suffix has to be cut first: the last check of this test shows that the uncut title matches
  // no project.
  const ProjectRiskObjects tower = lookup.FindProjectRiskObjects(ProjectNameOfTitle("Tower.Published"));
  EXPECT_EQ(tower.rows, 3);
  EXPECT_EQ(tower.listAddress, "http://127.0.0.1:8080/sites/Tower/_vti_bin/lists.asmx");
  EXPECT_EQ(tower.listName, "R&D Risks");
  EXPECT_EQ(tower.objectType, 5);
  // The list item's id comes first and the database object's id second, the same pairing the list
  // reader takes.
  EXPECT_EQ(tower.links, (RiskLinkCollection{{"1", "501"}, {"2", "502"}, {"3", "503"}}));
  // The apostrophe in the name must not end the text inside the query.
  EXPECT_EQ(lookup.FindProjectRiskObjects("O'Brien").rows, 1);
  EXPECT_EQ(lookup.FindProjectRiskObjects("Empty").rows, 0);
  EXPECT_EQ(lookup.FindProjectRiskObjects("Tower.Published").rows, 0);
}

// Copies the numbers out of the span, so a result can be compared as a vector without depending on
// the lookup's storage.
std::vector<std::string> TaskNumbers(ServerLookup& lookup, std::int32_t risk) {
  const std::span<const std::string> numbers = lookup.FindRiskTaskNumbers(risk);
  return {numbers.begin(), numbers.end()};
}

TEST_F(ServerLookupTest, FindsTheTasksOfARiskEitherWayRound) {
  auto tables = OpenRecordSourceTables(ServerConnectionText(Login()));
  ServerLookup lookup(*tables);
  // Four links touch risk 501, two with it first and two with it second. Object 601 occurs in both
  // positions and still gives task 11 once.
  EXPECT_EQ(TaskNumbers(lookup, 501), (std::vector<std::string>{"11", "12", "13"}));
  EXPECT_EQ(TaskNumbers(lookup, 502), std::vector<std::string>{});
  EXPECT_EQ(TaskNumbers(lookup, 503), std::vector<std::string>{"12"});
}

TEST_F(ServerLookupTest, KeepsTheLinksTableOrderAndTheFirstOfEqualTaskObjects) {
  // Task objects out of number order, one number twice; links neither in
  // object nor in task order, one of them twice.
  RunServerStatements(folder_.path() / "ProjectServer.db",
                      "INSERT INTO MSP_WEB_OBJECTS VALUES (520, 1, 5, 4, 'R&D Risks', NULL), "
                      "(605, 1, 2, NULL, NULL, 15), (604, 1, 2, NULL, NULL, 14), (605, 1, 2, NULL, NULL, 99);"
                      "INSERT INTO MSP_WEB_OBJECT_LINKS VALUES (520, 605, 4), (604, 520, 4), (520, 601, 4), "
                      "(605, 520, 4), (601, 520, 3);");
  auto tables = OpenRecordSourceTables(ServerConnectionText(Login()));
  ServerLookup lookup(*tables);
  EXPECT_EQ(lookup.FindProjectRiskObjects("Tower").rows, 4);
  // Following the link rows: 605 gives 15, as its first object row wins over the one with 99; 604
  // gives 14; 601 gives 11. The second link to 605 adds nothing, and the last row has another link
  // type.
  EXPECT_EQ(TaskNumbers(lookup, 520), (std::vector<std::string>{"15", "14", "11"}));
  EXPECT_EQ(TaskNumbers(lookup, 501), (std::vector<std::string>{"11", "12", "13"}));
  // Object 601 is itself a task. Its links lead to risk objects, which carry no task number, so
  // the list is empty.
  EXPECT_EQ(TaskNumbers(lookup, 601), std::vector<std::string>{});
}

// The user and password hold separators and keywords of a connection text. They must stay plain
// values: finding the three Tower rows proves that the configured file was opened.
TEST_F(ServerLookupTest, APasswordNamingAnotherSourceStillOpensTheConfiguredDatabase) {
  LoginSettings login = Login();
  login.password = ";Data Source=/x";
  login.user = "a=b;Initial Catalog=other.db";
  auto tables = OpenRecordSourceTables(ServerConnectionText(login));
  EXPECT_EQ(ServerLookup(*tables).FindProjectRiskObjects("Tower").rows, 3);
}

TEST_F(ServerLookupTest, ADatabaseThatIsNotThereFails) {
  LoginSettings login = Login();
  login.name = "missing.db";
  // The failure has to come on opening. A plain SQLite open would create an empty file instead and
  // hide a wrong name.
  EXPECT_THROW(OpenRecordSourceTables(ServerConnectionText(login)), RecordSourceError);
}

TEST(ProjectNameTest, OnlyATrailingPublishedGoes) {
  EXPECT_EQ(ProjectNameOfTitle("Tower.Published"), "Tower");
  EXPECT_EQ(ProjectNameOfTitle("Tower"), "Tower");
  // The suffix in the middle of a title is part of the name and stays.
  EXPECT_EQ(ProjectNameOfTitle("A.Published.Plan"), "A.Published.Plan");
}

}  // namespace
}  // namespace quel::sharepoint
