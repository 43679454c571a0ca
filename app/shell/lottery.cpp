/*
 * Draws distinct numbers from a seeded generator and keeps, checks and formats the settings for
 * it. The generator's state carries over from draw to draw, so the same seed and settings give the
 * same numbers.
 */
#include "app/shell/lottery.h"

#include <algorithm>

#include "app/string_ids.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

constexpr const char* kLotterySection = "Lotter";

}  // namespace

// Brings any seed into 1 to kModulus - 1. The remainder of a negative seed is negative in C++, so
// -5 becomes 2147483642.
MinimalStandardGenerator::MinimalStandardGenerator(std::int64_t seed) : state_(seed % kModulus) {
  if (state_ < 0) state_ += kModulus;
  if (state_ == 0) state_ = 1;
}

std::int64_t MinimalStandardGenerator::Next() {
  // The product stays below 2^46, so it cannot overflow.
  state_ = (16807 * state_) % kModulus;
  return state_;
}

// Entries missing from the profile keep the defaults 49 and 6. Values are not checked here;
// DrawLotteryNumbers copes with a range or count below 1 by drawing nothing.
LotterySettings ReadLotterySettings(const Profile& profile) {
  LotterySettings settings;
  settings.maxNumber = profile.GetProfileInt(kLotterySection, "MaxNumber", settings.maxNumber);
  settings.choices = profile.GetProfileInt(kLotterySection, "Choices", settings.choices);
  return settings;
}

void WriteLotterySettings(Profile& profile, const LotterySettings& settings) {
  profile.WriteProfileInt(kLotterySection, "MaxNumber", settings.maxNumber);
  profile.WriteProfileInt(kLotterySection, "Choices", settings.choices);
}

std::vector<int> DrawLotteryNumbers(MinimalStandardGenerator& generator, const LotterySettings& settings) {
  std::vector<int> numbers;
  if (settings.maxNumber < 1) return numbers;
  // Without this limit the loop would never end once every number had been drawn.
  const int count = std::min(settings.choices, settings.maxNumber);
  const auto modulus = static_cast<double>(MinimalStandardGenerator::kModulus);
  while (static_cast<int>(numbers.size()) < count) {
    const double share = static_cast<double>(generator.Next()) / modulus;
    // The share lies strictly between 0 and 1, so the number runs from 1 to the maximum. With 49
    // and seed 1 the first states 16807 and 282475249 give 1 and 7.
    const int number = static_cast<int>(settings.maxNumber * share) + 1;
    // A repeated number is dropped but has still advanced the generator.
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
  }
  return numbers;
}

std::string JoinLotteryNumbers(const std::vector<int>& numbers) {
  std::string text;
  for (int number : numbers) {
    if (!text.empty()) text += " - ";
    text += std::to_string(number);
  }
  return text;
}

std::optional<std::string> CheckLotterySetup(const LotterySettings& settings) {
  if (settings.choices < 1 || settings.choices > kMaximumLotteryChoices)
    return Format(LoadResString(kStrIntegerRange), 1, kMaximumLotteryChoices);
  if (settings.maxNumber < 1 || settings.maxNumber > kMaximumLotteryNumber)
    return Format(LoadResString(kStrIntegerRange), 1, kMaximumLotteryNumber);
  // Equal values pass: the draw then returns every number once.
  if (settings.maxNumber < settings.choices) return LoadResString(kStrLotteryNotSilly);
  return std::nullopt;
}

}  // namespace quel
