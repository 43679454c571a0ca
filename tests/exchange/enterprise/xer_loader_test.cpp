// Loading XER files into a SQLite database with vantry-db's functions and
// with the vantry-db program itself; the EPS placement on both engines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "exchange/enterprise/access/sqlite_connection.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "exchange/enterprise/load/xer_database_loader.h"
#include "platform/files/atomic_file.h"
#include "tests/exchange/enterprise/enterprise_test_databases.h"
#include "tests/support/program_folder.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

std::filesystem::path XerFile(std::string_view name) { return SourceTreePath("tests/data/xer") / name; }

// QueryValue's result is empty in two ways, no row or a NULL value, hence the double dereference.
// Both give -1, which no real count can equal, so an expectation of 0 still fails when nothing
// came back.
long long Count(SqlConnection& db, const std::string& sql, const SqlParams& params = {}) {
  const auto value = db.QueryValue(sql, params);
  return value && *value ? std::stoll(**value) : -1;
}

// The framework builds a new fixture object for each test, so every test has a folder, and with it
// databases, of its own.
class XerLoaderTest : public ::testing::Test {
 protected:
  TempDir dir_;
};

TEST_F(XerLoaderTest, InstallMakesTheDatabaseAndLoadKeepsTheFilesValues) {
  const auto database = InstallVantry(dir_.path() / "vantry");
  EXPECT_EQ(database, dir_.path() / "vantry" / "PMDB.sqlite");
  SqliteConnection db(database);
  const auto report = LoadXerIntoDatabase(XerFile("two_projects.xer"), db);
  EXPECT_EQ(report.Rows("PROJECT"), 3);
  EXPECT_EQ(report.Rows("TASK"), 2);
  // Read again after the second install below: it must neither add another row here nor empty
  // PROJECT.
  EXPECT_EQ(Count(db, "SELECT count(*) FROM DB_INFO"), 1);
  // A quoted value with a tab and doubled quotes arrives as the file means it.
  EXPECT_EQ(db.QueryValue("SELECT task_name FROM TASK WHERE task_id = $1", {std::string("1")}),
            SqlValue("Survey\t\"north\" site"));
  // An empty value is NULL.
  EXPECT_EQ(db.QueryValue("SELECT act_start_date FROM TASK WHERE task_id = $1", {std::string("2")}),
            std::optional<SqlValue>(SqlValue()));
  // Installing again keeps what was loaded.
  InstallVantry(dir_.path() / "vantry");
  EXPECT_EQ(Count(db, "SELECT count(*) FROM PROJECT"), 3);
  EXPECT_EQ(Count(db, "SELECT count(*) FROM DB_INFO"), 1);
}

// EPS rows as "id parent short name seq" lines in id order.
std::string EpsRows(SqlConnection& db) {
  // A NULL prints as "-" and every value is followed by a space, the last one too. So "1 -
  // Enterprise Enterprise 1 " is node 1 without a parent, its short name and name, and sequence
  // number 1.
  std::string rows;
  db.Query("SELECT eps_id, parent_eps_id, eps_short_name, eps_name, seq_num FROM EPS ORDER BY eps_id", {},
           [&](const SqlRow& row) {
             for (const SqlValue& value : row) rows += value.value_or("-") + " ";
             rows += "\n";
           });
  return rows;
}

class EpsPathTest : public testing::BothEngines {
 protected:
  TempDir dir_;
};

TEST_P(EpsPathTest, PlacesTheLoadedProjectsAndReusesTheNodesItFinds) {
  const auto connection = testing::NewEnterpriseDatabase(GetParam(), dir_.path());
  SqlConnection& db = *connection;
  // A project that was there before the load. Its eps_id 7 has no row in EPS, so any change the
  // load makes to it shows up at once.
  db.Execute("INSERT INTO PROJECT (proj_id, proj_short_name, eps_id) VALUES ('900', 'OLD', '7')");
  LoadXerIntoDatabase(XerFile("tasks_and_links.xer"), db, {.epsPath = "Enterprise/North"});
  // Each name of the path becomes a node under the one before it, and the file's projects go to
  // the last, here node 2.
  EXPECT_EQ(EpsRows(db), "1 - Enterprise Enterprise 1 \n2 1 North North 1 \n");
  EXPECT_EQ(Count(db, "SELECT count(*) FROM PROJECT WHERE eps_id = '2'"), 2) << "both projects of the file";
  EXPECT_EQ(db.QueryValue("SELECT eps_id FROM PROJECT WHERE proj_id = '900'"), std::optional<SqlValue>("7"))
      << "a project loaded before keeps its place";
  PlaceProjectsInEps(db, "Enterprise/South", {"900"});
  // Enterprise is found again and keeps id 1, so just South is new: id 3, parent 1, and sequence 2
  // because North already holds 1 under the same parent.
  EXPECT_EQ(EpsRows(db), "1 - Enterprise Enterprise 1 \n2 1 North North 1 \n3 1 South South 2 \n");
  EXPECT_EQ(db.QueryValue("SELECT eps_id FROM PROJECT WHERE proj_id = '900'"), std::optional<SqlValue>("3"));
}

