#pragma once
// Open Plan's duration and lag texts ("5d", "2.5d", "90t", "4h", "2w",
// "1m", "7") as whole numbers of the new plan's sub-units.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace quel::openplan {

// A text whose number is not a number, or a result beyond 32 bits.
class DurationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DurationUnits {
  // "D", "H", "M", or empty: the plan's own unit, given as `planSubUnitsPerDay`.
  std::string planningUnitCode;
  int planSubUnitsPerDay = 1;
  std::int32_t minutesPerDay = 480;
  std::int32_t hoursPerDay = 8;
  std::int32_t daysPerWeek = 5;
  std::int32_t daysPerMonth = 20;
  // The user's decimal symbol.
  std::string decimalSymbol = ".";
};

// Removes the unit letters from `duration` and gives its value: weeks, days
// and months rounded to whole days (halves to even) before they are scaled;
// minutes and hours rounded up to whole sub-units, with the warning
// "<task id> <field> changed from <text> to <result> days" in `warning`
// when that changed the value; a text without a unit rounded alone, 0 when
// it is not a number.
std::int32_t ConvertOpenPlanDuration(std::string& duration, const DurationUnits& units, const std::string& taskId,
                                     const std::string& fieldName, std::string& warning);

}  // namespace quel::openplan
