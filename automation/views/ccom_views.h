#pragma once
// The panes of one sheet as automation objects, from the top, each of its
// view's kind and handed out as IUnknown. The list is made with the
// collection and made again only by Load and Remove, so between them it
// shows the panes as they were. By position only: a text finds nothing.
// Once its sheet is gone every member fails with 5980.
#include "automation/views/view_handles.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMViews final : public ViewsStub, public CGhostSheet, public CVariantList {
 public:
  static Ref<CCOMViews> Create(AutomationHost& host, const CGhostSheet& sheet);
  ~CCOMViews() override;

  HRESULT Load(const std::string& FileName, Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return CGhostSheet::IsValid(); }

 private:
  explicit CCOMViews(AutomationHost& host) : m_host(host) {}
  void Rebuild();
  HRESULT Refused();

  AutomationHost& m_host;
};

// The error numbers of the view collection's own refusals.
inline constexpr int kErrorLastView = 5981;

}  // namespace quel
