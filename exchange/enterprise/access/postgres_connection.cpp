/*
 * Runs the SqlConnection interface over one libpq connection. One-off statements and queries go
 * through Run, which binds the parameters as text and turns a failed status into SqlError;
 * prepared statements and scripts make the same check themselves. Query is QueryInto with a sink
 * that lends the same row again and again. Results are owned by Result, while the connection
 * belongs to PostgresConnection and is only borrowed by the statements it prepares.
 */
#include "exchange/enterprise/access/postgres_connection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "exchange/enterprise/access/libpq_functions.h"

namespace quel::enterprise {
namespace {

// The type of every parameter: text, as the tables keep every value.
constexpr Oid kTextType = 25;

// Libpq ends its messages with a newline, which would otherwise land in the middle of a log or
// dialog text. A null message gives an empty text.
std::string Trimmed(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// A result, cleared on every path.
struct ResultFree {
  void operator()(PGresult* result) const { Libpq().PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

Result Run(pg_conn* conn, std::string_view sql, const SqlParams& params) {
  // PQexecParams wants a terminated string, which a string_view does not promise.
  const std::string text(sql);
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<Oid> types(params.size(), kTextType);
  values.reserve(params.size());
  for (const SqlValue& value : params) {
    // The pointers refer to the caller's params, which stay alive through the call. A null pointer
    // is SQL NULL, whereas an empty text is passed as a pointer to "".
    values.push_back(value ? value->c_str() : nullptr);
    lengths.push_back(value ? static_cast<int>(value->size()) : 0);
  }
  Result result(Libpq().PQexecParams(conn, text.c_str(), static_cast<int>(params.size()), types.data(), values.data(),
                                     lengths.data(), nullptr, 0));
  // A null result (libpq out of memory) reports PGRES_FATAL_ERROR, so it takes the throwing path
  // too.
  const ExecStatusType status = Libpq().PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    throw SqlError("PostgreSQL: " + Trimmed(Libpq().PQresultErrorMessage(result.get())));
  return result;
}

// The highest $n of a statement of our own.
std::size_t HighestParameter(std::string_view sql) {
  // The highest number counts, not the number of uses: "a = $2 OR b = $1 OR c = $2" gives 2. A '$'
  // without digits after it counts as 0.
  std::size_t highest = 0;
  for (std::size_t at = sql.find('$'); at != std::string_view::npos; at = sql.find('$', at + 1)) {
    std::size_t number = 0;
    for (std::size_t i = at + 1; i < sql.size() && sql[i] >= '0' && sql[i] <= '9'; ++i)
      number = number * 10 + static_cast<std::size_t>(sql[i] - '0');
    highest = std::max(highest, number);
  }
  return highest;
}

// Each row read into one row of the caller's, handed on as it is read.
class RowsInto final : public SqlRowSink {
 public:
  // Both arguments are kept as references, so the row and the callback must outlive the sink;
  // Query keeps them in its own call.
  RowsInto(SqlRow& row, const std::function<void(const SqlRow&)>& handOn) : row_(row), handOn_(handOn) {}
  SqlRow& NextRow() override { return row_; }
  void RowRead() override { handOn_(row_); }

 private:
  SqlRow& row_;
  const std::function<void(const SqlRow&)>& handOn_;
};

// A statement prepared on the server under a name of its own, dropped with
// this object.
class PreparedPostgres final : public SqlStatement {
 public:
  PreparedPostgres(PostgresConnection& connection, pg_conn* conn, std::string_view sql)
      : connection_(connection), conn_(conn), sql_(sql) {
    // The counter is shared by all connections of the process, so no two statements get the same
    // name: the first is quel_statement_1, the next quel_statement_2.
    static unsigned long long counter = 0;
    name_ = "quel_statement_" + std::to_string(++counter);
    // Every parameter is text, as the tables keep every value.
    const std::vector<Oid> types(HighestParameter(sql_), kTextType);
    // The server parses the statement here, so an error in its text shows at Prepare and not at
    // the first Execute.
    const Result result(
        Libpq().PQprepare(conn_, name_.c_str(), sql_.c_str(), static_cast<int>(types.size()), types.data()));
    if (Libpq().PQresultStatus(result.get()) != PGRES_COMMAND_OK)
      throw SqlError("PostgreSQL: " + Trimmed(Libpq().PQresultErrorMessage(result.get())));
  }
  ~PreparedPostgres() override {
    // A statement of an aborted transaction can still be dropped; a lost
    // connection takes it along anyway.
    const std::string drop = "DEALLOCATE " + name_;
    Libpq().PQclear(Libpq().PQexec(conn_, drop.c_str()));
  }
  PreparedPostgres(const PreparedPostgres&) = delete;
  PreparedPostgres& operator=(const PreparedPostgres&) = delete;

  long long Execute(const SqlParams& params) override {
    connection_.LogStatement(sql_);
    std::vector<const char*> values;
    std::vector<int> lengths;
    values.reserve(params.size());
    lengths.reserve(params.size());
    for (const SqlValue& value : params) {
      values.push_back(value ? value->c_str() : nullptr);
      lengths.push_back(value ? static_cast<int>(value->size()) : 0);
    }
    const Result result(Libpq().PQexecPrepared(conn_, name_.c_str(), static_cast<int>(params.size()), values.data(),
                                               lengths.data(), nullptr, 0));
    const ExecStatusType status = Libpq().PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
      throw SqlError("PostgreSQL: " + Trimmed(Libpq().PQresultErrorMessage(result.get())));
    // PQcmdTuples gives the count as text, "3" after an UPDATE of three rows, and an empty text
    // for commands that have no count, which becomes 0.
    const char* changed = Libpq().PQcmdTuples(result.get());
    return changed && *changed ? std::strtoll(changed, nullptr, 10) : 0;
  }

 private:
  // Borrowed, like conn_: the destructor still sends DEALLOCATE over it, so this object must go
  // before its connection does.
  PostgresConnection& connection_;
  pg_conn* conn_;
  std::string sql_;
  std::string name_;
};

}  // namespace

PostgresConnection::PostgresConnection(const PostgresTarget& target) {
  const std::string port = std::to_string(target.port);
  std::vector<const char*> keys;
  std::vector<const char*> values;
  // Only the pointer from c_str() is stored, so each value must be a named string that lives until
  // PQconnectdbParams returns; a temporary would leave it dangling. Empty values are left out, and
  // libpq then applies its own default.
  auto add = [&](const char* key, const std::string& value) {
    if (value.empty()) return;
    keys.push_back(key);
    values.push_back(value.c_str());
  };
  add("host", target.host);
  add("port", port);
  add("dbname", target.database);
  add("user", target.user);
  add("password", target.password);
  add("sslmode", target.sslMode);
  // Never read a password file or service file behind the caller's back.
  static const std::string kNoFile = "/dev/null";
  add("passfile", kNoFile);
  static const std::string kClient = "VantryBridge";
  add("application_name", kClient);
  static const std::string kUtf8 = "UTF8";
  add("client_encoding", kUtf8);
  // Libpq finds the end of both arrays by a null key.
  keys.push_back(nullptr);
  values.push_back(nullptr);
  // The final 0 keeps libpq from expanding dbname, so a database name containing '=' is taken as a
  // name and not as a connection string.
  conn_ = Libpq().PQconnectdbParams(keys.data(), values.data(), 0);
  if (conn_ == nullptr) throw SqlError("PostgreSQL: out of memory");
  // A failed attempt still returns a connection object that has to be finished. The destructor
  // does not run when the constructor throws, so that happens here, after the reason is copied out
  // of the object's own memory.
  if (Libpq().PQstatus(conn_) != CONNECTION_OK) {
    const std::string reason = Trimmed(Libpq().PQerrorMessage(conn_));
    Libpq().PQfinish(conn_);
    conn_ = nullptr;
    throw SqlError("PostgreSQL: " + reason);
  }
}

PostgresConnection::~PostgresConnection() { Libpq().PQfinish(conn_); }

long long PostgresConnection::Execute(std::string_view sql, const SqlParams& params) {
  LogStatement(sql);
  const Result result = Run(conn_, sql, params);
  const char* changed = Libpq().PQcmdTuples(result.get());
  return changed && *changed ? std::strtoll(changed, nullptr, 10) : 0;
}

void PostgresConnection::Query(std::string_view sql, const SqlParams& params,
                               const std::function<void(const SqlRow&)>& row) {
  // One row serves the whole result, so a callback must copy what it wants to keep beyond its
  // call.
  SqlRow values;
  RowsInto sink(values, row);
  QueryInto(sql, params, sink);
}

void PostgresConnection::QueryInto(std::string_view sql, const SqlParams& params, SqlRowSink& sink) {
  LogStatement(sql);
  // The whole result is in memory before the first row is handed on, so the sink may run other
  // statements on this connection meanwhile, and a large result costs its full size.
  const Result result = Run(conn_, sql, params);
  const LibpqFunctions& pq = Libpq();
  const int rows = pq.PQntuples(result.get());
  const int columns = pq.PQnfields(result.get());
  for (int r = 0; r < rows; ++r) {
    SqlRow& values = sink.NextRow();
    values.resize(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      // PQgetvalue returns an empty text for NULL as well, so only PQgetisnull tells the two
      // apart.
      const bool null = pq.PQgetisnull(result.get(), r, c) != 0;
      PutRowValue(values[static_cast<std::size_t>(c)], null ? nullptr : pq.PQgetvalue(result.get(), r, c),
                  null ? 0 : static_cast<std::size_t>(pq.PQgetlength(result.get(), r, c)));
    }
    sink.RowRead();
  }
}

void PostgresConnection::ExecuteScript(std::string_view script) {
  const std::string text(script);
  // Unlike PQexecParams, PQexec accepts several statements at once. It stops at the first that
  // fails and returns only the last result, so one status check covers the script. Without
  // transaction commands of its own, the script is one transaction.
  Result result(Libpq().PQexec(conn_, text.c_str()));
  const ExecStatusType status = Libpq().PQresultStatus(result.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    throw SqlError("PostgreSQL: " + Trimmed(Libpq().PQresultErrorMessage(result.get())));
}

std::vector<std::string> PostgresConnection::Columns(std::string_view table) {
  std::vector<std::string> names;
  // Both sides are lowered because PostgreSQL folds unquoted names: PORTFOLIO in the schema script
  // is stored as portfolio.
  Query("SELECT lower(column_name) FROM information_schema.columns WHERE table_schema = current_schema() "
        "AND table_name = lower($1) ORDER BY ordinal_position",
        {std::string(table)}, [&](const SqlRow& row) { names.push_back(row[0].value_or("")); });
  return names;
}

std::unique_ptr<SqlStatement> PostgresConnection::Prepare(std::string_view sql) {
  return std::make_unique<PreparedPostgres>(*this, conn_, sql);
}

// These go through Execute, so transaction borders appear in the statement log too.
void PostgresConnection::Begin() { Execute("BEGIN"); }
void PostgresConnection::Commit() { Execute("COMMIT"); }
void PostgresConnection::Rollback() { Execute("ROLLBACK"); }

void PostgresConnection::SetLoginRole(const std::string& user, const std::string& password) {
  // Checked before anything is sent.
  if (user.empty()) throw SqlError("A database user needs a name");
  // A statement naming a role cannot take parameters: the name and the
  // verifier are made literals by libpq's own quoting.
  const auto freeText = [](char* text) { Libpq().PQfreemem(text); };
  std::unique_ptr<char, decltype(freeText)> verifier(
      Libpq().PQencryptPasswordConn(conn_, password.c_str(), user.c_str(), "scram-sha-256"), freeText);
  if (!verifier) throw SqlError("PostgreSQL: " + Trimmed(Libpq().PQerrorMessage(conn_)));
  // The quoted identifier keeps its case: Anna becomes "Anna", which agrees with the exact
  // comparison against rolname below.
  std::unique_ptr<char, decltype(freeText)> name(Libpq().PQescapeIdentifier(conn_, user.c_str(), user.size()),
                                                 freeText);
  std::unique_ptr<char, decltype(freeText)> literal(
      Libpq().PQescapeLiteral(conn_, verifier.get(), std::strlen(verifier.get())), freeText);
  if (!name || !literal) throw SqlError("PostgreSQL: " + Trimmed(Libpq().PQerrorMessage(conn_)));
  // Here the name is an ordinary value and is bound unquoted. Only the presence of a row matters,
  // as CREATE ROLE fails for a role that exists and ALTER ROLE for one that does not.
  const auto exists = QueryValue("SELECT 1 FROM pg_roles WHERE rolname = $1", {user});
  Execute(std::string(exists ? "ALTER ROLE " : "CREATE ROLE ") + name.get() + " LOGIN PASSWORD " + literal.get());
  // The grant covers the tables present now; tables created later need another call.
  Execute(std::string("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO ") + name.get());
}

bool IsAuthenticationFailure(std::string_view reason) {
  // The reason is searched as plain text, so the "PostgreSQL: " prefix does no harm. The last
  // pattern catches messages such as: role "anna" does not exist.
  return reason.find("password authentication failed") != std::string_view::npos ||
         reason.find("no password supplied") != std::string_view::npos ||
         reason.find("role \"") != std::string_view::npos;
}

}  // namespace quel::enterprise
