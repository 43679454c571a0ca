#pragma once
// One open project of the stand-in: its file, where it came from, the
// indexes the object model looks records up by, and what the stand-in keeps
// beside the file (tables; Project XML has no place for them). The objects
// handed to clients share it; when the project closes it is marked closed
// and every object of it then refuses its calls.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "exchange/msproject/facade/msp_project_file.h"
#include "exchange/msproject/facade/msp_values.h"

namespace quel {

struct MspTableColumn {
  std::string field;
  int width = 10;
  int align = 0;
};

class MspProjectData {
 public:
  MspProjectData(MspProjectFile file, std::filesystem::path fullName, std::string name);

  MspProjectFile& File() { return file_; }
  const std::filesystem::path& FullName() const { return fullName_; }
  const std::string& Name() const { return name_; }
  void Rename(std::filesystem::path fullName);
  bool IsOpen() const { return open_; }
  // Closes the inserted projects with it.
  void Close();

  // Tasks and resources by row (1 .. count, the project's own summary task
  // and the unassigned resource left out) and by unique ID; the record is
  // its index among the collection element's children.
  int TaskCount() const { return static_cast<int>(taskRows_.size()); }
  int TaskRecordAt(int row) const;
  int TaskRecordOfUid(long long uid) const;
  int TaskRecordOfId(long long id) const;
  XmlElement& TaskRecord(int record);
  int ResourceCount() const { return static_cast<int>(resourceRows_.size()); }
  int ResourceRecordAt(int row) const;
  int ResourceRecordOfUid(long long uid) const;
  XmlElement& ResourceRecord(int record);
  // Appends a task (or resource) with the next UID and ID; its record. The
  // indexes grow with it, so a program adding many costs one step each.
  int AddTask(const std::string& name);
  int AddResource(const std::string& name);
  // A task's outline level was written: before the file is saved, the
  // outline numbers follow the levels in task order and a task is a summary
  // exactly when the next task is deeper, as Microsoft Project keeps them.
  void OutlineChanged() { outlineChanged_ = true; }
  // Saves the file (the outline brought up to date first); false with
  // `error` set when it could not be written.
  bool Save(const std::filesystem::path& path, std::string& error);

  // The tasks naming a task as their predecessor (by its UID), in record
  // order; the index is built when first asked for and again after
  // `LinksChanged`.
  const std::vector<int>& SuccessorRecords(long long taskUid);
  void LinksChanged() { successorsBuilt_ = false; }
  // A link from the predecessor (by its UID) was added to the successor's
  // record: a built index takes it in place.
  void LinkAdded(long long predecessorUid, int successorRecord);

  // The assignments of a task (by its UID) as the UIDs of their records;
  // an assignment's record by its UID (-1 when there is none).
  const std::vector<long long>& AssignmentsOfTask(long long taskUid);
  int AssignmentRecordOfUid(long long uid);
  XmlElement& AssignmentRecord(int record);
  // A new assignment with the next UID; its UID.
  long long AddAssignment(long long taskUid, long long resourceUid, double units);
  void RemoveAssignment(long long uid);

  MspDurationUnits Units() const;
  // Integers of the project's own elements, with a default.
  long long ProjectInteger(std::string_view element, long long defaultValue) const;

  std::map<std::string, std::vector<MspTableColumn>>& Tables() { return tables_; }
  // The project's scheduling option a client may switch off (kept with the
  // project while it is open, not in the file).
  bool AutoCalculate() const { return autoCalculate_; }
  void SetAutoCalculate(bool on) { autoCalculate_ = on; }
  // Settings Project XML has no place for, by dispatch id.
  std::map<long, long>& KeptSettings() { return keptSettings_; }

  // The records of the tasks that insert a project (IsSubproject 1), in
  // row order.
  std::vector<int> SubprojectRecords() const;
  // The project an inserting task inserts: the Project XML file of the same
  // name beside this one (Project XML cannot hold another project), opened
  // when first asked for; null with `error` set when it cannot be opened.
  std::shared_ptr<MspProjectData> Subproject(int taskRecord, std::string& error);
  // Whether the task list shows the tasks of inserted projects (after an
  // outline expansion that asked for them).
  bool InsertedProjectsExpanded() const { return expanded_; }
  void ExpandInsertedProjects() { expanded_ = true; }

 private:
  void Reindex();
  void RenumberOutline();

  MspProjectFile file_;
  std::filesystem::path fullName_;
  std::string name_;
  bool open_ = true;
  bool expanded_ = false;
  std::map<int, std::shared_ptr<MspProjectData>> subprojects_;
  std::vector<int> taskRows_;
  std::unordered_map<long long, int> taskByUid_;
  std::unordered_map<long long, int> taskById_;
  std::vector<int> resourceRows_;
  std::unordered_map<long long, int> resourceByUid_;
  std::map<std::string, std::vector<MspTableColumn>> tables_;
  bool autoCalculate_ = true;
  std::map<long, long> keptSettings_;
  bool successorsBuilt_ = false;
  std::unordered_map<long long, std::vector<int>> successors_;
  long long nextTaskUid_ = 1;
  long long nextTaskId_ = 1;
  long long nextResourceUid_ = 1;
  long long nextResourceId_ = 1;
  long long nextAssignmentUid_ = 0;
  bool outlineChanged_ = false;
  bool assignmentsBuilt_ = false;
  std::unordered_map<long long, std::vector<long long>> assignmentsByTask_;
  std::unordered_map<long long, int> assignmentByUid_;
};

}  // namespace quel
