// The activity codes' titles and values, the item dictionary and the
// items' values, and a task's value of one of them.
#include <algorithm>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/olderplanner/mallor_import_steps.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_user_fields.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

constexpr int kMallorCodeFieldType = 8;
constexpr std::size_t kMallorItemsAt = 36;
constexpr std::size_t kMallorItemKindAt = 32;
constexpr std::size_t kMallorItemTaskMarkAt = 12;
constexpr std::size_t kMallorItemResourceLength = 8;
// Caps the text taken from a character item. The step to the next item still uses the width from
// MallorItemValueBytes, so a longer item doesn't shift the ones after it.
constexpr int kMallorMaxCharacterValue = 20;
constexpr int kMallorFirstItemSource = 100;
constexpr int kMallorPrecisionDecimals = 2;
constexpr int kMallorNumberStyle = 3;

// The item values of one record, in item order, from offset 36; a value
// the record cuts short, and every one after it, is empty and 0.
MallorItemValues DecodeItemValues(const MallorImport& mallor, CBrenmoDoc& plan, const MallorRecord& record,
                                  const MallorCDIList& items) {
  MallorItemValues values;
  std::size_t at = kMallorItemsAt;
  // Values carry no markers of their own: an item's offset is 36 plus the widths of the items
  // before it, so the list must be in the order the dictionary gave. Items past kMallorValueSlots
  // have no place in the result and are not read.
  for (std::size_t k = 0; k < items.size() && k < kMallorValueSlots; ++k) {
    const CMallorCDIObject& item = items[k];
    const std::size_t bytes = MallorItemValueBytes(item.type, item.length);
    // Stops rather than skips: a shorter item later in the list could still fit at this offset and
    // would then be read from bytes that belong to this one.
    if (at + bytes > record.Size()) break;
    std::string& text = values.texts[k];
    double& number = values.numbers[k];
    switch (item.type) {
      case 'C':
        text = record.Text(at, static_cast<std::size_t>(std::min(item.length, kMallorMaxCharacterValue)));
        number = plan.ParseNumber(TrimMallorText(text, true), false);
        break;
      case 'F':
      case 'S': {
        // The same finish flag goes to the conversion and to FormatDate, so the number and the
        // text describe the same end of the day. A date of 0 means none and leaves the text empty.
        const int date = mallor.MallorDateToPlan(record.Int32(at), item.type == 'F');
        number = date;
        if (date != 0) text = plan.FormatDate(date, item.type == 'F');
        break;
      }
      case 'N':
        number = record.Int32(at);
        text = std::to_string(record.Int32(at));
        break;
      case 'P':
        // Stored in hundredths: 12345 becomes 123.45. The text is made from the divided number,
        // not from the stored one.
        number = record.Int32(at) / 100.0;
        text = plan.FormatNumber(number, kMallorNumberStyle, kMallorPrecisionDecimals);
        break;
      default: break;
    }
    text = TrimMallorText(text, true);
    // Reached for a type the switch doesn't know as well, so such an item stays empty but the ones
    // behind it keep their offsets.
    at += bytes;
  }
  return values;
}

}  // namespace

// Collects the records in file order, creates a code field for each titled code in use, then adds
// the values to those fields in sorted order. It needs codeLengths_ filled beforehand, because the
// lengths decide which codes get a field.
void MallorImport::ReadTitles() {
  MallorWorkingFile file(working_);
  if (!file.IsOpen()) return;
  std::vector<std::uint8_t> bytes;
  while (file.ReadFixed(kMallorTtlLength, bytes)) {
    const CMallorTTL title{MallorRecord(bytes)};
    // Both bounds protect the index into titleOfCode_. Code 0 passes, but fieldOfCode[0] stays -1,
    // so its values reach no field.
    if (title.codeNumber > kMallorTitledCodes || title.codeNumber < 0) continue;
    // The size before the push is the position this title is about to get. If a code has two
    // titles, the later one wins.
    if (title.title) titleOfCode_[static_cast<std::size_t>(title.codeNumber)] = static_cast<int>(titles_.size());
    titles_.push_back(title);
  }
  // Trailing codes of length 0 leave the layout; one entry always stays.
  codeCount_ = kMallorCodes;
  while (codeCount_ > 1 && codeLengths_[static_cast<std::size_t>(codeCount_ - 1)] == 0) --codeCount_;

  // Values by code, each code's in sort order, equal orders by their text
  // regardless of case.
  std::vector<std::size_t> order(titles_.size());
  // Positions are sorted instead of the records themselves, because titleOfCode_ holds positions
  // in titles_ that moving the records would break.
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::vector<std::string> keys(titles_.size());
  // Lower-cased once here rather than in each comparison. Just the first 32 characters count for
  // the order; values equal in all three keys keep their file order through the stable sort.
  for (std::size_t i = 0; i < titles_.size(); ++i) keys[i] = MakeLower(titles_[i].value.substr(0, 32));
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const CMallorTTL& x = titles_[a];
    const CMallorTTL& y = titles_[b];
    if (x.codeNumber != y.codeNumber) return x.codeNumber < y.codeNumber;
    if (x.order != y.order) return x.order < y.order;
    return keys[a] < keys[b];
  });
  std::vector<int> fieldOfCode(kMallorTitledCodes + 1, -1);
  for (int code = 1; code <= kMallorTitledCodes; ++code) {
    // Codes count from 1 and layout slots from 0, hence code - 1: code 3 has its length in slot 2.
    const int title = titleOfCode_[static_cast<std::size_t>(code)];
    // A code no activity can hold a value of gets no field.
    if (title >= 0 && CodeLength(code - 1) > 0) {
      fieldOfCode[static_cast<std::size_t>(code)] = plan_.GetTaskFields().FindOrAddUserField(
          titles_[static_cast<std::size_t>(title)].value, kMallorCodeFieldType);
    }
  }
  for (const std::size_t i : order) {
    const CMallorTTL& value = titles_[i];
    // A title record names the field and is not one of its values, so it gets -1 and is passed
    // over.
    const int field = value.title ? -1 : fieldOfCode[static_cast<std::size_t>(value.codeNumber)];
    if (field >= 0) plan_.GetTaskFields().GetEditableField(field)->AddCodeValue(value.value, value.description);
  }
}

