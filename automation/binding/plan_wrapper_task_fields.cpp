// The plan wrapper's task user field operations: definitions found by their
// GUID (which no rename changes), and the code values of Code fields found
// by their code, ignoring case and surrounding blanks, as the field editor
// matches typed codes. Names are unique among user fields ignoring case.
#include <algorithm>

#include "automation/binding/plan_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kErrorValueOutOfRange = 5001;
// Refusal for a field that exists but lists no such code. An unknown field never gets this far,
// since UserFieldOf has already refused it with kErrorTaskUserFieldGone.
constexpr int kErrorCodeGone = 6960;

// Both ends count as valid, so a type constant numbered outside kFieldTypeText to kFieldTypeCode
// would be refused when adding a field and when changing its type.
bool IsFieldType(int type) { return type >= kFieldTypeText && type <= kFieldTypeCode; }

// The id of the user field of that GUID; -1 when there is none.
int UserFieldId(const CTaskFields& fields, const std::string& guid) {
  int id = -1;
  // A GUID that belongs to a built-in field counts as not found. This test is what keeps built-in
  // fields from being renamed, retyped or removed through the wrapper.
  return fields.FindFieldByGuid(id, guid) && id >= kBuiltInFieldCount ? id : -1;
}

CTaskField* FindUserField(CTaskFields& fields, const std::string& guid) {
  const int id = UserFieldId(fields, guid);
  return id >= 0 ? fields.GetEditableField(id) : nullptr;
}

// The read-only twin, for the const methods. It points at the plan's own field rather than a copy,
// so use the result before the field list changes.
const CTaskField* FindUserField(const CTaskFields& fields, const std::string& guid) {
  const int id = UserFieldId(fields, guid);
  return id >= 0 ? &fields.GetField(id) : nullptr;
}

// The index of the code in the field's list; -1 when it has none such.
int CodeIndex(const CTaskField& field, const std::string& code) {
  // The lookup works on a copy, so whatever it does to its argument never reaches the caller's
  // string.
  std::string typed = code;
  return field.FindCodeValue(typed);
}

// Only whether a match exists matters here; the id found is dropped.
bool IsNameTaken(const CTaskFields& fields, const std::string& name) {
  int id = -1;
  return fields.FindUserFieldByName(id, name);
}

// Whether some task holds a value of the field.
bool IsFieldInUse(const CBrenmoDoc& plan, const std::string& guid) {
  const PlanRecords& records = plan.GetRecords();
  for (int i = 0; i < records.GetTaskCount(); ++i) {
    const TaskUserFieldValues& values = records.GetTask(i)->UserFieldValues;
    // Values are tied to their field by GUID, and the scan stops at the first match. Only an
    // unused field costs a pass over the values of all tasks.
    if (std::any_of(values.begin(), values.end(), [&](const CTaskFieldAssigned& value) { return value.Guid == guid; }))
      return true;
  }
  return false;
}

}  // namespace

// The common way in for the methods that report failure. Null means the call has already failed,
// with the refusal for an unknown field made here, so callers just return false. A non-null result
// also tells them that the plan is open, which is why they dereference document_.Get() without a
// check.
CTaskField* CPlanWrapper::UserFieldOf(const std::string& guid) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return nullptr;
  CTaskField* field = FindUserField(plan->GetTaskFields(), guid);
  if (field == nullptr) Refuse(kErrorTaskUserFieldGone, kStrAutomationTaskUserFieldGone);
  return field;
}

// A plain question: no plan and an unknown GUID both read false, and no refusal is made, unlike
// with UserFieldOf.
bool CPlanWrapper::TaskUserFieldExists(const std::string& guid) const {
  const CBrenmoDoc* plan = document_.Get();
  return plan != nullptr && FindUserField(plan->GetTaskFields(), guid) != nullptr;
}

bool CPlanWrapper::TaskUserFieldCodeExists(const std::string& guid, const std::string& code) const {
  const CBrenmoDoc* plan = document_.Get();
  const CTaskField* field = plan ? FindUserField(plan->GetTaskFields(), guid) : nullptr;
  return field != nullptr && CodeIndex(*field, code) >= 0;
}

