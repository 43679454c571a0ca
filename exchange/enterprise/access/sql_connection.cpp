/*
 * Holds the engine-independent parts of SqlConnection, built on its virtual Query and Rollback,
 * and the end of a SqlTransaction.
 */
#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {
namespace {

class RepeatedQuery final : public SqlQuery {
 public:
  RepeatedQuery(SqlConnection& connection, std::string_view sql) : connection_(connection), sql_(sql) {}
  void Run(const SqlParams& params, const std::function<void(const SqlRow&)>& row) override {
    connection_.Query(sql_, params, row);
  }

 private:
  SqlConnection& connection_;
  // A copy, since the caller's text may be gone by a later Run.
  std::string sql_;
};

}  // namespace

std::unique_ptr<SqlQuery> SqlConnection::PrepareQuery(std::string_view sql) {
  return std::make_unique<RepeatedQuery>(*this, sql);
}

std::optional<SqlValue> SqlConnection::QueryValue(std::string_view sql, const SqlParams& params) {
  std::optional<SqlValue> first;
  Query(sql, params, [&](const SqlRow& row) {
    // No row leaves the outer optional empty; a NULL in the first row gives a filled one holding
    // an empty SqlValue.
    if (!first && !row.empty()) first = row.front();
  });
  return first;
}

SqlTransaction::~SqlTransaction() {
  if (done_) return;
  try {
    connection_.Rollback();
  } catch (const SqlError&) {
    // The connection is already gone; nothing was committed.
  }
}

void SqlTransaction::Commit() {
  connection_.Commit();
  // Set only after success, so a COMMIT that throws is still followed by a rollback.
  done_ = true;
}

}  // namespace quel::enterprise
