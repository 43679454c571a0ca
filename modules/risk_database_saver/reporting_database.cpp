/*
 * Builds the reporting XML, puts a database file in place and loads the XML into it. The methods
 * share location_: SaveAs points it at the chosen file, and ImportXML, CheckImportErrors,
 * ClearData and CheckFirstRisk each open that file anew. It starts as the template's own path, so
 * SaveAs has to succeed before anything is written. Within an import, RowImport keeps the prepared
 * statements and the row counters. Database errors travel as DatabaseFailure, which ImportXML
 * turns into false and LastError().
 */
#include "modules/risk_database_saver/reporting_database.h"

#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/text.h"
#include "modules/common/module_message.h"
#include "modules/common/register_toolbox.h"
#include "modules/risk_database_saver/saver_support.h"
#include "platform/files/atomic_file.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::dbsaver {
namespace {

// sqlite3_close refuses a connection that still has open statements, so a statement handle must be
// declared after its database handle, to be destroyed before it.
struct DatabaseCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementCloser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// Names cannot be bound as parameters, so they go into the SQL quoted, with inner quotes doubled:
// a"b becomes "a""b".
std::string QuotedName(std::string_view name) { return "\"" + ReplaceAll(name, "\"", "\"\"") + "\""; }

struct DatabaseFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

DatabaseHandle OpenReportingDatabase(const std::string& file) {
  sqlite3* raw = nullptr;
  // Without the create flag a missing file is an error instead of a new empty database.
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
  // Wrapped before the check, because SQLite usually hands back a connection even when opening
  // fails, and that one must be closed too.
  DatabaseHandle db(raw);
  if (opened != SQLITE_OK) throw DatabaseFailure(raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(opened));
  // Waits up to two seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(raw, 2000);
  return db;
}

StatementHandle PrepareStatement(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
    sqlite3_finalize(raw);
    throw DatabaseFailure(sqlite3_errmsg(db));
  }
  return StatementHandle(raw);
}

void RunStatement(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // Copied first, as the message belongs to SQLite and is freed on the next line.
    const std::string reason = message != nullptr ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw DatabaseFailure(reason);
  }
}

// A file that starts as every SQLite database does.
bool IsSqliteFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char head[16] = {};
  in.read(head, sizeof head);
  // The length is given because the signature's 16th byte is a zero, which would otherwise end the
  // string. A missing or shorter file fails on the byte count.
  return in.gcount() == 16 && std::string(head, 16) == std::string("SQLite format 3\0", 16);
}

// One table's insert: its columns by name (case-insensitive) and the
// statement, prepared once.
struct TableInsert {
  // Upper-case column name to parameter number, counted from 1 as SQLite does; names holds the
  // same columns in table order.
  std::map<std::string, int> columns;
  std::vector<std::string> names;
  StatementHandle statement;
};

// Lives inside ImportXML's open transaction, so the rows, the ImportErrors table and its entries
// are committed or rolled back together.
class RowImport {
 public:
  explicit RowImport(sqlite3* db) : db_(db) {}

