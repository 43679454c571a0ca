/*
 * Implements a sort specification as a fixed table of key slots plus options, with comparison,
 * display text and a stored form. KeyCount tells how many slots are in use, while equality looks
 * at the whole table, so ClearKeys resets each slot to the same value. With a field table, keys
 * compare by current id and show the field's display name; without one they fall back on what the
 * key itself holds. Serialize runs the same statements for writing and reading, so their order is
 * the stored format.
 */
#include "model/sorting/sort_spec.h"

#include <string_view>

#include "core/resource_strings.h"
#include "core/text.h"
#include "model/fields/task_fields.h"
#include "model/string_ids.h"
#include "platform/value_archive.h"

namespace quel {
namespace {

constexpr std::string_view kSortCheckModule = "sort";

int CurrentId(const CFieldName& field, const CTaskFields* fields) {
  return fields != nullptr ? field.FindCurrentId(*fields) : field.FieldId;
}

// A flag is written as a 32-bit 0 or 1; when reading, a non-zero value counts as true.
void SerializeFlag(CValueArchive& archive, bool& flag) {
  std::int32_t value = flag ? 1 : 0;
  archive.SerializeLong(value);
  flag = value != 0;
}

}  // namespace

CSortSpec::CSortSpec(CTaskFields* fields) : fields_(fields) { ClearKeys(); }

void CSortSpec::ClearKeys() {
  for (CSortKey& key : keys_) {
    key = CSortKey();
    key.Field.FieldId = 0;
  }
  KeyCount = 0;
  OrderByGroupCode = false;
}

void CSortSpec::Copy(const CSortSpec& other) {
  fields_ = other.fields_;
  KeyCount = other.KeyCount;
  keys_ = other.keys_;
  Name = other.Name;
  KeepSummaryStructure = other.KeepSummaryStructure;
  OrderByGroupCode = other.OrderByGroupCode;
  CaseSensitive = other.CaseSensitive;
  FilePath = other.FilePath;
}

// The slot keeps what it held before, which after ClearKeys is field 0 ascending. Counting from an
// empty specification, the 50th call returns 49 and the 51st -1.
int CSortSpec::AddKey() {
  if (KeyCount >= kMaxKeys) return -1;
  return KeyCount++;
}

bool CSortSpec::operator==(const CSortSpec& other) const {
  if (fields_ != other.fields_ || !EqualsNoCase(Name, other.Name)) return false;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const CSortKey& a = keys_[i];
    const CSortKey& b = other.keys_[i];
    if (a.Descending != b.Descending || a.Length != b.Length || a.Position != b.Position ||
        CurrentId(a.Field, fields_) != CurrentId(b.Field, other.fields_))
      return false;
  }
  return KeepSummaryStructure == other.KeepSummaryStructure && OrderByGroupCode == other.OrderByGroupCode &&
         CaseSensitive == other.CaseSensitive && EqualsNoCase(FilePath, other.FilePath);
}

bool CSortSpec::operator<(const CSortSpec& other) const { return CompareNoCase(Name, other.Name) < 0; }

std::string CSortSpec::GetDisplayName() const {
  if (KeyCount == 0) return LoadResString(kStrNone);
  if (!Title.empty()) return Title;
  if (!Name.empty()) return Name;
  // Taken as a copy, so that resolving the name leaves the key itself unchanged.
  CFieldName first = keys_[0].Field;
  std::string text;
  if (fields_ != nullptr) {
    first.Resolve(*fields_);
    text = first.GetDisplayName(*fields_);
  } else {
    text = first.ToText();
  }
  if (KeyCount > 1) text += "...";
  return text;
}

void CSortSpec::Serialize(CValueArchive& archive) {
  const bool storing = archive.IsStoring();
  archive.Checkpoint(kSortCheckModule, 222);
  SerializeFlag(archive, KeepSummaryStructure);
  SerializeFlag(archive, CaseSensitive);
  archive.SerializeString(Name);
  SerializeFlag(archive, OrderByGroupCode);
  int count = KeyCount;
  archive.SerializeInt(count);
  archive.Checkpoint(kSortCheckModule, 233);
  if (!storing) {
    // The grouping option was read before the keys are cleared.
    const bool grouping = OrderByGroupCode;
    ClearKeys();
    OrderByGroupCode = grouping;
    if (count < 0 || count > kMaxKeys) archive.ReportCheckFailure(kSortCheckModule, 233);
  }
  for (int i = 0; i < count; ++i) {
    CSortKey scratch;
    // With a stored count of 60, keys 0 to 49 fill the table and the last ten are read into
    // scratch, which keeps the archive in step for the checkpoint after the loop.
    CSortKey& key = i < kMaxKeys ? keys_[static_cast<std::size_t>(i)] : scratch;
    std::string field = storing ? (fields_ != nullptr ? key.Field.ToText(*fields_) : key.Field.ToText()) : std::string();
    SerializeFlag(archive, key.Descending);
    archive.SerializeString(field);
    archive.SerializeInt(key.Length);
    archive.SerializeInt(key.Position);
    if (!storing) key.Field.FromText(field);
  }
  // ClearKeys has zeroed KeyCount, so it is set again here, clamped: 60 becomes 50 and -3 becomes
  // 0.
  if (!storing) KeyCount = count < 0 ? 0 : count > kMaxKeys ? kMaxKeys : count;
  archive.Checkpoint(kSortCheckModule, 250);
}

}  // namespace quel
