/*
 * Checks the search for nodes in the nested calendar text of an XER file, and the conversion of
 * its day numbers to plan dates. Nodes open with "(0||" and are numbered from 1 in document order,
 * parents before children, while number 0 means the text itself. Missing nodes give an empty text
 * and unusable day numbers give 0.
 */
#include "exchange/xer/readers/xer_calendar_nodes.h"

#include <string>

#include <gtest/gtest.h>

#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {
namespace {

// A Monday working 08:00-12:00 and 13:00-17:00, as the enterprise planner
// writes it, inside a week of which it is the second day.
constexpr std::string_view kMonday = "(0||2()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))";
const std::string kWeek = "(0||CalendarData()((0||DaysOfWeek()((0||1()())" + std::string(kMonday) + ")))";

TEST(XerCalendarNodes, NodesAreFoundInDocumentOrderWithTheirContent) {
  std::size_t position = 0;
  EXPECT_EQ(NextXERCalendarNode(kWeek, position).substr(0, 12), "CalendarData");
  // The position stops just after "(0||", inside the node found, so the next call goes down into
  // its children instead of past it.
  EXPECT_EQ(position, 4U);
  EXPECT_EQ(NextXERCalendarNode(kWeek, position).substr(0, 10), "DaysOfWeek");
  EXPECT_EQ(GetXERCalendarNode(kWeek, 3), "1()()");
  const std::string_view monday = GetXERCalendarNode(kWeek, 4);
  // The content leaves out the four opening characters and the closing bracket, five in all.
  EXPECT_EQ(monday, kMonday.substr(4, kMonday.size() - 5));
  // The count includes the text itself, so two shifts give 3 and an empty text gives 1.
  EXPECT_EQ(CountXERCalendarNodes(monday), 3);
  EXPECT_EQ(GetXERCalendarNode(monday, 1), "0(s|08:00|f|12:00)()");
  EXPECT_EQ(GetXERCalendarNode(monday, 2), "1(s|13:00|f|17:00)()");
  EXPECT_EQ(GetXERCalendarNode(monday, 3), "");
  EXPECT_EQ(GetXERCalendarNode("ab(c)d)e", 0), "ab(c)d");
  EXPECT_EQ(CountXERCalendarNodes(""), 1);
  EXPECT_EQ(CountXERCalendarNodes("1()()"), 1);
}

TEST(XerCalendarNodes, TextCutShortOrUnbalancedStaysWithinTheText) {
  const std::string cut = "(0||CalendarData()(";
  std::size_t position = 0;
  // Without a closing bracket the content runs to the end of the text.
  EXPECT_EQ(NextXERCalendarNode(cut, position), "CalendarData()(");
  EXPECT_EQ(NextXERCalendarNode(cut, position), "");
  EXPECT_EQ(GetXERCalendarNode("(0||", 1), "");
  EXPECT_EQ(GetXERCalendarNode("))))", 0), "");
  position = 99;
  EXPECT_EQ(NextXERCalendarNode(cut, position), "");
  EXPECT_EQ(GetXERCalendarNode(cut, 2), "");
  EXPECT_EQ(GetXERCalendarNode(cut, -1), "");
}

TEST(XerCalendarNodes, DayNumbersCountFromTheFirstOfJanuary1900) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  auto day = [&](int year, int month, int dayOfMonth) {
    int date = 0;
    EXPECT_TRUE(plan->GetDates().PartsToDateChecked(year, month, dayOfMonth, 0, date));
    return date;
  };
  EXPECT_EQ(XERDayNumberToPlanTime(*plan, 39814), day(2009, 1, 1));
  EXPECT_EQ(XERDayNumberToPlanTime(*plan, 39508), day(2008, 3, 1));
  EXPECT_EQ(XERDayNumberToPlanTime(*plan, 39507), day(2008, 2, 29));
  // Cleared so that the last check can show that refused numbers leave no error text behind.
  plan->GetDates().Context().m_strLastError.clear();
  for (long long bad : {0LL, -5LL, 2LL, 1LL << 40})
    EXPECT_EQ(XERDayNumberToPlanTime(*plan, bad), 0) << bad;  // 1900 lies before the plan's axis
  EXPECT_EQ(plan->GetDates().Context().m_strLastError, "");
}

}  // namespace
}  // namespace quel