// First of two passes over the ITM file. It builds the item lists that DecodeItemValues later
// needs to find its way through the value records, so it must run before ReadItemValues.
void MallorImport::ReadItemDefinitions() {
  MallorWorkingFile file(working_);
  if (!file.IsOpen()) return;
  std::vector<std::uint8_t> bytes;
  while (file.ReadMallorRecord(bytes)) {
    const MallorRecord record(bytes);
    // Value records (the ones the value pass reads) define nothing.
    if (record.Byte(0) != '*') continue;
    const bool activity = record.Byte(kMallorItemKindAt) == 'A';
    // One definition record can hold several items back to back from offset 36; the walk ends at
    // the first place that IsValidItemRecord turns down.
    for (std::size_t at = kMallorItemsAt; CMallorCDIObject::IsValidItemRecord(record, at);
         at += kMallorItemRecordLength) {
      CMallorCDIObject item;
      item.LoadItemRecord(record, at, activity ? 0 : 1);
      if (activity) {
        // Activity items get a task field at once; assignment items are just kept in their list.
        // The item is moved away on the next line, so its code and type must be used before that.
        plan_.GetTaskFields().FindOrAddUserField(TrimMallorText(item.code, true), MallorItemFieldType(item.type));
        activityItems_.push_back(std::move(item));
      } else {
        assignmentItems_.push_back(std::move(item));
      }
    }
  }
}

// Second pass over the ITM file. Rows of customData_ are found by task index, so the tasks must
// already be read and sorted.
void MallorImport::ReadItemValues() {
  // Sized before the file is opened, so every task has an empty row even when nothing can be read.
  customData_.assign(static_cast<std::size_t>(plan_.GetTaskCount()), MallorItemValues{});
  MallorWorkingFile file(working_);
  if (!file.IsOpen()) return;
  std::vector<XerUserField> fields;
  // Built with the same names and types as in ReadItemDefinitions, so the lookup meets the fields
  // made there. Position k matches texts[k] of a decoded row.
  for (std::size_t k = 0; k < activityItems_.size() && k < kMallorValueSlots; ++k) {
    fields.emplace_back(TrimMallorText(activityItems_[k].code, true), MallorItemFieldType(activityItems_[k].type));
  }
  std::vector<std::uint8_t> bytes;
  while (file.ReadMallorRecord(bytes)) {
    const MallorRecord record(bytes);
    if (record.Byte(0) == '*') continue;
    int task = -1;
    if (!run_.FindTaskIndex(record.Trimmed(0, kMallorIdLength, false), task) || task < 0 ||
        task >= static_cast<int>(customData_.size())) {
      continue;
    }
    // Offset 12 has two uses: a '*' marks the task's own values, anything else is the first
    // character of the resource the values belong to.
    if (record.Byte(kMallorItemTaskMarkAt) == '*') {
      MallorItemValues& row = customData_[static_cast<std::size_t>(task)];
      // Replaces the whole row, so a second record for the same task wins over the first.
      row = DecodeItemValues(*this, plan_, record, activityItems_);
      CTask& stored = *plan_.GetTask(task);
      for (std::size_t k = 0; k < fields.size(); ++k) fields[k].SetText(plan_, stored, row.texts[k], false);
    } else {
      CMallorCDIResAss values;
      values.task = task;
      values.resource = record.Trimmed(kMallorItemTaskMarkAt, kMallorItemResourceLength);
      values.values = DecodeItemValues(*this, plan_, record, assignmentItems_);
      for (std::size_t k = 0; k < assignmentItems_.size() && k < kMallorValueSlots; ++k) {
        values.types[k] = assignmentItems_[k].type;
      }
      assignmentValues_.push_back(std::move(values));
    }
  }
}

