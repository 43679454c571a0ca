#pragma once
// The About box's hidden lottery: distinct numbers drawn with the minimal
// standard generator, and the range and count the user keeps for it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quel {

class Profile;

// Park and Miller's minimal standard generator: state = 16807 × state
// modulo 2^31 − 1, in 64-bit arithmetic.
class MinimalStandardGenerator {
 public:
  static constexpr std::int64_t kModulus = 2147483647;
  // A seed that is a multiple of the modulus would give 0 for ever; it
  // starts from 1 instead.
  explicit MinimalStandardGenerator(std::int64_t seed);
  std::int64_t Next();
  std::int64_t State() const { return state_; }

 private:
  std::int64_t state_;
};

inline constexpr int kMaximumLotteryNumber = 999;
inline constexpr int kMaximumLotteryChoices = 99;

struct LotterySettings {
  int maxNumber = 49;
  int choices = 6;
};

LotterySettings ReadLotterySettings(const Profile& profile);
void WriteLotterySettings(Profile& profile, const LotterySettings& settings);

// Distinct numbers from 1 to the maximum, in the order drawn. Never more
// than the maximum allows: asking for more choices than numbers draws each
// number once and stops.
std::vector<int> DrawLotteryNumbers(MinimalStandardGenerator& generator, const LotterySettings& settings);
// "3 - 17 - 42".
std::string JoinLotteryNumbers(const std::vector<int>& numbers);

// The setup's check on OK: the message to show, or nothing when the values
// may be kept. Out-of-range entries get the range message of the field.
std::optional<std::string> CheckLotterySetup(const LotterySettings& settings);

}  // namespace quel
