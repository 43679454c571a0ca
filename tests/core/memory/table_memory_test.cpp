#include "core/memory/table_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

namespace quel {
namespace {

constexpr std::uintptr_t kTestLargePage = std::uintptr_t{2} << 20U;

// Small and large tables alike: aligned to a cache line and writable over
// their whole length; a large one starts on a large page, which is what
// lets the kernel back it with large pages.
TEST(TableMemory, TablesOfEverySizeAreAlignedAndWholeLength) {
  const std::size_t sizes[] = {1, 64, 1000, kLargeTableBytes - 1, kLargeTableBytes, std::size_t{3} << 20U};
  for (const std::size_t bytes : sizes) {
    auto* table = static_cast<unsigned char*>(TakeTableMemory(bytes));
    const auto address = reinterpret_cast<std::uintptr_t>(table);
    EXPECT_EQ(address % 64, 0u) << bytes;
    if (bytes >= kLargeTableBytes) {
      EXPECT_EQ(address % kTestLargePage, 0u) << bytes;
    }
    std::memset(table, 0x5A, bytes);
    EXPECT_EQ(table[0], 0x5A) << bytes;
    EXPECT_EQ(table[bytes - 1], 0x5A) << bytes;
    GiveTableMemory(table, bytes);
  }
}

// A container growing from the heap onto large pages and back keeps every
// element.
TEST(TableMemory, ContainerKeepsItsElementsAcrossTheLargeTableSize) {
  std::vector<std::uint64_t, TableAllocator<std::uint64_t>> table;
  const std::size_t count = 3 * kLargeTableBytes / sizeof(std::uint64_t);
  for (std::uint64_t i = 0; i < count; ++i) table.push_back(i * 7);
  for (std::uint64_t i = 0; i < count; ++i) ASSERT_EQ(table[i], i * 7) << i;
  table.resize(10);
  table.shrink_to_fit();
  std::vector<std::uint64_t> expected(10);
  std::iota(expected.begin(), expected.end(), 0);
  for (auto& value : expected) value *= 7;
  EXPECT_TRUE(std::equal(table.begin(), table.end(), expected.begin(), expected.end()));
}

TEST(TableMemory, ATableTooLargeForTheAddressSpaceIsRefused) {
  EXPECT_THROW(TakeTableMemory(static_cast<std::size_t>(-1) - 4096), std::bad_alloc);
  TableAllocator<std::uint64_t> allocator;
  EXPECT_THROW(static_cast<void>(allocator.allocate(static_cast<std::size_t>(-1) / 4)), std::bad_array_new_length);
}

}  // namespace
}  // namespace quel
