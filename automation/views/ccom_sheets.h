#pragma once
// The sheets of one plan window as automation objects, in tab order. The
// Sheets collection is made again at its creation and before every member,
// by position or by a sheet's exact name (the first match wins). A Sheet is
// bound to its sheet and fails with 7020 once its tab is gone; the
// collection fails with 7000 once its window closed.
#include "automation/views/view_handles.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMSheet final : public SheetStub, public CGhostSheet {
 public:
  static Ref<CCOMSheet> Create(AutomationHost& host, const PlanDocumentRef& plan, const CQuelSplitterView& sheet);

  HRESULT SaveAs(const std::string& FileName) override;
  HRESULT get_Views(Ref<Dispatch>* result) override;
  HRESULT put_Name(const std::string& Value) override;
  HRESULT get_Name(std::string* result) override;
  HRESULT MoveLeft() override;
  HRESULT MoveRight() override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  explicit CCOMSheet(AutomationHost& host) : m_host(host) {}
  void RefreshViews();

  AutomationHost& m_host;
};

class CCOMSheets final : public SheetsStub, public CGhostWorkspace, public CVariantList {
 public:
  static Ref<CCOMSheets> Create(AutomationHost& host, const CGhostWorkspace& window);
  ~CCOMSheets() override;

  HRESULT Load(const std::string& FileName, Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  // A sheet's name at the time of the lookup.
  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return CGhostWorkspace::IsValid(); }

 private:
  explicit CCOMSheets(AutomationHost& host) : m_host(host) {}
  void Rebuild();

  AutomationHost& m_host;
};

}  // namespace quel
