// Jet files through libmdb, read only: each table read whole, every column
// bound as text and typed by its Jet column type; dates taken from their
// stored OLE date numbers.
#include <mdbtools.h>

#include <charconv>
#include <cstring>
#include <limits>

#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "exchange/msproject/database/record_errors.h"
#include "exchange/msproject/database/record_source.h"

namespace quel {
namespace {

[[noreturn]] void Fail(const std::string& text) { throw RecordSourceError(E_FAIL, text); }

// Must run while the fetched row is still current, because dates are read from the handle's page
// buffer and not from the bound text.
Variant TypedValue(MdbHandle* mdb, const MdbColumn& column, const std::string& text, int length) {
  switch (column.col_type) {
    case MDB_BOOL: return Variant::Bool(text == "1");
    case MDB_DATETIME:
      // An OLE date is an 8-byte double, so any other stored length means there is no date to
      // read.
      if (column.cur_value_len != 8) return Variant::Null();
      return Variant::Date(mdb_get_double(mdb->pg_buf, column.cur_value_start));
    // Handled before the length check below, so an empty text column gives empty text, while an
    // empty number gives null.
    case MDB_TEXT:
    case MDB_MEMO: return Variant::Text(text);
    default: break;
  }
  if (length == 0) return Variant::Null();
  switch (column.col_type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: {
      std::int64_t value = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      // The whole text must be a number that fits 32 bits. "3000000000" parses as 64-bit but
      // exceeds 2147483647, so it falls through and is kept as text instead of being cut.
      if (error == std::errc() && end == text.data() + text.size() && value >= std::numeric_limits<std::int32_t>::min() &&
          value <= std::numeric_limits<std::int32_t>::max())
        return Variant::I4(static_cast<std::int32_t>(value));
      break;
    }
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_MONEY:
    case MDB_NUMERIC: {
      double value = 0;
      // The second try covers text with a decimal comma: "12,5" is read as "12.5".
      if (ParseStoredDouble(text, value) || ParseStoredDouble(ReplaceAll(text, ",", "."), value))
        return Variant::R8(value);
      break;
    }
    default: return Variant::Text(text);
  }
  return Variant::Text(text);
}

class JetRecords : public RecordConnection {
 public:
  explicit JetRecords(const std::filesystem::path& file) {
    mdb_ = mdb_open(file.c_str(), MDB_NOFLAGS);
    if (mdb_ == nullptr) Fail("Cannot open database '" + file.string() + "'.");
    if (mdb_read_catalog(mdb_, MDB_TABLE) == nullptr) {
      // The destructor does not run when a constructor throws, so the handle has to be closed here
      // before Fail.
      mdb_close(mdb_);
      mdb_ = nullptr;
      Fail("The database '" + file.string() + "' is damaged: its catalog cannot be read.");
    }
  }
  ~JetRecords() override {
    if (mdb_ != nullptr) mdb_close(mdb_);
  }
  JetRecords(const JetRecords&) = delete;
  JetRecords& operator=(const JetRecords&) = delete;

  RecordFileKind GetKind() const override { return RecordFileKind::Jet; }

 protected:
  bool ContainsTable(const std::string& table) override { return !StoredName(table).empty(); }

  RecordTable ReadTable(const std::string& table) override {
    // A copy in the catalog's own spelling, and a modifiable one because libmdb takes a non-const
    // char pointer.
    std::string stored = StoredName(table);
    if (stored.empty()) Fail("The table '" + table + "' does not exist.");
    MdbTableDef* definition = mdb_read_table_by_name(mdb_, stored.data(), MDB_TABLE);
    if (definition == nullptr || mdb_read_columns(definition) == nullptr) {
      // Fail throws, so a definition that was obtained must be freed first.
      if (definition != nullptr) mdb_free_tabledef(definition);
      Fail("The table '" + table + "' cannot be read.");
    }
    RecordTable result;
    result.name = stored;
    const unsigned int count = definition->num_cols;
    // Binding hands libmdb the addresses of these buffers and lengths, and each fetch writes into
    // them. Both vectors get their full size here and must not grow or be replaced until the last
    // row is read.
    std::vector<std::string> buffers(count, std::string(MDB_BIND_SIZE + 1, '\0'));
    std::vector<int> lengths(count, 0);
    mdb_rewind_table(definition);
    for (unsigned int i = 0; i < count; ++i) {
      const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(definition->columns, i));
      result.columns.emplace_back(column->name);
      // libmdb counts bound columns from 1, while the column array starts at 0.
      mdb_bind_column(definition, static_cast<int>(i) + 1, buffers[i].data(), &lengths[i]);
    }
    while (mdb_fetch_row(definition) != 0) {
      std::vector<Variant>& row = result.rows.emplace_back();
      row.reserve(count);
      for (unsigned int i = 0; i < count; ++i) {
        const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(definition->columns, i));
        // The buffer is reused for each row, so the text is copied out up to its first zero byte,
        // and the search never runs past the buffer.
        const std::string text(buffers[i].c_str(), strnlen(buffers[i].c_str(), buffers[i].size()));
        row.push_back(TypedValue(mdb_, *column, text, lengths[i]));
      }
    }
    mdb_free_tabledef(definition);
    return result;
  }

 private:
  // Finds the table without regard to case and returns the name as the catalog spells it; empty
  // means no such table, which ContainsTable and ReadTable both rely on.
  std::string StoredName(const std::string& table) const {
    for (unsigned int i = 0; i < mdb_->num_catalog; ++i) {
      const auto* entry = static_cast<const MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
      if (entry->object_type == MDB_TABLE && EqualsNoCase(entry->object_name, table)) return entry->object_name;
    }
    return {};
  }

  MdbHandle* mdb_ = nullptr;
};

}  // namespace

// Throws RecordSourceError when the file cannot be opened or its catalog cannot be read, so a
// returned connection is never null.
std::unique_ptr<RecordConnection> OpenJetRecords(const std::filesystem::path& file) {
  return std::make_unique<JetRecords>(file);
}

}  // namespace quel
