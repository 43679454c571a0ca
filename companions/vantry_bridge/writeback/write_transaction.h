#pragma once
// The write-back's one transaction on the session's connection: opened by
// the first send (SQLite BEGIN IMMEDIATE, waiting up to the busy time-out
// for another writer; PostgreSQL BEGIN), holding every later send, and ended
// by its owner's commit or roll-back. Values travel only as parameters of
// statements prepared once: user-field values as upserts of UDFVALUE rows
// (an update of the value's rows, else an insert: the tables hold what XER
// files hold, where a value may stand twice, so there is no key for an
// ON CONFLICT), field values as updates of the object's own row.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "companions/vantry_bridge/writeback/pending_objects.h"
#include "exchange/enterprise/access/sql_connection.h"

namespace quel::writeback {

enum class Subject { kActivity, kProject };

class WriteTransaction {
 public:
  WriteTransaction(enterprise::SqlConnection& connection, int busyTimeoutMilliseconds)
      : connection_(connection), busyTimeout_(busyTimeoutMilliseconds) {}
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;

  // Writes the objects' values, opening the transaction first when needed.
  // Throws SqlError; an object the database does not hold is one too.
  void Send(const std::vector<PendingObject>& objects, Subject subject);
  void Send(const PendingObject& object, Subject subject);

  bool Open() const { return open_; }
  // Commits an open transaction; throws SqlError (the caller rolls back).
  void Commit();
  // Rolls an open transaction back; never throws.
  void Rollback() noexcept;

 private:
  void Begin();
  enterprise::SqlStatement& UdfUpdate(UdfSlot slot);
  enterprise::SqlStatement& UdfInsert(Subject subject, UdfSlot slot);
  enterprise::SqlStatement& ColumnStatement(Subject subject, std::string_view column);
  void DropStatements() noexcept;

  enterprise::SqlConnection& connection_;
  int busyTimeout_;
  bool open_ = false;
  std::array<std::unique_ptr<enterprise::SqlStatement>, 3> udfUpdates_;
  std::array<std::array<std::unique_ptr<enterprise::SqlStatement>, 3>, 2> udfInserts_;
  std::map<std::string, std::unique_ptr<enterprise::SqlStatement>, std::less<>> columnStatements_;
};

// The reason of a failed database step without the engine's own prefixes
// ("SQLite: ", "PostgreSQL: ERROR:  ") and without PostgreSQL's context lines.
std::string DatabaseCause(const enterprise::SqlError& error);

}  // namespace quel::writeback
