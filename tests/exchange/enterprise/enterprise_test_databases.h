#pragma once
// Fresh enterprise databases on both engines for the tests: a SQLite file in
// a temporary folder, or a new database on the throwaway PostgreSQL cluster
// that the CTest fixture `pg_cluster` starts (tests/support/pg_cluster). The
// fixture's info file is named by QUEL_PG_CLUSTER_INFO; a cluster the
// fixture could not have (no initdb) skips the PostgreSQL variants.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/enterprise/access/postgres_connection.h"
#include "exchange/enterprise/access/sqlite_connection.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "exchange/enterprise/load/xer_database_loader.h"
#include "exchange/enterprise/session/bootstrap_file.h"

namespace quel::enterprise::testing {

inline const char* EngineName(SqlEngine engine) { return engine == SqlEngine::kSqlite ? "SQLite" : "PostgreSQL"; }

// The fixture's cluster: its superuser's target (database "postgres"), or
// the reason it is not there.
struct TestCluster {
  bool available = false;
  std::string reason;
  PostgresTarget superuser;
};

inline const TestCluster& TheTestCluster() {
  static const TestCluster cluster = [] {
    TestCluster found;
    const char* info = std::getenv("QUEL_PG_CLUSTER_INFO");
    if (info == nullptr) {
      found.reason = "QUEL_PG_CLUSTER_INFO is not set (run the test through ctest): PostgreSQL variants skipped";
      return found;
    }
    std::ifstream in(info);
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(in, line);) {
      const auto equals = line.find('=');
      if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    if (values.count("skipped")) {
      found.reason = values["skipped"];
    } else if (!values.count("host")) {
      found.reason = std::string("the test cluster's info file ") + info + " is missing";
    } else {
      found.available = true;
      found.superuser = {.host = values["host"], .port = std::atoi(values["port"].c_str()), .database = "postgres",
                         .user = values["user"], .password = values["password"], .sslMode = "disable"};
    }
    return found;
  }();
  return cluster;
}

// Skips the test (or fails it, when CI asks for PostgreSQL) without a cluster.
#define QUEL_REQUIRE_TEST_CLUSTER()                                                       \
  do {                                                                                    \
    const auto& quelCluster = ::quel::enterprise::testing::TheTestCluster();              \
    if (!quelCluster.available) {                                                         \
      const char* quelRequired = std::getenv("QUEL_REQUIRE_POSTGRESQL");                  \
      if (quelRequired != nullptr && std::string(quelRequired) == "1") FAIL() << quelCluster.reason; \
      GTEST_SKIP() << quelCluster.reason;                                                 \
    }                                                                                     \
  } while (false)

// A new, empty database on the cluster, its name unique to this process.
inline PostgresTarget NewClusterDatabase() {
  static std::atomic<int> counter{0};
  PostgresTarget target = TheTestCluster().superuser;
  const std::string name = "t" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
  PostgresConnection admin(target);
  // The name is ours (digits and letters): a statement cannot take it as a parameter.
  admin.Execute("CREATE DATABASE " + name);
  target.database = name;
  return target;
}

// An empty enterprise database (every table) on the engine; SQLite's file
// lies in `folder`.
inline std::unique_ptr<SqlConnection> NewEnterpriseDatabase(SqlEngine engine, const std::filesystem::path& folder,
                                                            PostgresTarget* madeTarget = nullptr) {
  std::unique_ptr<SqlConnection> connection;
  if (engine == SqlEngine::kSqlite) {
    static std::atomic<int> counter{0};
    connection = std::make_unique<SqliteConnection>(folder / ("db" + std::to_string(++counter) + ".sqlite"),
                                                    SqliteOpenOptions{.create = true});
  } else {
    const PostgresTarget target = NewClusterDatabase();
    if (madeTarget != nullptr) *madeTarget = target;
    connection = std::make_unique<PostgresConnection>(target);
  }
  CreateEnterpriseSchema(*connection);
  return connection;
}

// Points the installation whose SQLite database is `installedDatabase` at
// the cluster's database `target`: its bootstrap file's first database
// becomes that PostgreSQL one, which the bridge reaches in remote mode.
inline void PointInstallationAtCluster(const std::filesystem::path& installedDatabase, const PostgresTarget& target) {
  const std::filesystem::path bootstrap = installedDatabase.parent_path() / kBootstrapFileName;
  BootstrapContents contents = ReadBootstrapFile(bootstrap);
  if (contents.databases.empty()) {
    ADD_FAILURE() << bootstrap << " names no database";
    return;
  }
  DatabaseEntry& entry = contents.databases.front();
  entry.engine = SqlEngine::kPostgreSql;
  entry.host = target.host;
  entry.port = target.port;
  entry.database = target.database;
  entry.sslMode = "disable";
  WriteBootstrapFile(bootstrap, contents);
}

// A new database of the cluster filled from the XER file, with a login of
// its own (cluster logins are shared by every database on it), which the
// installation whose SQLite database is `installedDatabase` then names.
struct ClusterInstallation {
  PostgresTarget target;
  std::string user;
};
inline ClusterInstallation LoadClusterInstallation(const std::filesystem::path& installedDatabase,
                                                   const std::filesystem::path& xerFile, const std::string& password) {
  ClusterInstallation made{NewClusterDatabase(), {}};
  PostgresConnection connection(made.target);
  CreateEnterpriseSchema(connection);
  LoadXerIntoDatabase(xerFile, connection);
  made.user = "planner_" + made.target.database;
  AddDatabaseUser(connection, made.user, password);
  PointInstallationAtCluster(installedDatabase, made.target);
  return made;
}

// The parameter of every test that runs on both engines.
class BothEngines : public ::testing::TestWithParam<SqlEngine> {
 protected:
  void SetUp() override {
    if (GetParam() == SqlEngine::kPostgreSql) QUEL_REQUIRE_TEST_CLUSTER();
  }
};

inline std::string EngineTestName(const ::testing::TestParamInfo<SqlEngine>& info) {
  return EngineName(info.param);
}

}  // namespace quel::enterprise::testing

#define QUEL_INSTANTIATE_FOR_BOTH_ENGINES(suite)                                                            \
  INSTANTIATE_TEST_SUITE_P(Engines, suite,                                                                  \
                           ::testing::Values(::quel::enterprise::SqlEngine::kSqlite,                        \
                                             ::quel::enterprise::SqlEngine::kPostgreSql),                   \
                           ::quel::enterprise::testing::EngineTestName)
