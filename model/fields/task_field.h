#pragma once
// The definition of one task field: its code, names, headings, value type,
// display and offer attributes and, for Code-type fields, its code values.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

// Value types of task fields; built-in fields of no particular type have 0.
enum TaskFieldType : int {
  kFieldTypeNone = 0,
  kFieldTypeText = 1,
  kFieldTypeStartDate = 2,
  kFieldTypeFinishDate = 3,
  kFieldTypeDuration = 4,
  kFieldTypeInteger = 5,
  kFieldTypeNumber = 6,
  kFieldTypeCost = 7,
  kFieldTypeCode = 8,
};

// MaxLength of a field whose values have no length limit.
inline constexpr int kUnlimitedFieldLength = 2147483647;

// The display text of a value type ("Text", "Start Date", ... or "Unknown").
std::string GetFieldTypeName(int type);

class CTaskField {
 public:
  // Empty names, the default attributes and a new GUID.
  CTaskField();

  std::string GetTypeName() const;
  // Takes the type whose display text equals the text ignoring case (an
  // unknown text keeps the type), then applies the type's attributes.
  void SetTypeFromName(std::string_view name);
  // Sets the length limit, total kind, number style and date-position offer
  // that values of the type need. Attributes the type does not name keep
  // their values; a type outside 1-8 only resets the number style.
  void SetTypeAttributes(int type);

  // Code values: each entry is "code#@#description"; an entry without the
  // separator is a code without description. Out-of-range indexes read as
  // empty entries and are ignored by the setters.
  int GetCodeValueCount() const;
  std::string GetCodeValue(int index) const;
  std::string GetCodeDescription(int index) const;
  // The code, then " - " and the description when there is one.
  std::string GetCodeValueText(int index) const;
  std::string GetCodeValueEntry(int index) const;
  void AddCodeValue(std::string_view code, std::string_view description);
  void SetCodeValueCode(int index, std::string_view code);
  void SetCodeValueDescription(int index, std::string_view description);
  // Inserts a raw entry before the index; an index beyond the end first
  // grows the list with empty entries.
  void InsertCodeValueEntry(int index, std::string_view entry);
  void RemoveCodeValue(int index);
  void SetCodeValueCount(int count);
  void SetCodeValues(const std::vector<std::string>& entries);

  // Validates a typed code: upper-cases and trims the text, and on a match
  // (codes compared upper-cased and trimmed) replaces it by the code as
  // stored and returns its index; otherwise empties the text and returns -1.
  int FindCodeValue(std::string& text) const;
  // The first index whose GetCodeValueText equals the text ignoring case.
  int FindCodeValueText(std::string_view text) const;

  // Field code of four characters, blank-padded ("ID  ").
  std::string Code;
  // Maximum text length of a value; kUnlimitedFieldLength for no limit.
  int MaxLength = 0;
  bool Editable = false;
  // How a sheet column of the field totals (0 no total).
  int TotalKind = 0;
  // 0 plain, 1 thousands separators, 2 currency, 4 percentage.
  int NumberStyle = 0;
  bool OfferSort = true;
  bool OfferFilter = true;
  bool OfferColumn = true;
  bool OfferBoxContents = true;
  bool OfferBarText = true;
  // Offered where a date position is chosen; set for date fields.
  bool OfferDatePoint = false;
  bool OfferResourceSheet = false;
  // Default column width in characters.
  int DefaultWidth = 10;
  // Group in grouped field lists (5 = user fields).
  int Category = 0;
  std::string Heading1;
  std::string Heading2;
  bool IsUserField = false;
  // The field id of a user field; -1 for built-in fields.
  int Index = -1;
  // Long name; a user field's name.
  std::string LongName;
  // Registry-form GUID that identifies the field across renames and moves.
  std::string Guid;
  int Type = kFieldTypeNone;
  std::vector<std::string> CodeValues;
};

// Sorted lists of definitions order by long name, compared case-sensitively
// (by UTF-16 code units).
bool TaskFieldLessByLongName(const CTaskField& a, const CTaskField& b);

}  // namespace quel
