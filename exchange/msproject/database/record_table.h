#pragma once
// A table as read from a database file: its column names and its rows of
// typed values (null, boolean, integer, double, date, text).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/variant.h"

namespace quel {

struct RecordTable {
  std::string name;
  std::vector<std::string> columns;
  std::vector<std::vector<Variant>> rows;

  // The column's position, compared without regard to case.
  std::optional<std::size_t> FindColumn(std::string_view column) const;
};

}  // namespace quel
