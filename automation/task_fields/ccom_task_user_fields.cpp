/*
 * Lets scripts read, add, change and remove a plan's user-defined task fields and the codes of
 * those fields. The two collections are snapshots filled once by Create and kept in step by their
 * own Add and Remove, while the members ask the plan through the wrapper at each call. A field
 * object knows its field by GUID, a code object by that GUID and the code's present text. A change
 * goes to the wrapper first; only when it is taken do the after-change step and any change to the
 * list follow, and a refusal returns the wrapper's error.
 */
#include "automation/task_fields/ccom_task_user_fields.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/plan_wrapper.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_field.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

constexpr int kErrorIndexOutOfRange = 5000;
constexpr int kErrorDefinitionNotValid = 6960;

// A ghost whose plan is gone counts as not running, which also keeps the null pointer from being
// used.
bool IsPlanRiskRunning(const CGhostPlan& ghost) {
  const CBrenmoDoc* plan = ghost.GetDocument();
  return plan != nullptr && plan->IsRiskRunning();
}

// A new field or code: the plan marked modified, its views updated and,
// with automatic time analysis, scheduled, as after an edit of no task. A
// code may be added during a risk analysis: no message box then.
void MarkPlanChanged(CBrenmoDoc& plan) {
  plan.SetTaskField(-1, -1, nullptr, std::string(), false, 0, nullptr, true);
  CCOMHelper::RefreshAfterChange(plan);
}

// The end of a definition's or code's put: the after-change step when the
// change was taken, the views refreshed either way, a refusal reported.
HRESULT EndFieldPut(const InterfaceInfo& iface, const CGhostPlan& ghost, bool done) {
  // The refusal is read from the ghost's own wrapper, so the put must have gone through that one.
  // The Add methods use a wrapper of their own and report their errors themselves.
  CPlanWrapper& wrapper = *ghost.GetWrapper();
  if (done) wrapper.AfterChange();
  // With no document there is nothing to refresh, but the outcome of the put is still returned.
  if (CBrenmoDoc* plan = ghost.GetDocument()) CCOMHelper::RefreshAfterChange(*plan);
  if (done) return S_OK;
  return ReportError(iface, wrapper.GetErrorNumber(), wrapper.GetErrorText());
}

// Item of either snapshot collection; 5000 when the index names no member.
HRESULT CollectionItem(const InterfaceInfo& iface, const CVariantList& list, const Variant& key,
                       Ref<Dispatch>* result) {
  // On a miss *result is left untouched, so only the returned error tells the caller that nothing
  // was found.
  Dispatch* found = list.Find(key);
  if (!found) return ReportErrorString(iface, kErrorIndexOutOfRange, kStrAutomationIndexOutOfRange);
  *result = Ref<Dispatch>(found);
  return S_OK;
}

// Remove of either snapshot collection: the member takes its field or code
// out of the plan; only then does the collection drop it, and the plan is
// marked and scheduled.
template <typename Member, typename RemoveOwn>
HRESULT CollectionRemove(const InterfaceInfo& iface, CVariantList& list, const CGhostPlan& ghost, const Variant& key,
                         RemoveOwn removeOwn) {
  Dispatch* found = list.Find(key);
  if (!found) return ReportErrorString(iface, kErrorIndexOutOfRange, kStrAutomationIndexOutOfRange);
  // This reference keeps the member alive when the list lets go of it below. The cast is unchecked
  // and relies on the list holding only Member objects, which Fill and Add see to.
  const Ref<Member> member(&static_cast<Member&>(*found));
  const HRESULT removed = removeOwn(*member);
  // A refusal ends here with the member still listed, so the collection goes on matching the plan.
  if (removed != S_OK) return removed;
  // Dropped by pointer, not by key: a member's key is read from the plan at each lookup, and its
  // field or code has just been taken out of there.
  list.RemoveElement(found);
  ghost.GetWrapper()->AfterChange();
  CCOMHelper::RefreshAfterChange(*ghost.GetDocument());
  return S_OK;
}

}  // namespace

// ---- TaskUserFieldCode ---------------------------------------------------------------------

Ref<CCOMTaskUserFieldCode> CCOMTaskUserFieldCode::Create(AutomationHost& host, PlanDocumentRef plan, std::string guid,
                                                         std::string code) {
  Ref<CCOMTaskUserFieldCode> object(new CCOMTaskUserFieldCode(host, std::move(guid), std::move(code)));
  // The plan comes in through Init, not the constructor, so an object is ready for use only when
  // Create returns it.
  object->Init(host, std::move(plan));
  return object;
}

