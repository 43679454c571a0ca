/*
 * Writes pending values through cached, parameterised statements inside one transaction that the
 * first Send opens. Send tries an update first and, for user fields, an insert when no row
 * matched; an object that neither reaches becomes an SqlError. Once the transaction is open, an
 * error in Send or Commit leaves it open, so the owner must then call Rollback. Both endings drop
 * the cached statements.
 */
#include "companions/vantry_bridge/writeback/write_transaction.h"

namespace quel::writeback {
namespace {

struct SubjectTable {
  std::string_view table;
  std::string_view idColumn;
  std::string_view projectColumn;
  std::string_view noun;
};

const SubjectTable& TableOf(Subject subject) {
  static const SubjectTable kActivity{"TASK", "task_id", "proj_id", "activity"};
  static const SubjectTable kProject{"PROJECT", "proj_id", "proj_id", "project"};
  return subject == Subject::kActivity ? kActivity : kProject;
}

std::string_view SlotColumn(UdfSlot slot) {
  switch (slot) {
    case UdfSlot::kText:
      return "udf_text";
    case UdfSlot::kNumber:
      return "udf_number";
    case UdfSlot::kDate:
      return "udf_date";
  }
  return "udf_text";
}

[[noreturn]] void ThrowMissingObject(Subject subject, const std::string& id) {
  throw enterprise::SqlError("the database has no " + std::string(TableOf(subject).noun) + " " + id);
}

}  // namespace

void WriteTransaction::Begin() {
  connection_.SetBusyTimeout(busyTimeout_);
  connection_.Begin();
  // Set last, so a BEGIN that throws leaves the transaction counted as closed and Rollback sends
  // nothing.
  open_ = true;
}

enterprise::SqlStatement& WriteTransaction::UdfUpdate(UdfSlot slot) {
  auto& statement = udfUpdates_[static_cast<std::size_t>(slot)];
  if (!statement) {
    const std::string column(SlotColumn(slot));
    // The parameter numbers follow the list that Send shares with UdfInsert, not their order in
    // the text: $1 is the type, $2 the object, $3 the value.
    statement = connection_.Prepare("UPDATE UDFVALUE SET " + column + " = $3 WHERE fk_id = $2 AND udf_type_id = $1");
  }
  return *statement;
}

enterprise::SqlStatement& WriteTransaction::UdfInsert(Subject subject, UdfSlot slot) {
  auto& statement = udfInserts_[static_cast<std::size_t>(subject)][static_cast<std::size_t>(slot)];
  if (!statement) {
    // The row takes the object's project from the object itself, so a value
    // is only ever written for an object the database holds.
    const SubjectTable& t = TableOf(subject);
    const std::string column(SlotColumn(slot));
    // For an activity's text this reads SELECT $1, o.task_id, o.proj_id, $3 FROM TASK o WHERE
    // o.task_id = $2 LIMIT 1. A missing object selects no row, which Send sees as a count of 0.
    statement = connection_.Prepare("INSERT INTO UDFVALUE (udf_type_id, fk_id, proj_id, " + column + ") SELECT $1, o." +
                                    std::string(t.idColumn) + ", o." + std::string(t.projectColumn) + ", $3 FROM " +
                                    std::string(t.table) + " o WHERE o." + std::string(t.idColumn) + " = $2 LIMIT 1");
  }
  return *statement;
}

enterprise::SqlStatement& WriteTransaction::ColumnStatement(Subject subject, std::string_view column) {
  // The prefix keeps equal column names of the two tables apart, so "a." and "p." keys hold
  // separate statements.
  const std::string key = std::string(subject == Subject::kActivity ? "a." : "p.") + std::string(column);
  auto found = columnStatements_.find(key);
  if (found == columnStatements_.end()) {
    // The column comes from the field table, never from the caller's text.
    const SubjectTable& t = TableOf(subject);
    // Here $1 is the object and $2 the value, unlike in the user-field statements.
    found = columnStatements_
                .emplace(key, connection_.Prepare("UPDATE " + std::string(t.table) + " SET " + std::string(column) +
                                                  " = $2 WHERE " + std::string(t.idColumn) + " = $1"))
                .first;
  }
  return *found->second;
}

void WriteTransaction::Send(const PendingObject& object, Subject subject) {
  if (!open_) Begin();
  for (const UdfWrite& write : object.udfs) {
    const enterprise::SqlParams params{write.typeId, object.objectId, write.value};
    // The insert runs only when the update matched no row. Both engines count matched rows, so
    // writing an unchanged value does not lead to a second row.
    if (UdfUpdate(write.slot).Execute(params) == 0 && UdfInsert(subject, write.slot).Execute(params) == 0)
      ThrowMissingObject(subject, object.objectId);
  }
  for (const ColumnWrite& write : object.columns) {
    if (ColumnStatement(subject, write.column).Execute({object.objectId, write.value}) == 0)
      ThrowMissingObject(subject, object.objectId);
  }
}

void WriteTransaction::Send(const std::vector<PendingObject>& objects, Subject subject) {
  for (const PendingObject& object : objects) Send(object, subject);
}

void WriteTransaction::Commit() {
  if (!open_) return;
  connection_.Commit();
  // Not reached when the commit throws: open_ then stays true and Rollback still acts.
  open_ = false;
  DropStatements();
}

void WriteTransaction::Rollback() noexcept {
  if (open_) {
    // Cleared before the call, so a roll-back that throws is not tried again.
    open_ = false;
    try {
      connection_.Rollback();
    } catch (const enterprise::SqlError&) {
      // A connection that is gone took the transaction with it.
    }
  }
  DropStatements();
}

void WriteTransaction::DropStatements() noexcept {
  for (auto& statement : udfUpdates_) statement.reset();
  for (auto& bySlot : udfInserts_)
    for (auto& statement : bySlot) statement.reset();
  columnStatements_.clear();
}

std::string DatabaseCause(const enterprise::SqlError& error) {
  std::string_view text = error.what();
  // The order matters, as each prefix is tested on what the one before left: "PostgreSQL: ERROR:
  // x" becomes "ERROR:  x" and then "x".
  for (std::string_view prefix : {"SQLite: ", "PostgreSQL: ", "ERROR:  "})
    if (text.starts_with(prefix)) text.remove_prefix(prefix.size());
  const std::size_t line = text.find('\n');
  if (line != std::string_view::npos) text = text.substr(0, line);
  return std::string(text);
}

}  // namespace quel::writeback
