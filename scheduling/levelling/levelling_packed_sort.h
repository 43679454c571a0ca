#pragma once
// Sorting of packed priority keys: rows ordered by key, equal keys by their
// position (so the order is that of a stable sort of the rows as given).
#include <cstdint>
#include <vector>

namespace quel {

struct PackedRow {
  std::uint64_t key;
  std::uint32_t position;
};

// Sorts rows whose positions are 0..size-1 in their present order.
void SortPackedRows(std::vector<PackedRow>& rows);

}  // namespace quel
