#pragma once
// A task's links risk as automation objects. TaskRiskLinks is the risk as a
// whole (6380 once its task is gone; while the task has no links risk every
// member but RiskId, which answers 0, fails with 6381); each read of
// RiskLinks is a new collection of the risk's entries as they were then,
// keyed "<predecessor's ID>,<ss|sf|fs|ff>"; a RiskLink holds its entry's
// position, link type and the predecessor position the entry named when the
// object was made, and fails with 6440 once the entry no longer names that
// position or the task no longer has that link (an entry whose predecessor
// was deleted is listed under the deleted task's ID and fails from the
// start). ActiveLink and RiskLink.Link hand out the plan's Link objects on
// this task's predecessor side.
#include <string>

#include "automation/risk/task_risk_object.h"
#include "quellarion8_stubs.h"

namespace quel {

class CCOMRiskLink final : public TaskRiskObject<RiskLinkStub> {
 public:
  static Ref<CCOMRiskLink> Create(AutomationHost& host, const CGhostTask& owner, int position);

  HRESULT put_ProbabilityOfExistence(double Value) override;
  HRESULT get_ProbabilityOfExistence(double* result) override;
  // 6400 when the task no longer has that predecessor link.
  HRESULT get_Link(Ref<Dispatch>* result) override;

  const std::string& GetEntryKey() const { return m_key; }

 protected:
  bool IsObjectValid() const override;

 private:
  CCOMRiskLink(AutomationHost& host, const CGhostTask& owner) : TaskRiskObject(host, owner) {}
  void Bind(int position);
  HRESULT CheckBound();

  int m_position = -1;
  int m_predecessor = -1;
  int m_linkType = 0;
  bool m_bound = false;
  std::string m_key;
};

class CCOMRiskLinks final : public TaskRiskEntries<RiskLinksStub, CCOMRiskLink> {
 public:
  static Ref<CCOMRiskLinks> Create(AutomationHost& host, const CGhostTask& owner);

 private:
  CCOMRiskLinks(AutomationHost& host, const CGhostTask& owner) : TaskRiskEntries(host, owner) {}
};

class CCOMTaskRiskLinks final : public TaskRiskInput<TaskRiskLinksStub, 6> {
 public:
  static Ref<CCOMTaskRiskLinks> Create(AutomationHost& host, const CGhostTask& task);

  HRESULT get_RiskLinks(Ref<Dispatch>* result) override;
  HRESULT get_RiskId(std::int32_t* result) override;
  // A Link whose other end and type name no entry (such as the same link
  // seen from the predecessor), of another plan, gone or Nothing: 6400.
  HRESULT putref_ActiveLink(const Ref<Dispatch>& Value) override;
  HRESULT get_ActiveLink(Ref<Dispatch>* result) override;

 private:
  CCOMTaskRiskLinks(AutomationHost& host, const CGhostTask& task) : TaskRiskInput(host, task) {}
};

// A Link object on `task`'s predecessor side for the link-table entry
// `link` of that task's block.
Ref<Dispatch> PredecessorLinkObject(AutomationHost& host, const CGhostTask& task, int link);

}  // namespace quel
