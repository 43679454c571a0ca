#pragma once
// The links of a task as objects: its TaskDependencies (the links to its
// predecessors in the order the task lists them, then those to its
// successors in task order), one TaskDependency per link, and the list of
// its predecessor tasks. A link is the successor's PredecessorLink element;
// a dependency object names it by the two tasks' UIDs, so it stays valid
// while other links come and go. Links to other projects are not listed.
#include <memory>
#include <utility>
#include <vector>

#include "exchange/msproject/facade/msp_project_objects.h"

namespace quel {

class MspTaskDependenciesObject final : public MspProjectChild {
 public:
  MspTaskDependenciesObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project, int taskRecord);
  const InterfaceInfo& Interface() const override { return MspTaskDependenciesInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  HRESULT Add(std::vector<Variant>& args, Variant& result);
  int taskRecord_;
  // (successor UID, predecessor UID) of each listed link.
  std::vector<std::pair<long long, long long>> links_;
};

class MspTaskDependencyObject final : public MspProjectChild {
 public:
  MspTaskDependencyObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project,
                          long long successorUid, long long predecessorUid)
      : MspProjectChild(std::move(application), std::move(project)),
        successorUid_(successorUid),
        predecessorUid_(predecessorUid) {}
  const InterfaceInfo& Interface() const override { return MspTaskDependencyInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  long long successorUid_;
  long long predecessorUid_;
};

class MspTaskListObject final : public MspProjectChild {
 public:
  MspTaskListObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project,
                    std::vector<int> records)
      : MspProjectChild(std::move(application), std::move(project)), records_(std::move(records)) {}
  const InterfaceInfo& Interface() const override { return MspTaskListInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  std::vector<int> records_;
};

// The records of the task's predecessors in this project, in the order the
// task lists them.
std::vector<int> MspPredecessorRecords(MspProjectData& project, int taskRecord);

// The task's link to that predecessor; null when there is none.
XmlElement* FindMspPredecessorLink(XmlElement& successor, long long predecessorUid);

// Links `successor` to a predecessor (replacing a link between the two):
// type 0-3, lag in minutes, kept in the file's tenths of minutes with the
// lag format; false for a link of a task to itself or an unknown type.
bool AddMspPredecessorLink(MspProjectData& project, int successorRecord, int predecessorRecord, long type,
                           double lagMinutes, long lagFormat);

}  // namespace quel
