/*
 * Serves a task's resource assignments to automation callers and rewrites them from a "Resource
 * Names" text. The collection finds the task's UID through its record, gets the assignment UIDs
 * from the project data and hands out single objects that keep the UID. Such an object looks its
 * record up again on every call, so the project data stays the one shared state and a deleted
 * assignment is noticed. The text route reads all entries first and only then replaces the
 * assignments, adding resources as needed.
 */
#include "exchange/msproject/facade/msp_assignment_objects.h"

#include <cmath>
#include <utility>

#include "core/text.h"

namespace quel {
namespace {

long long IntegerOfRecord(const XmlElement& record, std::string_view element, long long defaultValue) {
  long long value = defaultValue;
  // A failed parse returns the default itself, so the result does not depend on what the parser
  // left in `value`.
  return ParseMspInteger(ChildText(record, element), value) ? value : defaultValue;
}

long long TaskUidOf(MspProjectData& project, int taskRecord) {
  return IntegerOfRecord(project.TaskRecord(taskRecord), "UID", -1);
}

// A work value of the file in minutes.
Variant WorkMinutes(const XmlElement& record, std::string_view element) {
  double minutes = 0;
  // A missing or unreadable work value counts as 0 minutes and not as an error.
  if (!ParseMspDuration(ChildText(record, element), minutes)) minutes = 0;
  return Variant::R8(minutes);
}

// The baseline's value (baseline 0) of an assignment.
std::string_view BaselineText(const XmlElement& assignment, std::string_view element) {
  for (const XmlElement& child : assignment.children)
    if (child.name == "Baseline" && ChildText(child, "Number") == "0") return ChildText(child, element);
  return {};
}

// One entry of a "Resource Names" text: the name and its units (1 when
// none is given; "50%" is 0.5).
bool ParseResourceEntry(std::string_view entry, std::string& name, double& units) {
  const std::string trimmed = Trim(entry);
  const std::size_t open = trimmed.find('[');
  units = 1.0;
  if (open == std::string_view::npos) {
    name = trimmed;
  } else {
    // Once a bracket is open the entry must end with the closing one, so "Crane[2]x" is refused.
    // This also guarantees the two characters that the length below subtracts.
    if (trimmed.back() != ']') return false;
    name = Trim(std::string_view(trimmed).substr(0, open));
    // The length leaves out both brackets: in "Crane[2]" the bracket is at 5 of 8 characters, so
    // one character, "2", is taken.
    std::string amount = Trim(std::string_view(trimmed).substr(open + 1, trimmed.size() - open - 2));
    const bool percent = !amount.empty() && amount.back() == '%';
    if (percent) amount.pop_back();
    double value = 0;
    // Written as !(value >= 0) so that NaN is refused along with negative numbers.
    if (!ParseMspNumber(Trim(amount), value) || !(value >= 0) || !std::isfinite(value)) return false;
    units = percent ? value / 100.0 : value;
  }
  // Refuses "[50%]", which has no name, and a stray closing bracket as in "Crane]".
  return !name.empty() && name.find(']') == std::string::npos;
}

}  // namespace

// Works in two passes: the text is read into `entries`, and the project is touched only when every
// entry was valid. A blank text yields no entries and so just clears the task's assignments.
bool SetMspResourceNames(MspProjectData& project, int taskRecord, const std::string& text) {
  std::vector<std::pair<std::string, double>> entries;
  if (!Trim(text).empty()) {
    std::size_t start = 0;
    // The comparison includes the text's size so that a trailing comma still produces a last,
    // empty entry, which is then refused: "Crane," fails. After a normal last entry `start` is one
    // past the size and the loop ends.
    while (start <= text.size()) {
      // A comma inside brackets belongs to the units ("[1,5]" is no entry break).
      std::size_t end = start;
      bool inBrackets = false;
      while (end < text.size() && (inBrackets || text[end] != ',')) {
        if (text[end] == '[') inBrackets = true;
        if (text[end] == ']') inBrackets = false;
        ++end;
      }
      std::string name;
      double units = 1;
      if (!ParseResourceEntry(std::string_view(text).substr(start, end - start), name, units)) return false;
      entries.emplace_back(std::move(name), units);
      start = end + 1;
    }
  }
  const long long taskUid = TaskUidOf(project, taskRecord);
  // The UIDs are copied, so the loop does not walk a list that the removals may change.
  const std::vector<long long> old = project.AssignmentsOfTask(taskUid);
  for (const long long uid : old) project.RemoveAssignment(uid);
  for (const auto& [name, units] : entries) {
    int resource = -1;
    // Takes the first resource whose name matches exactly, including case; "crane" does not find
    // "Crane" and leads to a new resource.
    for (int row = 1; row <= project.ResourceCount() && resource < 0; ++row)
      if (ChildText(project.ResourceRecord(project.ResourceRecordAt(row)), "Name") == name)
        resource = project.ResourceRecordAt(row);
    if (resource < 0) resource = project.AddResource(name);
    project.AddAssignment(taskUid, IntegerOfRecord(project.ResourceRecord(resource), "UID", -1), units);
  }
  return true;
}

HRESULT MspAssignmentsObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  const long long taskUid = TaskUidOf(*project_, taskRecord_);
  const std::vector<long long>& assignments = project_->AssignmentsOfTask(taskUid);
  switch (member.id) {
    case 1: result = Variant::I4(static_cast<std::int32_t>(assignments.size())); return S_OK;
    case DISPID_VALUE: {
      const long index = ArgumentInteger(args[0], 0);
      if (index < 1 || static_cast<std::size_t>(index) > assignments.size())
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      result = Variant::Object(Ref<Dispatch>(
          new MspAssignmentObject(application_, project_, assignments[static_cast<std::size_t>(index - 1)])));
      return S_OK;
    }
    case 65526: {
      // The task ID must be this task's; the resource is named by its ID.
      const long taskId = ArgumentInteger(args[0], -1);
      if (IsGiven(args[0]) && project_->TaskRecordOfId(taskId) != taskRecord_)
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      const long resourceId = ArgumentInteger(args[1], -1);
      int resource = -1;
      for (int row = 1; row <= project_->ResourceCount() && resource < 0; ++row)
        if (IntegerOfRecord(project_->ResourceRecord(project_->ResourceRecordAt(row)), "ID", -1) == resourceId)
          resource = project_->ResourceRecordAt(row);
      // Omitted units mean 1, a full unit. Units that are given but not numeric become -1 and are
      // refused by the check below.
      const double units = IsGiven(args[2]) ? ArgumentNumber(args[2], -1) : 1.0;
      if (resource < 0 || !(units >= 0) || !std::isfinite(units))
        return Fail(kMspErrorArgument, "The argument value is not valid.");
      const long long resourceUid = IntegerOfRecord(project_->ResourceRecord(resource), "UID", -1);
      for (const long long uid : assignments) {
        const int record = project_->AssignmentRecordOfUid(uid);
        // The default here is -2 while a resource without a UID reads as -1, so two missing values
        // are never taken for the same resource.
        if (IntegerOfRecord(project_->AssignmentRecord(record), "ResourceUID", -2) == resourceUid)
          return Fail(kMspErrorArgument, "The resource is already assigned to the task.");
      }
      // Comes after the loop because `assignments` is a reference to the project's list, which
      // adding may change.
      const long long uid = project_->AddAssignment(taskUid, resourceUid, units);
      result = Variant::Object(Ref<Dispatch>(new MspAssignmentObject(application_, project_, uid)));
      return S_OK;
    }
    default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  }
}

