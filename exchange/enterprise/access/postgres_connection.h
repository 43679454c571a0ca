#pragma once
// An enterprise database on a PostgreSQL server, through libpq. The
// connection's settings travel as keyword/value pairs (PQconnectdbParams),
// so the password is never part of a connection text, an address or a log.
#include <memory>
#include <string>

#include "exchange/enterprise/access/sql_connection.h"

struct pg_conn;

namespace quel::enterprise {

struct PostgresTarget {
  // A host name, or the folder of the server's Unix socket (starting '/').
  std::string host;
  int port = 5432;
  std::string database;
  std::string user;
  std::string password;
  // "prefer", "require", "verify-full", ...; empty keeps libpq's default.
  std::string sslMode;
};

class PostgresConnection final : public SqlConnection {
 public:
  // Connects; throws SqlError with the server's reason when it cannot.
  explicit PostgresConnection(const PostgresTarget& target);
  ~PostgresConnection() override;
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  SqlEngine Engine() const override { return SqlEngine::kPostgreSql; }
  long long Execute(std::string_view sql, const SqlParams& params = {}) override;
  void Query(std::string_view sql, const SqlParams& params,
             const std::function<void(const SqlRow&)>& row) override;
  void QueryInto(std::string_view sql, const SqlParams& params, SqlRowSink& sink) override;
  void ExecuteScript(std::string_view script) override;
  std::vector<std::string> Columns(std::string_view table) override;
  std::unique_ptr<SqlStatement> Prepare(std::string_view sql) override;
  void Begin() override;
  void Commit() override;
  void Rollback() override;

  // Makes the login role `user` (or gives it a new password) with the use of
  // every enterprise table. Only the password's SCRAM verifier, made here by
  // libpq, reaches the server; role name and verifier are quoted by libpq.
  void SetLoginRole(const std::string& user, const std::string& password);

 private:
  pg_conn* conn_ = nullptr;
};

// True when the server refused the user name or password (not a server that
// cannot be reached).
bool IsAuthenticationFailure(std::string_view reason);

}  // namespace quel::enterprise
