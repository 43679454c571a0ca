#pragma once
// What the Timescale dialog edits, and its rules: which choices are open,
// the offered font sizes and line styles, and the check run on OK. The
// calling view fills the fields from its settings and copies them back on
// OK; the Gantt chart also gives the data date line, the resource views
// leave it alone.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/colour_ref.h"

namespace quel {

struct TimescaleDialogFont {
  std::string face = "Arial";
  int size = 8;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  ColourRef colour = 0;
  friend bool operator==(const TimescaleDialogFont&, const TimescaleDialogFont&) = default;
};

struct TimescaleDialogLine {
  ColourRef colour = 0;
  // 0-7 (0: no line).
  int style = 0;
  friend bool operator==(const TimescaleDialogLine&, const TimescaleDialogLine&) = default;
};

// The vertical lines in the dialog's order.
enum TimescaleDialogLineIndex : int {
  kTimescaleLineYear = 0,
  kTimescaleLineMonth,
  kTimescaleLineWeek,
  kTimescaleLineDay,
  kTimescaleLineSubUnit,
  kTimescaleLineDataDate,
  kTimescaleLineCount
};

struct TimescaleDialogFields {
  // Opened from the resource graph or sheet: no data date line choices.
  bool resourceView = false;
  // 1 Hours .. 5 Years.
  int zoomLevel = 2;
  // False in a plan of one sub-unit per day: Hours cannot be chosen.
  bool hoursAllowed = true;
  // 'a' week number with dates, 'd' dates only, 'w' week number only.
  char16_t displayCode = u'a';
  // 0 the plan's week numbers, 1 calendar weeks.
  int weekNumberKind = 0;
  ColourRef topColour = 0;
  ColourRef bottomColour = 0;
  ColourRef linesColour = 0;
  TimescaleDialogFont majorFont;
  TimescaleDialogFont minorFont;
  std::array<TimescaleDialogLine, kTimescaleLineCount> lines{};
  // Index into "straight line#square return#..." (Gantt chart only).
  int dataDateLineKind = 0;
  bool ignoreSummaryTasks = false;
  friend bool operator==(const TimescaleDialogFields&, const TimescaleDialogFields&) = default;
};

// Shows the dialog on the fields; true on OK (the fields then hold the
// answer). Views get it from their window; tests give their own.
using TimescaleDialogRunner = std::function<bool(TimescaleDialogFields& fields)>;

inline constexpr int kTimescaleZoomLevels = 5;
inline constexpr int kTimescaleLineStyles = 8;
inline constexpr int kTimescaleFontSizeMinimum = 1;
inline constexpr int kTimescaleFontSizeMaximum = 100;

// The sizes the two size lists offer (any size 1-100 may be typed).
const std::array<int, 13>& TimescaleFontSizes();

// "&Hours" can be chosen only when a day has more than one sub-unit; a
// stored level 1 still shows as chosen.
bool TimescaleHoursEnabled(const TimescaleDialogFields& fields);
// The data date line kind list: Gantt chart only.
bool TimescaleDataDateKindEnabled(const TimescaleDialogFields& fields);
// "Ignore Summary Tasks": Gantt chart only, and not for a straight line.
bool TimescaleIgnoreSummaryEnabled(const TimescaleDialogFields& fields);

// A font size as typed: a whole number, or nothing for other text.
std::optional<int> ParseTimescaleFontSize(std::string_view text);

// What OK found wrong in the typed sizes, checked major then minor as the
// dialog reads them; the dialog stays open and shows `message`.
struct TimescaleSizeError {
  enum Field { majorSize, minorSize } field = majorSize;
  std::string message;
};
std::optional<TimescaleSizeError> CheckTimescaleFontSizes(std::string_view majorSize, std::string_view minorSize);

// The views keep font styles as bits: 1 bold, 2 italic, 4 underline.
void SetTimescaleFontStyle(TimescaleDialogFont& font, std::uint8_t styleBits);
std::uint8_t TimescaleFontStyleBits(const TimescaleDialogFont& font);

}  // namespace quel
