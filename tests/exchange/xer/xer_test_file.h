#pragma once
// XER files written by the tests themselves: a header of the given version
// and tables given by their columns and rows, each line ending in CR LF,
// then the end line.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

struct XerTestTable {
  std::string name;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

// A five-day week of 08:00 to 16:00.
inline constexpr std::string_view kXerTestOfficeCalendar =
    "(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|08:00|f|16:00)())))(0||3()((0||0(s|08:00|f|16:00)"
    "())))(0||4()((0||0(s|08:00|f|16:00)())))(0||5()((0||0(s|08:00|f|16:00)())))(0||6()((0||0(s|08:00|f|16:00)())))"
    "(0||7()())))))";

inline std::string XerTestFileText(std::string_view version, const std::vector<XerTestTable>& tables) {
  std::string text = "ERMHDR\t" + std::string(version) + "\t2021-03-01\tProject\tADMIN\tAdmin\tdbA\tProject Management\tUSD\r\n";
  auto line = [&](std::string_view marker, const std::vector<std::string>& values) {
    text += marker;
    for (const std::string& value : values) text += "\t" + value;
    text += "\r\n";
  };
  for (const XerTestTable& table : tables) {
    text += "%T\t" + table.name + "\r\n";
    line("%F", table.columns);
    for (const auto& row : table.rows) line("%R", row);
  }
  return text + "%E\r\n";
}

// The CALENDAR table of the office calendar, number 1.
inline XerTestTable XerTestCalendarTable(std::string_view hoursPerDay = "8") {
  return {"CALENDAR",
          {"clndr_id", "proj_id", "clndr_name", "day_hr_cnt", "week_hr_cnt", "clndr_data"},
          {{"1", "", "Office", std::string(hoursPerDay), "40", std::string(kXerTestOfficeCalendar)}}};
}

}  // namespace quel
