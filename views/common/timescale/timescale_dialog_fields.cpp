/*
 * Holds the rules of the Timescale dialog apart from its window: which controls are enabled, how a
 * typed font size is read and checked, and how style bits map to flags. Both sizes pass through
 * CheckSize, which parses with ParseTimescaleFontSize and turns a failure into the message to
 * show.
 */
#include "views/common/timescale/timescale_dialog_fields.h"

#include <cctype>
#include <charconv>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/string_ids.h"

namespace quel {

namespace {

// An empty result means the size is good. Text that is no number and a number out of range get
// different messages, so parsing comes first.
std::optional<TimescaleSizeError> CheckSize(std::string_view text, TimescaleSizeError::Field field) {
  const std::optional<int> size = ParseTimescaleFontSize(text);
  if (!size) return TimescaleSizeError{field, LoadResString(kStrNotAnInteger)};
  if (*size < kTimescaleFontSizeMinimum || *size > kTimescaleFontSizeMaximum)
    return TimescaleSizeError{field, Format(LoadResString(kStrIntegerRange), kTimescaleFontSizeMinimum,
                                                    kTimescaleFontSizeMaximum)};
  return std::nullopt;
}

}  // namespace

const std::array<int, 13>& TimescaleFontSizes() {
  static constexpr std::array<int, 13> kSizes{6, 8, 9, 10, 12, 14, 16, 20, 22, 24, 28, 36, 72};
  return kSizes;
}

bool TimescaleHoursEnabled(const TimescaleDialogFields& fields) { return fields.hoursAllowed; }

bool TimescaleDataDateKindEnabled(const TimescaleDialogFields& fields) { return !fields.resourceView; }

bool TimescaleIgnoreSummaryEnabled(const TimescaleDialogFields& fields) {
  return !fields.resourceView && fields.dataDateLineKind != 0;
}

std::optional<int> ParseTimescaleFontSize(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) text.remove_suffix(1);
  // std::from_chars takes a minus sign but no plus, so "+12" needs its sign removed to read as 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Requiring the end of the text refuses "8.5", where parsing stops at the point; a number too
  // large for int fails through `error`.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The minor size is looked at only when the major one passes, so one error is reported at a time.
std::optional<TimescaleSizeError> CheckTimescaleFontSizes(std::string_view majorSize, std::string_view minorSize) {
  if (auto error = CheckSize(majorSize, TimescaleSizeError::majorSize)) return error;
  return CheckSize(minorSize, TimescaleSizeError::minorSize);
}

// Sets all three flags, clearing those whose bit is absent: 5 gives bold and underline without
// italic. Higher bits are ignored.
void SetTimescaleFontStyle(TimescaleDialogFont& font, std::uint8_t styleBits) {
  font.bold = (styleBits & 1U) != 0;
  font.italic = (styleBits & 2U) != 0;
  font.underline = (styleBits & 4U) != 0;
}

std::uint8_t TimescaleFontStyleBits(const TimescaleDialogFont& font) {
  return static_cast<std::uint8_t>((font.bold ? 1U : 0U) | (font.italic ? 2U : 0U) | (font.underline ? 4U : 0U));
}

}  // namespace quel
