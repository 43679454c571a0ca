// Long lists go through a least-significant-digit radix sort on the key's
// bytes: each pass is stable, so rows with equal keys keep their present
// order, which is their position order. A byte every key shares is skipped
// (the floats of one plan rarely use their high bytes). Short lists use a
// comparison sort on (key, position), which gives the same order.
#include "scheduling/levelling/levelling_packed_sort.h"

#include <algorithm>
#include <array>

namespace quel {

namespace {

constexpr std::size_t kRadixFrom = 256;
constexpr int kBytes = 8;

}  // namespace

void SortPackedRows(std::vector<PackedRow>& rows) {
  const std::size_t count = rows.size();
  if (count < kRadixFrom) {
    std::sort(rows.begin(), rows.end(), [](const PackedRow& a, const PackedRow& b) {
      return a.key != b.key ? a.key < b.key : a.position < b.position;
    });
    return;
  }
  std::array<std::array<std::uint32_t, 256>, kBytes> counts{};
  for (const PackedRow& row : rows)
    for (int b = 0; b < kBytes; ++b) ++counts[static_cast<std::size_t>(b)][(row.key >> (8 * b)) & 0xFFU];
  std::vector<PackedRow> other(count);
  std::vector<PackedRow>* from = &rows;
  std::vector<PackedRow>* to = &other;
  for (int b = 0; b < kBytes; ++b) {
    std::array<std::uint32_t, 256>& digit = counts[static_cast<std::size_t>(b)];
    if (std::find(digit.begin(), digit.end(), static_cast<std::uint32_t>(count)) != digit.end()) continue;
    std::uint32_t offset = 0;
    for (std::uint32_t& slot : digit) {
      const std::uint32_t n = slot;
      slot = offset;
      offset += n;
    }
    for (const PackedRow& row : *from) (*to)[digit[(row.key >> (8 * b)) & 0xFFU]++] = row;
    std::swap(from, to);
  }
  if (from != &rows) rows.swap(*from);
}

}  // namespace quel
