/*
 * Formats tables as tab-separated text appended to the caller's string. Begin has to come first,
 * since it sets up the columns that Set looks up by name and AppendRecord then writes. Fields keep
 * the order of the column list whatever the order of the Set calls, and a column left unset is
 * written empty.
 */
#include "exchange/xer/export/xer_export_table.h"

#include "platform/text/ansi_code_page.h"

namespace quel {

std::string XerFieldText(std::string_view value) {
  const bool quoted = value.find('"') != std::string_view::npos;
  std::string text;
  text.reserve(value.size() + (quoted ? 4 : 0));
  if (quoted) text.push_back('"');
  for (const char c : value) {
    if (c == '\t' || c == '\r' || c == '\n') {
      text.push_back(' ');
    } else {
      text.push_back(c);
      if (c == '"') text.push_back('"');
    }
  }
  if (quoted) text.push_back('"');
  return text;
}

void XerTable::Begin(std::string& out, std::string_view tableName, std::string_view columnList) {
  name_ = tableName;
  columns_.clear();
  index_.clear();
  // Text before the first tab is dropped, so a list without a tab gives no columns.
  std::size_t at = columnList.find('\t');
  while (at != std::string_view::npos) {
    const std::size_t next = columnList.find('\t', at + 1);
    const std::size_t end = next == std::string_view::npos ? columnList.size() : next;
    columns_.push_back({std::string(columnList.substr(at + 1, end - at - 1)), {}});
    at = next;
  }
  // The index is filled only once columns_ is complete: its keys are views of the names, and a
  // later push_back could move them. Of two equal names the first is kept.
  for (std::size_t i = 0; i < columns_.size(); ++i) index_.try_emplace(columns_[i].name, i);
  out += "%T\t";
  out += tableName;
  out += "\r\n%F\t";
  for (const XERColumnValue& column : columns_) {
    out += column.name;
    out += '\t';
  }
  out += "\r\n";
}

void XerTable::Set(std::string_view column, std::string_view value) {
  const auto found = index_.find(column);
  if (found == index_.end()) return;
  columns_[found->second].value = XerFieldText(value);
}

void XerTable::AppendRecord(std::string& out) {
  out += "%R\t";
  // Copied before the loop, which empties the first column's value while later columns may still
  // need it for their report.
  const std::string id = columns_.empty() ? std::string() : columns_.front().value;
  for (XERColumnValue& column : columns_) {
    if (changed_ != nullptr && !FitsAnsiCodePage(column.value)) changed_->push_back({name_, column.name, id});
    out += column.value;
    out += '\t';
    column.value.clear();
  }
  out += "\r\n";
}

}  // namespace quel
