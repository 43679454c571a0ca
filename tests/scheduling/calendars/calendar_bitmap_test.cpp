#include "scheduling/calendars/calendar_bitmap.h"
#include "tests/support/case_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include <span>
#include <string>
#include <vector>

namespace quel {

namespace {

// A plain vector<bool> model of the same bitmap.
std::vector<bool> Model(const CalendarBitmap& bitmap) {
  std::vector<bool> bits;
  for (int t = 0; t < bitmap.Length(); ++t) bits.push_back(bitmap.IsNonWorking(t));
  return bits;
}

TEST(CalendarBitmapTest, NewBitmapIsAllWorkingWithTheStoredSize) {
  const CalendarBitmap bitmap(73000);
  EXPECT_EQ(bitmap.Length(), 73000);
  EXPECT_EQ(bitmap.ByteCount(), 9126);
  for (int t = 0; t < 73000; ++t) ASSERT_FALSE(bitmap.IsNonWorking(t));
}

struct RangeCase {
  int first;
  int last;
};

class CalendarBitmapRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Ranges inside one word, across word boundaries and clamped at both ends
// write exactly the periods a one-by-one loop would.
TEST_P(CalendarBitmapRangeTest, RangeWritesMatchSingleWrites) {
  const RangeCase c = GetParam();
  CalendarBitmap ranged(300);
  CalendarBitmap single(300);
  ranged.SetRange(0, 299, true);
  single.SetRange(0, 299, true);
  ranged.SetRange(c.first, c.last, false);
  for (int t = c.first; t <= c.last; ++t) single.Set(t, false);
  EXPECT_EQ(Model(ranged), Model(single));
  EXPECT_EQ(ranged, single);
  const bool inside = c.last >= 0 && c.first < 300 && c.first <= c.last;
  if (inside) {
    EXPECT_FALSE(ranged.AllNonWorking(c.first, c.last));
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, CalendarBitmapRangeTest,
                         ::testing::Values(RangeCase{3, 9}, RangeCase{60, 70}, RangeCase{0, 63}, RangeCase{64, 127},
                                           RangeCase{10, 250}, RangeCase{-50, 5}, RangeCase{290, 1000},
                                           RangeCase{-5, 400}, RangeCase{299, 299}, RangeCase{20, 10}),
                         [](const auto& param) {
                           return CaseName("From " + std::to_string(param.param.first) + " To " +
                                           std::to_string(param.param.last));
                         });

// A bitmap laid from a repeating run of words holds period t as bit t % 64
// of word (t / 64) % run, whatever the run and length, and nothing from the
// length on.
TEST(CalendarBitmapTest, BitmapFromARepeatingRunHoldsTheRunAndNoSpareBits) {
  const std::vector<std::uint64_t> run = {0xF0F0F0F0F0F0F0F0ull, ~std::uint64_t{0}, 0x1ull};
  struct Case {
    int length;
    std::size_t runWords;
  };
  const Case cases[] = {{0, 3}, {1, 3}, {63, 1}, {64, 2}, {65, 3}, {1000, 3}, {1000, 0}, {130, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " periods, run of " + std::to_string(c.runWords));
    const std::span<const std::uint64_t> cycle(run.data(), c.runWords);
    const CalendarBitmap bitmap(c.length, cycle);
    ASSERT_EQ(bitmap.Length(), c.length);
    ASSERT_EQ(bitmap.Words().size(), (static_cast<std::size_t>(c.length) + 63) / 64);
    for (int t = 0; t < c.length; ++t) {
      const auto w = static_cast<std::size_t>(t / 64);
      const bool expected = c.runWords != 0 && ((cycle[w % c.runWords] >> (t % 64)) & 1u) != 0;
      ASSERT_EQ(bitmap.IsNonWorking(t), expected) << "period " << t;
    }
    if (c.length % 64 != 0) {
      EXPECT_EQ(bitmap.Words().back() >> (c.length % 64), 0u);
    }
  }
}

// Long axes are laid in runs of whole cycles: every cycle length, short or
// longer than a run, whole or cut at the end, gives word w = cycle[w % n],
// made at once or laid again over a bitmap that held other periods.
TEST(CalendarBitmapTest, ACycleLaidOverALongAxisRepeatsWordForWord) {
  struct Case {
    std::size_t cycleWords;
    int length;
  };
  const Case cases[] = {{1, 64 * 1000},  {3, 64 * 999 + 5},  {21, 7008000}, {84, 64 * 2000 + 63},
                        {127, 64 * 900}, {129, 64 * 1000 + 1}, {300, 64 * 1500}, {315, 64 * 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cycleWords) + " words, " + std::to_string(c.length) + " periods");
    std::vector<std::uint64_t> cycle(c.cycleWords);
    std::uint64_t state = 0x9E3779B97F4A7C15ull ^ c.cycleWords;
    for (std::uint64_t& word : cycle) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      word = state;
    }
    const CalendarBitmap made(c.length, cycle);
    CalendarBitmap laid(c.length);
    laid.SetRange(0, c.length - 1, true);
    laid.Set(c.length / 3, false);
    laid.FillCycle(cycle);
    for (const CalendarBitmap* bitmap : {&made, static_cast<const CalendarBitmap*>(&laid)}) {
      const std::span<const std::uint64_t> words = bitmap->Words();
      ASSERT_EQ(words.size(), (static_cast<std::size_t>(c.length) + 63) / 64);
      for (std::size_t w = 0; w + 1 < words.size(); ++w) ASSERT_EQ(words[w], cycle[w % c.cycleWords]) << "word " << w;
      const std::uint64_t last = cycle[(words.size() - 1) % c.cycleWords];
      const unsigned spare = static_cast<unsigned>(c.length % 64);
      EXPECT_EQ(words.back(), spare == 0 ? last : last & ((std::uint64_t{1} << spare) - 1));
    }
    CalendarBitmap cleared(c.length);
    cleared.SetRange(0, c.length - 1, true);
    cleared.FillCycle({});
    EXPECT_EQ(cleared, CalendarBitmap(c.length));
  }
}

TEST(CalendarBitmapTest, WritesOutsideTheAxisAreIgnored) {
  CalendarBitmap bitmap(100);
  bitmap.Set(-1, true);
  bitmap.Set(100, true);
  bitmap.Set(127, true);
  bitmap.SetRange(100, 200, true);
  EXPECT_FALSE(bitmap.IsNonWorking(100));
  EXPECT_FALSE(bitmap.IsNonWorking(-1));
  for (int i = 0; i < bitmap.ByteCount() + 2; ++i) EXPECT_EQ(bitmap.GetByte(i), 0) << i;
}

TEST(CalendarBitmapTest, StoredBytesAreLeastSignificantBitFirst) {
  CalendarBitmap bitmap(80);
  bitmap.Set(0, true);
  bitmap.Set(9, true);
  bitmap.Set(79, true);
  EXPECT_EQ(bitmap.ByteCount(), 11);
  EXPECT_EQ(bitmap.GetByte(0), 0x01);
  EXPECT_EQ(bitmap.GetByte(1), 0x02);
  EXPECT_EQ(bitmap.GetByte(9), 0x80);
  EXPECT_EQ(bitmap.GetByte(10), 0x00);  // the spare byte

  CalendarBitmap copy(80);
  for (int i = 0; i < bitmap.ByteCount(); ++i) copy.SetByte(i, bitmap.GetByte(i));
  EXPECT_EQ(copy, bitmap);
  copy.SetByte(10, 0xFF);  // spare bits are not kept
  EXPECT_EQ(copy, bitmap);
}

TEST(CalendarBitmapTest, AllNonWorkingNeedsEveryPeriod) {
  CalendarBitmap bitmap(200);
  bitmap.SetRange(60, 140, true);
  EXPECT_TRUE(bitmap.AllNonWorking(60, 140));
  EXPECT_TRUE(bitmap.AllNonWorking(64, 127));
  EXPECT_FALSE(bitmap.AllNonWorking(59, 140));
  EXPECT_FALSE(bitmap.AllNonWorking(60, 141));
  EXPECT_FALSE(bitmap.AllNonWorking(150, 140));  // empty range
}

TEST(CalendarBitmapTest, OrCombinesAndNeverSetsSpareBits) {
  CalendarBitmap a(100);
  CalendarBitmap b(100);
  a.SetRange(0, 9, true);
  b.SetRange(5, 19, true);
  a.OrWith(b);
  for (int t = 0; t < 100; ++t) EXPECT_EQ(a.IsNonWorking(t), t < 20) << t;

  CalendarBitmap longer(200);
  longer.SetRange(0, 199, true);
  a.OrWith(longer);
  EXPECT_TRUE(a.AllNonWorking(0, 99));
  EXPECT_EQ(a.GetByte(12), 0x0F);  // periods 96-99 only
  EXPECT_EQ(a.GetByte(13), 0x00);
}

TEST(CalendarBitmapTest, ClearMakesEverythingWorking) {
  CalendarBitmap bitmap(1000);
  bitmap.SetRange(0, 999, true);
  bitmap.Clear();
  EXPECT_EQ(bitmap, CalendarBitmap(1000));
}

// Every kind of write gives a new stamp, reading does not, and a copy or
// an assignment never shares a stamp with another bitmap (readers that
// keep counts of the words trust an unchanged stamp).
TEST(CalendarBitmapTest, EveryWriteAndEveryCopyChangesTheStamp) {
  struct Case {
    const char* name;
    void (*write)(CalendarBitmap&);
  };
  const Case cases[] = {
      {"Set", [](CalendarBitmap& b) { b.Set(5, true); }},
      {"Set to the same value", [](CalendarBitmap& b) { b.Set(6, false); }},
      {"SetByte", [](CalendarBitmap& b) { b.SetByte(1, 0x0F); }},
      {"SetRange", [](CalendarBitmap& b) { b.SetRange(10, 90, true); }},
      {"Clear", [](CalendarBitmap& b) { b.Clear(); }},
      {"OrWith", [](CalendarBitmap& b) { b.OrWith(CalendarBitmap(200)); }},
      {"MutableWords", [](CalendarBitmap& b) { b.MutableWords()[0] = 1; }},
      {"copy assignment",
       [](CalendarBitmap& b) {
         const CalendarBitmap other(200);
         b = other;
       }},
      {"move assignment",
       [](CalendarBitmap& b) {
         CalendarBitmap other(200);
         b = std::move(other);
       }},
  };
  for (const Case& c : cases) {
    CalendarBitmap bitmap(200);
    const CalendarBitmap::Stamp before = bitmap.GetStamp();
    EXPECT_FALSE(bitmap.IsNonWorking(5));
    EXPECT_EQ(bitmap.Words().size(), 4u);
    EXPECT_EQ(bitmap.GetStamp(), before) << "reading, before " << c.name;
    c.write(bitmap);
    EXPECT_NE(bitmap.GetStamp(), before) << c.name;
  }

  CalendarBitmap original(200);
  original.Set(3, true);
  const CalendarBitmap copy(original);
  EXPECT_EQ(copy, original);  // equal periods, whatever the stamps
  EXPECT_NE(copy.GetStamp(), original.GetStamp());
  const CalendarBitmap::Stamp beforeMove = original.GetStamp();
  const CalendarBitmap moved(std::move(original));
  EXPECT_NE(moved.GetStamp(), beforeMove);
  EXPECT_NE(original.GetStamp(), beforeMove);  // its words left with the move
}

// A moved-from bitmap is an empty axis: reading or writing it stays inside
// its words instead of indexing the ones that left with the move.
TEST(CalendarBitmapTest, AMovedFromBitmapIsEmpty) {
  for (const bool assign : {false, true}) {
    CalendarBitmap original(200);
    original.Set(5, true);
    CalendarBitmap target(64);
    if (assign) {
      target = std::move(original);
    } else {
      CalendarBitmap moved(std::move(original));
      target = moved;
    }
    EXPECT_TRUE(target.IsNonWorking(5));
    ASSERT_EQ(original.Length(), 0) << (assign ? "assignment" : "construction");
    EXPECT_EQ(original.ByteCount(), 1);
    original.Set(5, true);
    original.SetRange(0, 100, true);
    EXPECT_FALSE(original.IsNonWorking(5));
    EXPECT_EQ(original, CalendarBitmap());
  }
}


// What a bitmap says of its repeats holds after every kind of write: each
// word outside the dirty words equals the one a cycle before it (when that
// one is outside too). Laying a cycle and writing single periods or ranges
// keeps a cycle known; writes through the raw words forget it.
TEST(CalendarBitmapTest, TheRepeatShapeHoldsAfterEveryWrite) {
  const std::vector<std::uint64_t> week = {0x00FF00FF00FF00FFull, 0xF0F0F0F0F0F0F0F0ull, 0x0123456789ABCDEFull};
  constexpr int kLength = 64 * 40 + 10;
  struct Case {
    const char* name;
    void (*write)(CalendarBitmap&);
    bool cycleKept;
  };
  const Case cases[] = {
      {"laid only", [](CalendarBitmap&) {}, true},
      {"Set in one word", [](CalendarBitmap& b) { b.Set(7 * 64 + 3, false); }, true},
      {"Set in two far words",
       [](CalendarBitmap& b) {
         b.Set(2 * 64, true);
         b.Set(30 * 64 + 9, false);
       },
       true},
      {"SetRange over words", [](CalendarBitmap& b) { b.SetRange(10 * 64 + 5, 13 * 64 + 1, true); }, true},
      {"SetByte", [](CalendarBitmap& b) { b.SetByte(100, 0x5A); }, true},
      {"Clear then Set",
       [](CalendarBitmap& b) {
         b.Clear();
         b.Set(64 * 20, true);
       },
       true},
      {"FillCycle after writes",
       [](CalendarBitmap& b) {
         b.SetRange(0, 64 * 30, true);
         const std::uint64_t other[] = {1, 2};
         b.FillCycle(other);
       },
       true},
      {"copy of a written bitmap",
       [](CalendarBitmap& b) {
         b.Set(64 * 5 + 1, false);
         const CalendarBitmap copy(b);
         b = copy;
       },
       true},
      {"move of a written bitmap",
       [](CalendarBitmap& b) {
         b.SetRange(64 * 8, 64 * 9, false);
         CalendarBitmap moved(std::move(b));
         b = std::move(moved);
       },
       true},
      {"MutableWords", [](CalendarBitmap& b) { b.MutableWords()[4] ^= 1; }, false},
      {"OrWith",
       [](CalendarBitmap& b) {
         CalendarBitmap other(kLength);
         other.Set(64 * 12, true);
         b.OrWith(other);
       },
       false},
  };
  for (const Case& c : cases) {
    CalendarBitmap bitmap(kLength, week);
    c.write(bitmap);
    const CalendarBitmap::RepeatShape shape = bitmap.GetRepeatShape();
    ASSERT_EQ(shape.cycleWords > 0, c.cycleKept) << c.name;
    if (!c.cycleKept) continue;
    const std::span<const std::uint64_t> words = bitmap.Words();
    const auto dirty = [&](std::size_t w) { return w >= shape.dirtyFirst && w < shape.dirtyEnd; };
    for (std::size_t w = shape.cycleWords; w < words.size(); ++w) {
      if (dirty(w) || dirty(w - shape.cycleWords)) continue;
      ASSERT_EQ(words[w], words[w - shape.cycleWords]) << c.name << ", word " << w;
    }
    // The dirty words are few: the repeats stay of use.
    EXPECT_LT(shape.dirtyEnd - std::min(shape.dirtyFirst, shape.dirtyEnd), words.size()) << c.name;
  }
  // A new bitmap is all working: every word repeats.
  const CalendarBitmap fresh(kLength);
  EXPECT_EQ(fresh.GetRepeatShape().cycleWords, 1u);
  EXPECT_GE(fresh.GetRepeatShape().dirtyFirst, fresh.GetRepeatShape().dirtyEnd);
}

}  // namespace

}  // namespace quel