CCOMTaskUserFieldCode::CCOMTaskUserFieldCode(AutomationHost& host, std::string guid, std::string code)
    : m_host(host), m_guid(std::move(guid)), m_code(std::move(code)) {}

bool CCOMTaskUserFieldCode::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

bool CCOMTaskUserFieldCode::IsObjectValid() const {
  // The plan is checked first, so the wrapper is not asked once that check fails. If the code is
  // renamed through another object, this one still holds the old text and is valid only while the
  // plan has a code of that text.
  return IsValid() && GetWrapper()->TaskUserFieldCodeExists(m_guid, m_code);
}

HRESULT CCOMTaskUserFieldCode::AfterPut(bool done) { return EndFieldPut(Interface(), *this, done); }

HRESULT CCOMTaskUserFieldCode::put_ID(const std::string& Value) {
  // The wrapper needs the old code to find the entry, so m_code may change only afterwards and
  // only on success. Renaming A to B makes the next get_Description ask for B; if the rename is
  // refused, the object goes on standing for A.
  const bool done = GetWrapper()->SetTaskUserFieldCodeID(m_guid, m_code, Value);
  // This object now stands for the new code.
  if (done) m_code = Value;
  return AfterPut(done);
}

HRESULT CCOMTaskUserFieldCode::get_ID(std::string* result) {
  *result = GetWrapper()->GetTaskUserFieldCodeID(m_guid, m_code);
  return S_OK;
}

HRESULT CCOMTaskUserFieldCode::put_Description(const std::string& Value) {
  return AfterPut(GetWrapper()->SetTaskUserFieldCodeDescription(m_guid, m_code, Value));
}

HRESULT CCOMTaskUserFieldCode::get_Description(std::string* result) {
  *result = GetWrapper()->GetTaskUserFieldCodeDescription(m_guid, m_code);
  return S_OK;
}

// Gives the collection its lookup key. A code that is gone from the plan gives an empty key, so
// its member can no longer be found under its old text though it still has a position in the list.
std::string CCOMTaskUserFieldCode::GetCodeKey() const {
  return IsObjectValid() ? GetWrapper()->GetTaskUserFieldCodeID(m_guid, m_code) : std::string();
}

HRESULT CCOMTaskUserFieldCode::RemoveCode() {
  // CollectionRemove calls this method directly on the member, so the member's validity is checked
  // here; the collection's own check covers only the field, not the single code.
  if (!IsObjectValid())
    return ReportErrorString(Interface(), kErrorDefinitionNotValid, kStrAutomationTaskUserFieldNotValid);
  // Only the plan is changed here. Dropping the member from the list, the after-change step and
  // the refresh are left to CollectionRemove.
  if (GetWrapper()->RemoveTaskUserFieldCode(m_guid, m_code)) return S_OK;
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

// ---- TaskUserFieldCodes --------------------------------------------------------------------

Ref<CCOMTaskUserFieldCodes> CCOMTaskUserFieldCodes::Create(AutomationHost& host, PlanDocumentRef plan,
                                                           std::string guid) {
  Ref<CCOMTaskUserFieldCodes> codes(new CCOMTaskUserFieldCodes(host, std::move(guid)));
  codes->Init(host, std::move(plan));
  // Fill reads the codes through the wrapper, so it has to come after Init.
  codes->Fill();
  return codes;
}

CCOMTaskUserFieldCodes::CCOMTaskUserFieldCodes(AutomationHost& host, std::string guid)
    : m_host(host), m_guid(std::move(guid)) {
  // Lets members be found by the text GetKey returns as well as by number.
  SetKeyed(true);
}

CCOMTaskUserFieldCodes::~CCOMTaskUserFieldCodes() { RemoveAll(); }

bool CCOMTaskUserFieldCodes::IsRiskRunning() const { return IsPlanRiskRunning(*this); }
bool CCOMTaskUserFieldCodes::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
// Tests the field alone: a collection whose codes have all been removed is still valid, but one
// whose field is gone is not.
bool CCOMTaskUserFieldCodes::IsObjectValid() const { return IsValid() && GetWrapper()->TaskUserFieldExists(m_guid); }

void CCOMTaskUserFieldCodes::Fill() {
  // Emptying first keeps a repeated fill from listing each code twice.
  RemoveAll();
  for (const std::string& code : GetWrapper()->TaskUserFieldCodes(m_guid))
    CVariantList::Add(Ref<Dispatch>(CCOMTaskUserFieldCode::Create(m_host, GetDocumentRef(), m_guid, code).Get()));
}

HRESULT CCOMTaskUserFieldCodes::Add(const std::string& ID, const std::string& Description, Ref<Dispatch>* result) {
  // This call has a wrapper of its own, so a refusal must be read from adder and not from
  // GetWrapper().
  CPlanWrapper adder(m_host, GetDocumentRef());
  if (!adder.AddTaskUserFieldCode(m_guid, ID, Description))
    return ReportError(Interface(), adder.GetErrorNumber(), adder.GetErrorText());
  const Ref<CCOMTaskUserFieldCode> added = CCOMTaskUserFieldCode::Create(m_host, GetDocumentRef(), m_guid, ID);
  // The qualifier is needed because this class's own Add hides the list's. The list and the script
  // get the same object, so a rename through the returned one also changes the key it is found by
  // here.
  CVariantList::Add(Ref<Dispatch>(added.Get()));
  *result = Ref<Dispatch>(added.Get());
  // Comes last, when the member is already listed, and is not reached after a refusal, so a failed
  // Add leaves the plan unmarked.
  MarkPlanChanged(*GetDocument());
  return S_OK;
}

HRESULT CCOMTaskUserFieldCodes::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  return CollectionItem(Interface(), *this, vntIndexKey, result);
}

