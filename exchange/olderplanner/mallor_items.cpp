/*
 * Converts the plan's field mapping between its stored text and a list of items, and decodes raw
 * item definitions out of dictionary records. The mapping text is read into a list and written
 * back from that list, so the stored count agrees with the entries that follow it. Raw definitions
 * are tested with IsValidItemRecord first and loaded afterwards. The type letter then decides the
 * user field type and the room a value takes.
 */
#include "exchange/olderplanner/mallor_items.h"

#include "core/dates/number_conversion.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "exchange/olderplanner/mallor_records.h"

namespace quel {
namespace {

// Name at 0 to 3, type at 4, length at 5 and description at 6 to 21 make up the 22 bytes of
// kMallorItemRecordLength; change them together.
constexpr std::size_t kMallorItemNameLength = 4;
constexpr std::size_t kMallorItemDescriptionLength = 16;
constexpr int kMallorItemMaxLength = 20;

bool IsMallorItemType(char type) {
  return type == 'C' || type == 'F' || type == 'N' || type == 'P' || type == 'S';
}

}  // namespace

CMallorCDIObject::CMallorCDIObject(std::string_view entry) {
  field.FromText(GetToken(entry, 0, U'#'));
  code = GetToken(entry, 1, U'#');
}

bool CMallorCDIObject::IsValidItemRecord(const MallorRecord& record, std::size_t at) {
  if (record.Size() < at + kMallorItemRecordLength) return false;
  bool named = false;
  for (std::size_t i = 0; i < kMallorItemNameLength; ++i) named = named || record.Byte(at + i) != ' ';
  const int length = record.Byte(at + 5);
  return named && IsMallorItemType(static_cast<char>(record.Byte(at + 4))) && length >= 1 &&
         length <= kMallorItemMaxLength;
}

// Does no checking of its own and returns true for any bytes, so call IsValidItemRecord at the
// same offset first. The name keeps its padding blanks, while the description loses its trailing
// ones.
bool CMallorCDIObject::LoadItemRecord(const MallorRecord& record, std::size_t at, int notActivityItem) {
  notActivity = notActivityItem;
  code = record.Text(at, kMallorItemNameLength);
  type = static_cast<char>(record.Byte(at + 4));
  length = record.Byte(at + 5);
  description = TrimMallorText(record.Text(at + 6, kMallorItemDescriptionLength), false);
  return true;
}

std::string CMallorCDIObject::GetMappingText() const { return field.ToText() + "#" + code; }

std::string MallorCDIListToText(const MallorCDIList& list) {
  std::string text = std::to_string(list.size());
  for (const CMallorCDIObject& item : list) text += "|" + item.GetMappingText();
  return text;
}

void MallorCDIListFromText(MallorCDIList& list, std::string_view text) {
  list.clear();
  const int count = ParseIntPrefix(GetToken(text, 0, U'|'));
  // The count comes from a file: no more items than the text could hold
  // entries for, give or take the empty ones a short text stands for.
  const int limit = static_cast<int>(text.size()) + 1;
  // Token 0 is the count, so entries start at 1. For "9999|a" the limit is 6 + 1, which gives 7
  // items instead of 9999.
  for (int i = 1; i <= count && i <= limit; ++i) list.emplace_back(GetToken(text, i, U'|'));
}

std::string GetMallorMappingText(CBrenmoDoc& plan) {
  MallorCDIList list;
  MallorCDIListFromText(list, plan.GetFileCompanion().values.olderPlannerUpdateFields);
  return MallorCDIListToText(list);
}

void SetMallorMappingText(CBrenmoDoc& plan, std::string_view text) {
  MallorCDIList list;
  MallorCDIListFromText(list, text);
  plan.GetFileCompanion().values.olderPlannerUpdateFields = MallorCDIListToText(list);
}

int MallorItemFieldType(char type) {
  switch (type) {
    case 'F': return 3;
    case 'N': return 5;
    case 'P': return 6;
    case 'S': return 2;
    default: return 1;
  }
}

std::size_t MallorItemValueBytes(char type, int length) {
  // Adding 3 before the integer division rounds up: length 5 gives 8 / 4 * 4 = 8, and length 4
  // stays 4.
  if (type == 'C') return (static_cast<std::size_t>(length) + 3) / 4 * 4;
  return IsMallorItemType(type) ? 4 : 0;
}

}  // namespace quel
