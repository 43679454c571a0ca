/*
 * Keeps one SQLite connection for a write-back run and reads and writes single rows of the
 * project's views through it. Open comes first, then Begin, the reads and writes, and Commit; a
 * transaction still open at destruction is rolled back. View and column names become part of the
 * statement text, so they are checked beforehand, while ids and values are bound. Prepared
 * statements are cached by their text and live until the destructor.
 */
#include "exchange/projectserver/writeback/msps_server_database.h"

#include <sqlite3.h>

#include <charconv>

#include "core/text_format.h"
#include "exchange/msproject/database/record_source.h"
#include "exchange/projectserver/writeback/msps_update_model.h"

namespace quel {
namespace {

// Eight hours of 60 minutes, used when the project's row gives no number above 0.
constexpr int kMspsDefaultMinutesPerDay = 480;

// SQL cannot bind a view or column name as a parameter, so names are joined into the statement
// text. Only ASCII letters, digits and underscores pass, which keeps quotes, blanks and semicolons
// out; an empty name is refused.
bool IsPlainMspsName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// Relies on IsUsableMspsDefinition having been asked first: from_chars stops at the first
// character that is not a digit, and leaves 0 when it can read no number.
std::int64_t MspsFieldId(const MspsDefinition& definition) {
  std::int64_t id = 0;
  std::from_chars(definition.fieldNumber.data(), definition.fieldNumber.data() + definition.fieldNumber.size(), id);
  return id;
}

// "<kind>_CATEGORY = 0 and <kind>_REF_UID = ?2 and <kind>_FIELD_ID = ?3" after "PROJ_ID = ?1".
std::string MspsRowCondition(const MspsDefinition& d) {
  // Kind "DUR" yields DUR_CATEGORY, DUR_REF_UID and DUR_FIELD_ID. Parameters 1 to 3 mean the same
  // in the update, insert and delete statements, so BindMspsRow serves all three; number 4 is kept
  // for the value.
  return "PROJ_ID = ?1 and " + d.kind + "_CATEGORY = 0 and " + d.kind + "_REF_UID = ?2 and " + d.kind +
         "_FIELD_ID = ?3";
}

void BindMspsRow(sqlite3_stmt* statement, const MspsDefinition& definition, long project, long reference) {
  sqlite3_bind_int64(statement, 1, project);
  sqlite3_bind_int64(statement, 2, reference);
  sqlite3_bind_int64(statement, 3, MspsFieldId(definition));
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the value need not outlive the call. The last
// branch can use std::get because only the whole number is left.
void BindMspsValue(sqlite3_stmt* statement, int index, const MspsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value))
    sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
  else if (const auto* number = std::get_if<double>(&value))
    sqlite3_bind_double(statement, index, *number);
  else
    sqlite3_bind_int64(statement, index, std::get<std::int64_t>(value));
}

}  // namespace

bool IsUsableMspsDefinition(const MspsDefinition& definition) {
  if (!IsPlainMspsName(definition.tablePrefix) || !IsPlainMspsName(definition.kind)) return false;
  if (definition.fieldNumber.empty()) return false;
  // Digits alone are accepted, so "12a" is refused here, where MspsFieldId would read it as 12.
  for (const char c : definition.fieldNumber)
    if (c < '0' || c > '9') return false;
  return true;
}

// The order matters: the rollback needs the connection, and sqlite3_close refuses to close one
// that still has statements not finalized.
MspsServerDatabase::~MspsServerDatabase() {
  Rollback();
  for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
  if (db_ != nullptr) sqlite3_close(db_);
}

// Meant for one call per object, since an earlier connection is not closed. The file must exist
// already: the open flags do not include creating it, and the test beforehand gives a message that
// names the path.
bool MspsServerDatabase::Open(std::string_view connectionText, std::string& error) {
  const std::filesystem::path file = ConnectionFile(connectionText);
  std::error_code missing;
  if (file.empty() || !std::filesystem::is_regular_file(file, missing)) {
    error = "The server database " + file.string() + " does not exist.";
    return false;
  }
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite can hand back a connection even when opening fails. It holds the error text, so that
    // is copied first, and then it must still be closed.
    error = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // Another writer holding the file is waited for a moment, not for ever.
  sqlite3_busy_timeout(db_, 5000);
  return true;
}

bool MspsServerDatabase::Begin(std::string& error) {
  char* message = nullptr;
  // IMMEDIATE takes the write lock at once. Another writer then shows up here, after at most the
  // busy timeout, and not halfway through the values.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &message) != SQLITE_OK) {
    error = message != nullptr ? message : "cannot begin";
    sqlite3_free(message);
    return false;
  }
  inTransaction_ = true;
  return true;
}

bool MspsServerDatabase::Commit(std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &message) != SQLITE_OK) {
    error = message != nullptr ? message : "cannot commit";
    sqlite3_free(message);
    // A failed COMMIT can leave the transaction open. inTransaction_ is still true at this point,
    // which Rollback needs in order to act.
    Rollback();
    return false;
  }
  inTransaction_ = false;
  return true;
}

// Does nothing without an open transaction, so the destructor can call it after a Commit or a
// failed Open.
void MspsServerDatabase::Rollback() {
  if (!inTransaction_ || db_ == nullptr) return;
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  inTransaction_ = false;
}

// The whole text is the key, so fields of the same view and kind share one statement and differ
// only in what is bound. Bindings outlive a reset, hence the separate clearing. The cache owns the
// result; callers must not finalize it.
sqlite3_stmt* MspsServerDatabase::Prepared(const std::string& text, std::string& error) {
  if (const auto found = statements_.find(text); found != statements_.end()) {
    sqlite3_reset(found->second);
    sqlite3_clear_bindings(found->second);
    return found->second;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, text.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db_);
    sqlite3_finalize(statement);
    return nullptr;
  }
  statements_.emplace(text, statement);
  return statement;
}