HRESULT CCOMTaskUserFieldCodes::get_Count(std::int32_t* result) {
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMTaskUserFieldCodes::Remove(const Variant& vntIndexKey) {
  // The collection passes itself twice, as the list to search and as the handle on the plan.
  return CollectionRemove<CCOMTaskUserFieldCode>(Interface(), *this, *this, vntIndexKey,
                                                 [](CCOMTaskUserFieldCode& member) { return member.RemoveCode(); });
}

HRESULT CCOMTaskUserFieldCodes::get_NewEnum(Ref<Dispatch>* result) {
  *result = NewEnum();
  return S_OK;
}

std::string CCOMTaskUserFieldCodes::GetKey(Dispatch& element) const {
  // The cast is unchecked; it holds because Fill and Add put only code objects in this list.
  return static_cast<CCOMTaskUserFieldCode&>(element).GetCodeKey();
}

// ---- TaskUserFieldDefinition ---------------------------------------------------------------

Ref<CCOMTaskUserFieldDefinition> CCOMTaskUserFieldDefinition::Create(AutomationHost& host, PlanDocumentRef plan,
                                                                     std::string guid) {
  Ref<CCOMTaskUserFieldDefinition> object(new CCOMTaskUserFieldDefinition(host, std::move(guid)));
  object->Init(host, std::move(plan));
  return object;
}

CCOMTaskUserFieldDefinition::CCOMTaskUserFieldDefinition(AutomationHost& host, std::string guid)
    : m_host(host), m_guid(std::move(guid)) {}

bool CCOMTaskUserFieldDefinition::IsRiskRunning() const { return IsPlanRiskRunning(*this); }
bool CCOMTaskUserFieldDefinition::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }
bool CCOMTaskUserFieldDefinition::IsObjectValid() const {
  return IsValid() && GetWrapper()->TaskUserFieldExists(m_guid);
}

HRESULT CCOMTaskUserFieldDefinition::AfterPut(bool done) { return EndFieldPut(Interface(), *this, done); }

HRESULT CCOMTaskUserFieldDefinition::put_ID(const std::string& Value) {
  // Nothing in the object needs updating after a rename, unlike a code's put_ID, because the GUID
  // and not the name ties it to the field.
  return AfterPut(GetWrapper()->SetTaskUserFieldID(m_guid, Value));
}

HRESULT CCOMTaskUserFieldDefinition::get_ID(std::string* result) {
  GetWrapper()->GetTaskUserFieldID(m_guid, *result);
  return S_OK;
}

HRESULT CCOMTaskUserFieldDefinition::put_FieldType(std::int32_t Value) {
  return AfterPut(GetWrapper()->SetTaskUserFieldType(m_guid, Value));
}

HRESULT CCOMTaskUserFieldDefinition::get_FieldType(std::int32_t* result) {
  // If the wrapper fills in no type, 0 goes out.
  int type = 0;
  GetWrapper()->GetTaskUserFieldType(m_guid, type);
  *result = type;
  return S_OK;
}

