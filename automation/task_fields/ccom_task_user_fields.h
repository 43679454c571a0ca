#pragma once
// A plan's task user field definitions as automation objects. A definition
// follows its field by GUID, so a rename through any path keeps it working;
// once the field is removed it fails with 6960. A code follows its code
// value by text (ignoring case and surrounding blanks); its own rename
// re-keys it. Both collections are snapshots taken when they are read,
// keyed by the exact name or code; Codes of a field that is not a Code
// field is Nothing. Changes mark the plan modified and schedule it.
#include <string>

#include "automation/binding/ghost_plan.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMTaskUserFieldCode final : public TaskUserFieldCodeStub, public CGhostPlan {
 public:
  static Ref<CCOMTaskUserFieldCode> Create(AutomationHost& host, PlanDocumentRef plan, std::string guid,
                                           std::string code);

  HRESULT put_ID(const std::string& Value) override;
  HRESULT get_ID(std::string* result) override;
  HRESULT put_Description(const std::string& Value) override;
  HRESULT get_Description(std::string* result) override;

  // For the collection: the code as stored, empty once it is gone.
  std::string GetCodeKey() const;
  // Removes the code value from its field; 6960 once it is gone.
  HRESULT RemoveCode();

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override;

 private:
  CCOMTaskUserFieldCode(AutomationHost& host, std::string guid, std::string code);
  // The after-change step when the change was taken, the views refreshed
  // either way, and a refusal reported.
  HRESULT AfterPut(bool done);

  AutomationHost& m_host;
  std::string m_guid;
  std::string m_code;
};

class CCOMTaskUserFieldCodes final : public TaskUserFieldCodesStub, public CVariantList, public CGhostPlan {
 public:
  static Ref<CCOMTaskUserFieldCodes> Create(AutomationHost& host, PlanDocumentRef plan, std::string guid);
  ~CCOMTaskUserFieldCodes() override;

  HRESULT Add(const std::string& ID, const std::string& Description, Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsRiskRunning() const override;
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override;

 private:
  CCOMTaskUserFieldCodes(AutomationHost& host, std::string guid);
  void Fill();

  AutomationHost& m_host;
  std::string m_guid;
};

class CCOMTaskUserFieldDefinition final : public TaskUserFieldDefinitionStub, public CGhostPlan {
 public:
  static Ref<CCOMTaskUserFieldDefinition> Create(AutomationHost& host, PlanDocumentRef plan, std::string guid);

  HRESULT put_ID(const std::string& Value) override;
  HRESULT get_ID(std::string* result) override;
  HRESULT put_FieldType(std::int32_t Value) override;
  HRESULT get_FieldType(std::int32_t* result) override;
  HRESULT get_Codes(Ref<Dispatch>* result) override;

  // For the collection: the field's name, empty once it is gone.
  std::string GetFieldKey() const;
  // Removes the field; refused while a task holds a value of it.
  HRESULT RemoveField();

 protected:
  bool IsRiskRunning() const override;
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override;

 private:
  CCOMTaskUserFieldDefinition(AutomationHost& host, std::string guid);
  HRESULT AfterPut(bool done);

  AutomationHost& m_host;
  std::string m_guid;
};

class CCOMTaskUserFieldDefinitions final : public TaskUserFieldDefinitionsStub, public CVariantList, public CGhostPlan {
 public:
  static Ref<CCOMTaskUserFieldDefinitions> Create(AutomationHost& host, PlanDocumentRef plan);
  ~CCOMTaskUserFieldDefinitions() override;

  HRESULT Add(const std::string& ID, std::int32_t TaskFieldType, Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsRiskRunning() const override;
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  explicit CCOMTaskUserFieldDefinitions(AutomationHost& host);
  void Fill();

  AutomationHost& m_host;
};

}  // namespace quel
