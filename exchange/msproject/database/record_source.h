#pragma once
// A connection to a Microsoft Project database file, opened by its
// connection text ("Provider=...;Data Source=<file>"), and the recordsets
// opened through it. The file's first bytes pick the backend: a Jet file is
// read through libmdb, a SQLite file of the same tables through SQLite.
// Both are read only. Failures throw RecordSourceError.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/msproject/database/record_table.h"
#include "platform/automation/variant.h"

namespace quel {

enum class RecordFileKind { Unknown, Jet, Sqlite };

// What the first bytes of a file make it.
RecordFileKind DetectRecordFileKind(std::string_view firstBytes);
// The "Data Source" of a connection text; empty when there is none.
std::string ConnectionDataSource(std::string_view connectionText);
// The file a connection text opens: its data source, or for the server form
// (Provider=SQLOLEDB) the file "Initial Catalog" in the folder "Data Source".
std::filesystem::path ConnectionFile(std::string_view connectionText);

// A recordset of a whole table shares the connection's cached copy (read
// only), so reading a big table costs no second copy of it.
class Recordset {
 public:
  explicit Recordset(RecordTable table) : table_(std::make_shared<const RecordTable>(std::move(table))) {}
  explicit Recordset(std::shared_ptr<const RecordTable> table) : table_(std::move(table)) {}

  long GetRecordCount() const { return static_cast<long>(table_->rows.size()); }
  bool MoveFirst();
  bool MoveNext();
  // Makes row `row` (from 0) the current one; false, at the end, past the last.
  bool MoveTo(std::size_t row);
  bool IsEOF() const { return row_ >= table_->rows.size(); }
  bool HasField(std::string_view name) const { return table_->FindColumn(name).has_value(); }
  // The current row's value; throws kRecordItemNotFound for an unknown
  // column and kRecordNoCurrentRow past the end.
  const Variant& GetField(std::string_view name) const;
  const RecordTable& GetTable() const { return *table_; }

 private:
  std::shared_ptr<const RecordTable> table_;
  std::size_t row_ = 0;
};

// What a row-by-row read of a table hands on: the column names once, then
// each row's values in table order, lent for that call (a sink may take
// them; the read refills the row).
class RecordRowSink {
 public:
  virtual ~RecordRowSink() = default;
  virtual void Columns(const std::vector<std::string>& names) = 0;
  virtual void Row(std::vector<Variant>& values) = 0;
};

class RecordConnection {
 public:
  // Opens the file the connection text names; throws when it is missing,
  // neither Jet nor SQLite, or damaged.
  static std::unique_ptr<RecordConnection> Open(std::string_view connectionText);
  virtual ~RecordConnection() = default;

  // A table name or a statement of the forms of record_statement.h.
  Recordset OpenRecordset(std::string_view source);
  bool HasTable(std::string_view table);
  // The whole table row by row, for a big table looked at once: nothing of
  // it is kept (a table already read whole is visited from its copy).
  void ScanTable(std::string_view table, RecordRowSink& sink);
  virtual RecordFileKind GetKind() const = 0;

 protected:
  // The whole table; throws when it is missing or unreadable.
  virtual RecordTable ReadTable(const std::string& table) = 0;
  virtual bool ContainsTable(const std::string& table) = 0;
  // The whole table into `sink`; by default read whole and handed on.
  virtual void ScanRows(const std::string& table, RecordRowSink& sink);

 private:
  std::map<std::string, std::shared_ptr<const RecordTable>> cache_;
};

std::unique_ptr<RecordConnection> OpenSqliteRecords(const std::filesystem::path& file);
std::unique_ptr<RecordConnection> OpenJetRecords(const std::filesystem::path& file);

}  // namespace quel
