#include "views/common/timescale/timescale_header.h"

#include <gtest/gtest.h>

#include "core/dates/iso_week.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "model/dates/plan_dates.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

// The axis starts on Monday 1 January 2024.
constexpr sys_days kAxisStart{std::chrono::year{2024} / std::chrono::January / 1};

sys_days Day(int y, unsigned m, unsigned d) {
  return sys_days{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
}

class TimescaleHeaderTest : public ::testing::Test {
 protected:
  explicit TimescaleHeaderTest(int unitsPerDay = 1) : dates_(context_, Settings(unitsPerDay)) {
    plan_.dates = &dates_;
    plan_.planStart = Time(Day(2024, 3, 4));
    plan_.weekWord = "Week";
  }

  static PlanDateSettings Settings(int unitsPerDay) {
    PlanDateSettings settings = MakePlanDateSettings();
    settings.numOfSubUnits = unitsPerDay;
    settings.timeAxisStartYear = 2024;
    settings.timeAxisStartMonth = 1;
    return settings;
  }

  int Time(sys_days day, int hour = 0) const {
    const int spd = dates_.GetUnitsPerDay();
    return static_cast<int>((day - kAxisStart).count()) * spd + hour * spd / 24;
  }
  sys_days DayOf(int time) const { return kAxisStart + days{time / dates_.GetUnitsPerDay()}; }

  // The chrono oracle of a week start: the plan's first weekday on or before the day.
  sys_days WeekStartOf(sys_days day) const {
    const int weekday = static_cast<int>(std::chrono::weekday{day}.iso_encoding()) - 1;
    return day - days{(weekday - plan_.weekStartDay + 7) % 7};
  }

  TimescaleHeader Header(int unit, char16_t style, int firstTime) const {
    TimescaleHeader header;
    header.pDoc = &plan_;
    header.nUnit = unit;
    header.chStyle = style;
    header.nTiers = style == u'a' ? 3 : 2;
    header.nUnitWidth = 7;
    header.nTextHeight = 16;
    header.nTopTextHeight = 16;
    header.nHeight = header.nTiers * 16;
    header.nFirstTime = firstTime;
    header.nLeft = 100;
    header.nRight = 800;
    header.nClipRight = 900;
    header.nBottom = 400;
    header.nLastTime = firstTime + 2000;
    for (CanvasPen& pen : header.pGridLines) pen = CanvasPen{};
    return header;
  }

  // The texts drawn, in order, with their rectangles' left edges.
  struct Label {
    std::string text;
    int left;
    int top;
  };
  std::vector<Label> Labels(const TimescaleHeader& header) const {
    RecordingCanvas canvas(measurer_);
    DrawTimescaleHeader(header, canvas, header.nLeft + 4);
    std::vector<Label> labels;
    for (const CanvasCommand& command : canvas.Commands()) {
      if (command.kind != CanvasCommandKind::text) continue;
      std::string text = command.text;
      text.erase(0, text.find_first_not_of(' '));
      labels.push_back({text, command.rect.left, command.rect.top});
    }
    return labels;
  }
  std::vector<std::string> TextsInRow(const TimescaleHeader& header, int top) const {
    std::vector<std::string> texts;
    for (const Label& label : Labels(header))
      if (label.top == top + 2) texts.push_back(label.text);
    return texts;
  }

  ApplicationContext context_;
  PlanDates dates_;
  TimescalePlan plan_;
  FixedTextMeasurer measurer_{7, 14};
};

TEST_F(TimescaleHeaderTest, RoundToUnitAgainstTheCalendar) {
  // Weeks start on Monday, then on Sunday.
  for (int weekStart : {0, 6, 2}) {
    plan_.weekStartDay = weekStart;
    for (sys_days day = Day(2024, 2, 20); day < Day(2024, 6, 1); day += days{3}) {
      const int t = Time(day);
      EXPECT_EQ(RoundToUnit(plan_, t, kUnitDays, u'a'), t);
      EXPECT_EQ(DayOf(RoundToUnit(plan_, t, kUnitWeeks, u'a')), WeekStartOf(day));
      const year_month_day ymd{day};
      EXPECT_EQ(DayOf(RoundToUnit(plan_, t, kUnitMonths, u'd')), sys_days{ymd.year() / ymd.month() / 1});
      for (const auto& [unit, r] : {std::pair{kUnitMonths, 4}, std::pair{kUnitYears, 12}}) {
        // Back onto the grid of r weeks counted from the plan's start week.
        const sys_days planWeek = WeekStartOf(DayOf(plan_.planStart));
        const sys_days week = WeekStartOf(day);
        const auto weeks = (week - planWeek).count() / 7;
        const auto back = ((weeks % r) + r) % r;
        sys_days expected = week - days{7 * back};
        if (expected < kAxisStart) expected += days{7 * r};
        EXPECT_EQ(DayOf(RoundToUnit(plan_, t, unit, u'a')), expected) << static_cast<int>(weeks);
      }
    }
  }
  // Times never fall before the axis: a week or grid step is added back.
  plan_.weekStartDay = 2;
  EXPECT_EQ(RoundToUnit(plan_, 0, kUnitWeeks, u'a'), 2);
  plan_.weekStartDay = 0;
  plan_.planStart = Time(Day(2024, 5, 20));
  // 20 weeks before the plan's start week: -20 mod 12 = 4 weeks further back,
  // below the axis, so 12 weeks on.
  EXPECT_EQ(RoundToUnit(plan_, 3, kUnitYears, u'a'), (12 - 4) * 7);
}

class HourHeaderTest : public TimescaleHeaderTest {
 protected:
  HourHeaderTest() : TimescaleHeaderTest(24) {}
};

TEST_F(HourHeaderTest, RoundsDaysToTheirStartAndHourStepsDivideTheDay) {
  EXPECT_EQ(RoundToUnit(plan_, Time(Day(2024, 3, 6), 13), kUnitDays, u'a'), Time(Day(2024, 3, 6)));
  EXPECT_EQ(RoundToUnit(plan_, Time(Day(2024, 3, 6), 13), kUnitHours, u'a'), Time(Day(2024, 3, 6), 13));
  TimescaleHeader header = Header(kUnitHours, u'd', Time(Day(2024, 3, 6)));
  // A label of two 7-pixel digits needs 16 px: 4-pixel steps give a step of
  // 5, which grows to 6 to divide the day.
  header.nUnitWidth = 1;
  header.dScale = 4.0 / 3.0;
  header.nRight = header.nLeft + 4 + 4 * 48;
  const std::vector<std::string> hours = TextsInRow(header, 16);
  EXPECT_EQ(hours, (std::vector<std::string>{"6", "12", "18", "6", "12", "18"}));
  // Day labels of plans with hours carry the year.
  const std::vector<std::string> dayLabels = TextsInRow(header, 0);
  ASSERT_GE(dayLabels.size(), 2U);
  EXPECT_EQ(dayLabels[0], "6 Mar '24");
  // A step of 13 has no divisor of 24 below it: no hour labels.
  header.dScale = 1.25 / 3.0;
  EXPECT_TRUE(TextsInRow(header, 16).empty());
}

TEST_F(TimescaleHeaderTest, PlanWeekNumbersSkipZero) {
  // Four weeks before the plan's start week to six weeks after it.
  TimescaleHeader header = Header(kUnitWeeks, u'w', Time(Day(2024, 2, 5)));
  header.nRight = header.nLeft + 4 + 28 * 10 - 1;
  header.bPrinting = true;
  EXPECT_EQ(TextsInRow(header, 16), (std::vector<std::string>{"-4", "-3", "-2", "-1", "1", "2", "3", "4", "5", "6"}));
  plan_.firstWeekNumber = -2;
  EXPECT_EQ(TextsInRow(header, 16),
            (std::vector<std::string>{"-6", "-5", "-4", "-3", "-2", "-1", "1", "2", "3", "4"}));
  // The week numbers of the calendar instead.
  header.bCalendarWeeks = true;
  EXPECT_EQ(TextsInRow(header, 16).front(), "6");
}

TEST_F(TimescaleHeaderTest, PlanStartingOnAWeekStartIsWeekOne) {
  TimescaleHeader header = Header(kUnitWeeks, u'a', plan_.planStart);
  // The third tier holds the week numbers; on screen three lead weeks come
  // before the chart's edge.
  const std::vector<std::string> screen = TextsInRow(header, 32);
  ASSERT_GE(screen.size(), 5U);
  EXPECT_EQ(std::vector<std::string>(screen.begin(), screen.begin() + 5),
            (std::vector<std::string>{"-3", "-2", "-1", "1", "2"}));
  header.bPrinting = true;
  EXPECT_EQ(TextsInRow(header, 32).front(), "1");
}

TEST_F(TimescaleHeaderTest, ScreenDrawsLeadStepsAndPrintingNone) {
  TimescaleHeader header = Header(kUnitDays, u'd', Time(Day(2024, 3, 10)));
  const int x0 = header.nLeft + 4;
  const std::vector<Label> screen = TextsInRow(header, 16).empty() ? std::vector<Label>{} : Labels(header);
  const auto leftmost = [](const std::vector<Label>& labels) {
    int left = 1 << 20;
    for (const Label& label : labels) left = std::min(left, label.left);
    return left;
  };
  // Days are 21 px: three lead days start 63 px before the chart's edge.
  EXPECT_EQ(leftmost(screen), x0 - 63);
  header.bPrinting = true;
  EXPECT_EQ(leftmost(Labels(header)), x0);
}

TEST_F(TimescaleHeaderTest, MonthsInWeekStyleShowOnlyEveryFourthWeek) {
  TimescaleHeader header = Header(kUnitMonths, u'w', RoundToUnit(plan_, Time(Day(2024, 4, 15)), kUnitMonths, u'w'));
  header.nLastTime = header.nFirstTime + 400;
  const std::vector<Label> labels = Labels(header);
  ASSERT_GE(labels.size(), 5U);
  std::vector<int> numbers;
  for (const Label& label : labels) numbers.push_back(std::stoi(label.text));
  for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i] - numbers[i - 1], 4);
  // The grid runs from the plan's start week (week 1 on 4 March).
  EXPECT_EQ((numbers[0] - 1) % 4, 0);
}

