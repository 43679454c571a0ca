/*
 * Flattens a master project and the projects inserted in it into one task list, and serves the
 * Subprojects collection and its items. The expansion walks each project's rows depth first,
 * carrying the chain of projects it is currently inside so that a circular insertion ends in an
 * error instead of endless recursion. The collection objects hold only task records and open an
 * inserted project when it is asked for.
 */
#include "exchange/msproject/facade/msp_subproject_objects.h"

#include <algorithm>

namespace quel {
namespace {

// On failure `inside` is left unpopped and `elements` keeps what was gathered so far, so neither
// is usable after a false result.
bool AppendTasks(const Ref<MspApplication>& application, const std::shared_ptr<MspProjectData>& project,
                 std::vector<const MspProjectData*>& inside, std::vector<Variant>& elements, std::string& error) {
  inside.push_back(project.get());
  for (int row = 1; row <= project->TaskCount(); ++row) {
    const int record = project->TaskRecordAt(row);
    const XmlElement& task = project->TaskRecord(record);
    // A blank row still takes a place in the list, which keeps later tasks at their row positions.
    if (ChildText(task, "IsNull") == "1") {
      elements.push_back(Variant::Object(Ref<Dispatch>()));
      continue;
    }
    elements.push_back(Variant::Object(Ref<Dispatch>(new MspTaskObject(application, project, record))));
    if (ChildText(task, "IsSubproject") != "1") continue;
    const std::shared_ptr<MspProjectData> inserted = project->Subproject(record, error);
    if (!inserted) return false;
    // Compares the full name as well as the pointer, so the same file held by a second data object
    // is still recognised.
    if (std::find(inside.begin(), inside.end(), inserted.get()) != inside.end() ||
        std::any_of(inside.begin(), inside.end(),
                    [&](const MspProjectData* outer) { return outer->FullName() == inserted->FullName(); })) {
      error = "The project '" + inserted->FullName().string() + "' is inserted in itself.";
      return false;
    }
    if (!AppendTasks(application, inserted, inside, elements, error)) return false;
  }
  // Leaving the chain here lets two sibling tasks insert the same project: only an enclosing
  // project counts as a cycle.
  inside.pop_back();
  return true;
}

}  // namespace

bool ExpandedMspTaskList(const Ref<MspApplication>& application, const std::shared_ptr<MspProjectData>& project,
                         std::vector<Variant>& elements, std::string& error) {
  std::vector<const MspProjectData*> inside;
  return AppendTasks(application, project, inside, elements, error);
}

HRESULT MspSubprojectsObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  // Read afresh on every call, so count and positions follow the project's current tasks.
  const std::vector<int> records = project_->SubprojectRecords();
  if (member.id == 1) {
    result = Variant::I4(static_cast<std::int32_t>(records.size()));
    return S_OK;
  }
  const long position = ArgumentInteger(args[0], 0);
  if (position < 1 || static_cast<std::size_t>(position) > records.size())
    return Fail(kMspErrorArgument, "The argument value is not valid.");
  result = Variant::Object(
      Ref<Dispatch>(new MspSubprojectObject(application_, project_, records[static_cast<std::size_t>(position - 1)])));
  return S_OK;
}

HRESULT MspSubprojectObject::Call(const MemberInfo& member, std::vector<Variant>&, Variant& result) {
  switch (member.id) {
    case 2:
      result = Variant::Text(std::string(ChildText(project_->TaskRecord(taskRecord_), "SubprojectName")));
      return S_OK;
    case 4: {
      std::string error;
      const std::shared_ptr<MspProjectData> inserted = project_->Subproject(taskRecord_, error);
      if (!inserted) return Fail(kMspErrorFailed, error);
      result = Variant::Object(application_->ProjectObject(inserted));
      return S_OK;
    }
    default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  }
}

}  // namespace quel
