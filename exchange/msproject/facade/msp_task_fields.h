#pragma once
// Microsoft Project's task field constants as the stand-in knows them: the
// custom fields (Text1-30, Number1-20, Duration1-10, Cost1-10, Date1-10,
// Start1-10, Finish1-10, Outline Code1-10, Flag1-20), kept in the file as
// ExtendedAttribute values whose FieldID is the constant, and the built-in
// fields the exchange reads by constant, kept in the task's own elements.
// A task property's dispatch id is its field constant.
#include <cstdint>
#include <string>
#include <string_view>

namespace quel {

enum class MspFieldKind : std::uint8_t { Text, Number, Duration, Cost, Date, Start, Finish, OutlineCode, Flag, BuiltIn };
// How a built-in field's element holds its value.
enum class MspValueForm : std::uint8_t { Text, Integer, Number, Boolean, Duration, Date };

struct MspTaskField {
  std::int32_t constant;
  // Microsoft Project's field name ("Text1", "Outline Code3", "Remaining Cost").
  std::string_view name;
  MspFieldKind kind;
  // Built-in fields: the task's element and its form.
  std::string_view element{};
  MspValueForm form = MspValueForm::Text;
};

// Null when the constant is not a task field the stand-in knows.
const MspTaskField* FindMspTaskField(std::int32_t constant);
// The field of that name ("Text1", "outline level"), in any case; null when
// the stand-in knows no such field.
const MspTaskField* FindMspTaskFieldByName(std::string_view name);
// The field's name; empty for an unknown constant.
std::string FieldConstantToFieldName(std::int32_t constant);

// How a custom field's value is kept: durations as the file's durations,
// dates as "YYYY-MM-DDTHH:MM:SS", flags "1"/"0", numbers and costs as
// decimals.
bool IsMspCustomField(const MspTaskField& field);

}  // namespace quel
