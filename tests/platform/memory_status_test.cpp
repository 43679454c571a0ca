#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/memory_status.h"

namespace quel {
namespace {

TEST(MemoryStatusTest, ReadsTheAvailableFigureOfMeminfo) {
  struct Case {
    std::string text;
    std::optional<std::uint64_t> expected;
  };
  const std::vector<Case> cases{
      {"MemTotal:       24000000 kB\nMemFree:        19000000 kB\nMemAvailable:   22000000 kB\n",
       std::uint64_t{22000000} * 1024},
      {"MemAvailable: 1 kB", std::uint64_t{1024}},
      {"MemTotal:       24000000 kB\nMemFree:        19000000 kB\n", std::nullopt},
      {"MemAvailable:   lots kB\n", std::nullopt},
      {"MemAvailable:   12 MB\n", std::nullopt},
      {"MemAvailable:   99999999999999999999 kB\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(AvailableMemoryFromMeminfo(c.text), c.expected) << c.text;
}

TEST(MemoryStatusTest, AControlGroupLimitLeavesTheRoomAboveItsUsage) {
  struct Case {
    const char* limit;
    const char* usage;
    std::optional<std::uint64_t> expected;
  };
  const std::vector<Case> cases{
      {"8589934592\n", "1073741824\n", std::uint64_t{7516192768}},
      {"1000", "1000", std::uint64_t{0}},
      {"1000", "4000", std::uint64_t{0}},
      {"max\n", "1073741824\n", std::nullopt},
      {"", "", std::nullopt},
      {"1000", "", std::nullopt},
      {"12k", "0", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoomUnderMemoryLimit(c.limit, c.usage), c.expected) << c.limit << " / " << c.usage;
  }
}

TEST(MemoryStatusTest, ThisMachineSaysHowMuchIsAvailable) {
  const std::optional<std::uint64_t> available = AvailableMemoryBytes();
  EXPECT_TRUE(available.has_value());
}

}  // namespace
}  // namespace quel
