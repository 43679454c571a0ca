#include "core/memory/prefault.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

namespace quel {
namespace {

// A fresh private mapping the test unmaps: its pages come only when
// written or readied.
class FreshPages {
 public:
  explicit FreshPages(std::size_t pages)
      : page_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))), bytes_(pages * page_) {
    void* mapped = ::mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    memory_ = mapped == MAP_FAILED ? nullptr : static_cast<std::byte*>(mapped);
  }
  ~FreshPages() {
    if (memory_ != nullptr) ::munmap(memory_, bytes_);
  }
  FreshPages(const FreshPages&) = delete;
  FreshPages& operator=(const FreshPages&) = delete;
  std::byte* Memory() const { return memory_; }
  std::size_t Page() const { return page_; }
  std::size_t Bytes() const { return bytes_; }
  // Which pages the process holds, one flag a page.
  std::vector<bool> Resident() const {
    std::vector<unsigned char> flags(bytes_ / page_);
    std::vector<bool> out;
    if (::mincore(memory_, bytes_, flags.data()) != 0) return out;
    for (const unsigned char flag : flags) out.push_back((flag & 1U) != 0);
    return out;
  }

 private:
  std::size_t page_;
  std::size_t bytes_;
  std::byte* memory_ = nullptr;
};

// The whole pages inside the range are readied and read as zeros; the
// pages it only shares with its neighbours are left to them.
TEST(Prefault, ReadiesTheWholePagesOfTheRangeOnly) {
  FreshPages fresh(8);
  ASSERT_NE(fresh.Memory(), nullptr);
  ASSERT_EQ(fresh.Resident(), std::vector<bool>(8, false));
  // From the middle of page 1 to the middle of page 6: pages 2 to 5.
  if (!PrefaultForWriting(fresh.Memory() + fresh.Page() + 100, 5 * fresh.Page()))
    GTEST_SKIP() << "this kernel does not ready pages ahead";
  EXPECT_EQ(fresh.Resident(), (std::vector<bool>{false, false, true, true, true, true, false, false}));
  for (std::size_t i = 2 * fresh.Page(); i < 6 * fresh.Page(); ++i) ASSERT_EQ(fresh.Memory()[i], std::byte{0}) << i;
}

// Advice changes nothing written; a range holding no whole page, or none,
// is no request at all.
TEST(Prefault, KeepsWhatThePagesHoldAndRefusesRangesWithoutAWholePage) {
  FreshPages fresh(4);
  ASSERT_NE(fresh.Memory(), nullptr);
  for (std::size_t i = 0; i < fresh.Bytes(); i += 7) fresh.Memory()[i] = static_cast<std::byte>(i % 251 + 1);
  PrefaultForWriting(fresh.Memory(), fresh.Bytes());
  for (std::size_t i = 0; i < fresh.Bytes(); ++i)
    ASSERT_EQ(fresh.Memory()[i], i % 7 == 0 ? static_cast<std::byte>(i % 251 + 1) : std::byte{0}) << i;
  EXPECT_FALSE(PrefaultForWriting(fresh.Memory() + 1, fresh.Page()));
  EXPECT_FALSE(PrefaultForWriting(fresh.Memory(), 0));
  EXPECT_FALSE(PrefaultForWriting(fresh.Memory() + fresh.Page(), fresh.Page() - 1));
}

// The caller writes the ranges while the helper readies them: every byte
// is the caller's; a helper given up on at once, or given nothing, is no
// trouble either.
TEST(Prefault, ARangeWrittenWhileAHelperReadiesItKeepsTheWrites) {
  FreshPages fresh(256);
  ASSERT_NE(fresh.Memory(), nullptr);
  const std::size_t part = 16 * fresh.Page();
  {
    std::vector<std::span<std::byte>> ranges;
    for (std::size_t at = 0; at < fresh.Bytes(); at += part) ranges.emplace_back(fresh.Memory() + at, part);
    const PrefaultOnHelper readied(std::move(ranges));
    for (std::size_t i = 0; i < fresh.Bytes(); ++i) fresh.Memory()[i] = static_cast<std::byte>(i * 13 % 256);
  }
  for (std::size_t i = 0; i < fresh.Bytes(); ++i) ASSERT_EQ(fresh.Memory()[i], static_cast<std::byte>(i * 13 % 256)) << i;
  { const PrefaultOnHelper none({}); }
  { const PrefaultOnHelper givenUp({std::span<std::byte>(fresh.Memory(), fresh.Bytes())}); }
}

}  // namespace
}  // namespace quel
