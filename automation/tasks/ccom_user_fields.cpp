/*
 * Passes each member on to the task wrapper and turns its yes-or-no answer into an HRESULT, with
 * the wrapper's own error number and text on refusal. Gets fill a local first and leave the
 * caller's result untouched when refused. Puts end in a refresh of the plan, normally through
 * AfterPut.
 */
#include "automation/tasks/ccom_user_fields.h"

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/task_wrapper.h"
#include "platform/automation/result_codes.h"

namespace quel {

namespace {

// The members count the notes texts from 1, the wrapper from 0; a number
// below 1 stays out of the wrapper's range.
int NotesIndex(std::int32_t item) { return item >= 1 ? item - 1 : -1; }

}  // namespace

Ref<CCOMUserFields> CCOMUserFields::Create(AutomationHost& host, const CGhostTask& task) {
  return Ref<CCOMUserFields>(new CCOMUserFields(host, task));
}

bool CCOMUserFields::IsModalFormShowing() const { return m_host.IsModalFormShowing(); }

HRESULT CCOMUserFields::Refused() {
  return ReportError(Interface(), GetWrapper()->GetErrorNumber(), GetWrapper()->GetErrorText());
}

// Takes the outcome as an argument, so the wrapper has already made its change when the refresh
// runs. The document is dereferenced unchecked: the plan must be open.
HRESULT CCOMUserFields::AfterPut(bool done) {
  CCOMHelper::RefreshAfterChange(*GetDocument());
  return done ? S_OK : Refused();
}

HRESULT CCOMUserFields::get_UserField(const std::string& ID, Variant* result) {
  Variant value;
  if (!GetWrapper()->GetUserField(ID, value)) return Refused();
  *result = std::move(value);
  return S_OK;
}

HRESULT CCOMUserFields::put_UserField(const std::string& ID, const Variant& Value) {
  bool converted = true;
  const bool done = GetWrapper()->SetUserField(ID, Value, converted);
  // Tested before done, so a value that cannot be converted gives the type mismatch code instead
  // of the wrapper's error. This path bypasses AfterPut and therefore refreshes on its own.
  if (!converted) {
    CCOMHelper::RefreshAfterChange(*GetDocument());
    return DISP_E_TYPEMISMATCH;
  }
  return AfterPut(done);
}

HRESULT CCOMUserFields::put_Notes(std::int32_t Item, const std::string& Value) {
  // Item 2 reaches the wrapper as 1, while 0 and -5 both become -1.
  return AfterPut(GetWrapper()->SetNotes(NotesIndex(Item), Value));
}

HRESULT CCOMUserFields::get_Notes(std::int32_t Item, std::string* result) {
  std::string text;
  if (!GetWrapper()->GetNotes(NotesIndex(Item), text)) return Refused();
  *result = std::move(text);
  return S_OK;
}

HRESULT CCOMUserFields::SaveCustomSetting(std::int32_t NotesField, const std::string& Section,
                                          const std::string& Entry, const std::string& Value) {
  // NotesField is numbered like Item in the notes members, from 1.
  return AfterPut(GetWrapper()->SaveCustomSetting(NotesIndex(NotesField), Section, Entry, Value));
}

HRESULT CCOMUserFields::GetCustomSetting(std::int32_t NotesField, const std::string& Section,
                                         const std::string& Entry, const std::string& Default, std::string* result) {
  std::string text;
  if (!GetWrapper()->GetCustomSetting(NotesIndex(NotesField), Section, Entry, Default, text)) return Refused();
  *result = std::move(text);
  return S_OK;
}

}  // namespace quel
