#pragma once
// The MSP_ tables of a project database as the writer makes them: every
// column the database import reads, with the declared types that tell the
// record sources a date or a flag from a number.
#include <span>
#include <string_view>

namespace quel {

struct MpdTableSchema {
  std::string_view name;
  // "COLUMN TYPE, COLUMN TYPE, ..."
  std::string_view columns;
};

std::span<const MpdTableSchema> MpdTables();
// The schema of one table; null for a table the writer does not make.
const MpdTableSchema* FindMpdTable(std::string_view name);

}  // namespace quel
