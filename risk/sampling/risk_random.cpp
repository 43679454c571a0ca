/*
 * Brings seeds into the generator's range and works out the multiplier powers by which Skip jumps.
 */
#include "risk/sampling/risk_random.h"

namespace quel {

std::int64_t RiskRandomGenerator::NormaliseSeed(std::int64_t seed) {
  std::int64_t state = seed % kModulus;
  if (state < 0) state += kModulus;
  return state == 0 ? 1 : state;
}

std::int64_t RiskRandomGenerator::MultiplierPower(std::uint64_t steps) {
  std::int64_t power = 1;
  std::int64_t square = kMultiplier;
  // For steps = 5, binary 101, the product takes multiplier^1 and multiplier^4.
  for (; steps != 0; steps >>= 1) {
    if ((steps & 1U) != 0) power = MultiplyModulo(square, power);
    square = MultiplyModulo(square, square);
  }
  return power;
}

}  // namespace quel