  // Returns the table's insert, built on first use and owned by tables_, or nullptr for a table
  // that takes no rows.
  TableInsert* Table(const std::string& name) {
    const std::string key = MakeUpper(name);
    if (auto found = tables_.find(key); found != tables_.end()) return found->second.get();
    StatementHandle lookup = PrepareStatement(db_, "SELECT name FROM pragma_table_info(?1)");
    sqlite3_bind_text(lookup.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    auto table = std::make_unique<TableInsert>();
    while (sqlite3_step(lookup.get()) == SQLITE_ROW) {
      const std::string column = reinterpret_cast<const char*>(sqlite3_column_text(lookup.get(), 0));
      table->columns[MakeUpper(column)] = static_cast<int>(table->names.size()) + 1;
      table->names.push_back(column);
    }
    if (table->names.empty() || name == "ImportErrors") {
      // The null is remembered too, so later rows of the same name are refused without another
      // lookup.
      tables_[key] = nullptr;
      return nullptr;
    }
    std::string sql = "INSERT INTO " + QuotedName(name) + " (";
    std::string values;
    for (std::size_t i = 0; i < table->names.size(); ++i) {
      sql += (i != 0 ? ", " : "") + QuotedName(table->names[i]);
      // Columns ID and Name give VALUES (?1, ?2), matching the numbers kept in columns.
      values += (i != 0 ? ", ?" : "?") + std::to_string(i + 1);
    }
    table->statement = PrepareStatement(db_, sql + ") VALUES (" + values + ")");
    TableInsert* kept = table.get();
    tables_[key] = std::move(table);
    return kept;
  }

  void Refuse(const std::string& error, const std::string& field, long row) {
    // The table is created at the first refusal only, so an import without refusals adds none. An
    // existing one is kept and gets more rows.
    if (!errors_) {
      RunStatement(db_, "CREATE TABLE IF NOT EXISTS ImportErrors (Error TEXT, Field TEXT, Row INTEGER)");
      errors_ = PrepareStatement(db_, "INSERT INTO ImportErrors (Error, Field, Row) VALUES (?1, ?2, ?3)");
    }
    // A statement that has been stepped must be reset before it takes new values.
    sqlite3_reset(errors_.get());
    sqlite3_bind_text(errors_.get(), 1, error.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(errors_.get(), 2, field.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(errors_.get(), 3, row);
    if (sqlite3_step(errors_.get()) != SQLITE_DONE) throw DatabaseFailure(sqlite3_errmsg(db_));
  }

  // One row element; a refusal of its values is described, a failure of
  // the database throws.
  void Insert(const CXmlNodeWrapper& element) {
    const std::string name = element.GetBaseName();
    // Counts per table from 1 and includes refused rows, so 3 means the third element of that name
    // in the XML.
    const long row = ++rows_[MakeUpper(name)];
    TableInsert* table = Table(name);
    if (table == nullptr) {
      Refuse("The table '" + name + "' does not exist.", "", row);
      return;
    }
    sqlite3_stmt* insert = table->statement.get();
    sqlite3_reset(insert);
    // A reset keeps the old values. Without this call, a column absent from this row would take
    // the value of the row before; cleared parameters are null.
    sqlite3_clear_bindings(insert);
    for (CXmlNodeWrapper column = element.GetChildAt(0); column.IsValid(); column = column.GetNextSibling()) {
      if (column.GetTypeString() != "element") continue;
      const std::string field = column.GetBaseName();
      const auto at = table->columns.find(MakeUpper(field));
      if (at == table->columns.end()) {
        Refuse("The field '" + field + "' does not exist in the table '" + name + "'.", field, row);
        // Leaves before the insert is stepped, so one unknown field keeps the whole row out.
        return;
      }
      const std::string value = column.GetText();
      // An empty element is a null value, as the import of Access reads it.
      if (value.empty()) continue;
      // SQLite must copy the text, because value is gone before the step. Values are all bound as
      // text, and the column's type decides on conversion: "3.5" becomes a number in a REAL
      // column.
      sqlite3_bind_text(insert, at->second, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    const int step = sqlite3_step(insert);
    if (step == SQLITE_DONE) return;
    // The low byte is the primary code: an extended code such as 1299 (not null) gives 1299 & 0xFF
    // = 19, SQLITE_CONSTRAINT. Such a refusal undoes this row only and the transaction goes on.
    if ((step & 0xFF) != SQLITE_CONSTRAINT && step != SQLITE_MISMATCH) throw DatabaseFailure(sqlite3_errmsg(db_));
    // "cannot store TEXT value in REAL column Risk.Exposure": the field is
    // the message's last name.
    const std::string message = sqlite3_errmsg(db_);
    // With several columns, as in "T.A, T.B", only B is kept; a message without a dot gives an
    // empty field.
    const std::size_t dot = message.rfind('.');
    Refuse(message, dot == std::string::npos ? std::string() : message.substr(dot + 1), row);
  }

  // The statement exists once a row was refused, so it serves as the flag.
  bool Refused() const { return errors_ != nullptr; }

 private:
  sqlite3* db_;
  std::map<std::string, std::unique_ptr<TableInsert>> tables_;
  std::map<std::string, long> rows_;
  StatementHandle errors_;
};

}  // namespace

clsDatabase::clsDatabase(const std::filesystem::path& othersFolder)
    : template_((othersFolder / kTemplateName).string()),
      location_(template_),
      folder_(othersFolder.string()),
      styleSheet_((othersFolder / kStyleSheetName).string()) {}

bool clsDatabase::Transform(const std::string& xmlFile, const std::string& xslFile, const std::string& outputFile) {
  const auto parseError = [](const CXmlDocumentWrapper& document) {
    ShowModuleMessage(kSaverTitle,
                      ReplaceParams("ERROR: %x\r\nSOURCE: %x",
                                    {document.GetParseError().reason, document.GetParseError().sourceText}),
                      PromptButtons::Ok, PromptIcon::Warning);
    return false;
  };
  CXmlDocumentWrapper input;
  if (!input.Load(xmlFile)) return parseError(input);
  CXmlDocumentWrapper sheet;
  // Loaded only for the position and reason of a parse error; the run below reads the sheet from
  // its path.
  if (!sheet.Load(xslFile)) return parseError(sheet);
  const StyleSheetRun run = input.RunStyleSheet(xslFile, {});
  std::string error;
  // Empty output counts as a failure even if the run itself reports success.
  if (run.outcome != StyleSheetOutcome::Done || run.output.empty()) {
    ShowModuleMessage(kSaverTitle, "ERROR: 5 The style sheet '" + xslFile + "' could not be applied.", PromptButtons::Ok,
                      PromptIcon::Warning);
    return false;
  }
  // Without an output file the call only tests that the sheet can be applied.
  if (outputFile.empty()) return true;
  if (!WriteFileAtomically(outputFile, run.output, error)) {
    ShowModuleMessage(kSaverTitle, "ERROR: 75 " + error, PromptButtons::Ok, PromptIcon::Warning);
    return false;
  }
  return true;
}

// With overwrite false and no file at the place, a fresh copy is made as well.
bool clsDatabase::SaveAs(const std::string& location, bool overwrite) {
  const auto failed = [&location](const std::string& reason) {
    ShowModuleMessage(kSaverTitle,
                      ReplaceParams("Failed to create the output database %x\r\nThe error was %x", {location, reason}),
                      PromptButtons::Ok, PromptIcon::None);
    return false;
  };
  std::error_code exists;
  if (!overwrite && std::filesystem::exists(location, exists)) {
    // The rows of earlier publishes stay; a file of another kind is not
    // touched.
    if (!IsSqliteFile(location)) return failed("The file is not a reporting database.");
    location_ = location;
    return true;
  }
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(template_, bytes, error)) return failed(error);
  if (!IsSqliteFile(template_)) return failed("The template '" + template_ + "' is not a database.");
  if (!WriteFileAtomically(location, bytes, error)) return failed(error);
  // Set only after the write succeeded, so after a failure the object still names its former file.
  location_ = location;
  return true;
}

// Only DatabaseFailure becomes false; other exceptions pass to the caller after the rollback.
bool clsDatabase::ImportXML(const std::string& xmlLocation) {
  lastError_.clear();
  CXmlDocumentWrapper document;
  if (!document.Load(xmlLocation)) {
    lastError_ = document.GetParseError().reason;
    return false;
  }
  try {
    DatabaseHandle db = OpenReportingDatabase(location_);
    // Takes the write lock at once, so a database in use elsewhere fails here and not after some
    // rows.
    RunStatement(db.get(), "BEGIN IMMEDIATE");
    try {
      RowImport import(db.get());
      const CXmlNodeWrapper root = document.GetRoot();
      for (CXmlNodeWrapper row = root.GetChildAt(0); row.IsValid(); row = row.GetNextSibling())
        if (row.GetTypeString() == "element") import.Insert(row);
      RunStatement(db.get(), "COMMIT");
      ++commits_;
      // This import's refusals; a table left by an earlier publish of an
      // appended database does not count.
      importErrors_ = importErrors_ || import.Refused();
    } catch (...) {
      // By now unwinding has destroyed the RowImport and finalized its statements. The result is
      // ignored so that the first error is the one reported.
      sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  } catch (const DatabaseFailure& failure) {
    lastError_ = failure.what();
    return false;
  }
  return true;
}

// Goes by the table's presence, so unlike the flag set by ImportXML it also counts refusals of
// earlier publishes. A database that cannot be read gives false.
bool clsDatabase::CheckImportErrors() {
  try {
    DatabaseHandle db = OpenReportingDatabase(location_);
    StatementHandle query =
        PrepareStatement(db.get(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'ImportErrors'");
    if (sqlite3_step(query.get()) != SQLITE_ROW) return false;
  } catch (const DatabaseFailure&) {
    return false;
  }
  importErrors_ = true;
  return true;
}

// Empties the listed tables, all or none: a failed delete throws, and closing the connection rolls
// the transaction back. ImportErrors is not among them.
void clsDatabase::ClearData() {
  DatabaseHandle db = OpenReportingDatabase(location_);
  RunStatement(db.get(), "BEGIN");
  for (const char* table : {"UserFieldDefinition", "Impact", "Options", "PIDDefinition", "Plan", "RBSItem",
                            "ResponseAction", "Risk", "TaskImpact"})
    RunStatement(db.get(), "DELETE FROM " + QuotedName(table));
  RunStatement(db.get(), "COMMIT");
}

// Empty when there is no risk or its ID is null. Without an ORDER BY, SQLite decides which row
// comes first. A database failure throws.
std::string clsDatabase::CheckFirstRisk() {
  DatabaseHandle db = OpenReportingDatabase(location_);
  StatementHandle query = PrepareStatement(db.get(), "SELECT ID FROM Risk LIMIT 1");
  if (sqlite3_step(query.get()) != SQLITE_ROW || sqlite3_column_text(query.get(), 0) == nullptr) return {};
  return reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
}

}  // namespace quel::dbsaver
