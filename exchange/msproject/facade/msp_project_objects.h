/*
 * Gives each automation object its interface description, its validity test and its Call. Objects
 * tied to one project share a base that holds the application and the project data, while the
 * project list and the name list hold the application alone. Task and resource objects add just a
 * record number, so several of them can stand for one record and see the same changes.
 */
#pragma once
// The objects of one open project: the Projects collection of the
// Application, a Project, its Tasks and Resources collections, and a Task
// and a Resource (one record of the file each). They hold the Application
// and the project's data; once the project is closed or the Application
// quit they refuse every call.
#include <memory>

#include "exchange/msproject/facade/msp_application.h"

namespace quel {

// Base of the objects that need an open project. It leaves Interface and Call to the derived
// classes.
class MspProjectChild : public MspObject {
 protected:
  MspProjectChild(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project)
      : application_(std::move(application)), project_(std::move(project)) {}
  // Either event ends the object's use: the application quitting or this one project being closed.
  bool IsObjectValid() const override { return !application_->HasQuit() && project_->IsOpen(); }

  Ref<MspApplication> application_;
  // Shared ownership keeps the data alive after the project is closed, so IsObjectValid can still
  // ask IsOpen.
  std::shared_ptr<MspProjectData> project_;
};

// Not an MspProjectChild, since it belongs to no single project and stays valid while projects
// open and close.
class MspProjectsObject final : public MspObject {
 public:
  explicit MspProjectsObject(Ref<MspApplication> application) : application_(std::move(application)) {}
  const InterfaceInfo& Interface() const override { return MspProjectsInterfaceInfo(); }

 protected:
  bool IsObjectValid() const override { return !application_->HasQuit(); }
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  Ref<MspApplication> application_;
};

// A list of names (the project's views).
class MspListObject final : public MspObject {
 public:
  MspListObject(Ref<MspApplication> application, std::vector<std::string> names)
      : application_(std::move(application)), names_(std::move(names)) {}
  const InterfaceInfo& Interface() const override { return MspListInterfaceInfo(); }

 protected:
  bool IsObjectValid() const override { return !application_->HasQuit(); }
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  Ref<MspApplication> application_;
  // The object's own copy, filled once at construction. Item n is names_[n - 1].
  std::vector<std::string> names_;
};

class MspProjectObject final : public MspProjectChild {
 public:
  MspProjectObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project)
      : MspProjectChild(std::move(application), std::move(project)) {}
  const InterfaceInfo& Interface() const override { return MspProjectInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;
};

class MspTasksObject final : public MspProjectChild {
 public:
  MspTasksObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project)
      : MspProjectChild(std::move(application), std::move(project)) {}
  const InterfaceInfo& Interface() const override { return MspTasksInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;
};

class MspResourcesObject final : public MspProjectChild {
 public:
  MspResourcesObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project)
      : MspProjectChild(std::move(application), std::move(project)) {}
  const InterfaceInfo& Interface() const override { return MspResourcesInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;
};

// Created anew by MspTasksObject for each request, so anything stored here beyond the record
// number would not be seen through another object for the same task.
class MspTaskObject final : public MspProjectChild {
 public:
  MspTaskObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project, int record)
      : MspProjectChild(std::move(application), std::move(project)), record_(record) {}
  const InterfaceInfo& Interface() const override { return MspTaskInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  HRESULT GetField(long field, Variant& result);
  HRESULT SetField(long field, const std::string& text);
  // The number that TaskRecordAt, TaskRecordOfUid or AddTask returned, not the row and not the
  // UID.
  int record_;
};

class MspResourceObject final : public MspProjectChild {
 public:
  MspResourceObject(Ref<MspApplication> application, std::shared_ptr<MspProjectData> project, int record)
      : MspProjectChild(std::move(application), std::move(project)), record_(record) {}
  const InterfaceInfo& Interface() const override { return MspResourceInterfaceInfo(); }

 protected:
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  // The resource counterpart, as returned by ResourceRecordAt, ResourceRecordOfUid or AddResource.
  int record_;
};

}  // namespace quel
