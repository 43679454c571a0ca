/*
 * Stores field definitions in a vector whose positions are the field ids, so lookups are plain
 * indexing and adding at the end never disturbs an existing id. Each definition is allocated
 * separately, so a pointer from GetEditableField survives growth of the vector but not removal of
 * its field or a reset. The built-in fields must be in place before user fields are added, since
 * the search by name starts at the first user id. Searches are linear and return the first match.
 */
#include "model/fields/task_fields.h"

#include "core/resource_strings.h"
#include "core/text.h"
#include "model/string_ids.h"

namespace quel {

namespace {
constexpr int kFieldCodeLength = 4;
}  // namespace

CTaskFields::CTaskFields() { fallback_.LongName = LoadResString(kStrUnknownField); }

const CTaskField& CTaskFields::GetField(int id) const {
  if (!IsValidId(id)) return fallback_;
  return *fields_[static_cast<std::size_t>(id)];
}

CTaskField* CTaskFields::GetEditableField(int id) {
  if (!IsValidId(id)) return nullptr;
  return fields_[static_cast<std::size_t>(id)].get();
}

void CTaskFields::ResetBuiltInFields() {
  // Destroys the user fields as well. Each replacement draws a new GUID, so built-in GUIDs do not
  // carry over a reset.
  fields_.clear();
  fields_.reserve(kBuiltInFieldCount);
  for (int id = 0; id < kBuiltInFieldCount; ++id) fields_.push_back(std::make_unique<CTaskField>());
}

void CTaskFields::SetBuiltInField(int id, std::string_view code, int maxLength, int type, bool editable,
                                  int totalKind, int numberStyle, bool offerSort, bool offerFilter, bool offerColumn,
                                  bool offerBoxContents, bool offerBarText, bool offerDatePoint,
                                  bool offerResourceSheet, int defaultWidth, int category) {
  // Names, headings, GUID and code values are left as they are.
  CTaskField* field = GetEditableField(id);
  if (field == nullptr) return;
  field->Code = std::string(code);
  field->MaxLength = maxLength;
  field->Type = type;
  field->Editable = editable;
  field->TotalKind = totalKind;
  field->NumberStyle = numberStyle;
  field->OfferSort = offerSort;
  field->OfferFilter = offerFilter;
  field->OfferColumn = offerColumn;
  field->OfferBoxContents = offerBoxContents;
  field->OfferBarText = offerBarText;
  field->OfferDatePoint = offerDatePoint;
  field->OfferResourceSheet = offerResourceSheet;
  field->DefaultWidth = defaultWidth;
  field->Category = category;
}

int CTaskFields::AddUserField(const CTaskField& field) {
  auto added = std::make_unique<CTaskField>(field);
  // Taken before the append, when the count equals the position the new field will get: the first
  // one after 203 built-ins becomes 203.
  const int id = GetCount();
  // Works on the copy, so the caller's definition stays unchanged. The attributes for its type
  // replace the MaxLength and NumberStyle it came with.
  added->SetTypeAttributes(added->Type);
  added->Editable = true;
  added->DefaultWidth = 12;
  added->Category = 5;
  added->IsUserField = true;
  added->Index = id;
  added->Heading2 = added->LongName;
  fields_.push_back(std::move(added));
  return id;
}

int CTaskFields::FindOrAddUserField(std::string_view name, int type) {
  int id = -1;
  // An existing field is returned whatever its type; the type argument matters only for a new one.
  if (FindUserFieldByName(id, name)) return id;
  CTaskField field;
  field.LongName = std::string(name);
  field.Type = type;
  return AddUserField(field);
}

bool CTaskFields::FindUserFieldByName(int& id, std::string_view name) const {
  for (int candidate = kBuiltInFieldCount; candidate < GetCount(); ++candidate) {
    if (EqualsNoCase(GetField(candidate).LongName, name)) {
      id = candidate;
      return true;
    }
  }
  id = -1;
  return false;
}

bool CTaskFields::FindFieldByGuid(int& id, std::string_view guid) const {
  for (int candidate = 0; candidate < GetCount(); ++candidate) {
    if (GetField(candidate).Guid == guid) {
      id = candidate;
      return true;
    }
  }
  id = -1;
  return false;
}

bool CTaskFields::FindFieldByCode(int& id, std::string_view code) const {
  if (EqualsNoCase(code, LoadResString(kStrDataDate))) {
    // The result is false although id is set, so a caller that accepts the data date must test id
    // as well.
    id = kDataDateFieldId;
    return false;
  }
  std::string key = MakeUpper(code);
  key += std::string(kFieldCodeLength, ' ');
  // "id" becomes "ID" plus four blanks, cut to "ID  "; "abcdef" becomes "ABCD". The comparison
  // below is exact, so stored codes need the same upper-case, padded form.
  key = Utf16Left(key, kFieldCodeLength);
  for (int candidate = 0; candidate < GetCount(); ++candidate) {
    if (GetField(candidate).Code == key) {
      id = candidate;
      return true;
    }
  }
  id = -1;
  return false;
}

// The returned pointer is discarded, which deletes the definition.
void CTaskFields::RemoveField(int index) { DetachField(index); }

std::unique_ptr<CTaskField> CTaskFields::DetachField(int index) {
  if (!IsValidId(index)) return nullptr;
  auto position = fields_.begin() + index;
  std::unique_ptr<CTaskField> detached = std::move(*position);
  // Erases the emptied slot, moving later fields down by one id. Passing the result to InsertField
  // with the same index restores the former order.
  fields_.erase(position);
  return detached;
}

void CTaskFields::InsertField(int index, std::unique_ptr<CTaskField> field) {
  if (field == nullptr) return;
  // A bad index must not shift the built-in ids: append instead.
  if (index < 0 || index > GetCount()) index = GetCount();
  fields_.insert(fields_.begin() + index, std::move(field));
}

void CTaskFields::RemoveUserFields() {
  // Without the test, resize would enlarge a smaller collection with null pointers, which GetField
  // would then dereference.
  if (GetCount() > kBuiltInFieldCount) fields_.resize(kBuiltInFieldCount);
}

}  // namespace quel
