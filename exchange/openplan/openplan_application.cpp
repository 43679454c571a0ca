// The application object and what it hands out before a project is open:
// the database with its project list, the open projects and the calendar
// sets.
#include "exchange/openplan/openplan_object.h"
#include "exchange/openplan/openplan_standin.h"
#include "platform/automation/class_registry.h"

namespace quel::openplan {
namespace {

// Holds its own copy of the entry, so name and description stay as they were when the list was
// fetched.
class ProjectListEntryObject final : public OpenPlanObject {
 public:
  ProjectListEntryObject(std::shared_ptr<OpenPlanSession> session, ProjectListEntry entry)
      : OpenPlanObject(std::move(session), "project list entry", "{5C107F84-D006-11CF-9112-0080AD060728}"),
        entry_(std::move(entry)) {}

 protected:
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>& args, Variant& result) override {
    if (id == 2) {
      result = Variant::Text(entry_.name);
      return S_OK;
    }
    if (id == 65537) {
      // Fields by name; the list knows the description.
      if (!EqualsFieldName(ArgumentText(args, 0), "DESCRIPTION"))
        return Fail(kOpenPlanErrorFailed, "Unknown project field " + ArgumentText(args, 0));
      result = Variant::Text(entry_.description);
      return S_OK;
    }
    return NotFound(id);
  }

 private:
  // An exact comparison: "Description" does not match "DESCRIPTION" and ends in the unknown field
  // error.
  static bool EqualsFieldName(const std::string& given, std::string_view name) { return given == name; }
  ProjectListEntry entry_;
};

// Keeps no list of its own but asks the session on each call, so a count and a later lookup come
// from separate requests.
class ProjectListObject final : public OpenPlanObject {
 public:
  explicit ProjectListObject(std::shared_ptr<OpenPlanSession> session)
      : OpenPlanObject(std::move(session), "project list", "{5C107F83-D006-11CF-9112-0080AD060728}") {}

 protected:
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>& args, Variant& result) override {
    if (id == 65537) {
      result = Variant::I4(static_cast<std::int32_t>(session_->ProjectList().size()));
      return S_OK;
    }
    if (id == 65539) {
      const std::vector<ProjectListEntry> list = session_->ProjectList();
      // A text argument is looked up as a name; anything else is taken as a position.
      if (ArgumentIsText(args, 0)) {
        // The name as the database holds it, letter case and blanks counting.
        const std::string name = ArgumentText(args, 0);
        for (const ProjectListEntry& entry : list)
          if (entry.name == name) {
            result = Variant::Object(Ref<Dispatch>(new ProjectListEntryObject(session_, entry)));
            return S_OK;
          }
        return Fail(kOpenPlanErrorIndex, "The project " + name + " is not in the Open Plan database");
      }
      const long position = ArgumentLong(args, 0, 0);
      // Positions count from 1: with three projects, 1 to 3 are valid and 3 reads index 2, while 0
      // and 4 fail. Testing for less than 1 first keeps a negative number from turning into a huge
      // unsigned one.
      if (position < 1 || static_cast<std::size_t>(position) > list.size())
        return Fail(kOpenPlanErrorIndex, "Subscript out of range");
      result = Variant::Object(
          Ref<Dispatch>(new ProjectListEntryObject(session_, list[static_cast<std::size_t>(position - 1)])));
      return S_OK;
    }
    return NotFound(id);
  }
};

class DatabaseObject final : public OpenPlanObject {
 public:
  explicit DatabaseObject(std::shared_ptr<OpenPlanSession> session)
      : OpenPlanObject(std::move(session), "database", "{8188C7EC-49A7-101D-9625-040224007802}", true) {}

 protected:
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>&, Variant& result) override {
    if (id != 1) return NotFound(id);
    // The return value is dropped. The database is asked for before the list object is made, so if
    // this call throws, no list is handed out.
    session_->Db();
    result = Variant::Object(Ref<Dispatch>(new ProjectListObject(session_)));
    return S_OK;
  }
};

// Looks projects up by the text of the argument; unlike the project list, it has no branch for
// positions.
class OpenProjectsObject final : public OpenPlanObject {
 public:
  explicit OpenProjectsObject(std::shared_ptr<OpenPlanSession> session)
      : OpenPlanObject(std::move(session), "open projects", "{8188C80E-49A7-101D-9625-040224007802}", true) {}

 protected:
  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>& args, Variant& result) override {
    if (id == 65537) {
      result = Variant::I4(static_cast<std::int32_t>(session_->OpenedCount()));
      return S_OK;
    }
    if (id != 65539) return NotFound(id);
    // A project that is not open gives no object.
    const std::shared_ptr<ProjectData> project = session_->OpenedProject(ArgumentText(args, 0));
    // The call succeeds even when the object is empty, so a caller must test the object and not
    // the status.
    result = Variant::Object(project ? MakeProjectObject(session_, project) : Ref<Dispatch>());
    return S_OK;
  }
};

