#include "exchange/enterprise/access/sql_connection.h"

namespace quel::enterprise {

std::optional<SqlValue> SqlConnection::QueryValue(std::string_view sql, const SqlParams& params) {
  std::optional<SqlValue> first;
  Query(sql, params, [&](const SqlRow& row) {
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
  done_ = true;
}

}  // namespace quel::enterprise
