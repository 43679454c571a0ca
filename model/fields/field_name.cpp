#include "model/fields/field_name.h"

#include <array>
#include <charconv>
#include <iterator>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"

namespace quel {

namespace {

constexpr std::string_view kIdMarker = "^^";

// The numbered generic user fields of the built-in table and the names of
// the user fields they stand for.
struct GenericUserFieldRange {
  int first;
  int last;
  int firstNumber;
  unsigned int nameString;
  int type;
};

constexpr std::array<GenericUserFieldRange, 7> kGenericUserFields = {{
    {74, 78, 1, 8693, kFieldTypeText},          // User Text 1-5
    {79, 83, 1, 8694, kFieldTypeInteger},       // User Integer 1-5
    {84, 88, 1, 8695, kFieldTypeNumber},        // User Decimal 1-5
    {89, 93, 1, 8696, kFieldTypeStartDate},     // User Start Date 1-5
    {94, 98, 1, 8697, kFieldTypeFinishDate},    // User Finish Date 1-5
    {118, 127, 6, 8696, kFieldTypeStartDate},   // User Start Date 6-15
    {128, 137, 6, 8697, kFieldTypeFinishDate},  // User Finish Date 6-15
}};

}  // namespace

CFieldName::CFieldName(const CTaskFields& fields, int fieldId) { SetField(fields, fieldId); }

int CFieldName::SetField(const CTaskFields& fields, int id) {
  if (id >= kBuiltInFieldCount) {
    if (id < fields.GetCount()) {
      const CTaskField& field = fields.GetField(id);
      Name = MakeUpper(field.LongName);
      ByName = true;
      FieldId = id;
      Guid = field.Guid;
    }
    return 1;
  }
  FieldId = id;
  ByName = true;
  for (const GenericUserFieldRange& range : kGenericUserFields) {
    if (id >= range.first && id <= range.last) {
      Name = Format(LoadResString(range.nameString), id - range.first + range.firstNumber);
      FieldId = -1;
      return range.type;
    }
  }
  ByName = false;
  return 1;
}

int CFieldName::Resolve(const CTaskFields& fields) {
  if (!ByName) return FieldId;
  std::string currentName;
  std::string currentGuid;
  if (FieldId >= 0 && FieldId < fields.GetCount()) {
    const CTaskField& field = fields.GetField(FieldId);
    currentName = field.LongName;
    currentGuid = field.Guid;
  }
  // Still where it was: follow a new name.
  if (!Guid.empty() && Guid == currentGuid) {
    Name = currentName;
    return FieldId;
  }
  // Moved because fields before it were deleted or reordered. A reference
  // without a GUID must not match a definition without one.
  int found = -1;
  if (!Guid.empty() && fields.FindFieldByGuid(found, Guid)) {
    FieldId = found;
    Name = fields.GetField(found).LongName;
    return FieldId;
  }
  // Read from text: adopt the GUID of the field it names.
  if (MakeUpper(currentName) == MakeUpper(Name)) {
    Guid = currentGuid;
    return FieldId;
  }
  if (fields.FindUserFieldByName(FieldId, Name)) Guid = fields.GetField(FieldId).Guid;
  return FieldId;
}

int CFieldName::FindCurrentId(const CTaskFields& fields) const {
  if (!ByName) return FieldId;
  if (MakeUpper(fields.GetField(FieldId).LongName) == Name) return FieldId;
  int found = -1;
  fields.FindUserFieldByName(found, Name);
  return found;
}

std::string CFieldName::GetDisplayName(const CTaskFields& fields) const {
  if (FieldId != -1) return fields.GetField(FieldId).LongName;
  return Name;
}

std::string CFieldName::ToText(const CTaskFields& fields) {
  if (ByName) Resolve(fields);
  return ToText();
}

std::string CFieldName::ToText() const {
  if (ByName) return Name;
  // "^^%4d^^": the number right-aligned in four places, or wider. Every
  // task writes a dozen.
  char digits[16];
  const char* end = std::to_chars(std::begin(digits), std::end(digits), FieldId).ptr;
  const auto count = static_cast<std::size_t>(end - digits);
  std::string text(kIdMarker);
  if (count < 4) text.append(4 - count, ' ');
  text.append(digits, count);
  text += kIdMarker;
  return text;
}

void CFieldName::FromText(std::string_view text) {
  Guid.clear();
  if (text.starts_with(kIdMarker) && text.ends_with(kIdMarker)) {
    FieldId = ParseIntPrefix(Utf16Mid(text, 2, 4));
    ByName = false;
    Name.clear();
    return;
  }
  Name = std::string(text);
  FieldId = -1;
  ByName = true;
}

}  // namespace quel