TEST_F(TimescaleHeaderTest, FiscalYearsAreLabelledWithBothYears) {
  plan_.fiscalStartOffset = 3;
  TimescaleHeader header = Header(kUnitYears, u'd', Time(Day(2024, 1, 1)) + 1);
  header.nRight = 3000;
  header.nClipRight = 3000;
  const std::vector<std::string> years = TextsInRow(header, 0);
  ASSERT_GE(years.size(), 2U);
  EXPECT_EQ(years[0], "2024-2025");
  EXPECT_EQ(years[1], "2025-2026");
  plan_.fiscalStartOffset = 0;
  EXPECT_EQ(TextsInRow(header, 0).front(), "2025");
}

TEST_F(TimescaleHeaderTest, HeaderDateHasFixedPositions) {
  TimescaleHeader header = Header(kUnitDays, u'a', 0);
  // Start dates of a day plan lie at the working day's start.
  EXPECT_EQ(FormatHeaderDate(header, Time(Day(2024, 3, 5)), true, false), " 5 Mar 2024 9");
  EXPECT_EQ(FormatHeaderDate(header, Time(Day(2024, 11, 25)), false, false), "25 Nov 2024 9");
  EXPECT_EQ(IsoWeekNumber(2024, 12, 30), 1);
  EXPECT_EQ(IsoWeekNumber(2021, 1, 3), 53);
  EXPECT_EQ(IsoWeekNumber(2024, 3, 4), 10);
}

