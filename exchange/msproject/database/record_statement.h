#pragma once
// The statements the database import sends: a table name alone, or
// "select <columns or *> from <table> [where <column> = <number> [and ...]]".
// Parsed into names and numbers, never handed to a database as text.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quel {

struct RecordStatement {
  std::string table;
  // Empty: every column ("*").
  std::vector<std::string> columns;
  std::vector<std::pair<std::string, std::int64_t>> equals;
};

// Throws RecordSourceError (E_FAIL) for any other form.
RecordStatement ParseRecordStatement(std::string_view text);

}  // namespace quel