// Sums the lengths before the slot: with lengths 3, 2 and 4, slot 2 starts at 5. Slot 0 and a slot
// outside the layout both give 0, so CodeLength has to tell them apart.
int MallorImport::CodeStart(int slot) const {
  if (slot < 0 || slot >= codeCount_) return 0;
  int start = 0;
  for (int n = 0; n < slot; ++n) start += codeLengths_[static_cast<std::size_t>(n)];
  return start;
}

int MallorImport::CodeLength(int slot) const {
  return slot < 0 || slot >= codeCount_ ? 0 : codeLengths_[static_cast<std::size_t>(slot)];
}

// Cuts codes out of the task's Comment, which holds the raw codes until ReadMallorProject clears
// it; after that every code source is empty. With lengths 3, 2 and 4 and the comment "ABC12WXYZ",
// source 2 is slot 1, starts at 3 and gives "12".
std::string MallorImport::GetSourceText(int task, int source, bool upper) const {
  std::string text;
  if (source >= 1 && source < kMallorFirstItemSource) {
    const CTask* record = task >= 0 && task < plan_.GetTaskCount() ? plan_.GetTask(task) : nullptr;
    const auto start = static_cast<std::size_t>(CodeStart(source - 1));
    if (record != nullptr && start < record->Comment.size()) {
      text = record->Comment.substr(start, static_cast<std::size_t>(CodeLength(source - 1)));
    }
  } else if (source >= kMallorFirstItemSource && source < kMallorFirstItemSource + kMallorValueSlots &&
             task >= 0 && task < static_cast<int>(customData_.size())) {
    // Source 103 reads texts[3]. The row check also covers an import without item values, where
    // customData_ is empty.
    text = customData_[static_cast<std::size_t>(task)].texts[static_cast<std::size_t>(source - kMallorFirstItemSource)];
  }
  text = TrimMallorText(text, true);
  return upper ? MakeUpper(text) : text;
}

// A code's number is parsed from its text on each call, while an item's was settled in
// DecodeItemValues, so a date item gives the plan's date number and not a parsed date text.
double MallorImport::GetSourceNumber(int task, int source) const {
  if (source >= 1 && source < kMallorFirstItemSource) return plan_.ParseNumber(GetSourceText(task, source, false), false);
  if (source >= kMallorFirstItemSource && source < kMallorFirstItemSource + kMallorValueSlots && task >= 0 &&
      task < static_cast<int>(customData_.size())) {
    return customData_[static_cast<std::size_t>(task)].numbers[static_cast<std::size_t>(source - kMallorFirstItemSource)];
  }
  return 0;
}

// Works out the usable slots once, then cuts each task's Comment by them. It needs the titles from
// ReadTitles and has to run while the Comment still holds the raw codes.
void MallorImport::AssignActivityCodes() {
  Report(LoadResString(kStrMallorAssigningCodes));
  std::vector<XerUserField> fields;
  // Runs parallel to fields: slots[i] is the layout slot whose value goes into fields[i], which
  // differ as soon as a slot is left out.
  std::vector<int> slots;
  for (int slot = 0; slot < codeCount_ && slot < kMallorTitledCodes; ++slot) {
    const int title = titleOfCode_[static_cast<std::size_t>(slot + 1)];
    if (CodeLength(slot) == 0 || title < 0) continue;
    fields.emplace_back(titles_[static_cast<std::size_t>(title)].value, kMallorCodeFieldType);
    slots.push_back(slot);
  }
  for (int t = 0; t < plan_.GetTaskCount(); ++t) {
    CTask& task = *plan_.GetTask(t);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const auto start = static_cast<std::size_t>(CodeStart(slots[i]));
      const auto length = static_cast<std::size_t>(CodeLength(slots[i]));
      // Values keep their blanks: a code the activity left empty is blanks.
      std::string value = start < task.Comment.size() ? task.Comment.substr(start, length) : std::string();
      // Pads a value that the comment cuts short: with start 3 and length 2, "ABC1" gives "1" and
      // one blank.
      value.resize(length, ' ');
      fields[i].SetText(plan_, task, value, false);
    }
  }
}

}  // namespace quel
