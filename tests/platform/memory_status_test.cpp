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

TEST(MemoryStatusTest, ThisMachineSaysHowMuchIsAvailable) {
  const std::optional<std::uint64_t> available = AvailableMemoryBytes();
  ASSERT_TRUE(available.has_value());
  EXPECT_GT(*available, 0u);
}

}  // namespace
}  // namespace quel
