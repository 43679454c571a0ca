/*
 * Keeps one project's XML tree and the indexes over it in step. The constructor indexes tasks and
 * resources at once, while successors and assignments are indexed when first asked for. The
 * indexes store positions among a collection's children, so appending a record extends them, and
 * removing an assignment discards the assignment index. A changed outline is renumbered only on
 * saving, and inserted projects are loaded on request and closed with their master.
 */
#include "exchange/msproject/facade/msp_project_data.h"

#include <algorithm>

namespace quel {
namespace {

long long IntegerOf(const XmlElement& record, std::string_view element, long long defaultValue) {
  long long value = 0;
  return ParseMspInteger(ChildText(record, element), value) ? value : defaultValue;
}

// Counts from 0, so a null or empty collection gives 1 and a record without a readable number has
// no effect; UIDs 2 and 7 give 8.
int NextNumber(const XmlElement* collection, std::string_view element) {
  long long highest = 0;
  if (collection)
    for (const XmlElement& record : collection->children) highest = std::max(highest, IntegerOf(record, element, 0));
  return static_cast<int>(highest + 1);
}

// The file an inserting task names, looked for beside the master: its last
// component (after a "\\" or "/", as files written elsewhere name it) with
// the extension ".xml".
std::filesystem::path SubprojectFile(const std::filesystem::path& master, std::string_view named) {
  // Both separators are searched for by hand, because std::filesystem treats a backslash as an
  // ordinary character outside Windows: C:\Plans\Phase.mpp becomes Phase.xml in the master's
  // folder.
  const std::size_t slash = named.find_last_of("\\/");
  std::filesystem::path file(std::string(slash == std::string_view::npos ? named : named.substr(slash + 1)));
  file.replace_extension(".xml");
  return master.parent_path() / file;
}

}  // namespace

MspProjectData::MspProjectData(MspProjectFile file, std::filesystem::path fullName, std::string name)
    : file_(std::move(file)), fullName_(std::move(fullName)), name_(std::move(name)) {
  Reindex();
}

// The tree stays in memory for the objects that still share it. Inserted projects loaded so far
// close too, and theirs in turn.
void MspProjectData::Close() {
  open_ = false;
  for (const auto& [record, subproject] : subprojects_) subproject->Close();
}

std::vector<int> MspProjectData::SubprojectRecords() const {
  std::vector<int> records;
  const XmlElement* tasks = file_.Collection("Tasks");
  for (const int record : taskRows_)
    if (ChildText(tasks->children[static_cast<std::size_t>(record)], "IsSubproject") == "1") records.push_back(record);
  return records;
}

std::shared_ptr<MspProjectData> MspProjectData::Subproject(int taskRecord, std::string& error) {
  // An inserting task keeps one shared instance, so changes made through it are seen by the next
  // caller. A failed load is not kept, and a later call tries again.
  if (const auto it = subprojects_.find(taskRecord); it != subprojects_.end()) return it->second;
  const std::string_view named = ChildText(TaskRecord(taskRecord), "SubprojectName");
  if (named.empty()) {
    error = "The task inserts no project.";
    return nullptr;
  }
  const std::filesystem::path file = SubprojectFile(fullName_, named);
  if (file == fullName_) {
    error = "The project '" + fullName_.string() + "' inserts itself.";
    return nullptr;
  }
  MspProjectFile content;
  if (!content.Load(file, error)) return nullptr;
  auto subproject = std::make_shared<MspProjectData>(std::move(content), file, file.filename().string());
  subprojects_.emplace(taskRecord, subproject);
  return subproject;
}

void MspProjectData::Rename(std::filesystem::path fullName) {
  fullName_ = std::move(fullName);
  name_ = fullName_.filename().string();
}

void MspProjectData::Reindex() {
  taskRows_.clear();
  taskByUid_.clear();
  taskById_.clear();
  resourceRows_.clear();
  resourceByUid_.clear();
  // The counters end one above the highest number found: UIDs 0, 3 and 7 make the next one 8. Gaps
  // are not filled.
  nextTaskUid_ = nextTaskId_ = nextResourceUid_ = nextResourceId_ = 1;
  if (const XmlElement* tasks = file_.Collection("Tasks")) {
    for (std::size_t i = 0; i < tasks->children.size(); ++i) {
      const XmlElement& task = tasks->children[i];
      if (task.name != "Task") continue;
      const int record = static_cast<int>(i);
      const long long uid = IntegerOf(task, "UID", -1);
      const long long id = IntegerOf(task, "ID", -1);
      nextTaskUid_ = std::max(nextTaskUid_, uid + 1);
      nextTaskId_ = std::max(nextTaskId_, id + 1);
      // Of two tasks with the same UID, lookup finds the first. A task without an ID still gets a
      // row, but cannot be found by ID.
      if (uid >= 0) taskByUid_.try_emplace(uid, record);
      if (id >= 0) taskById_.try_emplace(id, record);
      // The project's own summary task is no row of the task list.
      if (id != 0) taskRows_.push_back(record);
    }
  }
  if (const XmlElement* resources = file_.Collection("Resources")) {
    for (std::size_t i = 0; i < resources->children.size(); ++i) {
      const XmlElement& resource = resources->children[i];
      if (resource.name != "Resource") continue;
      const int record = static_cast<int>(i);
      const long long uid = IntegerOf(resource, "UID", -1);
      nextResourceUid_ = std::max(nextResourceUid_, uid + 1);
      nextResourceId_ = std::max(nextResourceId_, IntegerOf(resource, "ID", -1) + 1);
      resourceByUid_.try_emplace(uid, record);
      if (IntegerOf(resource, "ID", -1) != 0) resourceRows_.push_back(record);
    }
  }
}

int MspProjectData::TaskRecordAt(int row) const {
  return row >= 1 && row <= TaskCount() ? taskRows_[static_cast<std::size_t>(row - 1)] : -1;
}

int MspProjectData::TaskRecordOfUid(long long uid) const {
  const auto it = taskByUid_.find(uid);
  return it == taskByUid_.end() ? -1 : it->second;
}

int MspProjectData::TaskRecordOfId(long long id) const {
  const auto it = taskById_.find(id);
  return it == taskById_.end() ? -1 : it->second;
}

// Takes a record number, not a row, and does not check it, so a -1 from a lookup must be caught
// before. The number stays right as tasks are appended; the reference may not, so keep the number.
XmlElement& MspProjectData::TaskRecord(int record) {
  return file_.Collection("Tasks", true)->children[static_cast<std::size_t>(record)];
}

int MspProjectData::ResourceRecordAt(int row) const {
  return row >= 1 && row <= ResourceCount() ? resourceRows_[static_cast<std::size_t>(row - 1)] : -1;
}

int MspProjectData::ResourceRecordOfUid(long long uid) const {
  const auto it = resourceByUid_.find(uid);
  return it == resourceByUid_.end() ? -1 : it->second;
}

XmlElement& MspProjectData::ResourceRecord(int record) {
  return file_.Collection("Resources", true)->children[static_cast<std::size_t>(record)];
}

// The task goes to the end of both the collection and the rows, so earlier record numbers do not
// move and no Reindex is needed. The successor index needs no entry either, since the new task has
// no links.
int MspProjectData::AddTask(const std::string& name) {
  XmlElement* tasks = file_.Collection("Tasks", true);
  const long long uid = nextTaskUid_++;
  const long long id = nextTaskId_++;
  XmlElement& task = tasks->AppendChild("Task");
  SetChildText(task, "UID", std::to_string(uid));
  SetChildText(task, "ID", std::to_string(id));
  SetChildText(task, "Name", name);
  SetChildText(task, "OutlineNumber", std::to_string(TaskCount() + 1));
  SetChildText(task, "OutlineLevel", "1");
  SetChildText(task, "Duration", "PT8H0M0S");
  SetChildText(task, "DurationFormat", "39");
  const int record = static_cast<int>(tasks->children.size() - 1);
  taskByUid_.try_emplace(uid, record);
  taskById_.try_emplace(id, record);
  taskRows_.push_back(record);
  return record;
}

int MspProjectData::AddResource(const std::string& name) {
  XmlElement* resources = file_.Collection("Resources", true);
  const long long uid = nextResourceUid_++;
  const long long id = nextResourceId_++;
  XmlElement& resource = resources->AppendChild("Resource");
  SetChildText(resource, "UID", std::to_string(uid));
  SetChildText(resource, "ID", std::to_string(id));
  SetChildText(resource, "Name", name);
  SetChildText(resource, "Type", "1");
  SetChildText(resource, "MaxUnits", "1.00");
  const int record = static_cast<int>(resources->children.size() - 1);
  resourceByUid_.try_emplace(uid, record);
  resourceRows_.push_back(record);
  return record;
}

void MspProjectData::RenumberOutline() {
  if (file_.Collection("Tasks") == nullptr) return;
  XmlElement* tasks = file_.Collection("Tasks", true);
  std::vector<long long> counters;
  XmlElement* previous = nullptr;
  // Starting at 0 makes the first task level 1, whatever level it was given.
  long long previousLevel = 0;
  for (const int record : taskRows_) {
    XmlElement& task = tasks->children[static_cast<std::size_t>(record)];
    // A level deeper than one below the task before is as deep as it can go.
    long long level = std::clamp<long long>(IntegerOf(task, "OutlineLevel", 1), 1, previousLevel + 1);
    // Whether a task is a summary shows only at the next one, so each step settles the task before
    // it; the last task is settled after the loop.
    if (previous != nullptr) SetChildText(*previous, "Summary", level > previousLevel ? "1" : "0");
    // Holds the current number at each level: coming back up drops the deeper counters, going down
    // adds one at zero, and the last is then raised. Levels 1, 2, 2, 1 give 1, 1.1, 1.2, 2.
    counters.resize(static_cast<std::size_t>(level), 0);
    ++counters.back();
    std::string number;
    for (const long long part : counters) number += (number.empty() ? "" : ".") + std::to_string(part);
    SetChildText(task, "OutlineLevel", std::to_string(level));
    SetChildText(task, "OutlineNumber", number);
    previous = &task;
    previousLevel = level;
  }
  if (previous != nullptr) SetChildText(*previous, "Summary", "0");
}

bool MspProjectData::Save(const std::filesystem::path& path, std::string& error) {
  if (outlineChanged_) RenumberOutline();
  // The flag can go before the write is known to succeed: the new numbers are already in the tree,
  // so a second try saves them too.
  outlineChanged_ = false;
  return file_.Save(path, error);
}

void MspProjectData::LinkAdded(long long predecessorUid, int successorRecord) {
  if (!successorsBuilt_) return;
  std::vector<int>& successors = successors_[predecessorUid];
  // Keeps the list sorted and without duplicates, as a full build would: adding 5 to {2, 9} gives
  // {2, 5, 9}, and adding 9 changes nothing.
  const auto at = std::lower_bound(successors.begin(), successors.end(), successorRecord);
  if (at == successors.end() || *at != successorRecord) successors.insert(at, successorRecord);
}

const std::vector<int>& MspProjectData::SuccessorRecords(long long taskUid) {
  if (!successorsBuilt_) {
    successors_.clear();
    if (const XmlElement* tasks = file_.Collection("Tasks")) {
      for (std::size_t i = 0; i < tasks->children.size(); ++i) {
        for (const XmlElement& link : tasks->children[i].children) {
          if (link.name != "PredecessorLink" || ChildText(link, "CrossProject") == "1") continue;
          auto& successors = successors_[IntegerOf(link, "PredecessorUID", -1)];
          // The index i only rises, so comparing with the last entry is enough to list a task once
          // even if it names the same predecessor twice.
          if (successors.empty() || successors.back() != static_cast<int>(i)) successors.push_back(static_cast<int>(i));
        }
      }
    }
    successorsBuilt_ = true;
  }
  // Serves tasks without successors, so a lookup adds nothing to the map. The list returned may
  // change or go away once links change, so copy it before editing links in a loop over it.
  static const std::vector<int> kNone;
  const auto it = successors_.find(taskUid);
  return it == successors_.end() ? kNone : it->second;
}

namespace {

// Tasks lead to UIDs rather than positions, because removing an assignment shifts the positions
// behind it but leaves the UIDs alone.
void IndexAssignments(const XmlElement* assignments, std::unordered_map<long long, std::vector<long long>>& byTask,
                      std::unordered_map<long long, int>& byUid) {
  byTask.clear();
  byUid.clear();
  if (!assignments) return;
  for (std::size_t i = 0; i < assignments->children.size(); ++i) {
    const XmlElement& assignment = assignments->children[i];
    if (assignment.name != "Assignment") continue;
    const long long uid = IntegerOf(assignment, "UID", -1);
    // Of assignments sharing a UID only the first enters either map, so a UID leads back to one
    // record.
    if (!byUid.try_emplace(uid, static_cast<int>(i)).second) continue;
    byTask[IntegerOf(assignment, "TaskUID", -1)].push_back(uid);
  }
}

}  // namespace

const std::vector<long long>& MspProjectData::AssignmentsOfTask(long long taskUid) {
  if (!assignmentsBuilt_) {
    IndexAssignments(file_.Collection("Assignments"), assignmentsByTask_, assignmentByUid_);
    assignmentsBuilt_ = true;
  }
  static const std::vector<long long> kNone;
  const auto it = assignmentsByTask_.find(taskUid);
  return it == assignmentsByTask_.end() ? kNone : it->second;
}

int MspProjectData::AssignmentRecordOfUid(long long uid) {
  // Called only to have the index built if needed; the list it returns is not used.
  AssignmentsOfTask(-1);
  const auto it = assignmentByUid_.find(uid);
  return it == assignmentByUid_.end() ? -1 : it->second;
}

XmlElement& MspProjectData::AssignmentRecord(int record) {
  return file_.Collection("Assignments", true)->children[static_cast<std::size_t>(record)];
}

long long MspProjectData::AddAssignment(long long taskUid, long long resourceUid, double units) {
  XmlElement* assignments = file_.Collection("Assignments", true);
  // 0 means not yet counted. The collection is scanned once, before the first add, and later adds
  // just count on.
  if (nextAssignmentUid_ == 0) nextAssignmentUid_ = NextNumber(assignments, "UID");
  const long long uid = nextAssignmentUid_++;
  XmlElement& assignment = assignments->AppendChild("Assignment");
  SetChildText(assignment, "UID", std::to_string(uid));
  SetChildText(assignment, "TaskUID", std::to_string(taskUid));
  SetChildText(assignment, "ResourceUID", std::to_string(resourceUid));
  SetChildText(assignment, "Units", FormatMspNumber(units));
  // A built index grows with the new record.
  if (assignmentsBuilt_) {
    assignmentByUid_.try_emplace(uid, static_cast<int>(assignments->children.size() - 1));
    assignmentsByTask_[taskUid].push_back(uid);
  }
  return uid;
}

void MspProjectData::RemoveAssignment(long long uid) {
  const int record = AssignmentRecordOfUid(uid);
  if (record < 0) return;
  XmlElement* assignments = file_.Collection("Assignments", true);
  assignments->children.erase(assignments->children.begin() + record);
  // Records behind the erased one move down by one (record 5 becomes 4), so the stored positions
  // no longer hold and the next lookup rebuilds the index.
  assignmentsBuilt_ = false;
}

MspDurationUnits MspProjectData::Units() const {
  MspDurationUnits units;
  double value = 0;
  // A setting replaces its default only when it parses to more than zero, so a file with 0 minutes
  // per day keeps the default day.
  if (ParseMspNumber(ChildText(file_.Root(), "MinutesPerDay"), value) && value > 0) units.minutesPerDay = value;
  if (ParseMspNumber(ChildText(file_.Root(), "MinutesPerWeek"), value) && value > 0) units.minutesPerWeek = value;
  if (ParseMspNumber(ChildText(file_.Root(), "DaysPerMonth"), value) && value > 0) units.daysPerMonth = value;
  return units;
}

long long MspProjectData::ProjectInteger(std::string_view element, long long defaultValue) const {
  return IntegerOf(file_.Root(), element, defaultValue);
}

}  // namespace quel
