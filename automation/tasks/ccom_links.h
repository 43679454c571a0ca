#pragma once
// A task's links as automation objects. TaskLinks gives the task's
// preceding and succeeding links, each read a new Links collection: a
// snapshot of that side's logic links (summaries' internal links never
// appear) in the reverse of the plan's order, keyed by the other task's ID
// and the link type's short text ("A1020,fs", exact). A Link follows its
// link through re-creations by its own task, side, other task and type, and
// fails with 5540 once the link is gone. Type, lag type, Add and Remove are
// refused during a risk analysis.
#include "automation/binding/ghost_link.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMLink final : public LinkStub, public CGhostLink {
 public:
  static Ref<CCOMLink> Create(AutomationHost& host, const CGhostTask& task, const CLink& link, int side,
                              int position);

  HRESULT put_LinkCategory(std::int32_t Value) override;
  HRESULT get_LinkCategory(std::int32_t* result) override;
  HRESULT put_LagType(std::int32_t Value) override;
  HRESULT get_LagType(std::int32_t* result) override;
  HRESULT get_Float(std::int32_t* result) override;
  HRESULT get_Driving(std::int16_t* result) override;
  HRESULT put_Lag(std::int32_t Value) override;
  HRESULT get_Lag(std::int32_t* result) override;
  HRESULT put_LagPercent(double Value) override;
  HRESULT get_LagPercent(double* result) override;
  HRESULT put_LinkType(std::int32_t Value) override;
  HRESULT get_LinkType(std::int32_t* result) override;
  // The very object the plan's Tasks collection holds for the other task.
  HRESULT get_Task(Ref<Dispatch>* result) override;
  HRESULT put_Calendar(const std::string& Value) override;
  HRESULT get_Calendar(std::string* result) override;
  HRESULT put_Ignore(std::int16_t Value) override;
  HRESULT get_Ignore(std::int16_t* result) override;

  // For the collection: the key, empty once the link is gone, and the
  // removal of the link with the error reported as the object's own.
  std::string GetLinkKey();
  HRESULT DeleteLink();

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return const_cast<CCOMLink*>(this)->IsValid(); }

 private:
  CCOMLink(AutomationHost& host, const CGhostTask& task) : CGhostLink(task), m_host(host) {}
  template <typename Change>
  HRESULT Put(Change change);
  const CLinkWrapper& Wrapper() { return *GetLinkWrapper(); }

  AutomationHost& m_host;
};

class CCOMLinks final : public LinksStub, public CGhostTask, public CVariantList {
 public:
  static Ref<CCOMLinks> Create(AutomationHost& host, const CGhostTask& task, int side);
  ~CCOMLinks() override;

  HRESULT Add(const std::string& TaskName, std::int32_t LinkType, std::int32_t Lag, std::int32_t LagType,
              std::int32_t LinkCategory, Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  std::string GetKey(Dispatch& element) const override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsRiskRunning() const override;
  bool IsObjectValid() const override { return const_cast<CCOMLinks*>(this)->Revalidate(); }

 private:
  CCOMLinks(AutomationHost& host, const CGhostTask& task, int side);
  void Fill();

  AutomationHost& m_host;
  int m_side;
};

class CCOMTaskLinks final : public TaskLinksStub, public CGhostTask {
 public:
  static Ref<CCOMTaskLinks> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT get_Preceding(Ref<Dispatch>* result) override;
  HRESULT get_Succeeding(Ref<Dispatch>* result) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return const_cast<CCOMTaskLinks*>(this)->Revalidate(); }

 private:
  CCOMTaskLinks(AutomationHost& host, const CGhostTask& task) : CGhostTask(task), m_host(host) {}

  AutomationHost& m_host;
};

}  // namespace quel
