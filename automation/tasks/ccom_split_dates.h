#pragma once
// A task's splits and split settings as automation objects. A SplitDate
// follows its split by the (pause, resume) pair it last knew, so a split
// changed elsewhere or removed makes it fail with 6900. SplitDates is a
// snapshot of the task's splits taken when it was read, plus the members
// its own Add made; Remove reads the task's splits again first so that its
// number counts them in pause order. SplitOptions holds the task's limits
// for levelling. None is refused during a risk analysis.
#include "automation/binding/ghost_task.h"
#include "platform/automation/variant_list.h"
#include "quellarion8_stubs.h"

namespace quel {

class AutomationHost;

class CCOMSplitDate final : public SplitDateStub, public CGhostTask {
 public:
  // Bound to the split at `position` of the task.
  static Ref<CCOMSplitDate> Create(AutomationHost& host, const CGhostTask& task, int position);

  HRESULT put_ResumeDate(double Value) override;
  HRESULT get_ResumeDate(double* result) override;
  HRESULT put_PauseDate(double Value) override;
  HRESULT get_PauseDate(double* result) override;

  // The position of the first split of the task with the remembered pair;
  // -1 when there is none.
  int FindSplit();
  // Removes the split; false when the object was no longer valid.
  bool Delete();

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override;

 private:
  CCOMSplitDate(AutomationHost& host, const CGhostTask& task) : CGhostTask(task), m_host(host) {}
  HRESULT AfterPut(bool done);

  AutomationHost& m_host;
  int m_pause = 0;
  int m_resume = 0;
  int m_position = -1;
};

class CCOMSplitDates final : public SplitDatesStub, public CGhostTask, public CVariantList {
 public:
  static Ref<CCOMSplitDates> Create(AutomationHost& host, const CGhostTask& task);
  ~CCOMSplitDates() override;

  HRESULT Add(double PauseDate, double ResumeDate, Ref<Dispatch>* result) override;
  HRESULT get_Item(const Variant& vntIndexKey, Ref<Dispatch>* result) override;
  HRESULT get_Count(std::int32_t* result) override;
  HRESULT Remove(const Variant& vntIndexKey) override;
  HRESULT get_NewEnum(Ref<Dispatch>* result) override;
  // Members are reached by number; the empty text names the first.
  std::string GetKey(Dispatch&) const override { return std::string(); }

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return const_cast<CCOMSplitDates*>(this)->Revalidate(); }

 private:
  CCOMSplitDates(AutomationHost& host, const CGhostTask& task);
  void Refresh();

  AutomationHost& m_host;
};

class CCOMSplitOptions final : public SplitOptionsStub, public CGhostTask {
 public:
  static Ref<CCOMSplitOptions> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT put_MaxDurationPerNonWorkPeriod(std::int32_t Value) override;
  HRESULT get_MaxDurationPerNonWorkPeriod(std::int32_t* result) override;
  HRESULT put_MinDurationPerWorkPeriod(std::int32_t Value) override;
  HRESULT get_MinDurationPerWorkPeriod(std::int32_t* result) override;
  HRESULT put_MaxSplitsAllowed(std::int32_t Value) override;
  HRESULT get_MaxSplitsAllowed(std::int32_t* result) override;
  HRESULT put_SplitMode(std::int32_t Value) override;
  HRESULT get_SplitMode(std::int32_t* result) override;

 protected:
  bool IsModalFormShowing() const override;
  bool IsObjectValid() const override { return const_cast<CCOMSplitOptions*>(this)->Revalidate(); }

 private:
  CCOMSplitOptions(AutomationHost& host, const CGhostTask& task) : CGhostTask(task), m_host(host) {}
  HRESULT AfterPut(bool done);

  AutomationHost& m_host;
};

}  // namespace quel