// Only a Code field has codes; any other gives Nothing.
HRESULT CCOMTaskUserFieldDefinition::get_Codes(Ref<Dispatch>* result) {
  // Each read of a Code field builds a new snapshot: a code added through one collection shows in
  // collections read later, not in one the script already holds.
  int type = 0;
  GetWrapper()->GetTaskUserFieldType(m_guid, type);
  *result = type == kFieldTypeCode
                ? Ref<Dispatch>(CCOMTaskUserFieldCodes::Create(m_host, GetDocumentRef(), m_guid).Get())
                : Ref<Dispatch>();
  return S_OK;
}

// The name is read from the plan at each lookup, so a renamed field is found under its new name
// without refilling the collection. If the wrapper writes nothing, the key is empty.
std::string CCOMTaskUserFieldDefinition::GetFieldKey() const {
  std::string name;
  GetWrapper()->GetTaskUserFieldID(m_guid, name);
  return name;
}

// The wrapper decides whether the field can go, and its error reaches the script unchanged through
// CollectionRemove, which also does the follow-up work after a success.
HRESULT CCOMTaskUserFieldDefinition::RemoveField() {
  if (GetWrapper()->RemoveTaskUserField(m_guid)) return S_OK;
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

// ---- TaskUserFieldDefinitions --------------------------------------------------------------

Ref<CCOMTaskUserFieldDefinitions> CCOMTaskUserFieldDefinitions::Create(AutomationHost& host, PlanDocumentRef plan) {
  Ref<CCOMTaskUserFieldDefinitions> definitions(new CCOMTaskUserFieldDefinitions(host));
  definitions->Init(host, std::move(plan));
  // As with the codes, the fill needs the plan that Init has just set.
  definitions->Fill();
  return definitions;
}

CCOMTaskUserFieldDefinitions::CCOMTaskUserFieldDefinitions(AutomationHost& host) : m_host(host) { SetKeyed(true); }

CCOMTaskUserFieldDefinitions::~CCOMTaskUserFieldDefinitions() { RemoveAll(); }

bool CCOMTaskUserFieldDefinitions::IsRiskRunning() const { return IsPlanRiskRunning(*this); }
bool CCOMTaskUserFieldDefinitions::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

void CCOMTaskUserFieldDefinitions::Fill() {
  RemoveAll();
  // Members are made from GUIDs, not names, so they stay tied to their fields through later
  // renames.
  for (const std::string& guid : GetWrapper()->TaskUserFieldGuids())
    CVariantList::Add(Ref<Dispatch>(CCOMTaskUserFieldDefinition::Create(m_host, GetDocumentRef(), guid).Get()));
}

HRESULT CCOMTaskUserFieldDefinitions::Add(const std::string& ID, std::int32_t TaskFieldType, Ref<Dispatch>* result) {
  CPlanWrapper adder(m_host, GetDocumentRef());
  std::string guid;
  if (!adder.AddTaskUserField(ID, TaskFieldType, guid))
    return ReportError(Interface(), adder.GetErrorNumber(), adder.GetErrorText());
  // The GUID is filled in by AddTaskUserField, so the member can be made only after the add has
  // succeeded.
  const Ref<CCOMTaskUserFieldDefinition> added = CCOMTaskUserFieldDefinition::Create(m_host, GetDocumentRef(), guid);
  CVariantList::Add(Ref<Dispatch>(added.Get()));
  *result = Ref<Dispatch>(added.Get());
  MarkPlanChanged(*GetDocument());
  return S_OK;
}

HRESULT CCOMTaskUserFieldDefinitions::get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) {
  return CollectionItem(Interface(), *this, vntIndexKey, result);
}

HRESULT CCOMTaskUserFieldDefinitions::get_Count(std::int32_t* result) {
  *result = static_cast<std::int32_t>(GetCount());
  return S_OK;
}

HRESULT CCOMTaskUserFieldDefinitions::Remove(const Variant& vntIndexKey) {
  // A codes collection the script still holds for a removed field then fails its own validity
  // check, since it asks for the same GUID.
  return CollectionRemove<CCOMTaskUserFieldDefinition>(
      Interface(), *this, *this, vntIndexKey, [](CCOMTaskUserFieldDefinition& member) { return member.RemoveField(); });
}

HRESULT CCOMTaskUserFieldDefinitions::get_NewEnum(Ref<Dispatch>* result) {
  *result = NewEnum();
  return S_OK;
}

std::string CCOMTaskUserFieldDefinitions::GetKey(Dispatch& element) const {
  // Only definitions are put in this list, by Fill and Add, which is what the unchecked cast
  // relies on.
  return static_cast<CCOMTaskUserFieldDefinition&>(element).GetFieldKey();
}

}  // namespace quel
