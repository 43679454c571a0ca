#pragma once
// The stand-in's Application ("MSProject.Application"): its settings
// (visibility, alerts, security, calculation), the open projects with the
// active one, the file members (FileOpen, FileNew, FileSaveAs, FileClose,
// FileQuit) and the members that edit links, calendars, custom fields,
// tables and views. One Application runs at a time: creating the class
// while one runs gives that one (as an attach does) until FileQuit.
//
// The version text (dispatch id 5020) is "12.0"; the environment variable
// QUEL_MSP_VERSION gives another ("9.0", "11.0", "13.0") for tests.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/msproject/facade/msp_object.h"
#include "exchange/msproject/facade/msp_project_data.h"

namespace quel {

class ClassRegistry;

// Writes a project as a project database (FileSaveAs with the format
// "MSProject.MPD"): the project's file, its name in the database and the
// database file; false with the error's text set.
using MspDatabaseWriter = std::function<bool(const MspProjectFile& project, const std::string& name,
                                             const std::filesystem::path& file, std::string& error)>;

class MspApplication final : public MspObject {
 public:
  MspApplication();
  ~MspApplication() override;
  const InterfaceInfo& Interface() const override { return MSProjectInterfaceInfo(); }

  // The open projects, first opened first.
  const std::vector<std::shared_ptr<MspProjectData>>& Projects() const { return projects_; }
  std::shared_ptr<MspProjectData> ActiveProject() const { return active_.lock(); }
  void Activate(const std::shared_ptr<MspProjectData>& project) { active_ = project; }
  bool HasQuit() const { return quit_; }
  // A Project object of one of its projects.
  Ref<Dispatch> ProjectObject(const std::shared_ptr<MspProjectData>& project);

  // Opens a Project XML file (false, nothing opened, for any other file).
  bool OpenFile(const std::filesystem::path& file, std::string& error);
  // Without a writer a project database is never written.
  void SetDatabaseWriter(MspDatabaseWriter writer) { databaseWriter_ = std::move(writer); }

 protected:
  bool IsObjectValid() const override { return !quit_; }
  HRESULT Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) override;

 private:
  HRESULT FileNew(Variant& result);
  HRESULT FileOpen(std::vector<Variant>& args, Variant& result);
  HRESULT FileClose(std::vector<Variant>& args, Variant& result);
  HRESULT FileSaveAs(std::vector<Variant>& args, Variant& result);
  // FileSaveAs "<folder\\file>\\project" in the format "MSProject.MPD".
  HRESULT SaveProjectDatabase(MspProjectData& project, const std::string& reference, Variant& result);
  HRESULT FileQuit(Variant& result);
  HRESULT LinkTasksEdit(std::vector<Variant>& args, Variant& result);
  HRESULT TableEdit(std::vector<Variant>& args, Variant& result);
  HRESULT CustomField(const MemberInfo& member, std::vector<Variant>& args, Variant& result);
  HRESULT BaseCalendar(const MemberInfo& member, std::vector<Variant>& args, Variant& result);
  // msp_application_edits.cpp: a task field set by its name, a base
  // calendar's days edited.
  HRESULT SetTaskField(std::vector<Variant>& args, Variant& result);
  HRESULT BaseCalendarEditDays(std::vector<Variant>& args, Variant& result);
  // msp_application_time.cpp: working-time arithmetic, duration texts, the
  // number separators.
  HRESULT WorkingTime(const MemberInfo& member, std::vector<Variant>& args, Variant& result);
  // msp_application_rows.cpp: the selected row and its task, the progress
  // update of that task, the recalculation.
  HRESULT RowMembers(const MemberInfo& member, std::vector<Variant>& args, Variant& result);
  void CloseProject(const std::shared_ptr<MspProjectData>& project);
  HRESULT NeedProject(std::shared_ptr<MspProjectData>& project) const;

  std::string version_;
  bool visible_ = false;
  bool userControl_ = false;
  bool displayAlerts_ = true;
  long automationSecurity_ = 1;
  long calculation_ = -1;
  // A setting an exporter sets and gives back; nothing in the stand-in reads it.
  long setting5164_ = 0;
  bool quit_ = false;
  int newProjects_ = 0;
  // The row of the active view selected last (1-based; 0 none).
  long selectedRow_ = 0;
  std::vector<std::shared_ptr<MspProjectData>> projects_;
  std::weak_ptr<MspProjectData> active_;
  MspDatabaseWriter databaseWriter_;
};

// Registers the class "MSProject.Application" (with a running factory) in
// the registry; its Applications save project databases through `writer`.
void RegisterMSProjectClass(ClassRegistry& registry, MspDatabaseWriter writer = {});
// The running Application, as an attach gets it; null when none runs.
Ref<Dispatch> GetActiveMSProject();

}  // namespace quel
