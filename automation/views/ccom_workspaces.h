#pragma once
// The plan's windows as automation objects. The Workspaces collection is
// made again before every member from the plan's windows in the order they
// opened (by position only), so it always shows the windows as they are;
// it also carries the plan's automatic view refresh. A Workspace is bound
// to its window and fails with 6680 once the window closed.
#include "automation/views/view_handles.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMWorkspace final : public WorkspaceStub, public CGhostWorkspace {
 public:
  static Ref<CCOMWorkspace> Create(AutomationHost& host, const PlanDocumentRef& plan, const CQuelTabView& window);

  HRESULT SaveAs(const std::string& FileName) override;
  HRESULT get_Sheets(Ref<Dispatch>* result) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return IsValid(); }

 private:
  explicit CCOMWorkspace(AutomationHost& host) : m_host(host) {}

  AutomationHost& m_host;
};

class CCOMWorkspaces final : public WorkspacesStub, public CVariantList {
 public:
  static Ref<CCOMWorkspaces> Create(AutomationHost& host, PlanDocumentRef plan);
  ~CCOMWorkspaces() override;

  HRESULT Load(const std::string& FileName, Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  HRESULT put_AutoRefresh(std::int16_t Value) override;
  HRESULT get_AutoRefresh(std::int16_t* result) override;
  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return m_plan.Get() != nullptr; }

 private:
  CCOMWorkspaces(AutomationHost& host, PlanDocumentRef plan) : m_host(host), m_plan(std::move(plan)) {}
  void Rebuild();

  AutomationHost& m_host;
  PlanDocumentRef m_plan;
};

// The error number of removing the plan's last window.
inline constexpr int kErrorLastWorkspace = 6661;

}  // namespace quel
