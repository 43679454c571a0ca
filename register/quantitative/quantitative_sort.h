#pragma once
// Sorting the Quantitative page's grids by the values the rows hold (a
// probability, a duration in sub-units, a cost) rather than by the digits of
// their texts, so that 12.5 sorts before 100 and 2 weeks after 5 days.
#include <cstddef>
#include <string>
#include <vector>

namespace quel {

struct QuantSortKey {
  bool numeric = false;
  double number = 0.0;
  std::string text;
};

inline QuantSortKey QuantNumberKey(double number) { return {true, number, {}}; }
inline QuantSortKey QuantTextKey(std::string text) { return {false, 0.0, std::move(text)}; }
// A risk ID: its number when every ID of the column is digits only, else
// its text.
QuantSortKey QuantIdKey(const std::string& id, bool allDigits);
bool AreAllDigitIds(const std::vector<std::string>& ids);

// The positions of the keys in sorted order (numbers by value, texts
// without regard to case; equal keys keep their order).
std::vector<std::size_t> QuantSortOrder(const std::vector<QuantSortKey>& keys, bool ascending);

}  // namespace quel
