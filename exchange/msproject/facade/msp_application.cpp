/*
 * Answers automation calls to the Application object by working on projects held in memory as
 * MspProjectData. Call picks a handler by member id; handlers that need a project fetch the active
 * one through NeedProject first. Failure has two forms that callers must tell apart: a failed
 * HRESULT for a missing project or a bad argument, and S_OK with a False result for an operation
 * that was refused. The file-wide g_running pointer marks the instance that the registered factory
 * and GetActiveMSProject give out, so constructor, destructor and FileQuit must keep it in step.
 */
#include "exchange/msproject/facade/msp_application.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/text.h"
#include "exchange/msproject/facade/msp_calendars.h"
#include "exchange/msproject/facade/msp_custom_fields.h"
#include "exchange/msproject/facade/msp_link_objects.h"
#include "exchange/msproject/facade/msp_project_objects.h"
#include "exchange/msproject/facade/msp_project_settings.h"
#include "exchange/msproject/facade/msp_task_fields.h"
#include "platform/automation/class_registry.h"

namespace quel {
namespace {

// The Application that runs; an attach and a creation give it.
MspApplication* g_running = nullptr;

// The size test must come first: without it the subtraction would wrap around for a text shorter
// than the suffix.
bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(std::string_view(text).substr(text.size() - suffix.size()), suffix);
}

// The link types of the link-edit member as the file numbers them.
constexpr long kMaxLinkType = 3;

}  // namespace

MspApplication::MspApplication() {
  const char* version = std::getenv("QUEL_MSP_VERSION");
  // An unset variable and an empty one both give "12.0".
  version_ = version && *version ? version : "12.0";
  // The first instance becomes the running one; a second created directly does not displace it.
  if (!g_running) g_running = this;
}

MspApplication::~MspApplication() {
  // g_running is a plain pointer, so it must be cleared here or it would point at a destroyed
  // object. An instance that is not the running one leaves it alone.
  if (g_running == this) g_running = nullptr;
  for (const auto& project : projects_) project->Close();
}

// Each call makes a new wrapper, but wrappers of one project share the same MspProjectData, so a
// change made through one shows in the others.
Ref<Dispatch> MspApplication::ProjectObject(const std::shared_ptr<MspProjectData>& project) {
  return Ref<Dispatch>(new MspProjectObject(Ref<MspApplication>(this), project));
}

bool MspApplication::OpenFile(const std::filesystem::path& file, std::string& error) {
  // Paths are compared in absolute, normalized form, so "a/../b.xml" and "b.xml" find the same
  // open project. FileSaveAs normalizes its target the same way, which lets a saved project be
  // found here again.
  const std::filesystem::path full = std::filesystem::absolute(file).lexically_normal();
  for (const auto& project : projects_) {
    if (project->FullName() == full) {
      // An open project is only activated, not read again, so its unsaved changes stay.
      Activate(project);
      return true;
    }
  }
  MspProjectFile content;
  // Nothing is added or activated before the load succeeds, so a failed open leaves the list and
  // the active project as they were.
  if (!content.Load(full, error)) return false;
  auto project = std::make_shared<MspProjectData>(std::move(content), full, full.filename().string());
  projects_.push_back(project);
  Activate(project);
  return true;
}

// Sets the pointer in either case; a caller may use it only after checking the returned HRESULT.
HRESULT MspApplication::NeedProject(std::shared_ptr<MspProjectData>& project) const {
  project = ActiveProject();
  return project ? S_OK : Fail(kMspErrorFailed, "No project is open.");
}

void MspApplication::CloseProject(const std::shared_ptr<MspProjectData>& project) {
  project->Close();
  std::erase(projects_, project);
  // If no project is active after the removal, the one added last takes over.
  if (ActiveProject() == nullptr && !projects_.empty()) active_ = projects_.back();
}

