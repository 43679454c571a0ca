#pragma once
// One date or one duration moved from one planning unit (periods per day)
// to another. A date counts periods from the first day of the axis start
// month; moving the axis start by S days moves every date back by S days.
// A duration counts working periods, so it converts by the working periods
// of a day (hours per day H), not by the whole day.
namespace quel {

// The working periods of a day of H hours at U periods per day: 1 in a day
// plan, else U x H / 24 truncated.
int WorkingSubUnitsPerDay(double hoursPerDay, int unitsPerDay);
// Periods per hour: 0 in a day plan, else U / 24 truncated.
int SubUnitsPerHourOf(int unitsPerDay);

// What a date conversion reads of the plan besides the sizes.
struct DateConversionDay {
  double hoursPerDay = 8.0;
  // Start of the working day in minutes after midnight.
  int dayStartMinutes = 540;
};

// The date in periods of newU per day on an axis starting dayShift days
// later. 0 stays 0; a result before the new axis start is 0 (the date is
// lost). A start lands on the first new period of its old one and a finish
// on the last new period of its old one (a finish on the last period of its
// day stays on the last period).
// From a day plan a start lands on the first working period and a finish on
// the last working period of the day, unless wholeDay (or newU is 1), which
// puts both on the day's first period.
int ConvertDateBetweenSubUnits(int date, int newU, int oldU, int dayShift, bool finish, bool wholeDay,
                               const DateConversionDay& day);
// True when the converted date would fall before the new axis start.
bool IsDateLostByConversion(int date, int newU, int oldU, int dayShift, bool finish, bool wholeDay,
                            const DateConversionDay& day);

// The duration in periods of newU per day, for a day of `hoursPerDay`
// working hours; oldMinutesPerSubUnit is the length of an old period (used
// only for period sizes other than 1, 24 and 96). Remainders below a whole
// new period are dropped.
int ConvertDurationBetweenSubUnits(int value, int newU, int oldU, double hoursPerDay, int oldMinutesPerSubUnit);

// What a Normal assignment's amount per period is multiplied by when the
// periods change from oldU to newU a day (working periods of a day of
// `hoursPerDay` hours; other period sizes count all their periods).
double NormalRateFactor(int newU, int oldU, double hoursPerDay);

// A real number of days moved half a second away from zero and truncated.
int WholeDaySpan(double days);

}  // namespace quel
