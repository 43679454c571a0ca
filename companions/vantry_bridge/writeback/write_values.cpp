/*
 * Checks value texts against the field type they arrive with and turns them into the writes that
 * pending objects carry. User-field values go by the setter table and the loaded catalogue, field
 * values by the business object's mapping and the ending of the column's name; both paths share
 * the date, number and text-length checks. The catalogue must be loaded first, since an id it does
 * not hold is refused. The out argument may be half filled unless the result is kWrite.
 */
#include "companions/vantry_bridge/writeback/write_values.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "core/text.h"

namespace quel::writeback {
namespace {

using enterprise::BusinessObject;

// The user-field setter of each field type: the data type it takes and the
// column its value goes to.
struct UdfSetter {
  int fieldType;
  std::string_view dataType;
  UdfSlot slot;
};
// Several types share a slot, but each asks for its own data type: a cost sent to an FT_INT field
// is refused although both go to udf_number. Field types without a row here write nothing.
constexpr std::array<UdfSetter, 6> kUdfSetters{{
    {kEftString, "FT_TEXT", UdfSlot::kText},
    {kEftCost, "FT_MONEY", UdfSlot::kNumber},
    {kEftInteger, "FT_INT", UdfSlot::kNumber},
    {kEftNumber, "FT_FLOAT_2_DECIMALS", UdfSlot::kNumber},
    {kEftStartDate, "FT_START_DATE", UdfSlot::kDate},
    {kEftEndDate, "FT_END_DATE", UdfSlot::kDate},
}};

bool TextFits(std::string_view text) {
  // Each UTF-16 unit takes at most three bytes: a longer text is too long
  // without counting.
  if (text.size() > static_cast<std::size_t>(kMaxTextLength) * 3) return false;
  // With the limit of 255, a text of 766 bytes is refused above, while 765 bytes may still be 255
  // three-byte characters and must be counted.
  return Utf16Length(text) <= kMaxTextLength;
}

// Reads exactly `count` digits, with no sign or blank, and checks them against an inclusive range.
// `value` may be changed even when the result is false.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int low, int high, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return value >= low && value <= high;
}

int DaysInMonth(int year, int month) {
  static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month must already be 1 to 12, as it is used as an index; StoredDateText checks it first.
  return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// A field of the object's table that a value may be written into: a plain
// column of that table, not a key.
std::optional<std::string_view> WritableColumn(BusinessObject object, std::string_view fieldName,
                                               enterprise::Translation& translation) {
  const enterprise::ObjectMapping& mapping = enterprise::MappingOf(object);
  const enterprise::FieldMapping* field = mapping.Find(fieldName);
  // The setter's name is the field's own, case and all.
  if (field == nullptr || field->element != fieldName || field->sql != field->needs) return std::nullopt;
  // The dot belongs to the prefix, so a column of another table whose name merely starts with this
  // one's does not match.
  const std::string prefix = std::string(mapping.table) + ".";
  if (field->sql.substr(0, prefix.size()) != prefix || field->translation == enterprise::Translation::kNumber)
    return std::nullopt;
  const std::string_view column = field->sql.substr(prefix.size());
  // Keys are told by their ending: task_id and proj_id are refused, so a value can't change which
  // row or project is meant.
  if (column.size() >= 3 && column.substr(column.size() - 3) == "_id") return std::nullopt;
  translation = field->translation;
  return column;
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

void UdfCatalogue::Load(enterprise::SqlConnection& connection) {
  types_.clear();
  connection.Query("SELECT udf_type_id, table_name, logical_data_type FROM UDFTYPE", {},
                   [&](const enterprise::SqlRow& row) {
                     if (!row[0]) return;
                     // Keys are stored in the form IdOfText gives, and Find expects that form. A
                     // null table or data type becomes an empty text, which matches no setter, and
                     // a repeated id keeps its last row.
                     types_[enterprise::IdOfText(*row[0])] = Type{row[1].value_or(""), row[2].value_or("")};
                   });
  // Reached only when the query did not throw, so a failed first load still counts as not loaded.
  loaded_ = true;
}

// The pointer stays good only until the next Load, which clears the map.
const UdfCatalogue::Type* UdfCatalogue::Find(const std::string& id) const {
  const auto found = types_.find(id);
  return found == types_.end() ? nullptr : &found->second;
}

std::optional<std::string> StoredDateText(std::string_view text) {
  // The two lengths are those of "YYYY-MM-DD HH:MM" and the form with ":SS"; the check also makes
  // the fixed positions below valid.
  if (text.size() != 16 && text.size() != 19) return std::nullopt;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, 0, 4, 1, 9999, year) || text[4] != '-' || !ReadDigits(text, 5, 2, 1, 12, month) ||
      text[7] != '-' || !ReadDigits(text, 8, 2, 1, 31, day) || text[10] != ' ' ||
      !ReadDigits(text, 11, 2, 0, 23, hour) || text[13] != ':' || !ReadDigits(text, 14, 2, 0, 59, minute))
    return std::nullopt;
  // The range check lets "2023-02-29 08:00" through; the length of the month refuses it here.
  if (day > DaysInMonth(year, month)) return std::nullopt;
  if (text.size() == 19 && (text[16] != ':' || !ReadDigits(text, 17, 2, 0, 59, second))) return std::nullopt;
  return std::string(text);
}

// Examples: "  +12.50abc" gives "12.5", "abc" and the empty text give "0", and "1e999" gives none.
std::optional<std::string> StoredNumberText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  bool negative = false;
  // from_chars skips no blanks and takes no plus sign, so both are handled before it is called.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // A second sign is no number (strtod reads none there either).
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) return "0";
  double number = 0;
  const auto [end, rc] = std::from_chars(text.data() + at, text.data() + text.size(), number);
  if (rc == std::errc::result_out_of_range) return std::nullopt;
  if (rc != std::errc() || end == text.data() + at) return "0";
  // from_chars also reads "inf" and "nan", which are refused here.
  if (!std::isfinite(number)) return std::nullopt;
  if (negative) number = -number;
  // Also turns a negative zero into "0" instead of "-0".
  if (number == 0) return "0";
  std::array<char, 32> buffer{};
  // The shortest form of a double takes at most 24 characters, so the buffer is large enough. It
  // may have an exponent: 100000 becomes "1e+05".
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  return std::string(buffer.data(), written.ptr);
}

