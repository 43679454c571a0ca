#pragma once
// The schedule checker's options as its options dialog keeps them in the
// per-user settings store (application "MspRiskAddin", sections
// "ScheduleChecker\Output" and "ScheduleChecker\Options"), and the reading
// of the dialog's two number boxes.
#include <optional>
#include <string>
#include <string_view>

namespace quel {

class ApplicationSettings;

// Check selection bits, in the order the checks run.
inline constexpr long kCheckConstraints = 0x10;
inline constexpr long kCheckOpenEnds = 0x08;
inline constexpr long kCheckBrokenLogic = 0x02;
inline constexpr long kCheckLongLags = 0x20;
inline constexpr long kCheckNegativeLags = 0x80;
inline constexpr long kCheckPositiveFsLags = 0x40;
inline constexpr long kCheckStartToFinish = 0x01;
inline constexpr long kCheckTaskProgress = 0x200;
inline constexpr long kCheckDistributionVariance = 0x100;
inline constexpr long kCheckBookmark = 0x400;

inline constexpr long kOpenEndPredecessors = 1;
inline constexpr long kOpenEndSuccessors = 2;

struct ScheduleCheckerOptions {
  long checks = 1787;
  long openEndDirections = 7;
  long constraintFilter = 1;
  long longLagDays = 0;
  long varianceThreshold = 2;
  bool fullReport = true;
  // "All Tasks" chosen (else "VisibleTasks Only").
  bool allTasks = true;
};

ScheduleCheckerOptions LoadScheduleCheckerOptions(const ApplicationSettings& settings);
// False when the store could not be written.
bool StoreScheduleCheckerOptions(ApplicationSettings& settings, const ScheduleCheckerOptions& options);

// The variance box: blanks and one trailing "%" dropped, then only digits
// (the empty text reads 0); none for any other text, which the dialog
// refuses with the two lines of `kVarianceRefusal` and resets to "2".
std::optional<long> ReadVarianceText(std::string_view text);
inline constexpr std::string_view kVarianceRefusal =
    "Please enter in a valid number.\r\nIt must be greater zero or greater and must be a whole number.";
// The leading number of a text, digits with one optional point ("12.5
// days" is 12.5); 0 when there is none.
double LeadingNumberOf(std::string_view text);
// The long-lag box: its leading number rounded to a whole one, halves to even.
long ReadLongLagText(std::string_view text);

}  // namespace quel
