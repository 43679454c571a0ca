#pragma once
// The file layer of the Safran project export: a tab-delimited text file
// whose rows begin with a two-letter code (activity and link rows add the
// activity's number, "AC1043"). Line 1 is free text, line 2 the number of
// the locale its dates are written in, line 3 a sample number telling the
// decimal mark. Sections are found by their first row; each row code has a
// fixed column template naming its fields.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/user_locale.h"

namespace quel {

// Sections by number; 0 only opens the file and stands at its start.
enum SafranSection : int {
  kSafranStart = 0,
  kSafranWbs = 1,
  kSafranPlans = 2,
  kSafranResources = 3,
  kSafranAssignments = 4,
  kSafranActivities = 5,
  kSafranLinks = 6,
  kSafranCalendars = 7,
  kSafranNonWorkingTime = 8,
  kSafranUserFieldTypes = 9,
  kSafranUserFieldValues = 10,
  kSafranScheduleOptions = 11,
};

struct SafranDay {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const SafranDay&, const SafranDay&) = default;
  friend auto operator<=>(const SafranDay&, const SafranDay&) = default;
};

// The order of day, month and year in the file's dates: 0 day/month/year,
// 1 month/day/year, 2 German (day.month.year), any other the user's order.
UserLocale::DateOrder SafranDateOrder(int localeNumber, const UserLocale& user);

// A decimal integer with an optional sign, read up to the first other
// character; 0 for text that does not start with a number (blanks first
// are skipped).
int SafranWholeNumber(std::string_view text);
// A duration or lag in days with "." as decimal mark whatever the file's
// sample number; 0 for text that is not a number.
double SafranDays(std::string_view text);
// Whole sub-units of a day count (one sub-unit a day): the fraction dropped.
int SafranDurationToSubUnits(double days);

// An activity date: every "." made "/", then day, month and year in the
// given order with "/" between, an optional time of day after a blank;
// nothing for empty text, text that is not such a date or a day that does
// not exist. A two-digit year below 30 is in this century.
std::optional<SafranDay> ParseSafranDate(std::string_view text, UserLocale::DateOrder order);
// A plan or non-working-time date: blanks around removed and only the text
// before the first blank read, as ParseSafranDate.
std::optional<SafranDay> ParseSafranDayDate(std::string_view text, UserLocale::DateOrder order);

// Appends every separator-delimited part of the template (n separators
// give n + 1 parts).
void SplitColumnTemplate(std::vector<std::string>& names, std::string_view columns, char separator);
// Stores field n of the line under column name n. A column the line has no
// field for reads as empty: a short row never inherits the row before it.
void MapRowFields(std::map<std::string, std::string, std::less<>>& values, const std::vector<std::string>& names,
                  std::string_view line, char separator);
// The column template of a row code, its fields separated by TABs; empty
// for a code without one.
std::string SafranColumnTemplate(std::string_view code);
// True when the line's first field is the code alone or the code followed
// by digits ("AC", "AC1043"), so "ACTIVITIES" or "RESOU" never pass for a
// row of "AC" or "RE".
bool IsSafranRowOf(std::string_view line, std::string_view code);

class SafranFile {
 public:
  struct Header {
    std::string text;
    int localeNumber = 0;
    // The sample number holds ".": "." is the decimal mark, else ",".
    bool decimalPoint = true;
  };

  // Reads the whole file; false when it cannot be opened.
  bool Open(const std::filesystem::path& path);
  bool IsOpen() const { return open_; }
  // Lines 1-3.
  Header ReadHeader();
  // Clears the columns and values and stands at the first row of the
  // section (at the end when it has none); false for a number outside 0-11
  // or a file that is not open.
  bool SelectSection(int number);
  void SetColumns(std::string_view code);
  // The next line when it is a row of the code, its fields mapped to the
  // columns; false (the line used up) otherwise and at the end.
  bool ReadRow(std::string_view code);
  // The current row's text of a column; empty when it has none.
  const std::string& Value(std::string_view column) const;
  std::size_t LineCount() const { return lines_.size(); }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  bool open_ = false;
  std::vector<std::string> columns_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace quel
