#include "automation/binding/packed_block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quel {
namespace {

// Each block filled with its own number, across several slabs: no block
// overlaps another, before or after a block is handed back and taken again.
TEST(PackedBlockPool, BlocksNeverOverlapThroughTakesAndGives) {
  PackedBlockPool pool(100);
  ASSERT_GE(pool.BlockBytes(), 100u);
  std::vector<unsigned char*> blocks;
  for (int i = 0; i < 1500; ++i) {
    auto* block = static_cast<unsigned char*>(pool.Take(100));
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
    std::memset(block, i % 251, 100);
    blocks.push_back(block);
  }
  for (std::size_t i = 0; i < blocks.size(); ++i)
    ASSERT_TRUE(std::all_of(blocks[i], blocks[i] + 100, [&](unsigned char c) { return c == i % 251; })) << i;

  pool.Give(blocks[700], 100);
  void* again = pool.Take(100);
  std::memset(again, 0xAB, 100);
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (i == 700) continue;
    ASSERT_EQ(blocks[i][99], i % 251) << i;
  }
  blocks[700] = static_cast<unsigned char*>(again);
  for (unsigned char* block : blocks) pool.Give(block, 100);
}

// Past the first small slabs the pool carves large ones: blocks from both
// stay apart.
TEST(PackedBlockPool, BlocksOfSmallAndLargeSlabsStayApart) {
  PackedBlockPool pool(112);
  std::vector<std::uint32_t*> blocks;
  for (std::uint32_t i = 0; i < 45000; ++i) {
    auto* block = static_cast<std::uint32_t*>(pool.Take(112));
    std::fill(block, block + 112 / sizeof(std::uint32_t), i);
    blocks.push_back(block);
  }
  for (std::uint32_t i = 0; i < blocks.size(); ++i) {
    ASSERT_EQ(blocks[i][0], i);
    ASSERT_EQ(blocks[i][112 / sizeof(std::uint32_t) - 1], i);
  }
  for (std::uint32_t* block : blocks) pool.Give(block, 112);
}

// A request larger than the pool's blocks still gets room of its own.
TEST(PackedBlockPool, ALargerRequestGetsRoomOfItsOwn) {
  PackedBlockPool pool(32);
  auto* small = static_cast<unsigned char*>(pool.Take(32));
  auto* large = static_cast<unsigned char*>(pool.Take(4096));
  std::memset(small, 1, 32);
  std::memset(large, 2, 4096);
  EXPECT_EQ(small[31], 1);
  EXPECT_TRUE(std::all_of(large, large + 4096, [](unsigned char c) { return c == 2; }));
  pool.Give(large, 4096);
  pool.Give(small, 32);
}

}  // namespace
}  // namespace quel