// On failure the caller's string is left as it was.
bool CPlanWrapper::GetTaskUserFieldID(const std::string& guid, std::string& name) {
  const CTaskField* field = UserFieldOf(guid);
  if (field != nullptr) name = field->LongName;
  return field != nullptr;
}

bool CPlanWrapper::SetTaskUserFieldID(const std::string& guid, const std::string& name) {
  CTaskField* field = UserFieldOf(guid);
  if (field == nullptr) return false;
  // The field's own name counts too: a change of letter case alone would
  // leave two spellings of one name in views and filters.
  if (IsNameTaken(document_.Get()->GetTaskFields(), name))
    return Refuse(kErrorTaskUserFieldExists, kStrAutomationTaskUserFieldExists);
  field->LongName = name;
  // The heading follows the name on a rename, so a heading that differed from it is replaced.
  field->Heading2 = name;
  return true;
}

bool CPlanWrapper::GetTaskUserFieldType(const std::string& guid, int& type) {
  const CTaskField* field = UserFieldOf(guid);
  if (field != nullptr) type = field->Type;
  return field != nullptr;
}

// Once a task holds a value of the field, any type is refused, even the one the field already has.
// The task scan comes last because it is the costly check.
bool CPlanWrapper::SetTaskUserFieldType(const std::string& guid, int type) {
  CTaskField* field = UserFieldOf(guid);
  if (field == nullptr) return false;
  if (!IsFieldType(type)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  // Values already held were written for the old type.
  if (IsFieldInUse(*document_.Get(), guid)) return Refuse(kErrorTaskUserFieldInUse, kStrAutomationTaskUserFieldInUse);
  field->Type = type;
  // The attributes depend on the type, so they must be set whenever Type changes; AddTaskUserField
  // makes the same pair of assignments.
  field->SetTypeAttributes(type);
  return true;
}

bool CPlanWrapper::AddTaskUserField(const std::string& name, int type, std::string& guid) {
  CBrenmoDoc* plan = OpenDocument();
  if (plan == nullptr) return false;
  if (!IsFieldType(type)) return Refuse(kErrorValueOutOfRange, kStrAutomationValueOutOfRange);
  CTaskFields& fields = plan->GetTaskFields();
  if (IsNameTaken(fields, name)) return Refuse(kErrorTaskUserFieldExists, kStrAutomationTaskUserFieldExists);
  CTaskField field;
  field.LongName = name;
  field.Type = type;
  field.SetTypeAttributes(type);
  // The GUID is read back from the stored field through its new id, not from the local one. It is
  // the key for all later calls, and is written only when the field was added.
  guid = fields.GetField(fields.AddUserField(field)).Guid;
  return true;
}

bool CPlanWrapper::RemoveTaskUserField(const std::string& guid) {
  if (UserFieldOf(guid) == nullptr) return false;
  CBrenmoDoc& plan = *document_.Get();
  if (IsFieldInUse(plan, guid)) return Refuse(kErrorTaskUserFieldInUse, kStrAutomationTaskUserFieldInUse);
  // The id cannot be -1 here, because UserFieldOf found the same GUID above and nothing has
  // changed since.
  plan.GetTaskFields().RemoveField(UserFieldId(plan.GetTaskFields(), guid));
  return true;
}

bool CPlanWrapper::AddTaskUserFieldCode(const std::string& guid, const std::string& code,
                                        const std::string& description) {
  CTaskField* field = UserFieldOf(guid);
  if (field == nullptr) return false;
  // With "AB" listed, adding "ab" or " AB " is refused, since the lookup ignores case and
  // surrounding blanks.
  if (CodeIndex(*field, code) >= 0) return Refuse(kErrorTaskUserFieldCodeExists, kStrAutomationTaskUserFieldCodeExists);
  field->AddCodeValue(code, description);
  return true;
}

bool CPlanWrapper::SetTaskUserFieldCodeID(const std::string& guid, const std::string& code,
                                          const std::string& newCode) {
  CTaskField* field = UserFieldOf(guid);
  if (field == nullptr) return false;
  const int index = CodeIndex(*field, code);
  if (index < 0) return Refuse(kErrorCodeGone, kStrAutomationTaskUserFieldNotValid);
  // The code being renamed is still listed and matches too, so changing "ab" to "AB" is refused,
  // as with field names. The error number differs from that of a duplicate add, though the message
  // is the same.
  if (CodeIndex(*field, newCode) >= 0)
    return Refuse(kErrorTaskUserFieldCodeRenamedOnto, kStrAutomationTaskUserFieldCodeExists);
  field->SetCodeValueCode(index, newCode);
  return true;
}

// Returns the code as the list spells it: with "A" and "AB" listed, " ab" finds index 1 and gives
// "AB". No plan, field or code gives an empty string without a refusal.
std::string CPlanWrapper::GetTaskUserFieldCodeID(const std::string& guid, const std::string& code) const {
  const CBrenmoDoc* plan = document_.Get();
  const CTaskField* field = plan ? FindUserField(plan->GetTaskFields(), guid) : nullptr;
  const int index = field ? CodeIndex(*field, code) : -1;
  return index >= 0 ? field->GetCodeValue(index) : std::string();
}

bool CPlanWrapper::SetTaskUserFieldCodeDescription(const std::string& guid, const std::string& code,
                                                   const std::string& description) {
  CTaskField* field = UserFieldOf(guid);
  if (field == nullptr) return false;
  const int index = CodeIndex(*field, code);
  if (index < 0) return Refuse(kErrorCodeGone, kStrAutomationTaskUserFieldNotValid);
  field->SetCodeValueDescription(index, description);
  return true;
}

// An empty result can mean a missing code or a blank description; TaskUserFieldCodeExists tells
// the two apart.
std::string CPlanWrapper::GetTaskUserFieldCodeDescription(const std::string& guid, const std::string& code) const {
  const CBrenmoDoc* plan = document_.Get();
  const CTaskField* field = plan ? FindUserField(plan->GetTaskFields(), guid) : nullptr;
  const int index = field ? CodeIndex(*field, code) : -1;
  return index >= 0 ? field->GetCodeDescription(index) : std::string();
}

// Unlike removing a whole field, this does not check for use by tasks.
bool CPlanWrapper::RemoveTaskUserFieldCode(const std::string& guid, const std::string& code) {
  CTaskField* field = UserFieldOf(guid);
  if (field == nullptr) return false;
  const int index = CodeIndex(*field, code);
  if (index < 0) return Refuse(kErrorCodeGone, kStrAutomationTaskUserFieldNotValid);
  // Tasks keep the values they hold: a value no longer listed stays readable.
  field->RemoveCodeValue(index);
  return true;
}

std::vector<std::string> CPlanWrapper::TaskUserFieldGuids() const {
  std::vector<std::string> guids;
  const CBrenmoDoc* plan = document_.Get();
  if (plan == nullptr) return guids;
  const CTaskFields& fields = plan->GetTaskFields();
  // User fields follow the built-in ones in the id range, so starting at kBuiltInFieldCount skips
  // exactly the ids that UserFieldId rejects. The GUIDs come out in id order.
  for (int id = kBuiltInFieldCount; id < fields.GetCount(); ++id) guids.push_back(fields.GetField(id).Guid);
  return guids;
}

// Codes keep the order of the field's list. An empty result stands for no plan, an unknown field
// or a field without codes alike.
std::vector<std::string> CPlanWrapper::TaskUserFieldCodes(const std::string& guid) const {
  std::vector<std::string> codes;
  const CBrenmoDoc* plan = document_.Get();
  const CTaskField* field = plan ? FindUserField(plan->GetTaskFields(), guid) : nullptr;
  if (field == nullptr) return codes;
  for (int i = 0; i < field->GetCodeValueCount(); ++i) codes.push_back(field->GetCodeValue(i));
  return codes;
}

}  // namespace quel