Conversion ConvertUdfValue(const UdfCatalogue& catalogue, std::string_view table, std::string_view typeIdText,
                           std::string_view value, int fieldType, UdfWrite& out) {
  const UdfSetter* setter = nullptr;
  for (const UdfSetter& s : kUdfSetters)
    if (s.fieldType == fieldType) setter = &s;
  // Decided before the catalogue is asked, so a type without a setter gives kNothing even for an
  // unknown id.
  if (setter == nullptr) return Conversion::kNothing;
  out.typeId = enterprise::IdOfText(typeIdText);
  const UdfCatalogue::Type* type = catalogue.Find(out.typeId);
  if (type == nullptr || !EqualsNoCase(type->table, table) || !EqualsNoCase(type->dataType, setter->dataType))
    return Conversion::kRefused;
  out.slot = setter->slot;
  switch (setter->slot) {
    case UdfSlot::kText:
      if (!TextFits(value)) return Conversion::kRefused;
      // An empty text is stored as an empty text; only an empty date clears the value.
      out.value = std::string(value);
      break;
    case UdfSlot::kNumber:
      if (fieldType == kEftInteger) {
        out.value = enterprise::IdOfText(value);
      } else {
        out.value = StoredNumberText(value);
        if (!out.value) return Conversion::kRefused;
      }
      break;
    case UdfSlot::kDate:
      // An empty date clears the value.
      out.value.reset();
      if (!value.empty()) {
        out.value = StoredDateText(value);
        if (!out.value) return Conversion::kRefused;
      }
      break;
  }
  return Conversion::kWrite;
}

Conversion ConvertFieldValue(BusinessObject object, std::string_view fieldName, std::string_view value, int fieldType,
                             ColumnWrite& out) {
  // Plain kEftDate is the date type here, while user fields take the start and end date types
  // instead.
  if (fieldType != kEftString && fieldType != kEftDate && fieldType != kEftInteger && fieldType != kEftNumber)
    return Conversion::kNothing;
  enterprise::Translation translation = enterprise::Translation::kNone;
  const std::optional<std::string_view> column = WritableColumn(object, fieldName, translation);
  if (!column) return Conversion::kRefused;
  out.column = *column;
  // The column's name tells its kind: dates, hour counts (numbers), texts.
  if (EndsWith(*column, "_date")) {
    if (fieldType != kEftDate) return Conversion::kRefused;
    out.value.reset();
    if (value.empty()) return Conversion::kWrite;
    // Both lengths of the zero date are cleared below, but "1899-12-30 00:00:30" is kept because
    // its seconds are not zero.
    out.value = StoredDateText(value);
    if (!out.value) return Conversion::kRefused;
    // The zero date stands for no date.
    if (out.value->starts_with("1899-12-30 00:00") && (value.size() == 16 || value.ends_with(":00")))
      out.value.reset();
    return Conversion::kWrite;
  }
  if (EndsWith(*column, "_cnt")) {
    if (fieldType == kEftInteger) {
      out.value = enterprise::IdOfText(value);
      return Conversion::kWrite;
    }
    if (fieldType != kEftNumber) return Conversion::kRefused;
    // An empty text becomes "0" here; it does not clear the column.
    out.value = StoredNumberText(value);
    return out.value ? Conversion::kWrite : Conversion::kRefused;
  }
  if (fieldType != kEftString || !TextFits(value)) return Conversion::kRefused;
  if (translation == enterprise::Translation::kNone) {
    out.value = std::string(value);
    return Conversion::kWrite;
  }
  // A translated column receives the exported form and keeps the stored one; a value without a
  // stored form is refused.
  out.value = enterprise::StoredOfExported(value, translation);
  return out.value ? Conversion::kWrite : Conversion::kRefused;
}

}  // namespace quel::writeback
