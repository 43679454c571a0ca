/*
 * Builds sort keys that hold either a number or a text and turns a column of them into a row
 * order. AreAllDigitIds looks at the whole column first and QuantIdKey takes its answer, so the
 * IDs of one column share one kind of key. QuantSortOrder sorts positions only and leaves the keys
 * where they are.
 */
#include "register/quantitative/quantitative_sort.h"

#include <algorithm>
#include <cctype>
#include <numeric>

#include "platform/grid/grid_cell_model.h"

namespace quel {

bool AreAllDigitIds(const std::vector<std::string>& ids) {
  for (const std::string& id : ids) {
    // Without this an empty ID would pass as digits and get the number 0.
    if (id.empty()) return false;
    for (const char c : id)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

QuantSortKey QuantIdKey(const std::string& id, bool allDigits) {
  if (!allDigits) return QuantTextKey(id);
  // Digits only, so the value is exact up to very long IDs.
  double value = 0.0;
  for (const char c : id) value = value * 10.0 + (c - '0');
  return QuantNumberKey(value);
}

std::vector<std::size_t> QuantSortOrder(const std::vector<QuantSortKey>& keys, bool ascending) {
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto compare = [&keys](std::size_t a, std::size_t b) {
    const QuantSortKey& x = keys[a];
    const QuantSortKey& y = keys[b];
    // Numbers come before texts when ascending and after them when descending.
    if (x.numeric != y.numeric) return x.numeric;
    if (x.numeric) return x.number < y.number;
    return CompareGridTextNoCase(x.text, y.text) < 0;
  };
  // Descending swaps the arguments instead of reversing the result, so equal keys keep their order
  // both ways.
  if (ascending)
    std::stable_sort(order.begin(), order.end(), compare);
  else
    std::stable_sort(order.begin(), order.end(), [&compare](std::size_t a, std::size_t b) { return compare(b, a); });
  return order;
}

}  // namespace quel
