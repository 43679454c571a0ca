// The results file's storage with disk space set aside for a run's records:
// what readers see (size and bytes) is what was written, and the space the
// run did not use goes back to the disk once the file is published.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "core/file_exception.h"
#include "risk/results/risk_results_storage.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

std::vector<std::uint8_t> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RiskResultsStorageTest, SpaceSetAsideIsNeverSeenAndWhatTheRunLeftUnusedGoesBack) {
  struct Case {
    const char* what;
    std::uint64_t reserved;
    std::uint64_t cutTo;  // 0: not cut (a run that ends where it wrote)
  };
  const Case cases[] = {
      {"a run that stops early", std::uint64_t{64} << 20, 0},
      {"records past the last one taken cut away", std::uint64_t{64} << 20, 150'000},
      {"space for less than was written", 4096, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    const std::filesystem::path file = folder.path() / "plan.rsk";
    RiskResultsStorage storage;
    CFileException error;
    ASSERT_TRUE(storage.CreateForWriting(file, error));
    storage.Reserve(c.reserved);
    EXPECT_EQ(storage.Size(), 0u);
    const std::vector<std::uint8_t> head = Pattern(100'000, 1);
    const std::vector<std::uint8_t> tail = Pattern(100'000, 2);
    ASSERT_TRUE(storage.WriteAt(0, head, error));
    ASSERT_TRUE(storage.WriteAt(head.size(), tail, error));
    std::vector<std::uint8_t> expected = head;
    expected.insert(expected.end(), tail.begin(), tail.end());
    if (c.cutTo != 0) {
      ASSERT_TRUE(storage.Truncate(c.cutTo, error));
      expected.resize(c.cutTo);
    }
    ASSERT_TRUE(storage.Publish(error));
    storage.Close();

    EXPECT_EQ(ReadWhole(file), expected);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(static_cast<std::uint64_t>(info.st_size), expected.size());
    // The blocks the file holds cover its bytes, not the space set aside.
    EXPECT_LE(static_cast<std::uint64_t>(info.st_blocks) * 512, expected.size() + (std::uint64_t{1} << 20));
  }
}

// The rename is done when Publish returns: the file is in place under its
// name and still read through the storage, while the folder's flush goes
// on beside; storages dropped right after publishing, many in a row, each
// leave their file whole and no temporary file behind.
TEST(RiskResultsStorageTest, APublishedFileIsInPlaceAtOnceAndStaysWhenTheStorageGoes) {
  TempDir folder;
  for (int n = 0; n < 40; ++n) {
    const std::filesystem::path file = folder.path() / ("plan" + std::to_string(n) + ".rsk");
    const std::vector<std::uint8_t> bytes = Pattern(5000 + static_cast<std::size_t>(n), static_cast<std::uint8_t>(n));
    RiskResultsStorage storage;
    CFileException error;
    ASSERT_TRUE(storage.CreateForWriting(file, error));
    ASSERT_TRUE(storage.WriteAt(0, bytes, error));
    ASSERT_TRUE(storage.Publish(error));
    EXPECT_EQ(ReadWhole(file), bytes);
    std::vector<std::uint8_t> back(bytes.size());
    ASSERT_TRUE(storage.ReadAt(0, back));
    EXPECT_EQ(back, bytes);
    if (n % 2 == 0) storage.Close();
  }
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    ++files;
  }
  EXPECT_EQ(files, 40);
}

}  // namespace

}  // namespace quel