TEST_F(TimescaleHeaderTest, BackgroundBottomLineAndClip) {
  TimescaleHeader header = Header(kUnitDays, u'a', Time(Day(2024, 3, 10)));
  header.clrTop = 0x000080;
  header.clrBottom = 0x5757FF;
  RecordingCanvas canvas(measurer_);
  DrawTimescaleHeader(header, canvas, 104);
  const std::vector<CanvasCommand>& commands = canvas.Commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands[0].kind, CanvasCommandKind::fillRect);
  EXPECT_EQ(commands[0].rect, (CanvasRect{103, 0, 104 + 696, 49}));
  EXPECT_EQ(canvas.BrushOf(commands[0]).stops[0], 0x000080U);
  EXPECT_EQ(commands[1].kind, CanvasCommandKind::pushClip);
  EXPECT_EQ(commands[1].rect, (CanvasRect{104, 0, 800, 400}));
  EXPECT_EQ(commands[2].points, (std::vector<CanvasPoint>{{104, 48}, {800, 48}}));
  EXPECT_EQ(canvas.ClipDepth(), 0U);
  // Grid lines run down to the chart's bottom.
  const auto grid = std::count_if(commands.begin(), commands.end(), [](const CanvasCommand& c) {
    return c.kind == CanvasCommandKind::line && c.points.size() == 2 && c.points[1].y == 400;
  });
  EXPECT_GT(grid, 30);
  // No plan: nothing drawn.
  header.pDoc = nullptr;
  RecordingCanvas empty(measurer_);
  DrawTimescaleHeader(header, empty, 104);
  EXPECT_TRUE(empty.Commands().empty());
}

// A synchronised view's header carries its mark at the left end of the
// chart; an unsynchronised one does not.
TEST_F(TimescaleHeaderTest, ASynchronisedHeaderShowsItsMarkAtTheLeftEnd) {
  TimescaleHeader header = Header(kUnitDays, u'a', Time(Day(2024, 3, 10)));
  const auto marks = [&](bool synchronised) {
    header.bSynchronised = synchronised;
    RecordingCanvas canvas(measurer_);
    DrawTimescaleHeader(header, canvas, 104);
    std::vector<CanvasRect> rings;
    for (const CanvasCommand& command : canvas.Commands())
      if (command.kind == CanvasCommandKind::ellipse) rings.push_back(command.rect);
    return rings;
  };
  EXPECT_TRUE(marks(false).empty());
  const std::vector<CanvasRect> rings = marks(true);
  ASSERT_EQ(rings.size(), 2u);
  for (const CanvasRect& ring : rings) {
    EXPECT_GE(ring.left, 104);
    EXPECT_LE(ring.right, 104 + 16);
    EXPECT_LE(ring.bottom, 16);
  }
}

}  // namespace
}  // namespace quel
