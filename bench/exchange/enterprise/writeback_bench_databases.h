#pragma once
// The installations the write-back benchmarks' bridges log in to: a SQLite
// one, or a database of the throwaway cluster that an installation's
// bootstrap file names (reached in remote mode), each filled by the
// benchmark and given its login.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "bench/exchange/enterprise/enterprise_bench_support.h"
#include "exchange/enterprise/access/enterprise_schema.h"
#include "exchange/enterprise/access/postgres_connection.h"
#include "exchange/enterprise/access/sqlite_connection.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"

namespace quel {

struct WriteBackDatabase {
  std::unique_ptr<enterprise::SqlConnection> admin;
  std::string databaseId;
  bool remote = false;
  // The installation's database file and, for the cluster, the bootstrap
  // file's text naming the cluster's database instead.
  std::filesystem::path file;
  std::string bootstrap;

  // Makes the profile's connection settings name this installation.
  void Select() const {
    enterprise::ConfigureInstallation(file, "");
    if (!bootstrap.empty()) std::ofstream(file.parent_path() / "VantryIntegration.xml") << bootstrap;
  }
};

struct WriteBackLogin {
  std::string user;
  std::string password;
};
using WriteBackFill = std::function<void(enterprise::SqlConnection&)>;

// An installation in the benchmarks' folder `folder`.
inline WriteBackDatabase MakeSqliteWriteBackDatabase(const std::string& folder, const WriteBackFill& fill,
                                                     const WriteBackLogin& login) {
  WriteBackDatabase database;
  database.file = enterprise::InstallVantry(BenchFolder() / folder);
  database.admin = std::make_unique<enterprise::SqliteConnection>(database.file);
  fill(*database.admin);
  enterprise::AddDatabaseUser(*database.admin, login.user, login.password);
  database.databaseId = enterprise::ConfigureInstallation(database.file, "").databaseId;
  return database;
}

// The cluster's new database `name` (letters and digits), named by an
// installation in the benchmarks' folder `folder`; false (the state
// skipped) without a cluster.
inline bool MakeClusterWriteBackDatabase(benchmark::State& state, const std::string& name, const std::string& folder,
                                         const WriteBackFill& fill, const WriteBackLogin& login,
                                         WriteBackDatabase& database) {
  const auto& info = BenchCluster::Get().Info();
  if (!info.count("host")) {
    state.SkipWithError(info.count("skipped") ? info.at("skipped").c_str() : "the cluster did not start");
    return false;
  }
  enterprise::PostgresTarget target{.host = info.at("host"), .port = std::atoi(info.at("port").c_str()),
                                    .database = "postgres", .user = info.at("user"),
                                    .password = info.at("password"), .sslMode = "disable"};
  enterprise::PostgresConnection(target).Execute("CREATE DATABASE " + name);
  target.database = name;
  database.admin = std::make_unique<enterprise::PostgresConnection>(target);
  enterprise::CreateEnterpriseSchema(*database.admin);
  fill(*database.admin);
  enterprise::AddDatabaseUser(*database.admin, login.user, login.password);
  database.file = enterprise::InstallVantry(BenchFolder() / folder);
  database.bootstrap = "<VantryIntegration><database id=\"9\" name=\"PG\" engine=\"postgresql\" host=\"" +
                       target.host + "\" port=\"" + std::to_string(target.port) + "\" dbname=\"" + name +
                       "\" sslmode=\"disable\"/></VantryIntegration>";
  database.databaseId = "9";
  database.remote = true;
  return true;
}

}  // namespace quel
