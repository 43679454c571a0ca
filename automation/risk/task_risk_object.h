#pragma once
// What the task-level risk objects share (existence, branch and links
// risks and their entry collections): each is its own task handle, is
// refused while a modal form shows (and, for the members marked so, while
// the plan's risk analysis runs), is valid while its task is found again,
// and reports a wrapper refusal as its own error. Every put that passed the
// guards ends with the refresh after change, taken or refused.
#include <string>

#include "automation/automation_host.h"
#include "automation/binding/ccom_helper.h"
#include "automation/binding/ghost_task.h"
#include "automation/binding/task_wrapper.h"
#include "document/brenmo_doc.h"
#include "platform/automation/error_record.h"
#include "platform/automation/variant_list.h"
#include "platform/string_ids.h"

namespace quel {

inline constexpr int kErrorRiskEntryIndexOutOfRange = 5000;

template <typename Stub>
class TaskRiskObject : public Stub, public CGhostTask {
 protected:
  TaskRiskObject(AutomationHost& host, const CGhostTask& task) : CGhostTask(task), m_host(host) {}

  bool IsModalFormShowing() const override { return m_host.IsModalFormShowing(); }
  bool IsRiskRunning() const override {
    const CBrenmoDoc* plan = GetDocument();
    return plan != nullptr && plan->IsRiskRunning();
  }
  bool IsObjectValid() const override { return const_cast<TaskRiskObject*>(this)->Revalidate(); }

  CTaskWrapper& Wrapper() const { return *GetWrapper(); }
  HRESULT WrapperError() {
    return ReportObjectError(this->Interface(), Wrapper().GetErrorNumber(), Wrapper().GetErrorText());
  }
  // The refresh after change, then S_OK or the wrapper's refusal.
  HRESULT AfterPut(bool done) {
    CCOMHelper::RefreshAfterChange(*GetDocument());
    return done ? S_OK : WrapperError();
  }

  AutomationHost& m_host;
};

// The members every task risk object shares over one risk kind (7 branch,
// 9 existence, 6 links): the switch, the text form, the description and the
// notes, each refused with the kind's "no risk" error while the task has
// none (the second half of the validity check).
template <typename Stub, int Kind>
class TaskRiskInput : public TaskRiskObject<Stub> {
 public:
  HRESULT put_RiskOn(std::int16_t Value) override {
    return WithRisk([&] { return this->AfterPut(this->Wrapper().SetRiskOn(Kind, Value != 0)); });
  }
  HRESULT get_RiskOn(std::int16_t* result) override {
    return WithRisk([&] {
      *result = this->Wrapper().GetRiskOn(Kind) ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    });
  }
  HRESULT put_RiskFunction(const std::string& Value) override {
    return WithRisk([&] { return this->AfterPut(this->Wrapper().SetRiskFunction(Kind, Value)); });
  }
  HRESULT get_RiskFunction(std::string* result) override {
    return WithRisk([&] {
      *result = this->Wrapper().GetRiskFunction(Kind);
      return S_OK;
    });
  }
  HRESULT get_Description(std::string* result) override {
    return WithRisk([&] {
      *result = this->Wrapper().GetRiskDescription(Kind);
      return S_OK;
    });
  }
  HRESULT put_Notes(const std::string& Value) override {
    return WithRisk([&] { return this->AfterPut(this->Wrapper().SetRiskNotes(Kind, Value)); });
  }
  HRESULT get_Notes(std::string* result) override {
    return WithRisk([&] {
      *result = this->Wrapper().GetRiskNotes(Kind);
      return S_OK;
    });
  }

 protected:
  using TaskRiskObject<Stub>::TaskRiskObject;

  // Runs the member once the task is found to have its risk.
  template <typename Member>
  HRESULT WithRisk(Member member) {
    if (HasRisk()) return member();
    if constexpr (Kind == 7) return ReportErrorString(this->Interface(), kErrorNoBranchRisk, kStrAutomationNoBranchRisk);
    if constexpr (Kind == 9)
      return ReportErrorString(this->Interface(), kErrorNoExistenceRisk, kStrAutomationNoExistenceRisk);
    return ReportErrorString(this->Interface(), kErrorNoLinksRisk, kStrAutomationNoLinksRisk);
  }

 private:
  bool HasRisk() {
    CTaskWrapper& wrapper = this->Wrapper();
    if constexpr (Kind == 7) return wrapper.GetBranchRisk() != nullptr;
    if constexpr (Kind == 9) return wrapper.GetExistenceRisk() != nullptr;
    return wrapper.GetLinkRisk() != nullptr;
  }
};

// A collection of a risk's entries as they were when it was made: one
// `Entry` per position (Entry::Create(host, owner, position)), found by a
// 1-based number or by the entry's key (Entry::GetEntryKey). It answers
// from its list after the risk is gone; its entries fail their own checks.
template <typename Stub, typename Entry>
class TaskRiskEntries : public TaskRiskObject<Stub>, public CVariantList {
 public:
  ~TaskRiskEntries() override { RemoveAll(); }

  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override {
    Dispatch* found = Find(vntIndexKey);
    if (found == nullptr) return ReportErrorString(this->Interface(), kErrorRiskEntryIndexOutOfRange, kStrAutomationIndexOutOfRange);
    *result = Ref<Dispatch>(found);
    return S_OK;
  }
  HRESULT get_Count(std::int32_t* result) override {
    *result = static_cast<std::int32_t>(GetCount());
    return S_OK;
  }
  HRESULT get_NewEnum(Ref<Dispatch>* result) override {
    *result = NewEnum();
    return S_OK;
  }
  std::string GetKey(Dispatch& element) const override { return static_cast<Entry&>(element).GetEntryKey(); }

 protected:
  TaskRiskEntries(AutomationHost& host, const CGhostTask& owner) : TaskRiskObject<Stub>(host, owner) {
    SetKeyed(true);
  }
  void Fill(int count) {
    for (int position = 0; position < count; ++position)
      Add(Ref<Dispatch>(Entry::Create(this->m_host, *this, position).Get()));
  }
};

}  // namespace quel
