// The calendar a lag is counted on, and lag calendar codes as text.
#include "model/links/lag_calendars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/records/link_record.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

constexpr int kSS = kLinkStartToStart, kSF = kLinkStartToFinish, kFS = kLinkFinishToStart, kFF = kLinkFinishToFinish;

TEST(ResolveLagCalendar, CodesDefaultsAndHierarchyLinks) {
  CTask predecessor;
  predecessor.Calendar = 4;
  CTask successor;
  successor.Calendar = 7;
  // SS: predecessor's, SF: none, FS: successor's, FF: calendar 2 (code 3).
  const LagCalendarDefaults defaults{-3, -1, -2, 3};
  struct Case {
    int code;
    int kind;
    int expected;
  };
  // A positive code n means calendar n - 1, so code 5 gives 4 whatever the tasks hold. Code 0
  // takes the default of the link kind and resolves that in turn: on FS it is -2, which leads to
  // the successor's 7. On parent, child or unknown kinds, zero and negative codes give -1.
  const Case cases[] = {
      {1, kFS, 0},  {5, kSS, 4},  {-1, kFS, -1}, {-2, kSS, 7},  {-3, kFF, 4},   {-4, kFS, -1}, {-100, kFS, -1},
      {0, kSS, 4},  {0, kSF, -1}, {0, kFS, 7},   {0, kFF, 2},   {3, kLinkParentEntry, 2},
      {0, kLinkParentEntry, -1}, {-3, kLinkChildEntry, -1}, {-2, -1, -1},   {0, 99, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResolveLagCalendar(c.code, c.kind, defaults, predecessor, successor), c.expected)
        << "code " << c.code << " kind " << c.kind;
}

TEST(ResolveLagCalendar, TheTasksCalendarMayBeNone) {
  const CTask noCalendar;  // Calendar -1
  const LagCalendarDefaults defaults{-3, -3, -2, -2};
  // The defaults lead to the predecessor for SS and the successor for FF; the -1 found there is
  // the result, with no other calendar tried.
  EXPECT_EQ(ResolveLagCalendar(0, kSS, defaults, noCalendar, noCalendar), -1);
  EXPECT_EQ(ResolveLagCalendar(0, kFF, defaults, noCalendar, noCalendar), -1);
}

const std::vector<std::string> kNames{"Standard", "7 Day", "6 Day", "<default>", "<Default>", "7 Day"};

TEST(LagCalendarText, FromText) {
  struct Case {
    const char* text;
    int code;
  };
  // The name at position i has code i + 1. Fixed texts win over equal names, so "<Default>" gives
  // 0, not 5, and the first of two equal names counts, so "7 Day" gives 2, not 6. Case matters,
  // and unknown text gives 0.
  const Case cases[] = {
      {"<Default>", 0},       {"<No Calendar>", -1}, {"<Succeeding Task>", -2}, {"<Preceding Task>", -3},
      {"Standard", 1},        {"7 Day", 2},          {"6 Day", 3},              {"<default>", 4},
      {"standard", 0},        {"Night", 0},          {"", 0},                   {"<no calendar>", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LagCalendarFromText(c.text, kNames), c.code) << c.text;
  // Without calendars, only the fixed texts mean anything.
  EXPECT_EQ(LagCalendarFromText("Standard", {}), 0);
  EXPECT_EQ(LagCalendarFromText("<Preceding Task>", {}), -3);
}

TEST(LagCalendarText, ToText) {
  struct Case {
    int code;
    const char* text;
  };
  // With six names, 7 and 1000 are past the end and read as the default, as do codes below -3.
  const Case cases[] = {
      {0, "<Default>"},          {-1, "<No Calendar>"}, {-2, "<Succeeding Task>"}, {-3, "<Preceding Task>"},
      {-7, "<Default>"},         {-4, "<Default>"},     {1, "Standard"},           {3, "6 Day"},
      {4, "<default>"},          {7, "<Default>"},      {1000, "<Default>"},
  };
  for (const Case& c : cases) EXPECT_EQ(LagCalendarToText(c.code, kNames), c.text) << c.code;
}

TEST(LagCalendarText, FixedCodesRoundTrip) {
  // Codes 5 and 6 cannot round-trip with these names: 6 reads "7 Day", which comes back as 2.
  for (const int code : {0, -1, -2, -3, 1, 2, 3, 4})
    EXPECT_EQ(LagCalendarFromText(LagCalendarToText(code, kNames), kNames), code) << code;
}

}  // namespace

}  // namespace quel