// Handlers index args without checking its size, so it must already hold an entry for each
// parameter they read, omitted ones included. For a property put, the new value is the last entry.
HRESULT MspApplication::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  const bool put = member.kind == InvokeKind::PropertyPut;
  switch (member.id) {
    case 5020: result = Variant::Text(version_); return S_OK;
    case 5006:
      if (put) visible_ = ArgumentBool(args.back(), false);
      else result = Variant::Bool(visible_);
      return S_OK;
    case 5045:
      if (put) userControl_ = ArgumentBool(args.back(), false);
      else result = Variant::Bool(userControl_);
      return S_OK;
    case 5157:
      if (put) displayAlerts_ = ArgumentBool(args.back(), true);
      else result = Variant::Bool(displayAlerts_);
      return S_OK;
    case 5081:
      if (put) automationSecurity_ = ArgumentInteger(args.back(), 1);
      else result = Variant::I4(static_cast<std::int32_t>(automationSecurity_));
      return S_OK;
    case 5121:
      if (put) calculation_ = ArgumentInteger(args.back(), -1);
      else result = Variant::I4(static_cast<std::int32_t>(calculation_));
      return S_OK;
    case 5164:
      if (put) setting5164_ = ArgumentInteger(args.back(), 0);
      else result = Variant::I4(static_cast<std::int32_t>(setting5164_));
      return S_OK;
    case 5000: result = Variant::Object(Ref<Dispatch>(new MspProjectsObject(Ref<MspApplication>(this)))); return S_OK;
    case 5002: {
      std::shared_ptr<MspProjectData> project;
      if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
      result = Variant::Object(ProjectObject(project));
      return S_OK;
    }
    case 101: return FileNew(result);
    case 102: return FileOpen(args, result);
    case 103: return FileClose(args, result);
    case 107: return FileSaveAs(args, result);
    case 114: return FileQuit(result);
    case 5067: {
      const std::string name = FieldConstantToFieldName(static_cast<std::int32_t>(ArgumentInteger(args[0], 0)));
      // An empty name means the constant is unknown, which is reported as a bad argument rather
      // than returned as an empty text.
      if (name.empty()) return Fail(kMspErrorArgument, "The argument value is not valid.");
      result = Variant::Text(name);
      return S_OK;
    }
    case 401: return TableEdit(args, result);
    case 402: {
      std::shared_ptr<MspProjectData> project;
      if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
      const std::string name = ArgumentText(args[0]);
      // True for a built-in table as well as for one TableEdit has added to this project.
      result = Variant::Bool(IsBuiltInMspTable(name) || project->Tables().contains(name));
      return S_OK;
    }
    case 302: {
      std::shared_ptr<MspProjectData> project;
      if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
      result = Variant::Bool(IsBuiltInMspView(ArgumentText(args[0])));
      return S_OK;
    }
    case 27:
    case 307:
    case 2061: {
      // Outline, selection and gridlines only change what a window shows,
      // but for the task list, which an expanded outline gives with the
      // tasks of inserted projects.
      std::shared_ptr<MspProjectData> project;
      if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
      // Only member 27 with its second argument true changes the project; the other calls routed
      // here just need an open project and return True.
      if (member.id == 27 && ArgumentBool(args[1], false)) project->ExpandInsertedProjects();
      result = Variant::Bool(true);
      return S_OK;
    }
    case 601: {
      std::shared_ptr<MspProjectData> project;
      if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
      return ApplyMspSummaryInfo(*project, args, result) ? S_OK
                                                         : Fail(kMspErrorArgument, "The argument value is not valid.");
    }
    case 2052: return LinkTasksEdit(args, result);
    case 617:
    case 618: return BaseCalendar(member, args, result);
    case 615: return BaseCalendarEditDays(args, result);
    case 5023:
    case 5024:
    case 5025:
    case 5026:
    case 5190:
    case 5191: return WorkingTime(member, args, result);
    case 2068:
    case 2045:
    case 5033:
    case 611:
    case 2054: return RowMembers(member, args, result);
    case 4: return SetTaskField(args, result);
    case 2378:
    case 36:
    case 35:
    case 41:
    case 2379:
    case 5060: return CustomField(member, args, result);
    default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  }
}

HRESULT MspApplication::FileNew(Variant& result) {
  // The counter only goes up, so a closed project's name is not given out again by this instance.
  const std::string name = "Project" + std::to_string(++newProjects_);
  // The full name is the bare name without a folder. FileClose relies on that to recognize a
  // project that has not been saved to a file yet.
  auto project = std::make_shared<MspProjectData>(MspProjectFile::NewProject(), name, name);
  SetChildText(project->File().Root(), "Name", name);
  projects_.push_back(project);
  Activate(project);
  result = Variant::Bool(true);
  return S_OK;
}

HRESULT MspApplication::FileOpen(std::vector<Variant>& args, Variant& result) {
  std::string error;
  // A failed load shows only as False with S_OK; the error text does not reach the caller.
  result = Variant::Bool(OpenFile(ArgumentText(args[0]), error));
  return S_OK;
}

HRESULT MspApplication::FileClose(std::vector<Variant>& args, Variant& result) {
  std::shared_ptr<MspProjectData> project;
  if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
  // 1 saves; 0 (and the prompt, 2, with nobody to ask) closes unsaved.
  if (ArgumentInteger(args[0], 2) == 1) {
    std::string error;
    // A project from FileNew has no folder to save to. In that case, as after a failed save, the
    // result is False and the project stays open, so its changes are not lost.
    if (!std::filesystem::path(project->FullName()).has_parent_path() ||
        !project->Save(project->FullName(), error)) {
      result = Variant::Bool(false);
      return S_OK;
    }
  }
  CloseProject(project);
  result = Variant::Bool(true);
  return S_OK;
}

