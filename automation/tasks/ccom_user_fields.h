#pragma once
// A task's UserFields object: the task's values of the plan's user fields
// by name, its two notes texts (1 and 2) and the settings client programs
// keep in them. It follows its task and fails with 5720 once the task is
// gone; no member is refused during a risk analysis. Puts refresh the
// plan's views whether they were taken or refused.
#include "automation/binding/ghost_task.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMUserFields final : public UserFieldsStub, public CGhostTask {
 public:
  static Ref<CCOMUserFields> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT get_UserField(const std::string& ID, Variant* result) override;
  // A value without a text form (an object) fails with DISP_E_TYPEMISMATCH.
  HRESULT put_UserField(const std::string& ID, const Variant& Value) override;
  HRESULT put_Notes(std::int32_t Item, const std::string& Value) override;
  HRESULT get_Notes(std::int32_t Item, std::string* result) override;
  HRESULT SaveCustomSetting(std::int32_t NotesField, const std::string& Section, const std::string& Entry,
                            const std::string& Value) override;
  HRESULT GetCustomSetting(std::int32_t NotesField, const std::string& Section, const std::string& Entry,
                           const std::string& Default, std::string* result) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return const_cast<CCOMUserFields*>(this)->Revalidate(); }

 private:
  CCOMUserFields(AutomationHost& host, const CGhostTask& task) : CGhostTask(task), m_host(host) {}
  HRESULT AfterPut(bool done);
  HRESULT Refused();

  AutomationHost& m_host;
};

}  // namespace quel