// Creates the session that the objects handed out from here share. Shared ownership keeps it alive
// while one of them still holds it, even after the application object is released. The log is a
// plain pointer and must outlive the session.
class ApplicationObject final : public OpenPlanObject {
 public:
  ApplicationObject(std::function<std::filesystem::path()> databasePath, std::vector<std::string>* log)
      : OpenPlanObject(std::make_shared<OpenPlanSession>(std::move(databasePath), log), "application",
                       "{AD1C9488-DF8A-101B-8687-00001B507266}", true) {}

 protected:
  // Answers without looking at the session, so neither a missing login nor an ended session
  // changes it.
  bool IsObjectValid() const override { return true; }

  HRESULT Call(DispId id, InvokeKind, std::vector<Variant>& args, Variant& result) override {
    // The ids in this switch are handled before the login test below, since logging in and ending
    // the session must work without a login. OpenProject is reached from here too and therefore
    // makes the test itself.
    switch (id) {
      case 3:
        // The number of logins this object has made.
        result = Variant::I4(session_->Logins());
        return S_OK;
      // Accepted without doing anything; result is left as it came.
      case 8:
      case 10:
        return S_OK;
      case 9:
        session_->End();
        return S_OK;
      case 19:
        // A refused login is still a successful call: the outcome is the Boolean in result.
        result = Variant::Bool(session_->Login(ArgumentText(args, 0), ArgumentText(args, 1)));
        return S_OK;
      case 26:
        result = Variant::Text(session_->UserId());
        return S_OK;
      case 12:
        return OpenProject(args, result);
      default:
        break;
    }
    // Unknown ids pass through here as well, so without a login they report the missing login and
    // not NotFound.
    if (!session_->LoggedIn()) return Fail(kOpenPlanErrorFailed, "Not logged in to Open Plan");
    if (id == 18) {
      result = Variant::Object(MakeDatabaseObject(session_));
      return S_OK;
    }
    if (id == 20) {
      result = Variant::Object(MakeOpenProjectsObject(session_));
      return S_OK;
    }
    if (id == 22) {
      result = Variant::Object(MakeCalendarSetsObject(session_));
      return S_OK;
    }
    return NotFound(id);
  }

 private:
  // Takes the project name, the kind and the mode, in that order. Login, kind and mode are checked
  // in turn, and the first that fails decides the error.
  HRESULT OpenProject(std::vector<Variant>& args, Variant& result) {
    if (!session_->LoggedIn()) return Fail(kOpenPlanErrorFailed, "Not logged in to Open Plan");
    const std::string kind = ArgumentText(args, 1);
    const std::string mode = ArgumentText(args, 2);
    if (kind != "Project") return Fail(kOpenPlanErrorFailed, "Open Plan opens no object of the kind " + kind);
    // Both mode words must match exactly; "read-only" is refused.
    if (mode != "Read-Only" && mode != "Exclusive")
      return Fail(kOpenPlanErrorFailed, "Unknown opening mode " + mode);
    // The session's answer goes into result as a Boolean, so a project that does not open still
    // returns S_OK. "Read-Only" passes false for exclusive.
    result = Variant::Bool(session_->OpenProject(ArgumentText(args, 0), mode == "Exclusive"));
    return S_OK;
  }
};

}  // namespace

// The classes above are local to this file, so other code creates them through this function and
// the next.
Ref<Dispatch> MakeDatabaseObject(std::shared_ptr<OpenPlanSession> session) {
  return Ref<Dispatch>(new DatabaseObject(std::move(session)));
}

Ref<Dispatch> MakeOpenProjectsObject(std::shared_ptr<OpenPlanSession> session) {
  return Ref<Dispatch>(new OpenProjectsObject(std::move(session)));
}

// Stores the function without calling it; each application's session receives a copy.
OpenPlanStandIn::OpenPlanStandIn(std::function<std::filesystem::path()> databasePath)
    : databasePath_(std::move(databasePath)) {}

// Builds two tab-separated lines, one naming the class and one tying the program id to the same
// class id, and loads them before registering the factory. The factory captures this object, so it
// must outlive any use the registry makes of it.
void OpenPlanStandIn::Register(ClassRegistry& registry) {
  const std::string classId = kOpenPlanClassId;
  std::string lines = "class\t";
  lines.append(classId).append("\tDeltek Open Plan (stand-in)\nprogid\t").append(kOpenPlanProgId);
  lines.append("\t").append(classId).append("\n");
  registry.LoadText(lines, "Open Plan stand-in");
  registry.RegisterRunningFactory(kOpenPlanClassId, [this] { return CreateApplication(); });
}

// Each call makes an application with a session of its own, so logins and open projects are not
// shared between applications. The call log is: they all get a pointer to the same callLog_, which
// this object must keep alive for them.
Ref<Dispatch> OpenPlanStandIn::CreateApplication() {
  ++made_;
  return Ref<Dispatch>(new ApplicationObject(databasePath_, &callLog_));
}

}  // namespace quel::openplan
