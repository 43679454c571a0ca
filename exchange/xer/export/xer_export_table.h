#pragma once
// One table of an XER file being written: its columns (names resolved once
// when the table begins), the values of the record being filled, and the
// line forms ("%T", "%F", "%R").
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quel {

struct XERColumnValue {
  std::string name;
  std::string value;
};

// A value the file's code page cannot hold whole: its table, its column and
// the ID (first field) of its record.
struct XerChangedValue {
  std::string table;
  std::string field;
  std::string id;
};

// A value as one field of a record line: tab, CR and LF become blanks (they
// would start a new column or line), and a value holding a double quote is
// enclosed in quotes with each quote doubled, so it reads back unchanged.
std::string XerFieldText(std::string_view value);

class XerTable {
 public:
  // Splits the column list (a tab before each name; the text after the last
  // tab is always a column, so a trailing tab gives an empty name), empties
  // the values, and appends the table and field lines to `out`.
  void Begin(std::string& out, std::string_view tableName, std::string_view columnList);
  // Sets a column of the current record; a name not in the table is ignored.
  void Set(std::string_view column, std::string_view value);
  // Appends the record line and empties the values; each value code page
  // 1252 cannot hold is noted in the list given to ReportChangesTo.
  void AppendRecord(std::string& out);
  const std::vector<XERColumnValue>& Columns() const { return columns_; }
  void ReportChangesTo(std::vector<XerChangedValue>* changed) { changed_ = changed; }

 private:
  std::string name_;
  std::vector<XerChangedValue>* changed_ = nullptr;
  std::vector<XERColumnValue> columns_;
  std::unordered_map<std::string_view, std::size_t> index_;
};

}  // namespace quel