QUEL_INSTANTIATE_FOR_BOTH_ENGINES(EpsPathTest);

class BadEpsPathTest : public XerLoaderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadEpsPathTest, LoadsNothingAndSaysWhy) {
  SqliteConnection db(InstallVantry(dir_.path() / "vantry"));
  try {
    LoadXerIntoDatabase(XerFile("tasks_and_links.xer"), db, {.epsPath = GetParam()});
    // FAIL returns from the test at once, so the counts below are reached only by way of the
    // catch.
    FAIL() << "loaded";
  } catch (const XerLoadError& error) {
    EXPECT_NE(std::string(error.what()).find("has an empty name"), std::string::npos) << error.what();
  }
  // The file itself is good, so the empty tables show that a bad path stops the projects as well,
  // and that the valid first name in "Enterprise//North" leaves no node behind.
  EXPECT_EQ(Count(db, "SELECT count(*) FROM PROJECT"), 0);
  EXPECT_EQ(Count(db, "SELECT count(*) FROM EPS"), 0);
}

// The empty name stands in the middle, at the start and at the end.
INSTANTIATE_TEST_SUITE_P(Paths, BadEpsPathTest, ::testing::Values("Enterprise//North", "/North", "Enterprise/"));

TEST_F(XerLoaderTest, EveryBundledXerFileLoads) {
  for (const auto& entry : std::filesystem::directory_iterator(SourceTreePath("tests/data/xer"))) {
    if (entry.path().extension() != ".xer") continue;
    // One database for each file, named by its stem, since fixtures share ids: several of them
    // have a project 101.
    auto db = OpenTargetDatabase((dir_.path() / (entry.path().stem().string() + ".sqlite")).string());
    // A throw is recorded with the file's name and the loop goes on, so one run shows every file
    // that fails.
    EXPECT_NO_THROW(LoadXerIntoDatabase(entry.path(), *db)) << entry.path();
  }
}

TEST_F(XerLoaderTest, LoadedTasksAndLinksMatchTheFile) {
  auto db = OpenTargetDatabase((dir_.path() / "t.sqlite").string());
  const auto report = LoadXerIntoDatabase(XerFile("tasks_and_links.xer"), *db);
  // Narrowed to one project because the file brings two.
  EXPECT_EQ(Count(*db, "SELECT count(*) FROM TASK WHERE proj_id = $1", {std::string("101")}), 9);
  EXPECT_EQ(report.Rows("TASKPRED"), Count(*db, "SELECT count(*) FROM TASKPRED"));
  // Keeps the comparison above from passing on 0 links against 0.
  EXPECT_GT(report.Rows("TASKPRED"), 0);
}

// The reason is a part of the expected message, not the whole of it, so the loader may add details
// around it.
struct DamagedCase {
  const char* name;
  const char* text;
  const char* reason;
};

class DamagedXerTest : public XerLoaderTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedXerTest, LoadsNothingAndSaysWhy) {
  const auto file = dir_.path() / "damaged.xer";
  // Binary mode writes the bytes as given, and the unnamed stream closes at the end of the
  // statement, so the loader finds the whole text on disk.
  std::ofstream(file, std::ios::binary) << GetParam().text;
  auto db = OpenTargetDatabase((dir_.path() / "d.sqlite").string());
  try {
    LoadXerIntoDatabase(file, *db);
    FAIL() << "loaded a damaged file";
  } catch (const XerLoadError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().reason), std::string::npos) << error.what();
  }
  // In every case the PROJECT row itself is well formed, and in three of them it stands before the
  // damage, so 0 means that the rows already read were not kept. The tables must exist all the
  // same, as a missing one could not give 0.
  EXPECT_EQ(Count(*db, "SELECT count(*) FROM PROJECT"), 0);
  EXPECT_EQ(Count(*db, "SELECT count(*) FROM TASK"), 0);
}

