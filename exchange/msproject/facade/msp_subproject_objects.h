#pragma once
// The inserted projects of a project: its Subprojects collection, one per
// inserting task in row order, each with the inserting task's file name and
// the project it inserts (opened from the Project XML file of that name
// beside the master; a missing or damaged file is an automation error
// naming it).
#include <memory>

#include "exchange/msproject/facade/msp_project_objects.h"

namespace quel {

class MspSubprojectsObject final : public MspProjectChild {
 public:
  MspSubprojectsObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project)
      : MspProjectChild(std::move(application), std::move(project)) {}
  const InterfaceInfo& Interface() const override { return MspSubprojectsInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;
};

class MspSubprojectObject final : public MspProjectChild {
 public:
  MspSubprojectObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project, int taskRecord)
      : MspProjectChild(std::move(application), std::move(project)), taskRecord_(taskRecord) {}
  const InterfaceInfo& Interface() const override { return MspSubprojectInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  int taskRecord_;
};

// The task list as an expanded outline shows it: each inserting task
// followed by the tasks of the project it inserts, their own inserted
// projects expanded in turn; blank rows as empty items. False with `error`
// set when an inserted project cannot be opened or inserts one of the
// projects it is inserted in.
bool ExpandedMspTaskList(const Ref<MspApplication>& application, const std::shared_ptr<MspProjectData>& project,
                         std::vector<Variant>& elements, std::string& error);

}  // namespace quel