int MspsServerDatabase::Run(sqlite3_stmt* statement, std::string& error) {
  int step = SQLITE_ROW;
  while (step == SQLITE_ROW) step = sqlite3_step(statement);
  if (step != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    return -1;
  }
  // Holds the count of the statement just run, so it is read before anything else uses the
  // connection. Both ways out reset the statement, as SQLite refuses to bind one that is still in
  // progress.
  const int changed = sqlite3_changes(db_);
  sqlite3_reset(statement);
  return changed;
}

bool MspsServerDatabase::MinutesPerDay(long project, int& minutes, std::string& error) {
  sqlite3_stmt* statement =
      Prepared("select PROJ_OPT_MINUTES_PER_DAY from MSP_PROJECTS_PROJ_WRITEVIEW where PROJ_ID = ?1", error);
  if (statement == nullptr) return false;
  sqlite3_bind_int64(statement, 1, project);
  const int step = sqlite3_step(statement);
  if (step == SQLITE_ROW) {
    minutes = sqlite3_column_type(statement, 0) == SQLITE_NULL ? kMspsDefaultMinutesPerDay
                                                                 : sqlite3_column_int(statement, 0);
    // Zero and negative numbers fall back just as null does, so a true result comes with a number
    // above 0.
    if (minutes <= 0) minutes = kMspsDefaultMinutesPerDay;
  } else if (step != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
  }
  // The column had to be read before this reset. Without a row the method returns false and leaves
  // the error text alone, which is how a caller tells it from a database error.
  sqlite3_reset(statement);
  return step == SQLITE_ROW;
}

bool MspsServerDatabase::SetEditedFlag(std::string_view column, long project, std::string& error) {
  if (!IsPlainMspsName(column)) return false;
  sqlite3_stmt* statement = Prepared(
      "Update MSP_PROJECTS_PROJ_WRITEVIEW set " + std::string(column) + " = 1 where PROJ_ID = ?1", error);
  if (statement == nullptr) return false;
  sqlite3_bind_int64(statement, 1, project);
  // A project without a row changes 0 rows and still counts as success; only -1 is a failure.
  return Run(statement, error) >= 0;
}

bool MspsServerDatabase::WriteValue(const MspsDefinition& d, long project, long reference, const MspsValue& value,
                                    std::string& error) {
  if (!IsUsableMspsDefinition(d)) {
    error = "The data map's row of \"" + d.name + "\" names no usable field.";
    return false;
  }
  const std::string view = d.tablePrefix + "_PROJ_WRITEVIEW";
  // A duration's row says it is in days (7) in the same statement.
  const bool duration = d.kind == "DUR";
  // A second write-back changes the value the first one inserted.
  sqlite3_stmt* update = Prepared("Update " + view + " set " + d.kind + "_VALUE = ?4" + (duration ? ", DUR_FMT = 7" : "") +
                                      " where " + MspsRowCondition(d),
                                  error);
  if (update == nullptr) return false;
  BindMspsRow(update, d, project, reference);
  BindMspsValue(update, 4, value);
  const int updated = Run(update, error);
  // Above 0 means the row was there and now has the value, and -1 is an error. Only 0, no such
  // row, goes on to the insert.
  if (updated != 0) return updated > 0;
  sqlite3_stmt* insert =
      Prepared("Insert into " + view + " (PROJ_ID, " + d.kind + "_CATEGORY, " + d.kind + "_REF_UID, " + d.kind +
                   "_FIELD_ID, " + d.kind + "_VALUE" + (duration ? ", DUR_FMT) values (?1, 0, ?2, ?3, ?4, 7)" : ") values (?1, 0, ?2, ?3, ?4)"),
               error);
  if (insert == nullptr) return false;
  BindMspsRow(insert, d, project, reference);
  BindMspsValue(insert, 4, value);
  return Run(insert, error) >= 0;
}

// Deleting a row that does not exist succeeds. An unusable definition gives false without an error
// text.
bool MspsServerDatabase::DeleteValue(const MspsDefinition& d, long project, long reference, std::string& error) {
  if (!IsUsableMspsDefinition(d)) return false;
  sqlite3_stmt* statement = Prepared("Delete from " + d.tablePrefix + "_PROJ_WRITEVIEW where " + MspsRowCondition(d), error);
  if (statement == nullptr) return false;
  BindMspsRow(statement, d, project, reference);
  return Run(statement, error) >= 0;
}

// Text for the log, with the value put between quotes as it is. It reads as an insert even when
// WriteValue updated an existing row.
std::string MspsServerDatabase::WriteText(const MspsDefinition& d, long project, long reference,
                                          const std::string& value) {
  return Format("Insert into %s_PROJ_WRITEVIEW (PROJ_ID, %s_CATEGORY, %s_REF_UID, %s_FIELD_ID, %s_VALUE) values "
                "(%ld, 0, %ld, %s, '%s')",
                d.tablePrefix, d.kind, d.kind, d.kind, d.kind, project, reference, d.fieldNumber, value);
}

// Also just a text to read: WriteValue sets DUR_FMT within its own update or insert.
std::string MspsServerDatabase::DurationFormatText(const MspsDefinition& d, long project, long reference) {
  return Format("Update %s_PROJ_WRITEVIEW Set DUR_FMT = 7 where PROJ_ID = %ld and %s_CATEGORY = 0 and %s_REF_UID = "
                "%ld and %s_FIELD_ID = %s",
                d.tablePrefix, project, d.kind, d.kind, reference, d.kind, d.fieldNumber);
}

}  // namespace quel
