#include "risk/sampling/risk_random.h"

namespace quel {

std::int64_t RiskRandomGenerator::NormaliseSeed(std::int64_t seed) {
  std::int64_t state = seed % kModulus;
  if (state < 0) state += kModulus;
  return state == 0 ? 1 : state;
}

}  // namespace quel
