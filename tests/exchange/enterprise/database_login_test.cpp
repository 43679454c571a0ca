// Logging in to the databases a bootstrap file offers: a SQLite file against
// its own users, a PostgreSQL server against its roles; and the bootstrap
// file itself, written and read back, refused with its reason when damaged.
#include <gtest/gtest.h>

#include <fstream>

#include "exchange/enterprise/load/vantry_installation.h"
#include "exchange/enterprise/session/bootstrap_file.h"
#include "exchange/enterprise/session/database_login.h"
#include "tests/exchange/enterprise/enterprise_test_databases.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

// Each test runs once per engine, with GetParam() naming it. A test calls MakeDatabase first and
// only then reads user_, since on PostgreSQL that call replaces the name it logs in with.
class DatabaseLoginTest : public testing::BothEngines {
 protected:
  // A database with the user "planner" (password "pw 1"), and its entry.
  DatabaseEntry MakeDatabase() {
    DatabaseEntry entry;
    entry.id = "1";
    entry.name = "PMDB";
    entry.engine = GetParam();
    PostgresTarget target;
    auto db = testing::NewEnterpriseDatabase(GetParam(), dir_.path(), &target);
    // The two engines keep their users in different places: for SQLite the user is added to the
    // database itself, for PostgreSQL it is a role of the server that has to be created and
    // granted access.
    if (GetParam() == SqlEngine::kSqlite) {
      AddDatabaseUser(*db, "planner", "pw 1");
      entry.file = dir_.path() / "db1.sqlite";
      // The target filled in above serves PostgreSQL only, so the SQLite file is found by its
      // extension in the test's own folder. The path set before the loop stays only if no such
      // file turns up.
      for (const auto& file : std::filesystem::directory_iterator(dir_.path()))
        if (file.path().extension() == ".sqlite") entry.file = file.path();
    } else {
      // PostgreSQL roles belong to the whole server, not to one database. Building the name from
      // the database's keeps tests on other databases apart: a database "t1" gets the role
      // "t1_planner".
      const std::string role = target.database + "_planner";
      db->Execute("CREATE ROLE " + role + " LOGIN PASSWORD 'pw 1'");
      // A new role may log in but not read tables another role owns. The grant covers the tables
      // that exist at this moment, so it has to follow the making of the schema.
      db->Execute("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + role);
      entry.host = target.host;
      entry.port = target.port;
      entry.database = target.database;
      entry.sslMode = "disable";
      user_ = role;
    }
    return entry;
  }

  TempDir dir_;
  std::string user_ = "planner";
};

TEST_P(DatabaseLoginTest, TheRightPasswordOpensTheDatabase) {
  const DatabaseEntry entry = MakeDatabase();
  auto session = LoginToDatabase(entry, user_, "pw 1");
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->Engine(), GetParam());
  EXPECT_TRUE(session->HasTable("TASK"));
}

TEST_P(DatabaseLoginTest, AWrongPasswordOrUnknownUserIsAnInvalidLogin) {
  const DatabaseEntry entry = MakeDatabase();
  // In turn: a wrong password, an empty one, a user that does not exist, and a name holding
  // quotes, which has to be taken as a plain, unknown name and not as part of a statement.
  for (const auto& [user, password] : {std::pair<std::string, std::string>{user_, "pw 2"},
                                       {user_, ""},
                                       {"nobody", "pw 1"},
                                       {user_ + "' OR '1'='1", "pw 1"}}) {
    try {
      LoginToDatabase(entry, user, password);
      ADD_FAILURE() << user << " logged in";
    } catch (const LoginError& error) {
      // All four cases give the same text, so the message does not tell whether the name or the
      // password was wrong.
      EXPECT_STREQ(error.what(), kInvalidLoginText) << user;
    }
  }
}

