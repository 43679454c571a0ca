#pragma once
// How one task's risk factors combine in an iteration: the series factors
// multiply, of the parallel ones the largest counts, and the larger of the
// two results wins (equal values go to the series); costs multiply across
// both groups. Pure arithmetic and the explanation texts, no plan.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace quel::riskfactors {

// One assigned factor as the iteration found it: its factors (1 and 1 when
// it did not occur) and its description for the texts.
struct AppliedFactor {
  double duration = 1;
  double cost = 1;
  bool applied = false;
  std::string_view description;
};

struct CombinedFactors {
  double duration = 1;
  double cost = 1;
  std::string durationText;  // " * 120.0%(Ground) * 95.0%(Design)"
  std::string costText;
};

// Fills `out` (its texts only when asked for, reusing their room).
void CombineTaskFactors(std::span<const AppliedFactor> series, std::span<const AppliedFactor> parallel,
                        bool withTexts, CombinedFactors& out);

// The duration scaled and rounded to whole units, halves to the even one.
std::int32_t ScaleDuration(std::int32_t duration, double factor);

// Appends " * ", the factor as a percentage with one decimal, then the
// description in brackets.
void AppendFactorItem(std::string& text, double factor, std::string_view description);

}  // namespace quel::riskfactors