HRESULT MspApplication::FileSaveAs(std::vector<Variant>& args, Variant& result) {
  std::shared_ptr<MspProjectData> project;
  if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
  std::string name = ArgumentText(args[0]);
  // Must come before the extension test below, which would refuse a database target. For this
  // format, name is a combined reference and not a plain path.
  if (ArgumentText(args[9]) == "MSProject.MPD") return SaveProjectDatabase(*project, name, result);
  // Without a name the project is saved under its current full name.
  if (name.empty()) name = project->FullName().string();
  // Otherwise only Project XML is written: no ".mpp", no project database.
  if (name.empty() || EndsWithNoCase(name, ".mpp") || EndsWithNoCase(name, ".mpd") ||
      EndsWithNoCase(name, ".mdb") || !ArgumentText(args[9]).empty()) {
    result = Variant::Bool(false);
    return S_OK;
  }
  // A bare name is resolved against the current directory here.
  const std::filesystem::path target = std::filesystem::absolute(name).lexically_normal();
  std::string error;
  if (!project->Save(target, error)) {
    result = Variant::Bool(false);
    return S_OK;
  }
  // Renamed only after the save succeeded, so a refused or failed save keeps the earlier name.
  project->Rename(target);
  result = Variant::Bool(true);
  return S_OK;
}

HRESULT MspApplication::SaveProjectDatabase(MspProjectData& project, const std::string& reference,
                                            Variant& result) {
  // Set first, so that each early return below reports False with S_OK.
  result = Variant::Bool(false);
  // "<folder\\file>\\project": the database file (".mpd" when it names no
  // extension) and the project's name in it.
  const std::size_t close = reference.find(">\\");
  if (!databaseWriter_ || reference.empty() || reference.front() != '<' || close == std::string::npos) return S_OK;
  // For "<C:\plans\a>\Roof" this takes "C:\plans\a", which becomes the file "C:/plans/a.mpd"; the
  // project name read below is "Roof". The backslashes are replaced so that the path splits into
  // folders on every platform.
  std::string path = reference.substr(1, close - 1);
  std::replace(path.begin(), path.end(), '\\', '/');
  std::filesystem::path file(path);
  if (!file.has_extension()) file += ".mpd";
  const std::string name = reference.substr(close + 2);
  std::string error;
  if (name.empty() || !databaseWriter_(project.File(), name, file, error)) return S_OK;
  result = Variant::Bool(true);
  return S_OK;
}

HRESULT MspApplication::FileQuit(Variant& result) {
  for (const auto& project : projects_) project->Close();
  projects_.clear();
  quit_ = true;
  // After this the registered factory creates a new instance, even while a client still holds this
  // one.
  if (g_running == this) g_running = nullptr;
  result = Variant::Bool(true);
  return S_OK;
}

HRESULT MspApplication::LinkTasksEdit(std::vector<Variant>& args, Variant& result) {
  std::shared_ptr<MspProjectData> project;
  if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
  // The arguments are task IDs and are turned into record indexes; an omitted one becomes -1 and
  // is refused below.
  const int from = project->TaskRecordOfId(ArgumentInteger(args[0], -1));
  const int to = project->TaskRecordOfId(ArgumentInteger(args[1], -1));
  const long type = ArgumentInteger(args[3], 1);
  // These tests run before the add and remove paths part, so removing a link also needs two
  // different existing tasks and a type from 0 to 3.
  if (from < 0 || to < 0 || from == to || type < 0 || type > kMaxLinkType)
    return Fail(kMspErrorArgument, "The argument value is not valid.");
  // The lag counts the project's default duration units.
  const long units = project->ProjectInteger("DurationFormat", 7);
  const double lag = ArgumentNumber(args[4], 0);
  const MspDurationUnits lengths = project->Units();
  double minutes = lag;
  // Converts the lag to minutes: a lag of 2 becomes 120 for unit 5, 960 for unit 7 with a day of
  // 480 minutes, and 2880 for unit 8, which ignores the project's day length. Units not listed
  // leave the lag as it is.
  switch (units) {
    case 5: case 6: minutes = lag * 60; break;
    case 7: minutes = lag * lengths.minutesPerDay; break;
    case 8: minutes = lag * 1440; break;
    case 9: minutes = lag * lengths.minutesPerWeek; break;
    default: break;
  }
  if (ArgumentBool(args[2], false)) {
    long long predecessor = -1;
    ParseMspInteger(ChildText(project->TaskRecord(from), "UID"), predecessor);
    XmlElement& successor = project->TaskRecord(to);
    // The link is found by the predecessor's UID, not its ID, and erased by address, so just that
    // one element goes. Removing a link that does not exist still returns True.
    if (XmlElement* link = FindMspPredecessorLink(successor, predecessor))
      std::erase_if(successor.children, [&](const XmlElement& child) { return &child == link; });
    // The element was erased directly from the XML, so the project has to be told that its links
    // changed.
    project->LinksChanged();
  } else if (!AddMspPredecessorLink(*project, to, from, type, minutes, units == 3 ? 7 : units)) {
    return Fail(kMspErrorArgument, "The argument value is not valid.");
  }
  result = Variant::Bool(true);
  return S_OK;
}

