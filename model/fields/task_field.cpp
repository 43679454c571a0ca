/*
 * Describes one task field and manages its code values, each kept as a single string that joins
 * code and description. Readers fetch an entry by index and split it; the setters split the old
 * entry, keep the half that stays and join it with the new one. An index outside the list reads as
 * an empty entry, so the readers built on GetCodeValueEntry need no bounds check of their own.
 * Choosing a type by name searches the same string-table texts that GetTypeName returns, then
 * applies that type's attributes.
 */
#include "model/fields/task_field.h"

#include <array>

#include "core/guid.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"

namespace quel {

namespace {

constexpr std::string_view kCodeSeparator = "#@#";

// String-table texts of types 1-8.
constexpr std::array<unsigned int, 8> kTypeNameStrings = {8820, 8823, 8824, 8830, 8821, 8822, 8826, 8825};

// Both parts are views into the entry given to SplitEntry, so that entry must outlive them.
struct CodeEntryParts {
  std::string_view code;
  std::string_view description;
};

// Only the first separator counts.
CodeEntryParts SplitEntry(std::string_view entry) {
  const std::size_t at = entry.find(kCodeSeparator);
  if (at == std::string_view::npos) return {entry, {}};
  // "A#@#B#@#C" gives code "A" and description "B#@#C", so a description may contain the separator
  // but a code may not.
  return {entry.substr(0, at), entry.substr(at + kCodeSeparator.size())};
}

// The separator is written even for an empty description; "A#@#" splits back into "A" and nothing,
// just as a bare "A" does.
std::string JoinEntry(std::string_view code, std::string_view description) {
  std::string entry(code);
  entry += kCodeSeparator;
  entry += description;
  return entry;
}

}  // namespace

std::string GetFieldTypeName(int type) {
  // The slot is type - 1, so the table follows the type order: type 4 reads slot 3, text 8830.
  if (type >= 1 && type <= 8) return LoadResString(kTypeNameStrings[static_cast<std::size_t>(type - 1)]);
  return LoadResString(kStrUnknown);
}

CTaskField::CTaskField() : Guid(NewGuidText()) {}

std::string CTaskField::GetTypeName() const { return GetFieldTypeName(Type); }

void CTaskField::SetTypeFromName(std::string_view name) {
  for (int type = 1; type <= 8; ++type) {
    if (EqualsNoCase(name, GetFieldTypeName(type))) {
      Type = type;
      break;
    }
  }
  // Runs without a match too, so the kept type's attributes replace a MaxLength set separately.
  SetTypeAttributes(Type);
}

void CTaskField::SetTypeAttributes(int type) {
  // Cleared first because only the numeric and cost cases set it; a field changed from cost to
  // text would otherwise keep style 2.
  NumberStyle = 0;
  switch (type) {
    case kFieldTypeText:
    case kFieldTypeCode:
      MaxLength = kUnlimitedFieldLength;
      break;
    case kFieldTypeStartDate:
    case kFieldTypeFinishDate:
      MaxLength = 20;
      OfferDatePoint = true;
      break;
    case kFieldTypeDuration:
      MaxLength = 9;
      break;
    case kFieldTypeInteger:
    case kFieldTypeNumber:
      MaxLength = 20;
      TotalKind = 3;
      NumberStyle = 1;
      break;
    case kFieldTypeCost:
      MaxLength = 20;
      TotalKind = 4;
      NumberStyle = 2;
      break;
    default:
      break;
  }
}

int CTaskField::GetCodeValueCount() const { return static_cast<int>(CodeValues.size()); }

std::string CTaskField::GetCodeValueEntry(int index) const {
  if (index < 0 || index >= GetCodeValueCount()) return {};
  return CodeValues[static_cast<std::size_t>(index)];
}

std::string CTaskField::GetCodeValue(int index) const {
  // The temporary entry lives until the end of the full expression, long enough to copy the view
  // out of it.
  return std::string(SplitEntry(GetCodeValueEntry(index)).code);
}

std::string CTaskField::GetCodeDescription(int index) const {
  return std::string(SplitEntry(GetCodeValueEntry(index)).description);
}

std::string CTaskField::GetCodeValueText(int index) const {
  // Named so that its bytes stay alive while the views in parts are used by the statements below.
  const std::string entry = GetCodeValueEntry(index);
  const CodeEntryParts parts = SplitEntry(entry);
  std::string text(parts.code);
  if (!parts.description.empty()) {
    text += " - ";
    text += parts.description;
  }
  return text;
}

void CTaskField::AddCodeValue(std::string_view code, std::string_view description) {
  CodeValues.push_back(JoinEntry(code, description));
}

void CTaskField::SetCodeValueCode(int index, std::string_view code) {
  if (index < 0 || index >= GetCodeValueCount()) return;
  std::string& entry = CodeValues[static_cast<std::size_t>(index)];
  // JoinEntry finishes a new string before the assignment, so the description view into the old
  // entry is still valid when it is copied.
  entry = JoinEntry(code, SplitEntry(entry).description);
}

void CTaskField::SetCodeValueDescription(int index, std::string_view description) {
  if (index < 0 || index >= GetCodeValueCount()) return;
  std::string& entry = CodeValues[static_cast<std::size_t>(index)];
  entry = JoinEntry(SplitEntry(entry).code, description);
}

void CTaskField::InsertCodeValueEntry(int index, std::string_view entry) {
  if (index < 0) return;
  const auto position = static_cast<std::size_t>(index);
  // With 2 entries and index 4, the list first grows to 4 and the new entry lands at 4, giving 5
  // entries.
  if (position > CodeValues.size()) CodeValues.resize(position);
  CodeValues.insert(CodeValues.begin() + index, std::string(entry));
}

void CTaskField::RemoveCodeValue(int index) {
  if (index < 0 || index >= GetCodeValueCount()) return;
  CodeValues.erase(CodeValues.begin() + index);
}

void CTaskField::SetCodeValueCount(int count) { CodeValues.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }

void CTaskField::SetCodeValues(const std::vector<std::string>& entries) { CodeValues = entries; }

int CTaskField::FindCodeValue(std::string& text) const {
  text = Trim(MakeUpper(text));
  for (int index = 0; index < GetCodeValueCount(); ++index) {
    std::string code = GetCodeValue(index);
    if (Trim(MakeUpper(code)) == text) {
      text = std::move(code);
      return index;
    }
  }
  text.clear();
  return -1;
}

int CTaskField::FindCodeValueText(std::string_view text) const {
  for (int index = 0; index < GetCodeValueCount(); ++index)
    if (EqualsNoCase(GetCodeValueText(index), text)) return index;
  return -1;
}

bool TaskFieldLessByLongName(const CTaskField& a, const CTaskField& b) {
  // UTF-16 order differs from UTF-8 byte order: a character above U+FFFF starts with a surrogate
  // and so sorts before U+E000 to U+FFFF.
  return ToUtf16(a.LongName) < ToUtf16(b.LongName);
}

}  // namespace quel