// LongRow has one field name and three values; CutShort has sound rows and lacks just the end
// line, so a truncated file is told from a complete one by that line alone.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedXerTest,
    ::testing::Values(
        DamagedCase{"NoHeader", "%T\tPROJECT\n%F\tproj_id\n%R\t1\n%E\n", "no ERMHDR header"},
        DamagedCase{"CutShort", "ERMHDR\t6.0\n%T\tPROJECT\n%F\tproj_id\n%R\t1\n%T\tTASK\n%F\ttask_id\n%R\t5\n",
                    "no %E end line"},
        DamagedCase{"LongRow", "ERMHDR\t6.0\n%T\tPROJECT\n%F\tproj_id\n%R\t1\n%T\tTASK\n%F\ttask_id\n%R\t5\t6\t7\n%E\n",
                    "more values than field names"},
        DamagedCase{"StrayLine", "ERMHDR\t6.0\n%T\tPROJECT\n%F\tproj_id\n%R\t1\ngarbage\n%E\n", "no record"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(XerLoaderTest, UsersKeepOnlyAHashAndLoginChecksIt) {
  auto db = OpenTargetDatabase((dir_.path() / "u.sqlite").string());
  // The last two bytes are one UTF-8 letter, so the password also covers bytes outside ASCII.
  const std::string password = "s3cret-Pa\xC3\x9F";
  AddDatabaseUser(*db, "planner", password);
  const auto stored = db->QueryValue("SELECT passwd_hash FROM DB_USER WHERE user_name = $1", {std::string("planner")});
  ASSERT_TRUE(stored && *stored);
  // rfind with position 0 tests for a prefix only; "$y$" marks a yescrypt hash in crypt's format.
  EXPECT_EQ((*stored)->rfind("$y$", 0), 0u);
  EXPECT_EQ((*stored)->find(password), std::string::npos);
  EXPECT_TRUE(CheckDatabaseUser(*db, "planner", password));
  EXPECT_FALSE(CheckDatabaseUser(*db, "planner", "wrong"));
  // An unknown user is refused like a wrong password, without an exception.
  EXPECT_FALSE(CheckDatabaseUser(*db, "nobody", password));
  // Adding a name that exists replaces its password: the old one is refused from then on.
  AddDatabaseUser(*db, "planner", "new");
  EXPECT_FALSE(CheckDatabaseUser(*db, "planner", password));
  EXPECT_TRUE(CheckDatabaseUser(*db, "planner", "new"));
}

TEST(VantryTargets, ServerAddressesAreReadAndOthersAreFilesOrRefused) {
  // Percent escapes are decoded in the host, %2F to a slash and %20 to a space, which lets a
  // socket folder stand where a host name would.
  const auto target = PostgresTargetOf("postgresql://%2Ftmp%2Fqpg%20x:6432/pmdb?user=loader&sslmode=disable");
  ASSERT_TRUE(target);
  EXPECT_EQ(target->host, "/tmp/qpg x");
  EXPECT_EQ(target->port, 6432);
  EXPECT_EQ(target->database, "pmdb");
  EXPECT_EQ(target->user, "loader");
  EXPECT_EQ(target->sslMode, "disable");
  EXPECT_EQ(PostgresTargetOf("postgresql://db1/pmdb?user=u")->port, 5432);
  // No server address gives an empty result, not an error: the caller then takes the text as a
  // file.
  EXPECT_FALSE(PostgresTargetOf("/home/u/vantry/PMDB.sqlite"));
  EXPECT_FALSE(PostgresTargetOf("PMDB.sqlite"));
  // Once the text begins as a server address, a mistake in it throws, so that it is not taken for
  // a file name. Refused here are a missing host, database or user, a port that is no number or is
  // 0, a password within the address, and a broken percent escape.
  for (const char* bad : {"postgresql://db1", "postgresql://db1:x/pmdb?user=u", "postgresql://db1:0/pmdb?user=u",
                          "postgresql://db1/pmdb", "postgresql:///pmdb?user=u", "postgresql://db1/?user=u",
                          "postgresql://db1/pmdb?user=u&password=secret", "postgresql://d%2/pmdb?user=u"})
    EXPECT_THROW(PostgresTargetOf(bad), SqlError) << bad;
}

// The program as a user runs it; the database read back with sqlite3.
TEST_F(XerLoaderTest, VantryDbProgramInstallsLoadsAndAddsUsers) {
  const auto program = BuildProgramFolder() / "vantry-db";
  ASSERT_TRUE(std::filesystem::exists(program));
  const auto folder = dir_.path() / "vantry";
  // The program's output is thrown away and just its status is kept. The callers test for zero or
  // not zero, as the exact number std::system returns depends on the platform. The quotes hold a
  // path with spaces together.
  const auto run = [&](const std::string& arguments) {
    return std::system(("'" + program.string() + "' " + arguments + " >/dev/null 2>&1").c_str());
  };
  EXPECT_EQ(run("install '" + folder.string() + "'"), 0);
  const auto database = folder / "PMDB.sqlite";
  EXPECT_EQ(run("load '" + XerFile("two_projects.xer").string() + "' '" + database.string() + "'"), 0);
  // The line end belongs to the file, not to the password: the login below succeeds without it.
  std::ofstream(dir_.path() / "password") << "pw-from-file\n";
  EXPECT_EQ(run("add-user '" + database.string() + "' admin --password-file '" + (dir_.path() / "password").string() + "'"), 0);
  // Scripts rely on the status, so a missing file and an unknown command must both give something
  // other than 0.
  EXPECT_NE(run("load '" + (dir_.path() / "missing.xer").string() + "' '" + database.string() + "'"), 0);
  EXPECT_NE(run("frobnicate"), 0);
  SqliteConnection db(database);
  EXPECT_EQ(Count(db, "SELECT count(*) FROM PROJECT"), 3);
  EXPECT_TRUE(CheckDatabaseUser(db, "admin", "pw-from-file"));
  // Reads the database with a tool that shares no code with the loader. Where sqlite3 is not
  // installed this part is passed over.
  if (std::system("command -v sqlite3 >/dev/null 2>&1") == 0) {
    const auto out = dir_.path() / "check.txt";
    ASSERT_EQ(std::system(("sqlite3 '" + database.string() + "' 'PRAGMA integrity_check; SELECT proj_short_name FROM PROJECT ORDER BY proj_id;' > '" + out.string() + "'").c_str()), 0);
    std::string text;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(out, text, error)) << error;
    // The "ok" line is the integrity check's answer; the names follow in the order of their
    // project ids.
    EXPECT_EQ(text, "ok\nNORTH\nARCHIVE\nEAST\n");
  }
}

TEST_F(XerLoaderTest, VantryDbProgramPlacesTheLoadedProjectsUnderAnEpsPath) {
  const auto program = BuildProgramFolder() / "vantry-db";
  const auto folder = dir_.path() / "vantry";
  const auto run = [&](const std::string& arguments) {
    return std::system(("'" + program.string() + "' " + arguments + " >/dev/null 2>&1").c_str());
  };
  ASSERT_EQ(run("install '" + folder.string() + "'"), 0);
  const auto database = folder / "PMDB.sqlite";
  // Ends in the bare option, so each run below adds its path, and the run that adds nothing tests
  // the missing value.
  const std::string load = "load '" + XerFile("tasks_and_links.xer").string() + "' '" + database.string() + "' --eps ";
  EXPECT_NE(run(load + "'Enterprise//North'"), 0);
  EXPECT_NE(run(load), 0) << "--eps needs its path";
  EXPECT_EQ(run(load + "'Enterprise/North'"), 0);
  SqliteConnection db(database);
  EXPECT_EQ(Count(db, "SELECT count(*) FROM PROJECT"), 2) << "the refused loads left nothing";
  // Ids 1 and 2 with no further rows: the refused paths made no nodes either.
  EXPECT_EQ(EpsRows(db), "1 - Enterprise Enterprise 1 \n2 1 North North 1 \n");
  EXPECT_EQ(Count(db, "SELECT count(*) FROM PROJECT WHERE eps_id = '2'"), 2);
}

}  // namespace
}  // namespace quel::enterprise