HRESULT MspApplication::TableEdit(std::vector<Variant>& args, Variant& result) {
  std::shared_ptr<MspProjectData> project;
  if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
  const std::string name = ArgumentText(args[0]);
  const bool create = ArgumentBool(args[2], false);
  const bool overwrite = ArgumentBool(args[3], false);
  // The field name is read from argument 5 when a table is created and from argument 6 when a
  // column is added to an existing one.
  MspTableColumn column{.field = ArgumentText(args[create ? 5 : 6]),
                        .width = static_cast<int>(ArgumentInteger(args[8], 10)),
                        .align = static_cast<int>(ArgumentInteger(args[9], 0))};
  if (name.empty() || column.field.empty()) {
    result = Variant::Bool(false);
    return S_OK;
  }
  auto& tables = project->Tables();
  const auto it = tables.find(name);
  if (create) {
    if (it != tables.end() && !overwrite) {
      result = Variant::Bool(false);
      return S_OK;
    }
    // Creating starts the table over with this single column; with overwrite, the columns of an
    // existing table are dropped. The other branch appends and needs the table to exist.
    tables[name] = {column};
  } else {
    if (it == tables.end()) {
      result = Variant::Bool(false);
      return S_OK;
    }
    it->second.push_back(column);
  }
  result = Variant::Bool(true);
  return S_OK;
}

HRESULT MspApplication::CustomField(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  std::shared_ptr<MspProjectData> project;
  if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
  const auto field = static_cast<std::int32_t>(ArgumentInteger(args[0], 0));
  const MspTaskField* info = FindMspTaskField(field);
  // A known field that is not a custom field is refused too, so the cases below can rely on a
  // valid custom field.
  if (!info || !IsMspCustomField(*info)) return Fail(kMspErrorArgument, "The argument value is not valid.");
  MspCustomFields fields(project->File());
  switch (member.id) {
    case 2378: fields.Rename(*info, ArgumentText(args[1])); break;
    case 36: fields.SetFormula(*info, ArgumentText(args[1])); break;
    case 35: break;  // how a formula rolls up and shows: nothing of it is kept
    case 41: fields.AddListValue(*info, ArgumentText(args[1]), ArgumentText(args[2])); break;
    // Returns at once, because the True set after the switch would replace the text.
    case 2379: result = Variant::Text(fields.Alias(*info)); return S_OK;
    // Call routes only 5060 here besides the ids listed above.
    default: {
      std::string text;
      if (!fields.ListItem(*info, ArgumentInteger(args[2], 0), ArgumentInteger(args[1], 0) == 1, text))
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      result = Variant::Text(text);
      return S_OK;
    }
  }
  result = Variant::Bool(true);
  return S_OK;
}

HRESULT MspApplication::BaseCalendar(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  std::shared_ptr<MspProjectData> project;
  if (const HRESULT hr = NeedProject(project); Failed(hr)) return hr;
  const std::string name = ArgumentText(args[0]);
  // Member 618 creates a calendar, with its second argument passed along; the other id routed
  // here, 617, resets the named one.
  const bool done = member.id == 618 ? CreateMspBaseCalendar(project->File(), name, ArgumentText(args[1]))
                                     : ResetMspBaseCalendar(project->File(), name);
  if (!done) return Fail(kMspErrorArgument, "The argument value is not valid.");
  result = Variant::Bool(true);
  return S_OK;
}

void RegisterMSProjectClass(ClassRegistry& registry, MspDatabaseWriter writer) {
  const CoClassInfo& info = MSProjectApplicationClassInfo();
  registry.LoadText("class\t" + info.clsid + "\t" + info.description + "\nprogid\t" + info.progId + "\t" +
                        info.clsid + "\n",
                    "MSProject");
  // The class text is loaded first, then the factory is tied to the same clsid.
  registry.RegisterRunningFactory(info.clsid, [writer = std::move(writer)] {
    // A running instance is shared and keeps the database writer it has. Otherwise the constructor
    // makes the new one the running one, so the next creation returns it again.
    if (g_running) return Ref<Dispatch>(g_running);
    auto* application = new MspApplication();
    // The writer is copied, not moved, since the factory can run again after a FileQuit.
    application->SetDatabaseWriter(writer);
    return Ref<Dispatch>(application);
  });
}

// Does not start an application; the reference is empty when none is running.
Ref<Dispatch> GetActiveMSProject() { return Ref<Dispatch>(g_running); }

}  // namespace quel
