#pragma once
// One iteration's draws for every risk input of a plan.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace quel {

class CRisk;
class RiskDrawState;
class RiskRandomGenerator;

// Which inputs draw, and which take another's number, in the order an
// iteration does it; worked out once per run from the risk list, which must
// not change while it is used. Every input of the list (on or not) without
// pre-drawn numbers draws its number, in list order. Then, unless
// correlation is ignored, existence inputs that are "same as" another input
// take its number, by increasing depth of their chain (sameAsDepth parallel
// to the list, 0 for inputs that follow nothing), so a whole chain shares
// the number of its root. Null entries are skipped.
class RiskDrawOrder {
 public:
  RiskDrawOrder() = default;
  RiskDrawOrder(std::span<CRisk* const> risks, bool ignoreCorrelation, std::span<const int> sameAsDepth);

  // Draws the iteration's numbers into `draws` (prepared for at least the
  // list's inputs).
  void Draw(RiskDrawState& draws, RiskRandomGenerator& generator) const;
  // The inputs that draw a number of their own each iteration.
  std::size_t DrawingCount() const { return drawing_.size(); }

 private:
  std::vector<std::uint32_t> drawing_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> followers_;  // (follower, followed)
};

// One iteration's draws in the order RiskDrawOrder describes.
void SampleAllRisks(std::span<CRisk* const> risks, RiskDrawState& draws, RiskRandomGenerator& generator,
                    bool ignoreCorrelation, std::span<const int> sameAsDepth);

}  // namespace quel