HRESULT MspAssignmentObject::Call(const MemberInfo& member, std::vector<Variant>& args, Variant& result) {
  // The record is looked up by UID on each call, since positions can shift when other assignments
  // are removed.
  const int record = project_->AssignmentRecordOfUid(uid_);
  if (record < 0) return Fail(kMspErrorNoLongerValid, "The assignment no longer exists.");
  XmlElement& assignment = project_->AssignmentRecord(record);
  const long long resourceUid = IntegerOfRecord(assignment, "ResourceUID", -1);
  // Negative when the assignment refers to no known resource; the name is then empty and the type
  // is reported as work.
  const int resource = project_->ResourceRecordOfUid(resourceUid);
  switch (member.id) {
    case 255852545: result = Variant::I4(static_cast<std::int32_t>(uid_)); return S_OK;
    case 255852546: result = Variant::I4(static_cast<std::int32_t>(resourceUid)); return S_OK;
    case 255852547: {
      if (member.kind == InvokeKind::PropertyPut) {
        // For a property put the new value is the last argument.
        const double units = ArgumentNumber(args.back(), -1);
        if (!(units >= 0) || !std::isfinite(units)) return Fail(kMspErrorArgument, "The argument value is not valid.");
        SetChildText(assignment, "Units", FormatMspNumber(units));
        return S_OK;
      }
      double units = 1;
      if (!ParseMspNumber(ChildText(assignment, "Units"), units)) units = 1;
      result = Variant::R8(units);
      return S_OK;
    }
    case 255852550:
      result = Variant::Text(resource < 0 ? std::string() : std::string(ChildText(project_->ResourceRecord(resource), "Name")));
      return S_OK;
    case 255852820: {
      // The file: 0 material, 1 work, 2 cost; the object model: 0 work, 1 material, 2 cost.
      const long long type = resource < 0 ? 1 : IntegerOfRecord(project_->ResourceRecord(resource), "Type", 1);
      result = Variant::I4(type == 1 ? 0 : type == 0 ? 1 : 2);
      return S_OK;
    }
    case 255852552: result = WorkMinutes(assignment, "Work"); return S_OK;
    case 255852554: result = WorkMinutes(assignment, "ActualWork"); return S_OK;
    case 255852556: result = WorkMinutes(assignment, "RemainingWork"); return S_OK;
    case 255852560: {
      double minutes = 0;
      if (!ParseMspDuration(BaselineText(assignment, "Work"), minutes)) minutes = 0;
      result = Variant::R8(minutes);
      return S_OK;
    }
    case 255852570: {
      double cost = 0;
      if (!ParseMspNumber(ChildText(assignment, "Cost"), cost)) cost = 0;
      result = Variant::R8(cost);
      return S_OK;
    }
    // After this the reference `assignment` must not be used. Later calls on this object find no
    // record and fail as no longer valid.
    case 255852548: project_->RemoveAssignment(uid_); return S_OK;
    default: return Fail(kMspErrorFailed, "The member is not available in this stand-in.");
  }
}

}  // namespace quel