TEST_P(DatabaseLoginTest, ADatabaseThatCannotBeReachedSaysWhy) {
  DatabaseEntry entry = MakeDatabase();
  if (GetParam() == SqlEngine::kSqlite) {
    // SQLite looks at a file's header only when it first reads from it, so opening this text can
    // succeed and the error come with the first statement.
    std::ofstream(dir_.path() / "text.sqlite") << "this is no database, only text long enough to be read\n";
    entry.file = dir_.path() / "text.sqlite";
  } else {
    // Host, port and role stay right, which leaves the database's name as the only cause of the
    // failure.
    entry.database = "no_such_database";
  }
  try {
    LoginToDatabase(entry, user_, "pw 1");
    FAIL() << "logged in";
  } catch (const LoginError& error) {
    const std::string text = error.what();
    EXPECT_NE(text, kInvalidLoginText);
    // The text carries a reason of its own here, so it is also searched for the password, which
    // must not reach a message.
    EXPECT_EQ(text.find("pw 1"), std::string::npos) << text;
    EXPECT_FALSE(text.empty());
  }
}

QUEL_INSTANTIATE_FOR_BOTH_ENGINES(DatabaseLoginTest);

TEST(BootstrapFile, WrittenEntriesReadBackWithRelativeFilesBesideIt) {
  TempDir dir;
  const auto file = dir.path() / kBootstrapFileName;
  DatabaseEntry local;
  local.id = "1";
  local.name = "Local \xC3\xA9";
  // Written without a folder; it reads back joined to the folder of the bootstrap file, as
  // dir.path() / "PMDB.sqlite".
  local.file = "PMDB.sqlite";
  DatabaseEntry shared;
  shared.id = "7";
  shared.name = "Shared";
  shared.engine = SqlEngine::kPostgreSql;
  // PostgreSQL's client takes a host beginning with a slash as the folder of a Unix socket. The
  // blank in it checks that the value comes back whole.
  shared.host = "/run/pg s";
  shared.port = 6432;
  shared.database = "pmdb";
  shared.sslMode = "verify-full";
  WriteBootstrapFile(file, {{local, shared}, "5.0"});
  const BootstrapContents contents = ReadBootstrapFile(file);
  EXPECT_EQ(contents.version, "5.0");
  const auto& entries = contents.databases;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Local \xC3\xA9");
  EXPECT_EQ(entries[0].file, dir.path() / "PMDB.sqlite");
  EXPECT_EQ(entries[1].engine, SqlEngine::kPostgreSql);
  EXPECT_EQ(entries[1].host, "/run/pg s");
  EXPECT_EQ(entries[1].port, 6432);
  EXPECT_EQ(entries[1].database, "pmdb");
  EXPECT_EQ(entries[1].sslMode, "verify-full");
}

TEST(BootstrapFile, ADamagedFileIsRefusedWithItsReason) {
  TempDir dir;
  const auto file = dir.path() / kBootstrapFileName;
  // Each content stands beside a piece of the reason expected for it; nullptr means no file at
  // all. Port 99999 is refused because ports end at 65535.
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "does not exist"},
      {"not xml at all", "is not XML"},
      {"<Other/>", "has no VantryIntegration element"},
      {"<VantryIntegration><database name='x' file='a'/></VantryIntegration>", "without an id"},
      {"<VantryIntegration><database id='1' engine='oracle'/></VantryIntegration>", "neither sqlite nor postgresql"},
      {"<VantryIntegration><database id='1' engine='postgresql' port='99999'/></VantryIntegration>", "no port number"},
      {"<VantryIntegration><database id='1' engine='sqlite'/></VantryIntegration>", "without a file"},
  };
  for (const auto& [content, reason] : cases) {
    // Leaves nothing of an earlier case behind, so the nullptr case meets a missing file wherever
    // it stands in the list.
    std::filesystem::remove(file);
    // The unnamed stream is closed at the end of the statement, so the content is on disk before
    // the file is read.
    if (content != nullptr) std::ofstream(file) << content;
    try {
      ReadBootstrapFile(file);
      ADD_FAILURE() << reason;
    } catch (const BootstrapError& error) {
      EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace quel::enterprise
