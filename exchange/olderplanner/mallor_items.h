#pragma once
// The older planner's data items as the plan maps them: a custom data item
// or activity code mapped to a task field (the mapping list kept with the
// plan as text), the item dictionary's raw records, and the values of
// resource assignment items read by the import.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/fields/field_name.h"

namespace quel {

class CBrenmoDoc;
class MallorRecord;

// One raw item definition of the dictionary: name, type letter, length and
// description.
inline constexpr std::size_t kMallorItemRecordLength = 22;
// Items that carry values per task or per assignment.
inline constexpr int kMallorValueSlots = 8;

class CMallorCDIObject {
 public:
  CMallorCDIObject() = default;
  // From one mapping entry: the field reference's stored form, '#', code.
  explicit CMallorCDIObject(std::string_view entry);

  // Some of the four name bytes not blank, a known type letter and a
  // length of 1 to 20. False as well when the record ends before the item.
  static bool IsValidItemRecord(const MallorRecord& record, std::size_t at);
  // Name, type letter, length and description (trailing blanks removed).
  bool LoadItemRecord(const MallorRecord& record, std::size_t at, int notActivity);

  // "<field>#<code>".
  std::string GetMappingText() const;

  int notActivity = 0;
  std::string code;
  std::string description;
  int kind = 0;  // 0 custom data item, 1 activity code
  int codeNumber = -1;
  int start = 0;
  int length = 0;
  char type = 'S';
  CFieldName field;
};

using MallorCDIList = std::vector<CMallorCDIObject>;

// "<count>|<entry>|<entry>...".
std::string MallorCDIListToText(const MallorCDIList& list);
// Replaces the list with the items of the text; the count before the first
// '|' says how many (missing entries are empty items).
void MallorCDIListFromText(MallorCDIList& list, std::string_view text);

// The plan's mapping of task fields to the older project's items.
std::string GetMallorMappingText(CBrenmoDoc& plan);
void SetMallorMappingText(CBrenmoDoc& plan, std::string_view text);

// The user-field type of an item's type letter: C Text, F Finish Date,
// N Integer, P Number, S Start Date; any other Text.
int MallorItemFieldType(char type);
// The bytes one value of the item takes in a value record: a character
// item its length rounded up to a multiple of 4, a known other type 4, an
// unknown one none.
std::size_t MallorItemValueBytes(char type, int length);

// The values of one task's items or one assignment's items.
struct MallorItemValues {
  std::array<std::string, kMallorValueSlots> texts{};
  std::array<double, kMallorValueSlots> numbers{};
};

// The assignment item values of one resource on one task.
struct CMallorCDIResAss {
  int task = -1;
  std::string resource;
  MallorItemValues values;
  std::array<char, kMallorValueSlots> types{};
};

}  // namespace quel
