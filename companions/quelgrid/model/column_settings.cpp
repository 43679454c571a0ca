/*
 * Turns column layouts into text and back, in two passes that mirror each other. Reading hands one
 * token cursor by reference from ReadColumnSettings through ReadEntry to the field readers, so
 * what one reader consumes decides where the next one starts. The text names no fields: position
 * alone gives a token its meaning, and a change of order on one side needs the same change on the
 * other. Slots are filled in place, and a rejected number or length leaves the earlier value
 * standing.
 */
#include "companions/quelgrid/model/column_settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/dates/number_conversion.h"

namespace quel {
namespace {

constexpr char kSeparator = ';';

// Takes tokens from the front of the text; it never reads past its end.
class SettingsTokens {
 public:
  explicit SettingsTokens(std::string_view text) : text_(text) {}
  bool Done() const { return position_ >= text_.size(); }

  // Empty tokens count: "12;;5" gives 12, an empty token and 5. At the end each further call gives
  // an empty token.
  std::string_view Next() {
    const std::size_t end = text_.find(kSeparator, position_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    const std::string_view token = text_.substr(position_, stop - position_);
    // Stays within the size, beyond which substr would throw.
    position_ = stop == text_.size() ? stop : stop + 1;
    return token;
  }

  // Exactly `length` characters and the separator after them.
  std::string_view Characters(std::size_t length) {
    // For "3;a;b;" the length 3 takes "a;b", inner separator included.
    const std::string_view taken = text_.substr(position_, length);
    position_ = std::min(text_.size(), position_ + taken.size() + 1);
    return taken;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

template <class Integer>
void ReadInteger(SettingsTokens& tokens, Integer& field) {
  double value = 0;
  // The token is used up even when it is no number, so the next field still starts in the right
  // place.
  if (!ParseGridNumber(tokens.Next(), value)) return;
  // Halves round to even; a value beyond the field leaves it as it was.
  const double rounded = std::nearbyint(value);
  // Checked before the cast, which is undefined for a value out of range: 40000 is refused for a
  // 16-bit field.
  if (rounded < std::numeric_limits<Integer>::min() || rounded > std::numeric_limits<Integer>::max()) return;
  field = static_cast<Integer>(rounded);
}

// Unlike the number readers this always overwrites: anything but exactly "1", even a missing
// token, gives false.
void ReadBoolean(SettingsTokens& tokens, bool& field) { field = tokens.Next() == "1"; }

void ReadString(SettingsTokens& tokens, std::string& field) {
  double length = 0;
  if (!ParseGridNumber(tokens.Next(), length) || length < 0) return;
  field = std::string(tokens.Characters(static_cast<std::size_t>(std::nearbyint(length))));
}

// The order must match WriteColumnSettings; WidthPercent comes before Width here, though the
// struct declares them the other way round.
void ReadEntry(SettingsTokens& tokens, ColumnSettingEntry& entry) {
  ReadString(tokens, entry.HeaderText);
  ReadString(tokens, entry.ListSource);
  ReadInteger(tokens, entry.Mode);
  ReadInteger(tokens, entry.Style);
  ReadString(tokens, entry.Format);
  ReadInteger(tokens, entry.TextAlignment);
  ReadInteger(tokens, entry.PictureAlignment);
  ReadInteger(tokens, entry.TextMarginLeft);
  ReadInteger(tokens, entry.TextMarginRight);
  ReadInteger(tokens, entry.WidthPercent);
  ReadInteger(tokens, entry.Width);
  ReadBoolean(tokens, entry.Disabled);
  ReadBoolean(tokens, entry.Hidden);
  ReadBoolean(tokens, entry.FixedSize);
}

void WriteNumber(std::string& text, long long value) {
  text += std::to_string(value);
  text += kSeparator;
}

// The length counts bytes, as size() and substr do; an empty string becomes "0;;".
void WriteString(std::string& text, const std::string& value) {
  WriteNumber(text, static_cast<long long>(value.size()));
  text += value;
  text += kSeparator;
}

}  // namespace

bool ParseGridNumber(std::string_view text, double& value) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  if (begin == end) return false;
  const std::string trimmed(text.substr(begin, end - begin));
  // Only plain decimal forms: no hexadecimal, infinity or not-a-number spellings.
  for (const char c : trimmed) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') {
      return false;
    }
  }
  // Read with the point whatever the user's locale: a stored setting must
  // mean the same number on every machine.
  return ParseStoredDouble(trimmed, value);
}

void ReadColumnSettings(std::string_view text, ColumnSettingSlots& slots) {
  SettingsTokens tokens(text);
  for (std::size_t k = 0; k < slots.size() && !tokens.Done(); ++k) {
    ColumnSettingSlot& slot = slots[k];
    double count = 0;
    if (!ParseGridNumber(tokens.Next(), count)) continue;  // the slot keeps what it had
    if (count <= 0) {
      // Entries keeps its size; Count alone tells how many of them are valid.
      slot.Count = 0;
      continue;
    }
    const double rounded = std::nearbyint(count);
    // Gives up on this and all later slots; those already read stay changed.
    if (rounded > std::numeric_limits<std::int16_t>::max()) return;
    slot.Count = static_cast<std::int16_t>(rounded);
    // Grows but never shrinks, so Count stays within the number of entries, which
    // WriteColumnSettings relies on when it indexes them.
    if (slot.Entries.size() < static_cast<std::size_t>(slot.Count)) slot.Entries.resize(static_cast<std::size_t>(slot.Count));
    for (std::int16_t j = 0; j < slot.Count && !tokens.Done(); ++j) ReadEntry(tokens, slot.Entries[static_cast<std::size_t>(j)]);
  }
}

std::string WriteColumnSettings(const ColumnSettingSlots& slots) {
  bool any = false;
  for (std::size_t k = 0; k < kWrittenColumnSettingSlots; ++k) any = any || slots[k].Count > 0;
  if (!any) return {};
  std::string text;
  for (std::size_t k = 0; k < kWrittenColumnSettingSlots; ++k) {
    const ColumnSettingSlot& slot = slots[k];
    // Empty slots are written too, as "0;", since a group's place gives its slot: one column in
    // slot 2 alone starts the text with "0;0;1;".
    WriteNumber(text, slot.Count);
    for (std::int16_t j = 0; j < slot.Count; ++j) {
      const ColumnSettingEntry& entry = slot.Entries[static_cast<std::size_t>(j)];
      WriteString(text, entry.HeaderText);
      WriteString(text, entry.ListSource);
      WriteNumber(text, entry.Mode);
      WriteNumber(text, entry.Style);
      WriteString(text, entry.Format);
      WriteNumber(text, entry.TextAlignment);
      WriteNumber(text, entry.PictureAlignment);
      WriteNumber(text, entry.TextMarginLeft);
      WriteNumber(text, entry.TextMarginRight);
      WriteNumber(text, entry.WidthPercent);
      WriteNumber(text, entry.Width);
      WriteNumber(text, entry.Disabled ? 1 : 0);
      WriteNumber(text, entry.Hidden ? 1 : 0);
      WriteNumber(text, entry.FixedSize ? 1 : 0);
    }
  }
  return text;
}

}  // namespace quel
