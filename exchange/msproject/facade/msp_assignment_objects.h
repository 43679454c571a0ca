#pragma once
// A task's resource assignments as objects: the Assignments collection of a
// task (the file's Assignment records of that task, in file order) and one
// Assignment, named by its UID so that it stays valid while others are
// added or deleted. Work values are minutes, costs the file's amounts.
#include <memory>
#include <string>
#include <vector>

#include "exchange/msproject/facade/msp_project_objects.h"

namespace quel {

class MspAssignmentsObject final : public MspProjectChild {
 public:
  MspAssignmentsObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project, int taskRecord)
      : MspProjectChild(std::move(application), std::move(project)), taskRecord_(taskRecord) {}
  const InterfaceInfo& Interface() const override { return MspAssignmentsInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  int taskRecord_;
};

class MspAssignmentObject final : public MspProjectChild {
 public:
  MspAssignmentObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project, long long uid)
      : MspProjectChild(std::move(application), std::move(project)), uid_(uid) {}
  const InterfaceInfo& Interface() const override { return MspAssignmentInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  long long uid_;
};

// Replaces the task's assignments with those of a "Resource Names" text:
// names joined by ",", each with its units in brackets as a percentage or
// a number ("Welder[50%],Crane,Steel[3]"); a name the project lacks becomes
// a new work resource. False (nothing changed) for a text that does not
// read, such as an unclosed bracket or an empty name.
bool SetMspResourceNames(MspProjectData& project, int taskRecord, const std::string& text);

}  // namespace quel
