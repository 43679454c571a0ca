#pragma once
// The values of a Project XML file in the forms the object model hands out:
// dates ("2024-03-18T08:00:00") as OLE dates, numbers in their shortest
// form, and durations as Microsoft Project shows them ("5 days",
// "4 edays", "2.5 hrs?").
#include <string>
#include <string_view>

namespace quel {

// Days since 1899-12-30; false for any text but a date and time of the file.
bool ParseMspDateTime(std::string_view text, double& oleDate);
std::string FormatMspDateTime(double oleDate);
// The shortest decimal text that reads back as the value.
std::string FormatMspNumber(double value);
// A number with that many decimals ("40.00").
std::string FormatMspFixed(double value, int digits);

// The lengths a project gives its duration units.
struct MspDurationUnits {
  double minutesPerDay = 480;
  double minutesPerWeek = 2400;
  double daysPerMonth = 20;
};

// Duration formats of the file: 3 minutes, 5 hours, 7 days, 9 weeks, 11
// months, the next number each the elapsed form, 19/20 percent; 32 more
// marks an estimate.
bool IsElapsedDurationFormat(int format);
// "5 days", "1 day", "4 edays", "0.5 hrs", "2 wks?"; two decimals at most.
std::string FormatDurationText(double minutes, int format, const MspDurationUnits& units);

}  // namespace quel
